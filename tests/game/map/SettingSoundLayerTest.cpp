// The settings screen: the sound toggles write the save and switch the
// music, the layout by progress, the language prompt, the rating button and
// closing.

#include "map/SettingSoundLayer.h"
#include "shop/EstimateLayer.h"
#include "tests/game/ui/ScreenHarness.h"
#include "ui/ActionUtil.h"

using namespace engine;

namespace {

// Fixture for the settings screen: open puts the layer into the scene with chosen switches,
// progress and language, and the two finders pick its toggles by tag so that a test can tap them.
class SettingTest : public kelbotest::ScreenHarness {
protected:
    void SetUp() override {
        ScreenHarness::SetUp();
        ConfigXml::getProp("gEnd", "end");  // the save exists with its defaults
    }
    // Sets the game data before the layer is created, since the toggles, layout and tick are built
    // from it. The returned pointer is not owning: the scene's child list keeps the layer alive,
    // so it is valid only while the layer stays in the scene.
    SettingSoundLayer* open(int smallLevel = 10, bool musicOn = true, bool effectsOn = true, int language = 1) {
        data()->smallLevel = smallLevel;
        data()->musicOn = musicOn;
        data()->effectsOn = effectsOn;
        data()->language = language;
        ImageControl::initImageResourse(25);
        ImageControl::initImageResourse(24);
        auto layer = SettingSoundLayer::create();
        scene()->addChild(layer, 16);
        stepSeconds(0.2);  // the panel has slid in
        return layer.get();
    }
    // Finds a sound toggle, 1 for music and 2 for effects. The tag alone is not enough, because
    // the toggle of language 1 carries tag 1 too, so a match also needs two states and the round
    // button image in the first one. Returns null if nothing fits.
    MenuItemToggle* toggle(SettingSoundLayer* s, int tag) {
        for (MenuItemToggle* t : findAllOf<MenuItemToggle>(s->getPanel()))
            if (t->getTag() == tag && t->getSubItems().size() == 2 &&
                !spritesShowing(t->getSubItems()[0], "btn_circle_small_1.png").empty())
                return t;
        return nullptr;
    }
    // acceptRestart is a free function, not a test body derived from the fixture, so it needs
    // friendship to reach the protected helpers.
    friend void acceptRestart(SettingTest* t, int current, int chosen);
    // Here the tag is the language number itself, and null means the screen offers no such
    // language.
    MenuItemToggle* language(SettingSoundLayer* s, int lang) {
        for (const auto& t : s->getLanguageToggles())
            if (t->getTag() == lang) return t.get();
        return nullptr;
    }
};

// Builds the layer by hand instead of through open, which steps past the slide and would hide the
// starting position and opacity.
TEST_F(SettingTest, PanelSlidesInFromAboveItsPlace) {
    ConfigXml::getProp("gEnd", "end");
    ImageControl::initImageResourse(25);
    auto layer = SettingSoundLayer::create();
    scene()->addChild(layer, 16);
    float top = Director::getInstance()->getVisibleSize().height;
    // The panel starts above its place by 4.67% of the visible height, so a height of 1000 gives
    // 46.7, and slides down to zero while it fades in.
    EXPECT_NEAR(layer->getPanel()->getPositionY(), 0.0467f * top, 1e-3);
    EXPECT_EQ(layer->getPanel()->getOpacity(), 0);
    stepSeconds(0.2);
    EXPECT_EQ(layer->getPanel()->getPosition(), Vec2::ZERO);
    EXPECT_EQ(layer->getPanel()->getOpacity(), 255);
    auto* backdrop = findFirst<LayerColor>(layer.get());
    ASSERT_NE(backdrop, nullptr);
    // 153 of 255 is a backdrop at 60% opacity.
    EXPECT_EQ(backdrop->getOpacity(), 153);
    EXPECT_TRUE(FileUtils::getInstance()->getMissingResources().empty());
}

// Progress 3 and 4 lie on either side of the change: at 4 the rating button appears and both sound
// toggles move right, music from 248 to 320 and effects from 392 to 450.
TEST_F(SettingTest, LayoutDependsOnProgress) {
    const struct {
        int smallLevel;
        float musicX, effectsX;
        bool rating;
    } cases[] = {{3, 248, 392, false}, {4, 320, 450, true}, {0, 248, 392, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.smallLevel);
        SettingSoundLayer* s = open(c.smallLevel);
        Utils* u = Utils::getInstance();
        ASSERT_NE(toggle(s, 1), nullptr);
        EXPECT_EQ(toggle(s, 1)->getPosition(), u->setAbsolutePos(c.musicX, 869));
        EXPECT_EQ(toggle(s, 2)->getPosition(), u->setAbsolutePos(c.effectsX, 869));
        EXPECT_EQ(itemShowing(s, "setting_pj.png") != nullptr, c.rating);
        // Each case needs a screen of its own. The scene held the layer, so s must not be used
        // after this.
        s->removeFromParent();
    }
}

TEST_F(SettingTest, TogglesStartFromTheSwitches) {
    const struct {
        bool music, effects;
    } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (const auto& c : cases) {
        SettingSoundLayer* s = open(10, c.music, c.effects);
        // Index 0 is the on state and 1 the off state, the reverse of the boolean.
        EXPECT_EQ(toggle(s, 1)->getSelectedIndex(), c.music ? 0u : 1u);
        EXPECT_EQ(toggle(s, 2)->getSelectedIndex(), c.effects ? 0u : 1u);
        s->removeFromParent();
    }
}

// The save keeps the music switch inverted: 1 means off and 0 means on. Music is started first so
// that switching off has something to stop.
TEST_F(SettingTest, MusicOffStopsItAndOnStartsItAfresh) {
    audio()->playMusic("sound/backgroundMusic.mp3", true);
    SettingSoundLayer* s = open();
    tapNode(toggle(s, 1));
    EXPECT_FALSE(data()->musicOn);
    EXPECT_EQ(ConfigXml::getProp("gMusic", "music"), 1);
    EXPECT_FALSE(audio()->isMusicPlaying());
    // Without clearing the log the start at the top of the test would count as well, and the last
    // check would see 2 plays instead of 1.
    audio()->clearPlayLog();

    tapNode(toggle(s, 1));
    EXPECT_TRUE(data()->musicOn);
    EXPECT_EQ(ConfigXml::getProp("gMusic", "music"), 0);
    ASSERT_TRUE(audio()->isMusicPlaying());
    EXPECT_TRUE(audio()->isMusicLooping());
    EXPECT_FLOAT_EQ(audio()->getMusicVolume(), 0.8f);
    EXPECT_EQ(audio()->countPlayed("sound/backgroundMusic.mp3"), 1);
}

// Opened with the switch off over paused music, so one tap turns it on. A play count of 0 then
// tells a resume from a restart, which would lose the position in the track.
TEST_F(SettingTest, MusicOnResumesMusicThatIsOnlyPaused) {
    audio()->playMusic("sound/backgroundMusic.mp3", true);
    audio()->pauseMusic();
    SettingSoundLayer* s = open(10, false);
    audio()->clearPlayLog();
    tapNode(toggle(s, 1));
    EXPECT_TRUE(data()->musicOn);
    EXPECT_FALSE(audio()->isMusicPaused());
    EXPECT_EQ(audio()->countPlayed("sound/backgroundMusic.mp3"), 0);  // resumed, not restarted
}

// The click obeys the switch as it stands after the tap: switching off makes no sound and
// switching on does. The final count of 1 therefore comes from the second tap alone.
TEST_F(SettingTest, EffectsOffTapIsSilentAndOnTapClicks) {
    SettingSoundLayer* s = open();
    audio()->clearPlayLog();
    tapNode(toggle(s, 2));
    EXPECT_FALSE(data()->effectsOn);
    EXPECT_EQ(ConfigXml::getProp("gEffect", "effect"), 1);
    EXPECT_EQ(audio()->countPlayed("sound/buttondown.mp3"), 0);
    tapNode(toggle(s, 2));
    EXPECT_TRUE(data()->effectsOn);
    EXPECT_EQ(ConfigXml::getProp("gEffect", "effect"), 0);
    EXPECT_EQ(audio()->countPlayed("sound/buttondown.mp3"), 1);
}

TEST_F(SettingTest, LanguagesInTheirOrderWithTheTickOnTheCurrentOne) {
    SettingSoundLayer* s = open(10, true, true, 9);
    // Tags in display order, matched index by index with the positions below: two columns, rows
    // 122 apart, and the fifth language alone on the left of the last row.
    const int order[] = {1, 21, 9, 0, 22};
    const Vec2 at[] = {{177, 725}, {463, 725}, {177, 603}, {463, 603}, {177, 481}};
    ASSERT_EQ(s->getLanguageToggles().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        MenuItemToggle* t = s->getLanguageToggles()[i].get();
        EXPECT_EQ(t->getTag(), order[i]);
        EXPECT_EQ(t->getPosition(), Utils::getInstance()->setAbsolutePos(at[i]));
        EXPECT_EQ(t->getSelectedIndex(), order[i] == 9 ? 1u : 0u);
        // State 1 carries the tick at the icon's right edge.
        auto ticks = spritesShowing(t->getSubItems()[1], "setting_tick.png");
        ASSERT_EQ(ticks.size(), 1u);
        Sprite* icon = dynamic_cast<Sprite*>(ticks[0]->getParent());
        // The tick is placed by its centre, so half its width is taken off the icon's width: an
        // icon 100 wide with a tick 20 wide puts it at 90.
        EXPECT_FLOAT_EQ(ticks[0]->getPositionX(),
                        icon->getContentSize().width - ticks[0]->getContentSize().width / 2);
        EXPECT_TRUE(spritesShowing(t->getSubItems()[0], "setting_tick.png").empty());
    }
}

TEST_F(SettingTest, DecliningTheRestartKeepsTheSavedLanguage) {
    // Gives the save a known language, so that the check after declining can show that it was left
    // alone.
    ConfigXml::setProp("gOther_1", "language", "1", false);
    SettingSoundLayer* s = open(10, true, true, 1);
    tapNode(language(s, 22));
    ASSERT_NE(s->getTipLayer(), nullptr);
    EXPECT_FALSE(s->getPanel()->isVisible());
    // The choice is held by the layer while the prompt is open. The save and the game data still
    // have language 1, which is why declining has nothing to undo there.
    EXPECT_EQ(s->getChosenLanguage(), 22);
    // The prompt speaks the chosen language.
    EXPECT_EQ(spritesShowing(s->getTipLayer(), "yyszcqts_22.png").size(), 1u);
    EXPECT_EQ(language(s, 22)->getSelectedIndex(), 1u);
    EXPECT_EQ(language(s, 1)->getSelectedIndex(), 0u);

    tapNode(itemShowing(s->getTipLayer(), "setting_no_22.png"));
    EXPECT_EQ(s->getTipLayer(), nullptr);
    EXPECT_TRUE(s->getPanel()->isVisible());
    EXPECT_EQ(ConfigXml::getProp("gOther_1", "language"), 1);
    EXPECT_EQ(data()->language, 1);
    EXPECT_FALSE(Director::getInstance()->isEnded());
}

// Chooses `chosen` over `current` and accepts the restart.
void acceptRestart(SettingTest* t, int current, int chosen);

TEST_F(SettingTest, AcceptingTheRestartSavesTheLanguageAndEndsTheGame) { acceptRestart(this, 1, 0); }

TEST_F(SettingTest, ChoosingTheCurrentLanguageStillAsksForTheRestart) { acceptRestart(this, 22, 22); }

// Uses progress 4, the lowest tested value at which the rating button is shown. The prompt is a
// child of the settings, which must stay in the scene beneath it after a further frame.
TEST_F(SettingTest, RatingButtonOpensThePromptOverTheSettings) {
    SettingSoundLayer* s = open(4);
    tapNode(itemShowing(s, "setting_pj.png"));
    auto prompts = findAllOf<EstimateLayer>(s);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0]->getParent(), s);
    EXPECT_EQ(prompts[0]->getLocalZOrder(), 10);
    step();
    EXPECT_EQ(s->getParent(), scene());
}

