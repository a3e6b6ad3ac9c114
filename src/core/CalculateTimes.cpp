#include "core/CalculateTimes.h"

#include <algorithm>
#include <cstdint>

#include "core/GameData.h"

namespace {
const char* const kTickKey = "CalculateTimes::updateTimes";
constexpr float kTickInterval = 1.0f;
}  // namespace

engine::RefPtr<CalculateTimes> CalculateTimes::create() {
    engine::RefPtr<CalculateTimes> node(new CalculateTimes());
    node->init();
    return node;
}

void CalculateTimes::calculate() {
    updateTimes(0);
    schedule([this](float dt) { updateTimes(dt); }, kTickInterval, kTickKey);
}

void CalculateTimes::updateTimes(float) {
    GameData* g = GameData::getInstance();
    const unsigned points = g->powerSec / kSecondsPerPoint;
    if (points >= 1) {
        g->powerSec -= points * kSecondsPerPoint;
        // Saturating: a power near the top of int plus a long time away must
        // not overflow; the cap below cuts it back anyway.
        g->power = int(std::min<int64_t>(int64_t(g->power) + points, INT32_MAX));
        g->savePowerData();
    }
    if (g->power < g->powerMax) {
        g->powerSec += 1;
        g->powerMinutesLeft = GameData::kIdleRefillMinutes - int(g->powerSec / 60);
        g->powerSecondsLeft = GameData::kIdleRefillSeconds - int(g->powerSec % 60);
    } else {
        g->power = g->powerMax;
        g->stopRefillClock(false);
    }
}
