#pragma once
// One entry of a recipe-menu list: a dish as the recipe menu shows it.
// Copied by value into the screens; the three lists live in the state
// record (GameData::menuLists), one per menu tab.

#include <string>

struct FoodMenu {
    // Recipe states of a dish. LOCKED is never stored: it marks list
    // entries whose dish is not unlocked yet, and the empty fillers.
    enum State { LOCKED = 0, NEW = 3, LEARNED = 4, COOKED = 5 };

    int dishId = 0;    // 1001..1390; 0 for a locked entry or a filler
    std::string name;  // localised dish name
    int stars = 0;     // difficulty 1..5
    int state = LOCKED;
    int kind = 0;      // dish kind 1..12
};
