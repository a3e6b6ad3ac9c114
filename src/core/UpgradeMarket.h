#pragma once
// UpgradeMarket: one kitchenware record as the upgrade screens show it: its
// level, price and effect now and at the next level, and the map level each
// upgrade step requires.

#include <string>
#include <vector>

struct UpgradeMarket {
    int wareIndex = 0;
    std::string name;
    int level = 0;
    int topLevel = 0;
    float cashPrice = 0;
    float coinPrice = 0;
    std::string image;
    std::string intro;
    float effectNow = 0;
    float effectNext = 0;
    std::vector<int> unlockLevels;
};
