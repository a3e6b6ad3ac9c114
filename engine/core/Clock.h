#pragma once
// Wall-clock time for the game (dates, energy refills, seeds). Interactive
// runs read the system clock; headless and scripted runs use a virtual clock
// that starts at a fixed moment and advances only with stepped game time, so
// that a scripted run is the same every time.

#include <cstdint>
#include <ctime>

namespace engine {

class Clock {
public:
    // Seconds since the epoch, like time().
    static int64_t now();
    // Seconds and microseconds, like gettimeofday().
    static void timeOfDay(int64_t& seconds, int64_t& microseconds);
    // Local calendar time of `t`, like localtime().
    static std::tm localTime(int64_t t);

    static void useVirtual(int64_t startSeconds);
    static void useSystem();
    static bool isVirtual();
    // Moves the virtual clock on (no effect on the system clock).
    static void advance(double seconds);
};

}  // namespace engine
