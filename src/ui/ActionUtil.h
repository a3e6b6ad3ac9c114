#pragma once
// ActionUtil: the standard animations every screen shares (panel slides,
// pop-ins, star and goal pops, food-button bumps, the reward flight). Each
// runs one action on the node it is given.

#include <vector>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

// Direction of the short overshoot of ActionUtil::inOrOutAction.
enum ORIENTATION_STATE {
    ORIENTATION_UP = 1,     // +10 in y
    ORIENTATION_RIGHT = 2,  // +10 in x
    ORIENTATION_DOWN = 3,   // -10 in y
    ORIENTATION_LEFT = 4,   // -10 in x
};

class ActionUtil {
public:
    // The standard slide durations of panels, in seconds.
    static const float iOutOrInTime;
    static const float iOutOrInTimeDouble;

    // The 10-point overshoot of a direction (zero for any other value).
    static engine::Vec2 orientationOffset(int direction);

    // In: from transparent, fades in over t while moving to p plus the
    // overshoot, then settles on p over t / 2. Out: fades out over t while
    // moving over t / 2 to p plus the overshoot, then moves over t to p.
    static void inOrOutAction(engine::Node* node, float t, const engine::Vec2& p, int direction, bool in);
    // The pop-in of a pop-up panel: 0.5 -> 1.2 -> 0.9 -> 1.
    static void layerAction(engine::Node* node);
    static void starAction(engine::Node* node, float delay);
    static void goalPopAction(float delay, engine::Node* node);
    static void foodButtonAction(engine::Node* node, float delay);
    // A short bump: 1.3 and back to 1.
    static void foodAction(engine::Node* node);
    // A reward flying to its counter: a sine-eased curve through the lower
    // middle of the screen, shrinking to 0.3 and fading out over 0.3 s.
    static void giveAction(const engine::Vec2& target, engine::Node* node);
    // The rows of a list fading in (from transparent) or out over iOutOrInTime.
    static void fadeAll(const std::vector<engine::RefPtr<engine::Node>>& nodes, bool in);
};
