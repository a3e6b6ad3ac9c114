// The pause screen over a shift: freezing, the energy credit for the time
// frozen, the buttons and switches, and taps during its animations.

#include "ShiftPopupFixture.h"
#include "engine/core/AudioEngine.h"
#include "engine/ui/Menu.h"
#include "shift/GamePauseLayer.h"
#include "shift/NewGuideLayer.h"

namespace {

using kelbotest::ShiftPopupTest;
using namespace engine;

// Taps buttons, sends keys and steps time over an open shift, then checks the director's paused
// flag, the shift's clock text, the energy and sound fields of GameData and the values saved
// through ConfigXml. SetUp opens a shift whose clock already runs; openPause lays the pause screen
// on it and press taps one of that screen's buttons by tag. The helpers openPause, pauseShown and
// clock work on shift_, so a test that opens another shift stores it there first.
class GamePauseLayerTest : public ShiftPopupTest {
protected:
    void SetUp() override {
        ShiftPopupTest::SetUp();
        shift_ = openShift(6, 1);
        ASSERT_NE(shift_, nullptr);
        stepSeconds(3.0);  // the clock runs
    }
    // With settle, six steps let the slide-in end, after which the director is paused; without it
    // the caller gets the panel still moving. The shift owns the layer as its child, so the
    // returned pointer is good only while the layer stays there.
    GamePauseLayer* openPause(bool settle = true) {
        auto pause = GamePauseLayer::create();
        shift_->addChild(pause, 50, GamePauseLayer::kTag);
        if (settle) step(6);
        return pause.get();
    }
    Node* button(GamePauseLayer* pause, int tag) {
        for (auto* menu : findOfType<Menu>(pause))
            for (const auto& c : menu->getChildren())
                if (c->getTag() == tag) return c.get();
        return nullptr;
    }
    // A failed ASSERT leaves only this helper, so the calling test goes on after a missing button.
    void press(GamePauseLayer* pause, int tag) {
        Node* b = button(pause, tag);
        ASSERT_NE(b, nullptr) << tag;
        tapNode(b);
    }
    bool onMap() { return running() && running()->getChildByTag(1000) != nullptr; }
    bool pauseShown() { return shift_->getChildByTag(GamePauseLayer::kTag) != nullptr; }
    std::string clock() { return shift_->clockText(); }

