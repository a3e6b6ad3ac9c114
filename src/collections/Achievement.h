#pragma once
// One achievement: its fixed grade, target and rewards, and the player's
// progress and status toward it.

#include <string>

struct Achievement {
    int id = 0;  // 1..104
    int grade = 0;  // medal grade 1..7
    std::string name;       // "cjfy_name_%d"
    std::string condition;  // "cjfy_condition_%d"
    int status = 0;  // 0 open, 1 completed and not yet claimed, 2 claimed
    int progress = 0;
    int target = 0;
    int coinReward = 0;
    int cashReward = 0;
    int listOrder = 0;  // display group: smaller first
};
