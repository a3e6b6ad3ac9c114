/*
 * Drives the director frame by frame and checks scene notifications, pausing against stopping, the
 * visible size and late texture callbacks. Scene changes and texture results are only requested by
 * a call and arrive when step() runs frames, so the tests look both before and after stepping. The
 * scenes write to one shared log, which is cleared between checks. The closing test needs no
 * director and hands the image codec a damaged file.
 */
#include <string>
#include <vector>

#include "engine/core/TextureCache.h"
#include "tests/support/EngineHarness.h"

using namespace engine;

namespace {

std::vector<std::string> gLog;

// Logs each notification under its name. Entering is logged after the base class has done its part
// and leaving before it.
struct LoggingScene : Scene {
    std::string name;
    static RefPtr<LoggingScene> make(const std::string& n) {
        RefPtr<LoggingScene> s(new LoggingScene());
        s->init();
        s->name = n;
        return s;
    }
    void onEnter() override {
        Scene::onEnter();
        gLog.push_back(name + ".enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        gLog.push_back(name + ".finish");
    }
    void onExit() override {
        gLog.push_back(name + ".exit");
        Scene::onExit();
    }
    void cleanup() override {
        gLog.push_back(name + ".cleanup");
        Scene::cleanup();
    }
};

class DirectorTest : public kelbotest::EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        // Scenes of an earlier test may have logged their exit after its last check, so the log is
        // emptied here.
        gLog.clear();
    }
};

TEST_F(DirectorTest, ReplacePushAndPopNotifyInOrderOnTheNextFrame) {
    Director* d = Director::getInstance();
    auto a = LoggingScene::make("a");
    d->replaceScene(a);
    EXPECT_TRUE(gLog.empty());  // takes effect on the next frame
    step();
    EXPECT_EQ(gLog, (std::vector<std::string>{"a.enter", "a.finish"}));
    gLog.clear();

    auto b = LoggingScene::make("b");
    d->pushScene(b);
    step();
    EXPECT_EQ(gLog, (std::vector<std::string>{"a.exit", "b.enter", "b.finish"}));  // a stays, no cleanup
    EXPECT_EQ(d->getSceneStackSize(), 2u);
    gLog.clear();

    auto c = LoggingScene::make("c");
    // Replacing swaps only the top of the stack: b is cleaned up, and a stays below for the pop to
    // bring back.
    d->replaceScene(c);
    step();
    EXPECT_EQ(gLog, (std::vector<std::string>{"b.exit", "b.cleanup", "c.enter", "c.finish"}));
    gLog.clear();

    d->popScene();
    step();
    EXPECT_EQ(gLog, (std::vector<std::string>{"c.exit", "c.cleanup", "a.enter", "a.finish"}));
    EXPECT_EQ(d->getRunningScene(), a.get());
}

// While paused, frames still run but total time stands still; with the animation stopped, no
// frames run at all.
TEST_F(DirectorTest, PauseStopsTimeButStopAnimationStopsFrames) {
    Director* d = Director::getInstance();
    double t0 = d->getTotalTime();
    d->pause();
    step(10);
    EXPECT_DOUBLE_EQ(d->getTotalTime(), t0);
    d->resume();
    d->stopAnimation();
    uint64_t f0 = d->getTotalFrames();
    step(10);
    EXPECT_EQ(d->getTotalFrames(), f0);
    d->startAnimation();
    step(10);
    // Exactly ten more: the steps asked for while stopped are not made up.
    EXPECT_EQ(d->getTotalFrames(), f0 + 10);
}

TEST_F(DirectorTest, FixedHeightKeepsTheFullHeightAndFollowsTheWidth) {
    struct Case {
        float w, h, visibleW;
    };
    // The visible width is the frame width times 1385 over the frame height: 720 * 1385 / 1600 =
    // 623.25.
    for (Case c : {Case{720, 1600, 623.25f}, Case{720, 1280, 779.0625f}, Case{640, 1385, 640}}) {
        view_->setFrameSize(c.w, c.h);
        view_->setDesignResolutionSize(640, 1385, ResolutionPolicy::FIXED_HEIGHT);
        Size v = Director::getInstance()->getVisibleSize();
        EXPECT_NEAR(v.height, 1385, 1e-3);
        EXPECT_NEAR(v.width, c.visibleW, 1e-2);
        Vec2 p = view_->windowToDesign(Vec2(0, c.h));  // bottom-left pixel
        EXPECT_NEAR(p.x, 0, 1e-3);
        EXPECT_NEAR(p.y, 0, 1e-3);
    }
}

TEST_F(DirectorTest, AsyncTextureLoadCallsBackOnALaterFrame) {
    int calls = 0;
    // A non-null marker that is never dereferenced, so the null check below proves that the
    // callback really delivered null.
    Texture2D* got = reinterpret_cast<Texture2D*>(1);
    TextureCache::getInstance()->addImageAsync("nothing-here.png", [&](Texture2D* t) {
        ++calls;
        got = t;
    });
    // Even a load that is bound to fail must not call back from inside addImageAsync.
    EXPECT_EQ(calls, 0);
    step(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got, nullptr);
    const auto& missing = FileUtils::getInstance()->getMissingResources();
    EXPECT_NE(std::find(missing.begin(), missing.end(), "nothing-here.png"), missing.end());
}

}  // namespace

namespace {

// A header claiming 8192 x 8192 pixels over a one-byte payload used to make the
// decoder allocate 256 MiB before noticing the damage.
TEST(ImageCodecRegression, HugeHeaderOverTinyPayloadIsRefusedWithoutAllocating) {
    std::vector<uint8_t> klbt = {'K', 'L', 'B', 'T', 1, 0, 0, 0, 0, 0x20, 0, 0, 0, 0x20, 0, 0, 1, 0, 0, 0, 'x'};
    engine::Image img;
    EXPECT_FALSE(engine::imagecodec::decode(klbt, img));
    EXPECT_TRUE(img.empty());
    int w = 0, h = 0;
    // Reading the size looks at the header alone, so the bytes that decode() refuses still give
    // their dimensions.
    EXPECT_TRUE(engine::imagecodec::readSize(klbt, w, h));  // the header itself is well formed
    EXPECT_EQ(w, 8192);
}

}  // namespace
