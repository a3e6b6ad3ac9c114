// The application delegate: launch, the energy time-keeping around the
// background, the shift that stays paused, the dump and host commands.

#include <rapidjson/document.h>

#include <functional>

#include "app/AppDelegate.h"
#include "app/WelcomeScene.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "shift/InGameScene.h"
#include "shop/FreeLayer.h"
#include "tests/game/ui/ScreenHarness.h"

using namespace engine;

namespace {

// Drives the application delegate by hand through launch, background, foreground, focus changes
// and host commands, and checks the effect on the director, the audio, the save and the game data.
// SetUp creates a default save; launch() completes it and starts the game, while relaunch() starts
// it with whatever the test has stored. Values meant to be loaded at the start therefore have to
// be written before either call. The director, the save and the shift's static members outlive a
// single step, so tests put back what would disturb the next case.
class AppDelegateTest : public kelbotest::ScreenHarness {
protected:
    void SetUp() override {
        ScreenHarness::SetUp();
        ConfigXml::getProp("gEnd", "end");  // the save exists with its defaults
    }
    // A started game whose save is complete (energy time-keeping on).
    void launch() {
        // Stored before the start so that it is there to be read. The flag alone is not enough:
        // NoTimeKeepingBeforeTheSaveIsComplete sets it too, but with gEnd at 0 saveReady stays
        // false.
        ConfigXml::setProp("gOther_1", "isSetLanguageSelf", "1", false);
        relaunch();
        ASSERT_TRUE(data()->saveReady);
    }
    // A director with no scene yet, as at process start.
    void relaunch() {
        Director::reset();
        // The reset leaves a fresh director, which gets the harness's renderer before the launch
        // and the first frame.
        Director::getInstance()->setRenderer(&renderer_);
        ASSERT_TRUE(app_.applicationDidFinishLaunching());
        // One frame makes the scene chosen at launch the running one.
        step();
    }
    unsigned storedPowerTime() { return unsigned(ConfigXml::getProp("gPowerTime", "powerTime")); }
    // The save keeps only the last seven digits of the time in seconds, so 1712345678 is stored as
    // 2345678 and the value starts again from 0 every 10000000 s.
    static unsigned clockNow() { return unsigned(Clock::now() % 10000000); }
    AppDelegate app_;
};

TEST_F(AppDelegateTest, LaunchSetsUpTheViewAndRunsTheWelcomeScene) {
    // Done by hand instead of through relaunch(), so the test can see that there is no view until
    // the launch makes one.
    Director::reset();
    Director* d = Director::getInstance();
    ASSERT_EQ(d->getOpenGLView(), nullptr);
    ASSERT_TRUE(app_.applicationDidFinishLaunching());
    ASSERT_NE(d->getOpenGLView(), nullptr);
    EXPECT_EQ(d->getOpenGLView()->getViewName(), "Kelbo");
    EXPECT_EQ(d->getOpenGLView()->getResolutionPolicy(), ResolutionPolicy::FIXED_HEIGHT);
    EXPECT_FLOAT_EQ(d->getVisibleSize().height, 1385);
    EXPECT_DOUBLE_EQ(d->getAnimationInterval(), 1.0 / 60);
    EXPECT_FALSE(d->isDisplayStats());
    EXPECT_FLOAT_EQ(d->getContentScaleFactor(), 1);
    d->mainLoop(0);
    EXPECT_NE(findFirst<WelcomeScene>(d->getRunningScene()), nullptr);

    app_.initGLContextAttrs();
    GLContextAttrs a = Application::getGLContextAttrs();
    // Checks the sum of the four channels, not how the 32 bits are divided among them.
    EXPECT_EQ(a.redBits + a.greenBits + a.blueBits + a.alphaBits, 32);
    EXPECT_EQ(a.depthBits, 24);
    EXPECT_EQ(a.stencilBits, 8);
    EXPECT_EQ(a.multisamplingCount, 0);
}

TEST_F(AppDelegateTest, BackgroundSavesTheClockAndForegroundCreditsTheTimeAway) {
    ConfigXml::setProp("gPower", "power", "10", false);
    launch();
    audio()->playMusic("sound/backgroundMusic.mp3", true);
    data()->musicOn = true;
    // The credit is checked as a difference, so the test does not depend on the seconds already
    // collected at launch.
    unsigned secBefore = data()->powerSec;

    app_.applicationDidEnterBackground();
    EXPECT_FALSE(Director::getInstance()->isAnimating());
    EXPECT_TRUE(Director::getInstance()->isPaused());
    EXPECT_TRUE(audio()->isMusicPaused());
    EXPECT_EQ(storedPowerTime(), clockNow());
    EXPECT_EQ(ConfigXml::getProp("gPower", "power"), 10);

    // Moves the clock without running frames, so the 1000 s can only be credited by the return to
    // the foreground.
    Clock::advance(1000);
    app_.applicationWillEnterForeground();
    EXPECT_TRUE(Director::getInstance()->isAnimating());
    EXPECT_FALSE(Director::getInstance()->isPaused());
    EXPECT_FALSE(audio()->isMusicPaused());
    EXPECT_EQ(data()->powerSec, secBefore + 1000);
    // The stored time moves up to now along with the credit; left at the old value, it would let
    // the same 1000 s be counted again.
    EXPECT_EQ(storedPowerTime(), clockNow());
    // The next tick turns 1000 s into three points.
    stepSeconds(1.0);
    EXPECT_EQ(data()->power, 13);
}

TEST_F(AppDelegateTest, MusicThatIsOffIsNotTouched) {
    launch();
    // The track really plays while the setting is off, which shows that the delegate goes by the
    // setting and not by the player's state.
    data()->musicOn = false;
    audio()->playMusic("sound/backgroundMusic.mp3", true);
    app_.applicationDidEnterBackground();
    EXPECT_FALSE(audio()->isMusicPaused());
    // Paused by hand, so a return that resumed music regardless of the setting would be noticed.
    audio()->pauseMusic();
    app_.applicationWillEnterForeground();
    EXPECT_TRUE(audio()->isMusicPaused());
}

TEST_F(AppDelegateTest, NoTimeKeepingBeforeTheSaveIsComplete) {
    ConfigXml::setProp("gEnd", "end", "0", false);
    // A marker value: finding 77 at the end shows that neither leaving nor coming back wrote the
    // time.
    ConfigXml::setProp("gPowerTime", "powerTime", "77", false);
    ConfigXml::setProp("gOther_1", "isSetLanguageSelf", "1", false);
    relaunch();
    ASSERT_FALSE(data()->saveReady);
    app_.applicationDidEnterBackground();
    // Only the energy time-keeping depends on the save; the director is paused either way.
    EXPECT_TRUE(Director::getInstance()->isPaused());
    Clock::advance(5000);
    app_.applicationWillEnterForeground();
    EXPECT_EQ(storedPowerTime(), 77u);
    EXPECT_EQ(data()->powerSec, 0u);
}

TEST_F(AppDelegateTest, AShiftPausedByThePlayerStaysPaused) {
    // The game stays paused only when a layer tagged 777 is a child of the layer tagged 2000. The
    // last row puts 777 directly under the scene, where it does not count. Plain layers will do,
    // since the tags and their nesting decide.
    const struct {
        const char* what;
        bool shift, pauseLayer, pauseElsewhere, staysPaused;
    } cases[] = {{"no shift", false, false, false, false},
                 {"shift running", true, false, false, false},
                 {"shift with its pause layer", true, true, false, true},
                 {"a 777 outside the shift", false, false, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto scene = Scene::create();
        if (c.shift) {
            auto shift = Layer::create();
            scene->addChild(shift, 0, 2000);
            if (c.pauseLayer) shift->addChild(Layer::create(), 100, 777);
        }
        if (c.pauseElsewhere) scene->addChild(Layer::create(), 0, 777);
        Director::getInstance()->replaceScene(scene);
        // The new scene has to be running before the delegate looks for a shift in it.
        step();
        if (c.pauseLayer) Director::getInstance()->pause();  // the pause screen pauses the director
        app_.applicationDidEnterBackground();
        app_.applicationWillEnterForeground();
        EXPECT_EQ(Director::getInstance()->isPaused(), c.staysPaused);
        // Animation and pause are separate: frames start again even when the game stays paused, so
        // the pause screen can still be drawn.
        EXPECT_TRUE(Director::getInstance()->isAnimating());
        // The third case leaves the director paused, which would spoil the next one.
        Director::getInstance()->resume();
    }
}

TEST_F(AppDelegateTest, ARealShiftPausedByThePlayerStaysPausedAndOtherwiseResumes) {
    launch();
    for (int set : {1, 18, 24, 26, 30, 31, 32, 33, 39, 42, 44, 28, 43}) ImageControl::initImageResourse(set);
    data()->currentLevel = 1;
    data()->levelStage = 1;
    data()->drinkAndGuestList(1, 1);
    // The counted reference keeps the scene alive, and with it the plain shift pointer used until
    // the end of the test.
    RefPtr<Scene> scene = InGameScene::createScene();
    Node* shift = scene->getChildByTag(InGameScene::kLayerTag);
    ASSERT_NE(shift, nullptr);
    Director::getInstance()->replaceScene(scene);
    step(2);

    // Leaving and coming back during play: the shift goes on.
    app_.applicationDidEnterBackground();
    app_.applicationWillEnterForeground();
    EXPECT_FALSE(Director::getInstance()->isPaused());

    // The player's pause screen: the pause layer inside the shift layer.
    shift->addChild(Layer::create(), 100, InGameScene::kPauseTag);
    Director::getInstance()->pause();
    app_.applicationDidEnterBackground();
    Clock::advance(120);
    app_.applicationWillEnterForeground();
    EXPECT_TRUE(Director::getInstance()->isPaused());
    EXPECT_TRUE(Director::getInstance()->isAnimating());
    // The time away is still credited to the energy refill.
    EXPECT_EQ(storedPowerTime(), clockNow());
    shift->removeChildByTag(InGameScene::kPauseTag);
    Director::getInstance()->resume();
    // These are static and outlive the scene, so they are emptied for the tests that follow.
    InGameScene::mFoodBtnList.clear();
    InGameScene::backToMap = nullptr;
}

// Alt-tab during a shift, or Space or P: the pause screen opens, freezes
// the game once it is in, and stays when the window comes back.
TEST_F(AppDelegateTest, FocusLossAndThePauseKeysPauseARunningShift) {
    launch();
    for (int set : {1, 18, 24, 26, 30, 31, 32, 33, 39, 42, 44, 28, 43, 62}) ImageControl::initImageResourse(set);
    struct Case {
        const char* name;
        std::function<void()> pause;
    } cases[] = {
        {"focus lost", [this] { app_.applicationDidLoseFocus(); }},
        {"space", [] { Director::getInstance()->getEventDispatcher()->dispatchKey(KeyCode::KEY_SPACE, false); }},
        {"P", [] { Director::getInstance()->getEventDispatcher()->dispatchKey(KeyCode::KEY_P, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data()->currentLevel = 1;
        data()->levelStage = 1;
        data()->drinkAndGuestList(1, 1);
        RefPtr<Scene> scene = InGameScene::createScene();
        auto* shift = static_cast<InGameScene*>(scene->getChildByTag(InGameScene::kLayerTag));
        Director::getInstance()->replaceScene(scene);
        step(2);
        c.pause();
        ASSERT_NE(shift->getChildByTag(InGameScene::kPauseTag), nullptr);
        // The pause layer is there at once, but the director is paused only after the screen has
        // come in, so time has to pass before the check.
        stepSeconds(1);
        EXPECT_TRUE(Director::getInstance()->isPaused());
        // Once more changes nothing: one pause screen.
        c.pause();
        int screens = 0;
        // Each comparison adds 0 or 1, so the sum is the number of pause screens.
        for (const auto& child : shift->getChildren()) screens += child->getTag() == InGameScene::kPauseTag;
        EXPECT_EQ(screens, 1);
        // Coming back may be reported as focus, as foreground or as both; neither call may lift
        // the player's pause.
        app_.applicationDidGainFocus();
        app_.applicationWillEnterForeground();
        step(5);
        EXPECT_TRUE(Director::getInstance()->isPaused());
        EXPECT_NE(shift->getChildByTag(InGameScene::kPauseTag), nullptr);
        // Takes the pause away by hand so that the next trigger meets a running game.
        shift->removeChildByTag(InGameScene::kPauseTag);
        Director::getInstance()->resume();
    }
    // Outside a shift, and after the shift's result opened, losing focus does nothing.
    Director::getInstance()->replaceScene(Scene::create());
    step(2);
    app_.applicationDidLoseFocus();
    EXPECT_FALSE(Director::getInstance()->isPaused());
    RefPtr<Scene> scene = InGameScene::createScene();
    auto* shift = static_cast<InGameScene*>(scene->getChildByTag(InGameScene::kLayerTag));
    Director::getInstance()->replaceScene(scene);
    step(2);
    // Set directly instead of playing the shift to its end; from then on pauseByPlayer refuses and
    // adds no layer.
    shift->shiftOver = true;
    EXPECT_FALSE(shift->pauseByPlayer());
    EXPECT_EQ(shift->getChildByTag(InGameScene::kPauseTag), nullptr);
    InGameScene::mFoodBtnList.clear();
    InGameScene::backToMap = nullptr;
}

// A platform that keeps the icon it was given.
class IconPlatform : public engine::HeadlessPlatform {
public:
    // Stores the image in a member, so the test can examine it after the call has returned.
    void setWindowIcon(const engine::Image& icon) override { this->icon = icon; }
    engine::Image icon;
};

TEST_F(AppDelegateTest, TheWindowShowsTheGamesIcon) {
    IconPlatform platform;
    // Has to come before the launch, which is when the icon is set.
    app_.setPlatform(&platform);
    launch();
    EXPECT_EQ(platform.icon.width, 64);
    EXPECT_EQ(platform.icon.height, 64);
    // Not a blank square: the picture has opaque and clear pixels.
    int opaque = 0, clear = 0;
    // Four bytes per pixel with alpha last, so the alpha values are at 3, 7, 11 and so on.
    for (size_t i = 3; i < platform.icon.rgba.size(); i += 4) {
        opaque += platform.icon.rgba[i] == 255;
        clear += platform.icon.rgba[i] == 0;
    }
    // More than half of the 4096 pixels, so at least 2049, must be fully opaque.
    EXPECT_GT(opaque, 64 * 64 / 2);
    EXPECT_GT(clear, 0);
    EXPECT_FALSE(app_.setWindowIcon("icons/none.png"));
    // The platform is local to this test while app_ belongs to the fixture and lives longer, so
    // the pointer is cleared before the platform goes.
    app_.setPlatform(nullptr);
}

TEST_F(AppDelegateTest, DumpWritesTheStateRecord) {
    launch();
    rapidjson::StringBuffer buf;
    rapidjson::Writer<rapidjson::StringBuffer> w(buf);
    w.StartObject();
    // dumpState writes only the members; the caller opens and closes the object around them.
    app_.dumpState(w);
    w.EndObject();
    rapidjson::Document doc;
    ASSERT_FALSE(doc.Parse(buf.GetString()).HasParseError());
    EXPECT_EQ(doc["money"].GetInt(), 200);
    EXPECT_EQ(doc["language"].GetInt(), 1);
    EXPECT_TRUE(doc["saveReady"].GetBool());
}

TEST_F(AppDelegateTest, HostCommandsReachTheBridge) {
    launch();
    app_.onHostCommand("{\"cmd\":\"videoCallback\"}");
    // Checked without a frame in between, so the command has to take effect inside the call.
    EXPECT_TRUE(data()->videoFinished);
    app_.onHostCommand("{\"cmd\":\"noVideo\"}");
    // Sent twice on purpose: the second command must not open another pop-up over the first.
    app_.onHostCommand("{\"cmd\":\"noVideo\"}");
    auto popups = findAllOf<FreeLayer>(Director::getInstance()->getRunningScene());
    // Fatal on a mismatch, because the lines below index the first element.
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->getKind(), 0);
    EXPECT_EQ(popups[0]->getTag(), 12345);
    EXPECT_EQ(popups[0]->getLocalZOrder(), 100);
}

}  // namespace
