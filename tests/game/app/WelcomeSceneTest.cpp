// The welcome scene: what it copies from the save, the first start, the
// upgrade of older saves, the buttons by progress, an unfinished save, and
// the way on to the loading scene.

#include "app/LoadingScene.h"
#include "app/WelcomeScene.h"
#include "core/CalculateTimes.h"
#include "map/LevelScene.h"
#include "map/SettingSoundLayer.h"
#include "tests/game/ui/ScreenHarness.h"

using namespace engine;

namespace {

class WelcomeSceneTest : public kelbotest::ScreenHarness {
protected:
    // Runs a new welcome scene as the game does at launch and lets it appear.
    WelcomeScene* start() {
        Director::getInstance()->replaceScene(WelcomeScene::createScene());
        step();
        return welcome();
    }
    WelcomeScene* welcome() { return findFirst<WelcomeScene>(Director::getInstance()->getRunningScene()); }
    // A save that exists with its defaults, ready to be edited.
    void createSave() { ASSERT_EQ(ConfigXml::getProp("gEnd", "end"), 1); }
    // A later start of the same installation: the record starts afresh, the file stays.
    void restart() {
        GameData::resetInstance();
        ImageControl::reset();
        SpriteFrameCache::reset();
    }
};

TEST_F(WelcomeSceneTest, FirstStartChoosesLanguage1AndOpensTheSettingsOnce) {
    WelcomeScene* w = start();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(data()->language, 1);
    EXPECT_EQ(ConfigXml::getProp("gOther_1", "language"), 1);
    EXPECT_EQ(ConfigXml::getProp("gOther_1", "isSetLanguage"), 1);
    EXPECT_EQ(ConfigXml::getProp("gOther_1", "isSetLanguageSelf"), 1);
    auto settings = findAllOf<SettingSoundLayer>(w);
    ASSERT_EQ(settings.size(), 1u);
    EXPECT_EQ(settings[0]->getParent(), w);
    EXPECT_EQ(settings[0]->getLocalZOrder(), 16);
    EXPECT_TRUE(ImageControl::isLoaded(25));
    EXPECT_TRUE(ImageControl::isLoaded(24));
    // The texts of language 1 are on the screen.
    EXPECT_EQ(spritesShowing(w, "tap_to_star_1.png").size(), 2u);  // normal and pressed
    EXPECT_EQ(spritesShowing(w, "cooking_story_1.png").size(), 1u);

    restart();
    w = start();
    EXPECT_TRUE(findAllOf<SettingSoundLayer>(w).empty());
    EXPECT_EQ(data()->language, 1);
}

TEST_F(WelcomeSceneTest, AChosenLanguageIsKeptAtTheNextStart) {
    createSave();
    ConfigXml::setProp("gOther_1", "isSetLanguage", "1", false);
    ConfigXml::setProp("gOther_1", "language", "22", false);
    start();
    EXPECT_EQ(data()->language, 22);
    // Language 0 chosen in the settings is not mistaken for a first start.
    ConfigXml::setProp("gOther_1", "language", "0", false);
    restart();
    start();
    EXPECT_EQ(data()->language, 0);
    EXPECT_EQ(ConfigXml::getProp("gOther_1", "language"), 0);
}

TEST_F(WelcomeSceneTest, SavedValuesReachTheStateRecord) {
    createSave();
    const struct {
        const char* group;
        const char* key;
        const char* value;
    } saved[] = {{"gCash", "cash", "37"},       {"gMoney", "money", "4100"},    {"gPowerMax", "powerMax", "25"},
                 {"gPower", "power", "11"},     {"gPowerSec", "powerSec", "42"}, {"gLevel", "level", "57"},
                 {"gLevel", "smallLevel", "170"}, {"gLockLv", "lockLv", "61"},  {"gMusic", "music", "1"},
                 {"gEffect", "effect", "0"},    {"gGuid", "guid_phone", "1"},  {"gGuid", "guid_rubbish", "0"}};
    for (const auto& s : saved) ConfigXml::setProp(s.group, s.key, s.value, false);
    start();
    EXPECT_EQ(data()->cash, 37);
    EXPECT_EQ(data()->money, 4100);
    EXPECT_EQ(data()->powerMax, 25);
    EXPECT_EQ(data()->maxLevel, 57);
    EXPECT_EQ(data()->smallLevel, 170);
    EXPECT_EQ(data()->lockLevel, 61);
    EXPECT_FALSE(data()->musicOn);
    EXPECT_TRUE(data()->effectsOn);
    EXPECT_FALSE(data()->phoneGuidePending);
    EXPECT_TRUE(data()->rubbishGuidePending);
    EXPECT_TRUE(data()->saveReady);
    EXPECT_EQ(data()->recipes.size(), 390u);
    EXPECT_EQ(data()->levelStars.size(), 630u);
    // The energy clock runs in the welcome layer and has ticked once.
    EXPECT_EQ(findAllOf<CalculateTimes>(welcome()).size(), 1u);
    EXPECT_EQ(data()->power, 11);
}

TEST_F(WelcomeSceneTest, SnackTutorialIsPendingUntilItsStepWasDone) {
    // Each start reads all three in-shift tutorial flags, the snack one too.
    const struct {
        const char* saved;  // gGuid/guid_snack, null for a save without the key
        bool pending;
    } cases[] = {{nullptr, true}, {"0", true}, {"1", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved ? c.saved : "absent");
        createSave();
        if (c.saved) ConfigXml::setProp("gGuid", "guid_snack", c.saved, false);
        data()->snackGuidePending = !c.pending;
        start();
        EXPECT_EQ(data()->snackGuidePending, c.pending);
        restart();
    }
}

TEST_F(WelcomeSceneTest, SaveWithOutOfRangeValuesStillStartsAndShowsTheMap) {
    createSave();
    const struct {
        const char* group;
        const char* key;
        const char* value;
    } saved[] = {{"gMoney", "money", "-5"},
                 {"gCash", "cash", "-100"},
                 {"gPower", "power", "2147483647"},
                 {"gPowerSec", "powerSec", "4294967295"},
                 {"gLevel", "level", "-2147483648"},
                 {"gLevel", "smallLevel", "2147483647"},
                 {"gLockLv", "lockLv", "-2147483648"},
                 {"gOther_1", "language", "1"}};
    for (const auto& v : saved) ConfigXml::setProp(v.group, v.key, v.value, false);
    WelcomeScene* w = start();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(data()->saveReady);
    EXPECT_EQ(spritesShowing(w, "tap_to_star_1.png").size(), 2u);
    EXPECT_EQ(data()->money, 0);
    EXPECT_EQ(data()->cash, 0);
    EXPECT_EQ(data()->maxLevel, 1);
    EXPECT_EQ(data()->smallLevel, 1890);
    EXPECT_EQ(data()->lockLevel, 31);
    // The energy clock cuts the energy back to the cap at its first tick.
    EXPECT_EQ(data()->power, data()->powerMax);
    for (int set = 4; set <= 17; ++set) ImageControl::initImageResourse(set);
    Director::getInstance()->replaceScene(LevelScene::createScene());
    stepSeconds(2);
    EXPECT_NE(findFirst<LevelScene>(Director::getInstance()->getRunningScene()), nullptr);
}

TEST_F(WelcomeSceneTest, OlderIngredientUpgradesAreClearedAndTheirStarsReturned) {
    createSave();
    ConfigXml::setProp("gIngredients", "ingredients_1", "2", false);
    ConfigXml::setProp("gIngredients", "ingredients_43", "3", false);
    ConfigXml::setProp("gIngredients", "ingredients_100", "1", false);
    ConfigXml::setProp("gIngredients", "ingredients_142", "4", false);
    ConfigXml::setProp("gIngredients", "ingredients_44", "5", false);   // outside both ranges
    ConfigXml::setProp("gIngredients", "ingredients_143", "6", false);  // outside both ranges
    ConfigXml::setProp("gUseStar", "useStar", "5", false);
    const int writesBefore = ConfigXml::fileWrites();
    start();
    // The 87 cleared keys reach the file in one write, not one write each:
    // the start's own writes (language, energy clock, settings shown) and it.
    EXPECT_LE(ConfigXml::fileWrites() - writesBefore, 5);
    char key[32];
    for (int n = 1; n <= 43; ++n) {
        std::snprintf(key, sizeof(key), "ingredients_%d", n);
        EXPECT_EQ(ConfigXml::getProp("gIngredients", key), 0) << key;
        std::snprintf(key, sizeof(key), "ingredients_%d", n + 99);
        EXPECT_EQ(ConfigXml::getProp("gIngredients", key), 0) << key;
    }
    EXPECT_EQ(ConfigXml::getProp("gIngredients", "ingredients_44"), 5);
    EXPECT_EQ(ConfigXml::getProp("gIngredients", "ingredients_143"), 6);
    EXPECT_EQ(ConfigXml::getProp("gUseStar", "useStar"), 0);
    EXPECT_EQ(data()->usedStars, 0);

    // Upgrades bought under the current scheme, with no stars recorded as
    // spent by the old one, are left alone at the next start.
    ConfigXml::setProp("gIngredients", "ingredients_1", "2", false);
    restart();
    start();
    EXPECT_EQ(ConfigXml::getProp("gIngredients", "ingredients_1"), 2);
}

TEST_F(WelcomeSceneTest, UpgradeNeedsBothOldLevelsAndSpentStars) {
    const struct {
        const char* ingredient1;
        const char* useStar;
        int ingredientAfter, starsAfter;
    } cases[] = {{"2", "0", 2, 0}, {"0", "5", 0, 5}, {"2", "5", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ingredient1 << " " << c.useStar);
        freshSingletons();
        std::filesystem::remove(savePath());
        createSave();
        ConfigXml::setProp("gIngredients", "ingredients_1", c.ingredient1, false);
        ConfigXml::setProp("gUseStar", "useStar", c.useStar, false);
        start();
        EXPECT_EQ(ConfigXml::getProp("gIngredients", "ingredients_1"), c.ingredientAfter);
        EXPECT_EQ(data()->usedStars, c.starsAfter);
    }
}

TEST_F(WelcomeSceneTest, MoreGamesButtonFromStage4On) {
    const struct {
        const char* smallLevel;
        const char* language;
        bool button, caption;
    } cases[] = {{"3", "1", false, false}, {"4", "1", true, true}, {"4", "0", true, false}, {"900", "9", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.smallLevel << " language " << c.language);
        freshSingletons();
        std::filesystem::remove(savePath());
        SpriteFrameCache::reset();
        createSave();
        ConfigXml::setProp("gLevel", "smallLevel", c.smallLevel, false);
        ConfigXml::setProp("gOther_1", "language", c.language, false);
        ConfigXml::setProp("gOther_1", "isSetLanguage", "1", false);
        ConfigXml::setProp("gOther_1", "isSetLanguageSelf", "1", false);
        WelcomeScene* w = start();
        MenuItem* more = itemShowing(w, "more_game_btn.png");
        EXPECT_EQ(more != nullptr, c.button);
        std::string caption = std::string("more_game_img_") + c.language + ".png";
        EXPECT_EQ(spritesShowing(w, caption).size(), c.caption ? 1u : 0u);
        if (!more) continue;
        Vec2 expected = Utils::getInstance()->setAbsoluteRightPos(580, 70);
        EXPECT_EQ(more->getParent()->getPosition(), expected);
        EXPECT_EQ(more->getParent()->getLocalZOrder(), 5);
        hostCalls_.clear();
        tapNode(more);
        ASSERT_EQ(hostCalls_.size(), 1u);
        EXPECT_EQ(hostCalls_[0].method, "openUrl");
        EXPECT_EQ(hostCalls_[0].argument, 10000);
        EXPECT_TRUE(audio()->wasPlayed("sound/buttondown.mp3"));
        EXPECT_EQ(findFirst<LoadingScene>(Director::getInstance()->getRunningScene()), nullptr);
    }
}

TEST_F(WelcomeSceneTest, AnUnfinishedSaveLeavesNoWayToStart) {
    createSave();
    ConfigXml::setProp("gEnd", "end", "0", false);
    ConfigXml::setProp("gOther_1", "isSetLanguageSelf", "1", false);
    ConfigXml::setProp("gPowerTime", "powerTime", "5", false);
    WelcomeScene* w = start();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(findAllOf<MenuItem>(w).empty());
    EXPECT_TRUE(findAllOf<CalculateTimes>(w).empty());
    EXPECT_FALSE(data()->saveReady);
    EXPECT_TRUE(data()->levelStars.empty());
    tap(320, 700);
    step(2);
    EXPECT_EQ(welcome(), w);
    // Energy time-keeping stays off: nothing is credited or written.
    Director::getInstance()->getEventDispatcher()->dispatchKey(KeyCode::KEY_BACK, false);
    EXPECT_EQ(ConfigXml::getProp("gPowerTime", "powerTime"), 5);
    EXPECT_TRUE(Director::getInstance()->isEnded());
}

TEST_F(WelcomeSceneTest, ATapAnywhereOrOnTheButtonLeadsToTheLoadingScene) {
    const struct {
        const char* what;
        bool onButton;
    } cases[] = {{"tap area", false}, {"start button", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshSingletons();
        std::filesystem::remove(savePath());
        createSave();
        ConfigXml::setProp("gOther_1", "isSetLanguageSelf", "1", false);
        ConfigXml::setProp("gLevel", "smallLevel", "10", false);
        WelcomeScene* w = start();
        EXPECT_TRUE(ImageControl::isLoaded(1));
        audio()->clearPlayLog();
        if (c.onButton)
            tapNode(itemShowing(w, "tap_to_star_1.png"));
        else
            tap(40, 400);
        step();
        EXPECT_NE(findFirst<LoadingScene>(Director::getInstance()->getRunningScene()), nullptr);
        EXPECT_EQ(audio()->countPlayed("sound/buttondown.mp3"), 1);
        EXPECT_FALSE(ImageControl::isLoaded(1));
    }
}

TEST_F(WelcomeSceneTest, StartButtonSitsBottomRightOfItsPointAndWiggles) {
    createSave();
    ConfigXml::setProp("gOther_1", "isSetLanguageSelf", "1", false);
    WelcomeScene* w = start();
    MenuItem* button = itemShowing(w, "tap_to_star_1.png");
    ASSERT_NE(button, nullptr);
    float top = Director::getInstance()->getVisibleSize().height;
    Vec2 home(Director::getInstance()->getVisibleSize().width / 2 + 0.1937f * top, 0.1435f * top);
    EXPECT_EQ(button->getAnchorPoint(), Vec2::ANCHOR_BOTTOM_RIGHT);
    // The wiggle has run one frame since the scene appeared.
    step(1, 0.15f - 1.0f / 60);
    EXPECT_NEAR(button->getRotation(), 8, 1e-3);
    EXPECT_NEAR(button->getPositionX(), home.x + 2, 1e-3);
    // Six steps of 0.15 s, then a 2 s pause at rest, then it starts again.
    step(1, 0.75f);
    EXPECT_NEAR(button->getRotation(), 0, 1e-3);
    EXPECT_NEAR(button->getPositionX(), home.x - 1, 1e-3);
    step(1, 2.0f);
    step(1, 0.15f);
    EXPECT_NEAR(button->getRotation(), 8, 1e-3);
}

TEST_F(WelcomeSceneTest, BackKeySavesTheEnergyClockAndEnds) {
    createSave();
    ConfigXml::setProp("gOther_1", "isSetLanguageSelf", "1", false);
    start();
    Clock::advance(1234);
    Director::getInstance()->getEventDispatcher()->dispatchKey(KeyCode::KEY_SPACE, false);
    EXPECT_FALSE(Director::getInstance()->isEnded());
    Director::getInstance()->getEventDispatcher()->dispatchKey(KeyCode::KEY_BACKSPACE, false);
    EXPECT_TRUE(Director::getInstance()->isEnded());
    EXPECT_EQ(unsigned(ConfigXml::getProp("gPowerTime", "powerTime")), unsigned(Clock::now() % 10000000));
}

}  // namespace
