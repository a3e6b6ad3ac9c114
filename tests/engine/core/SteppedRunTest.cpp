// The stepped run a browser drives: it launches like runApplication, its
// frames step the real time that passed in fixed steps, its command lines
// are answered as "--script -" answers them, and it delivers the platform's
// events between frames.

#include <rapidjson/document.h>

#include <unistd.h>

#include <filesystem>

#include "engine/platform/Runner.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "tests/support/EngineHarness.h"

using namespace engine;

namespace {

// A platform whose events the test queues.
class QueuedPlatform : public HeadlessPlatform {
public:
    void pollEvents(std::vector<PlatformEvent>& out) override {
        out.insert(out.end(), queued.begin(), queued.end());
        queued.clear();
    }
    std::vector<PlatformEvent> queued;
};

// An application with one scene that counts its touches and lifecycle calls.
class CountingApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        Director* d = Director::getInstance();
        d->setOpenGLView(GLView::create("stepped").get());
        d->getOpenGLView()->setDesignResolutionSize(640, 1385, ResolutionPolicy::FIXED_HEIGHT);
        auto scene = Scene::create();
        auto listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch*, Event*) { return ++touches, true; };
        d->getEventDispatcher()->addEventListenerWithFixedPriority(listener, -1);
        d->runWithScene(scene.get());
        return launches < 1 ? (++launches, true) : false;
    }
    void applicationDidEnterBackground() override { ++backgrounds; }
    void applicationWillEnterForeground() override { ++foregrounds; }
    int launches = 0, touches = 0, backgrounds = 0, foregrounds = 0;
};

// The harness's engine reset, without its own scene: the application makes one.
class SteppedRunTest : public kelbotest::EngineHarness {
protected:
    void SetUp() override {
        resetEngine();
        dir_ = std::filesystem::temp_directory_path() / ("kelbo-stepped-" + std::to_string(::getpid()));
        options_.dataDir = dir_.string();
        options_.scriptFile = "-";
    }
    void TearDown() override {
        resetEngine();
        std::filesystem::remove_all(dir_);
    }
    static int64_t frameOf(const std::string& dump) {
        rapidjson::Document doc;
        doc.Parse(dump.c_str());
        return doc.IsObject() && doc.HasMember("frame") ? doc["frame"].GetInt64() : -1;
    }
    std::filesystem::path dir_;
    RunOptions options_;
    QueuedPlatform platform_;
    CountingApp app_;
};

TEST_F(SteppedRunTest, AnswersCommandLinesAsTheInteractiveScriptDoes) {
    SteppedRun run(app_, platform_, options_);
    ASSERT_EQ(run.start(), 0);
    EXPECT_EQ(run.command("wait 1"), "ok");
    EXPECT_EQ(frameOf(run.command("dump -")), 60);
    EXPECT_EQ(run.command(""), "ok");
    EXPECT_EQ(run.command("tap 100 200"), "ok");
    EXPECT_EQ(app_.touches, 1);
    // The line number counts every line handed in, as on standard input.
    EXPECT_EQ(run.command("jump 3"), "error: input line 5: script line 1: cannot read \"jump 3\"");
    EXPECT_EQ(run.command("background"), "ok");
    EXPECT_EQ(app_.backgrounds, 1);
    EXPECT_FALSE(run.isEnded());
    EXPECT_EQ(run.command("quit"), "ok");
    EXPECT_TRUE(run.isEnded());
    // An ended run steps nothing more.
    const double time = Director::getInstance()->getTotalTime();
    run.frame();
    EXPECT_EQ(Director::getInstance()->getTotalTime(), time);
}

TEST_F(SteppedRunTest, FramesStepTheTimeThatPassedAndDeliverQueuedEvents) {
    options_.scriptFile.clear();  // played in real time
    SteppedRun run(app_, platform_, options_);
    double now = 0;
    run.setTime([&now] { return now; });
    ASSERT_EQ(run.start(), 0);
    Director* d = Director::getInstance();
    run.frame();  // the first frame steps once
    EXPECT_NEAR(d->getTotalTime(), 1.0 / 60, 1e-6);
    now = 0.05;  // three steps' worth
    run.frame();
    EXPECT_NEAR(d->getTotalTime(), 4.0 / 60, 1e-6);
    now = 10;  // a stall is not made up: at most eight steps
    run.frame();
    EXPECT_NEAR(d->getTotalTime(), 12.0 / 60, 1e-6);

    PlatformEvent touch;
    touch.type = PlatformEvent::Type::TouchBegan;
    platform_.queued.push_back(touch);
    now += 1.0 / 60;
    run.frame();
    EXPECT_EQ(app_.touches, 1);

    // Between frames: a page being hidden gets no frame to deliver it in.
    const double before = d->getTotalTime();
    PlatformEvent hidden;
    hidden.type = PlatformEvent::Type::EnterBackground;
    platform_.queued.push_back(hidden);
    run.deliverEvents();
    EXPECT_EQ(app_.backgrounds, 1);
    EXPECT_EQ(d->getTotalTime(), before);
}

TEST_F(SteppedRunTest, AnApplicationThatDoesNotLaunchGivesRunApplicationsExitCode) {
    app_.launches = 1;  // the next launch fails
    SteppedRun run(app_, platform_, options_);
    EXPECT_EQ(run.start(), 1);
}

}  // namespace