// The RefPtr keeps the layer alive once the scene has dropped it, so its parent can still be read
// at the end.
TEST_F(SettingTest, CloseSlidesThePanelUpAndRemovesTheScreen) {
    RefPtr<SettingSoundLayer> s = open();
    tapNode(itemShowing(s, "close_btn.png"));
    EXPECT_EQ(s->getParent(), scene());
    // Half the slide time catches the panel on its way up. The full time added next makes one and
    // a half slides in all, well past the removal.
    stepSeconds(ActionUtil::iOutOrInTime / 2);
    EXPECT_GT(s->getPanel()->getPositionY(), 0);
    stepSeconds(ActionUtil::iOutOrInTime);
    EXPECT_EQ(s->getParent(), nullptr);
    EXPECT_TRUE(audio()->wasPlayed("sound/buttondown.mp3"));
}

TEST_F(SettingTest, TouchesDoNotReachTheScreenBelow) {
    int below = 0;
    auto under = EventListenerTouchOneByOne::create();
    // Returning true would claim the touch, so the count rises if a tap gets past the settings,
    // which lie above this floor at order 16 against 0.
    under->onTouchBegan = [&](Touch*, Event*) {
        ++below;
        return true;
    };
    auto floor = Layer::create();
    scene()->addChild(floor, 0);
    dispatcher()->addEventListenerWithSceneGraphPriority(under, floor);
    open();
    tap(20, 20);
    EXPECT_EQ(below, 0);
}

