#pragma once
// The loop of a run played by hand, in real time. Game time moves in fixed
// steps of 1/60 s, as in headless and scripted runs: an accumulator collects
// the real time that passed and each frame runs as many whole steps as it
// holds, then draws once. A frame runs at most kMaxStepsPerFrame steps (a
// stall or a machine that cannot keep up slows the game down for a moment
// instead of making it race to catch up), and time that passes while the
// director is stopped is not made up afterwards.
//
// No more than 60 frames a second are drawn: when the buffer swap does not
// wait for the display (vsync off or unavailable, or a faster display) the
// loop sleeps out the rest of the frame. While the window is hidden or
// minimised, or the director is stopped (the application is in the
// background), nothing is drawn and the loop wakes at most 10 times a second
// to read events and step the time that passed.
//
// The clock and the sleep can be replaced, so tests run the loop on virtual
// time without sleeping.

#include <cstdint>
#include <functional>

#include "engine/platform/Platform.h"

namespace engine {

class RealTimeLoop {
public:
    static constexpr double kStep = 1.0 / 60;
    static constexpr double kHiddenWake = 0.1;
    static constexpr int kMaxStepsPerFrame = 8;

    // Seconds on a monotonic clock, and a sleep of the seconds given.
    using TimeSource = std::function<double()>;
    using Sleeper = std::function<void(double)>;

    // `handleEvents` polls the platform and delivers its events (the runner's
    // touch, key, background and resize handling).
    RealTimeLoop(Platform& platform, std::function<void()> handleEvents);
    void setTime(TimeSource now, Sleeper sleep);

    // One pass: events, the steps due, the draw when there is something to
    // show, then the sleep to the next frame.
    void runFrame();
    // Frames until the director ends.
    void run();

    uint64_t getFramesDrawn() const { return framesDrawn_; }
    uint64_t getSteps() const { return steps_; }
    uint64_t getPasses() const { return passes_; }

private:
    Platform& platform_;
    std::function<void()> handleEvents_;
    TimeSource now_;
    Sleeper sleep_;
    bool started_ = false;
    bool wasAnimating_ = true;
    double last_ = 0;
    double deadline_ = 0;
    double accumulator_ = 0;
    uint64_t framesDrawn_ = 0, steps_ = 0, passes_ = 0;
};

}  // namespace engine
