#include "engine/platform/RealTimeLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/Clock.h"
#include "engine/core/Director.h"

namespace engine {

RealTimeLoop::RealTimeLoop(Platform& platform, std::function<void()> handleEvents)
    : platform_(platform), handleEvents_(std::move(handleEvents)) {
    const auto origin = std::chrono::steady_clock::now();
    now_ = [origin] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin).count(); };
    sleep_ = [](double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); };
}

void RealTimeLoop::setTime(TimeSource now, Sleeper sleep) {
    now_ = std::move(now);
    sleep_ = std::move(sleep);
    started_ = false;
}

void RealTimeLoop::runFrame() {
    Director* d = Director::getInstance();
    const double start = now_();
    if (!started_) {
        // The first pass steps once, so the first scene is in before the first draw.
        started_ = true;
        last_ = start;
        deadline_ = start;
        accumulator_ = kStep;
    }
    ++passes_;
    if (handleEvents_) handleEvents_();
    // Time that passed while the director was stopped is not made up: a
    // director that has just started again steps once, like the first pass.
    if (wasAnimating_)
        accumulator_ += std::min(start - last_, kMaxStepsPerFrame * kStep);
    else
        accumulator_ = kStep;
    last_ = start;
    int steps = 0;
    // A little slack so that a frame of 16.6 ms on a 60 Hz display still steps once.
    while (accumulator_ >= kStep * 0.98 && steps < kMaxStepsPerFrame) {
        Clock::advance(kStep);
        if (!d->step(float(kStep))) {
            accumulator_ = 0;  // stopped: nothing to make up later
            break;
        }
        accumulator_ -= kStep;
        ++steps;
    }
    steps_ += uint64_t(steps);
    // A step taken a little early leaves a small debt that the next frame
    // pays, so game time keeps to real time on average; a backlog past one
    // step (the frame hit its step limit) is dropped.
    accumulator_ = std::min(accumulator_, kStep);

    wasAnimating_ = d->isAnimating();
    const bool shown = platform_.isVisible() && wasAnimating_ && !d->isEnded();
    if (shown) {
        d->drawScene();
        platform_.present();
        ++framesDrawn_;
    }
    // Pace to the frame interval from the last deadline, so that sleeps
    // shortened by a late wake-up even out; a loop that fell a whole
    // interval behind starts afresh instead of drawing a burst.
    const double interval = shown ? kStep : kHiddenWake;
    const double end = now_();
    deadline_ += interval;
    if (deadline_ < end - interval) deadline_ = end;
    if (deadline_ > end && !d->isEnded()) sleep_(deadline_ - end);
}

void RealTimeLoop::run() {
    while (!Director::getInstance()->isEnded()) runFrame();
}

}  // namespace engine