    InGameScene* shift_ = nullptr;
};

TEST_F(GamePauseLayerTest, FreezesTheShiftUntilContinue) {
    auto* director = Director::getInstance();
    openPause();
    ASSERT_TRUE(director->isPaused());
    const std::string frozen = clock();
    stepSeconds(5);
    EXPECT_EQ(clock(), frozen);
    for (const auto& m : missing()) ADD_FAILURE() << m;

    // Set by hand so that continue has an open tutorial step to abandon.
    GameData::getInstance()->guideStep = 14;
    press(dynamic_cast<GamePauseLayer*>(shift_->getChildByTag(GamePauseLayer::kTag)), GamePauseLayer::kContinueTag);
    EXPECT_FALSE(director->isPaused());
    EXPECT_EQ(GameData::getInstance()->guideStep, 0);  // an open tutorial step is abandoned
    step(6);
    EXPECT_FALSE(pauseShown());
    // The clock text shows whole seconds, so more than one second has to pass before it must
    // differ.
    stepSeconds(2.1);
    EXPECT_NE(clock(), frozen);
}

struct CreditCase {
    const char* name;
    unsigned powerSecBefore;
    int pausedSeconds;
    int power, powerMax;
    int powerAfter;
    unsigned powerSecAfter;
};

TEST_F(GamePauseLayerTest, TutorialStepStartedDuringTheSlideInNoLongerHoldsTheShiftAfterContinue) {
    // The snack hint starts on a patience tick while the pause screen slides
    // in; continue abandons the step, and the shift must run on without it.
    ConfigXml::setProp("gUpgradeKitchen", "upgradeKitchen_5", "1", false);
    // The shift from SetUp was opened before the snack shelf and the pending hint were set, so a
    // new one is opened with both in place.
    auto* game = GameData::getInstance();
    game->snackGuidePending = true;
    shift_ = openShift(6, 1);
    ASSERT_NE(shift_, nullptr);
    for (int i = 0; i < 600 && shift_->orderBoxes.empty(); ++i) step();
    ASSERT_FALSE(shift_->orderBoxes.empty());
    GuestMessageBox* box = shift_->orderBoxes.front().get();
    // Line the next patience tick up with the slide-in: wait for one tick,
    // then open the screen just before the next one.
    box->setWaitingTime(40);
    for (int i = 0; i < 120 && box->getWaitingTime() == 40; ++i) step();
    // One tick takes 37 to 36, the value at which the snack hint starts. The 57 steps stop just
    // short of that tick and the six after opening the screen run past it.
    box->setWaitingTime(37);
    step(57);
    GamePauseLayer* pause = openPause(false);
    step(6);
    ASSERT_EQ(game->guideStep, 21);
    ASSERT_TRUE(shift_->guidePause);
    ASSERT_TRUE(Director::getInstance()->isPaused());

    press(pause, GamePauseLayer::kContinueTag);
    step(6);
    EXPECT_EQ(game->guideStep, 0);
    EXPECT_FALSE(shift_->guidePause);
    EXPECT_EQ(shift_->guideLayer, nullptr);
    EXPECT_TRUE(findOfType<NewGuideLayer>(shift_).empty());
    // The hint leaves only its own button enabled, so abandoning it has to enable the whole list
    // again.
    for (const auto& m : shift_->buttonList) EXPECT_TRUE(m->isEnabled()) << m->getTag();
    const std::string before = clock();
    stepSeconds(2.1);
    EXPECT_NE(clock(), before);
}

// Each 300 seconds give one energy and the rest stays in powerSec. Twelve minutes: 100 + 720 =
// 820, two energy and 220 left. Crossing the cap: 250 + 700 = 950 is worth three, but 17 stops at
// 18 and 50 is left.
TEST_F(GamePauseLayerTest, LeavingCreditsTheFrozenTimeToTheEnergyRefill) {
    const CreditCase cases[] = {
        {"twelve minutes", 100, 720, 5, 18, 7, 220},
        {"short pause", 10, 45, 5, 18, 5, 55},
        {"at the cap", 100, 400, 18, 18, 18, 200},
        {"crossing the cap", 250, 700, 17, 18, 18, 50},
    };
    for (const CreditCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* game = GameData::getInstance();
        game->power = c.power;
        game->powerMax = c.powerMax;
        game->powerSec = c.powerSecBefore;
        game->saveData(GAME_DATA_POWER);
        GamePauseLayer* pause = openPause();
        Clock::advance(c.pausedSeconds);
        press(pause, GamePauseLayer::kContinueTag);
        EXPECT_EQ(game->power, c.powerAfter);
        EXPECT_EQ(game->powerSec, c.powerSecAfter);
        EXPECT_EQ(ConfigXml::getProp("gPowerSec", "powerSec"), int(c.powerSecAfter));
        EXPECT_EQ(ConfigXml::getProp("gPower", "power"), c.powerAfter);
        // Lets the old panel leave before the next case puts another with the same tag on the same
        // shift.
        step(6);
    }
}

TEST_F(GamePauseLayerTest, TapDuringTheSlideInDoesNotLeaveTheGameFrozen) {
    GamePauseLayer* pause = openPause(false);
    // One step is too short for the slide-in, so the director is not paused yet and the panel must
    // refuse the tap.
    step(1);
    ASSERT_FALSE(Director::getInstance()->isPaused());
    press(pause, GamePauseLayer::kContinueTag);  // ignored: the panel is still sliding in
    EXPECT_FALSE(pause->isLeaving());
    stepSeconds(0.2);
    EXPECT_TRUE(Director::getInstance()->isPaused());
    press(pause, GamePauseLayer::kContinueTag);
    step(10);
    EXPECT_FALSE(Director::getInstance()->isPaused());
    EXPECT_FALSE(pauseShown());
}

// With 3 energy the replay leaves 0 and opens another shift; with 2 nothing is spent and the map
// appears.
TEST_F(GamePauseLayerTest, ReplaySpendsThreeEnergyOnceOrGoesToTheMapWithLess) {
    struct Case {
        int power;
        int powerAfter;
        bool newShift;
    };
    for (const Case c : {Case{3, 0, true}, Case{2, 2, false}}) {
        SCOPED_TRACE(c.power);
        shift_ = openShift(6, 1);
        stepSeconds(2);
        auto* game = GameData::getInstance();
        game->power = c.power;
        game->powerMax = 18;
        game->saveData(GAME_DATA_POWER);
        InGameScene* before = shift_;
        GamePauseLayer* pause = openPause();
        Node* replay = button(pause, GamePauseLayer::kReplayTag);
        tapNode(replay);
        // No step lies between the two taps, so the second reaches the same button before the
        // scene can change. Energy must fall by three once.
        tapNode(replay);  // a second tap on the leaving screen
        step(3);
        EXPECT_EQ(game->power, c.powerAfter);
        EXPECT_EQ(ConfigXml::getProp("gPower", "power"), c.powerAfter);
        EXPECT_EQ(onMap(), !c.newShift);
        if (c.newShift) {
            ASSERT_NE(shift(), nullptr);
            EXPECT_NE(shift(), before);
        }
        EXPECT_FALSE(Director::getInstance()->isPaused());
        shift_ = shift() ? shift() : shift_;
    }
}

TEST_F(GamePauseLayerTest, MapButtonLeavesForTheMap) {
    GamePauseLayer* pause = openPause();
    press(pause, GamePauseLayer::kMapTag);
    step(2);
    EXPECT_TRUE(onMap());
    EXPECT_FALSE(Director::getInstance()->isPaused());
}

TEST_F(GamePauseLayerTest, BackKeyWhileFrozenLeavesTheNextScreenRunningAndCreditsTheTime) {
    auto* game = GameData::getInstance();
    game->power = 5;
    game->powerMax = 18;
    game->powerSec = 0;
    openPause();
    ASSERT_TRUE(Director::getInstance()->isPaused());
    // 310 seconds are one energy and 10 seconds over, so 5 becomes 6 and powerSec ends at 10.
    Clock::advance(310);
    // An empty scene stands in for the map, so the test needs only a scene change to see whether
    // the next screen runs.
    InGameScene::backToMap = [] { Director::getInstance()->replaceScene(Scene::create()); };
    dispatcher()->dispatchKey(KeyCode::KEY_ESCAPE, true);
    dispatcher()->dispatchKey(KeyCode::KEY_ESCAPE, false);
    step(3);
    EXPECT_FALSE(Director::getInstance()->isPaused());
    EXPECT_EQ(game->power, 6);
    EXPECT_EQ(game->powerSec, 10u);
}

TEST_F(GamePauseLayerTest, SwitchesSaveTheSoundSettingsAndContinueHandlesTheMusic) {
    auto* game = GameData::getInstance();
    auto* music = AudioEngine::getInstance();
    game->musicOn = true;
    music->playBackgroundMusic("sound/backgroundMusic.mp3", true);
    GamePauseLayer* pause = openPause();
    press(pause, GamePauseLayer::kMusicTag);  // off
    EXPECT_FALSE(game->musicOn);
    // The saved value is the reverse of the field: 1 means off and 0 means on.
    EXPECT_EQ(ConfigXml::getProp("gMusic", "music"), 1);
    press(pause, GamePauseLayer::kEffectTag);  // off
    EXPECT_FALSE(game->effectsOn);
    EXPECT_EQ(ConfigXml::getProp("gEffect", "effect"), 1);
    press(pause, GamePauseLayer::kContinueTag);
    step(6);
    // Music switched off stays paused.
    EXPECT_TRUE(music->isBackgroundMusicPlaying());
    // Taken as a base, so the last check counts just the one new start after the music was
    // stopped.
    const int started = audio()->countPlayed("sound/backgroundMusic.mp3");

    // Music switched on while it was stopped starts it from the beginning.
    music->stopBackgroundMusic();
    pause = openPause();
    press(pause, GamePauseLayer::kMusicTag);  // on
    EXPECT_TRUE(game->musicOn);
    EXPECT_EQ(ConfigXml::getProp("gMusic", "music"), 0);
    press(pause, GamePauseLayer::kContinueTag);
    EXPECT_EQ(audio()->countPlayed("sound/backgroundMusic.mp3"), started + 1);
}

}  // namespace
