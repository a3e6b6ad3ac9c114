// The real-time loop on virtual time: a platform whose swap costs what the
// case says (nothing, a wait for a 60 or 144 Hz display, a slow frame) and a
// clock that the loop's sleeps move on.

#include <cmath>

#include "engine/platform/RealTimeLoop.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "tests/support/EngineHarness.h"

using namespace engine;

namespace {

class FakeWindow : public HeadlessPlatform {
public:
    explicit FakeWindow(double& now) : now_(now) {}
    bool isVisible() const override { return visible; }
    void present() override {
        if (displayHz > 0) {
            // Waits for the display's next refresh.
            const double period = 1.0 / displayHz;
            now_ = (std::floor(now_ / period + 1e-9) + 1) * period;
        }
        now_ += swapCost;
    }
    bool visible = true;
    double displayHz = 0;  // 0: the swap does not wait (vsync off or unavailable)
    double swapCost = 0.001;

private:
    double& now_;
};

class RealTimeLoopTest : public kelbotest::EngineHarness {
protected:
    RealTimeLoopTest() : window(now), loop(window, nullptr) {
        loop.setTime([this] { return now; },
                     [this](double s) {
                         slept += s;
                         now += s;
                     });
    }
    // Runs passes until `seconds` more of virtual time have gone.
    void runFor(double seconds) {
        const double end = now + seconds;
        while (now < end) loop.runFrame();
    }
    double gameTime() const { return Director::getInstance()->getTotalTime(); }

    double now = 100;
    double slept = 0;
    FakeWindow window;
    RealTimeLoop loop;
};

TEST_F(RealTimeLoopTest, NoMoreThanSixtyFramesASecondWhateverTheSwapWaitsFor) {
    struct Case {
        const char* name;
        double displayHz;
        bool sleeps;  // the loop itself sleeps out most of each frame
    } cases[] = {{"vsync off", 0, true}, {"60 Hz display", 60, false}, {"144 Hz display", 144, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.displayHz = c.displayHz;
        const uint64_t frames0 = loop.getFramesDrawn(), steps0 = loop.getSteps();
        const double game0 = gameTime(), slept0 = slept;
        runFor(10);
        EXPECT_LE(loop.getFramesDrawn() - frames0, 601u);
        EXPECT_GE(loop.getFramesDrawn() - frames0, 590u);
        EXPECT_NEAR(double(loop.getSteps() - steps0), 600, 2);
        EXPECT_NEAR(gameTime() - game0, 10, 2.0 / 60);
        if (c.sleeps)
            EXPECT_GT(slept - slept0, 5);
        else
            EXPECT_LT(slept - slept0, 0.5);
    }
}

TEST_F(RealTimeLoopTest, SlowFramesKeepGameTimeWithRealTimeAndAStallIsNotRacedThrough) {
    window.swapCost = 0.040;
    runFor(10);
    EXPECT_LE(loop.getFramesDrawn(), 251u);
    EXPECT_NEAR(gameTime(), 10, 3.0 / 60);
    // One frame stuck for three seconds: the next frame steps at most its limit.
    window.swapCost = 3;
    loop.runFrame();
    window.swapCost = 0.001;
    const double before = gameTime();
    loop.runFrame();
    EXPECT_LE(gameTime() - before, RealTimeLoop::kMaxStepsPerFrame / 60.0 + 1e-6);
    const double afterStall = gameTime();
    runFor(1);
    EXPECT_NEAR(gameTime() - afterStall, 1, 2.0 / 60);
}

TEST_F(RealTimeLoopTest, HiddenWindowDrawsNothingWakesTenTimesASecondAndKeepsGameTime) {
    window.visible = false;
    runFor(10);
    EXPECT_EQ(loop.getFramesDrawn(), 0u);
    EXPECT_LE(loop.getPasses(), 101u);
    EXPECT_GE(loop.getPasses(), 99u);
    EXPECT_NEAR(gameTime(), 10, 2.0 / 60);
    window.visible = true;
    runFor(1);
    EXPECT_NEAR(double(loop.getFramesDrawn()), 60, 2);
}

TEST_F(RealTimeLoopTest, StoppedDirectorWakesRarelyAndMakesNothingUpWhenItStarts) {
    runFor(1);
    Director::getInstance()->stopAnimation();
    const uint64_t passes = loop.getPasses(), steps = loop.getSteps(), frames = loop.getFramesDrawn();
    runFor(5);
    EXPECT_LE(loop.getPasses() - passes, 51u);
    EXPECT_EQ(loop.getSteps(), steps);
    EXPECT_EQ(loop.getFramesDrawn(), frames);
    Director::getInstance()->startAnimation();
    const double game = gameTime();
    runFor(1);
    EXPECT_NEAR(gameTime() - game, 1, 2.0 / 60);
}

}  // namespace
