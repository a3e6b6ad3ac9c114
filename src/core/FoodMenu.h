#pragma once
// FoodMenu: one entry of a recipe-menu list (dish, name, difficulty stars,
// recipe state and kind). A locked or filler entry has dish id 0.

#include <string>

struct FoodMenu {
    int dishId = 0;
    std::string name;
    int stars = 0;
    int state = 0;
    int kind = 0;
};
