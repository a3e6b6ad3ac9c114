#pragma once
// UpgradeFoodModel: one row of the ingredient-upgrade list: the ingredient,
// its button picture, its name and the line that explains the upgrade, and
// its upgrade level as read from the save (0..5).

#include <string>

struct UpgradeFoodModel {
    int ingredientId = 0;
    std::string image;
    std::string intro;
    std::string explanation;
    int level = 0;
};