// Shared by both restart tests. A failed ASSERT here leaves only this function, which is harmless
// as the callers do nothing after it.
void acceptRestart(SettingTest* t, int current, int chosen) {
    ConfigXml::setProp("gOther_1", "language", std::to_string(current).c_str(), false);
    SettingSoundLayer* s = t->open(10, true, true, current);
    t->data()->saveReady = true;
    t->tapNode(t->language(s, chosen));
    ASSERT_NE(s->getTipLayer(), nullptr);
    // When the current language is chosen again, as with 22 over 22, the tapped toggle must stay
    // ticked and not flip to its other state.
    EXPECT_EQ(t->language(s, chosen)->getSelectedIndex(), 1u);
    EXPECT_FALSE(s->getPanel()->isVisible());
    // Moves the clock on between opening and accepting, so the time checked below must have been
    // taken at the moment of accepting.
    Clock::advance(60);
    t->tapNode(SettingTest::itemShowing(s->getTipLayer(), "setting_ok_" + std::to_string(chosen) + ".png"));
    EXPECT_EQ(ConfigXml::getProp("gOther_1", "language"), chosen);
    // The save keeps only the last seven decimal digits of the time in seconds: 1797768000 would
    // be stored as 7768000.
    EXPECT_EQ(unsigned(ConfigXml::getProp("gPowerTime", "powerTime")), unsigned(Clock::now() % 10000000));
    EXPECT_TRUE(Director::getInstance()->isEnded());
}

}  // namespace
