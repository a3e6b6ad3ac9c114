/*
 * Serves time from either the system clock or a start second plus accumulated game time, chosen by
 * one flag that timeOfDay() tests for now() as well.
 */
#include "engine/core/Clock.h"

#include <sys/time.h>

#include <cmath>

namespace engine {
namespace {
bool gVirtual = false;
int64_t gStart = 0;
double gElapsed = 0;
}  // namespace

void Clock::useVirtual(int64_t start) {
    gVirtual = true;
    gStart = start;
    gElapsed = 0;
}

void Clock::useSystem() { gVirtual = false; }
bool Clock::isVirtual() { return gVirtual; }

void Clock::advance(double s) {
    // The s > 0 test also drops NaN, so stepping never moves time backwards.
    if (gVirtual && s > 0) gElapsed += s;
}

int64_t Clock::now() {
    int64_t s, us;
    timeOfDay(s, us);
    return s;
}

void Clock::timeOfDay(int64_t& seconds, int64_t& micro) {
    if (gVirtual) {
        double whole = std::floor(gElapsed);
        seconds = gStart + int64_t(whole);
        // 2.75 s elapsed gives start + 2 and 750000.
        micro = int64_t((gElapsed - whole) * 1e6);
        return;
    }
    timeval tv;
    gettimeofday(&tv, nullptr);
    seconds = tv.tv_sec;
    micro = tv.tv_usec;
}

std::tm Clock::localTime(int64_t t) {
    std::time_t tt = std::time_t(t);
    std::tm out{};
    localtime_r(&tt, &out);
    return out;
}

}  // namespace engine
