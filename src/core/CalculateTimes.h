#pragma once
// CalculateTimes: the energy clock. A plain node that, once started, ticks
// every second while it is in a running scene: whole 300 s of counted time
// become energy points, time counts toward the next point while energy is
// below the cap, and energy above the cap is cut back to it.

#include "core/GameData.h"
#include "engine/scene/Node.h"

class CalculateTimes : public engine::Node {
public:
    static engine::RefPtr<CalculateTimes> create();

    // One tick at once, then one every second.
    void calculate();
    void updateTimes(float dt);

    const char* getDescription() const override { return "CalculateTimes"; }

    static constexpr unsigned kSecondsPerPoint = GameData::kPowerRefillSeconds;
};
