#pragma once
// New: the study state of one dish of the level being prepared.

struct New {
    int dishId = 0;
    int state = 0;
};
