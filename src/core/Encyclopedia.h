#pragma once
// Encyclopedia: one entry of the encyclopedia catalogue (a dish, ingredient
// or tool that can be found before a shift), with its bonuses, the range of
// stages it can be found in and its draw weight.

#include <string>

struct Encyclopedia {
    int id = 0;
    std::string name;
    int stars = 0;
    int coinBonus = 0;
    int heartBonus = 0;
    int firstStage = 0;
    int lastStage = 0;
    int weight = 0;
    bool available = false;
    bool found = false;
};
