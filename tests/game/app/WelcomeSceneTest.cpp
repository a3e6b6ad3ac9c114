// The welcome scene: what it copies from the save, the first start, the
// upgrade of older saves, the buttons by progress, an unfinished save, and
// the way on to the loading scene.

#include "app/LoadingScene.h"
#include "app/WelcomeScene.h"
#include "core/CalculateTimes.h"
#include "map/LevelScene.h"
#include "map/SettingSoundLayer.h"
#include "tests/game/ui/ScreenHarness.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The window shapes a player meets: two phones of 9:19.5 and 9:20, a 9:16
// phone and a 3:4 tablet (visible widths 640, 779, 623 and 1039 units).
struct WindowCase {
    int w, h;
};
constexpr WindowCase kWindows[] = {{540, 1168}, {720, 1280}, {1080, 2400}, {1536, 2048}};
constexpr int kLanguages[] = {0, 1, 9, 21, 22};

// The drawn part of a sprite's picture: the box of its pixels with at least
// half opacity and their balance point, in world units.
struct Ink {
    Rect box;
    Vec2 centroid;
    bool empty = true;
};

// The frame's pixels (straight RGBA, rows top to bottom) and its rectangle in
// the texture; null when the texture cannot be read.
const Image* framePixels(Sprite* sprite, Rect& rect) {
    if (!sprite || !sprite->getSpriteFrame() || !sprite->getTexture()) return nullptr;
    rect = sprite->getSpriteFrame()->getRect();
    return sprite->getTexture()->getImage();
}

// Frame pixel (column x, row y) -> the sprite's local units (y up).
Vec2 localOf(const Rect& rect, float x, float y) { return Vec2(x, rect.size.height - y); }

Ink inkOf(Sprite* sprite) {
    Ink ink;
    Rect rect;
    const Image* img = framePixels(sprite, rect);
    if (!img) return ink;
    int x0 = int(rect.getMaxX()), y0 = int(rect.getMaxY()), x1 = -1, y1 = -1;
    double sx = 0, sy = 0, sw = 0;
    for (int y = int(rect.getMinY()); y < int(rect.getMaxY()); ++y)
        for (int x = int(rect.getMinX()); x < int(rect.getMaxX()); ++x) {
            uint8_t a = img->pixel(x, y)[3];
            if (a < 128) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            sx += a * (x + 0.5), sy += a * (y + 0.5), sw += a;
        }
    if (x1 < 0) return ink;
    float ox = rect.getMinX(), oy = rect.getMinY();
    Vec2 a = sprite->convertToWorldSpace(localOf(rect, x0 - ox, y1 + 1 - oy));
    Vec2 b = sprite->convertToWorldSpace(localOf(rect, x1 + 1 - ox, y0 - oy));
    ink.box = Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    ink.centroid = sprite->convertToWorldSpace(localOf(rect, float(sx / sw) - ox, float(sy / sw) - oy));
    ink.empty = false;
    return ink;
}

// The story picture read as the player reads it: the ribbon's body (the rows
// where its red runs across most of the picture) and the caption's lines
// (bands of rows holding its cream letters), in picture pixels.
struct StoryReading {
    int bodyTop = -1, bodyBottom = -1, bodyLeft = -1, bodyRight = -1;
    struct Line {
        int top, bottom, left, right;
    };
    std::vector<Line> lines;
};

bool ribbonRed(const uint8_t* p) {
    return p[3] > 200 && p[0] >= 120 && p[0] > 2 * p[1] && p[0] > 2 * p[2] && p[1] <= 100;
}
bool captionCream(const uint8_t* p) { return p[3] > 200 && p[0] > 235 && p[1] > 225 && p[2] > 205; }

StoryReading readStory(Sprite* story) {
    StoryReading out;
    Rect rect;
    const Image* img = framePixels(story, rect);
    if (!img) return out;
    const int x0 = int(rect.getMinX()), y0 = int(rect.getMinY());
    const int w = int(rect.size.width), h = int(rect.size.height);
    const int lineGap = 5;  // more rows without letters end a line (Thai marks sit 1-3 rows off theirs)
    for (int y = 0; y < h; ++y) {
        int red = 0, left = w, right = -1;
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = img->pixel(x0 + x, y0 + y);
            if (ribbonRed(p)) ++red;
            if (captionCream(p)) left = std::min(left, x), right = std::max(right, x);
        }
        if (red * 2 >= w) {
            if (out.bodyTop < 0) out.bodyTop = y;
            out.bodyBottom = y;
        }
        if (right < 0) continue;
        if (!out.lines.empty() && y - out.lines.back().bottom <= lineGap) {
            auto& l = out.lines.back();
            l.bottom = y, l.left = std::min(l.left, left), l.right = std::max(l.right, right);
        } else {
            out.lines.push_back({y, y, left, right});
        }
    }
    if (out.bodyTop < 0) return out;
    // The body's ends, a little below its top edge where no letter is.
    int y = out.bodyTop + 4;
    for (int x = 0; x < w; ++x)
        if (ribbonRed(img->pixel(x0 + x, y0 + y))) {
            if (out.bodyLeft < 0) out.bodyLeft = x;
            out.bodyRight = x;
        }
    return out;
}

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
    // A saved game in `language` whose settings screen was already shown.
    void savedLanguage(int language) {
        createSave();
        std::string value = std::to_string(language);
        ConfigXml::setProp("gOther_1", "language", value.c_str(), false);
        ConfigXml::setProp("gOther_1", "isSetLanguage", "1", false);
        ConfigXml::setProp("gOther_1", "isSetLanguageSelf", "1", false);
    }
    void useWindow(const WindowCase& window) {
        view_->setFrameSize(float(window.w), float(window.h));
        view_->setDesignResolutionSize(640, 1385, ResolutionPolicy::FIXED_HEIGHT);
    }
    Sprite* storyOf(WelcomeScene* w, int language) {
        auto shown = spritesShowing(w, "cooking_story_" + std::to_string(language) + ".png");
        return shown.size() == 1 ? shown[0] : nullptr;
    }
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
        EXPECT_TRUE(ImageControl::isLoaded(0));
        EXPECT_TRUE(ImageControl::isLoaded(1));
        audio()->clearPlayLog();
        if (c.onButton)
            tapNode(itemShowing(w, "tap_to_star_1.png"));
        else
            tap(40, 400);
        step();
        EXPECT_NE(findFirst<LoadingScene>(Director::getInstance()->getRunningScene()), nullptr);
        EXPECT_EQ(audio()->countPlayed("sound/buttondown.mp3"), 1);
        // The title's pictures (a large atlas) are not kept for the rest of the game.
        EXPECT_FALSE(ImageControl::isLoaded(0));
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

TEST_F(WelcomeSceneTest, TitleStorefrontAndStartButtonStandInTheMiddleOfEveryWindow) {
    const float tolerance = 6;  // units: the wiggle's shift is 5 at most
    for (const WindowCase& window : kWindows)
        for (int language : kLanguages) {
            SCOPED_TRACE(testing::Message() << window.w << "x" << window.h << " language " << language);
            useWindow(window);
            savedLanguage(language);
            WelcomeScene* w = start();
            ASSERT_NE(w, nullptr);
            const Size visible = Director::getInstance()->getVisibleSize();
            const Rect screen(Vec2::ZERO, visible);
            const float middle = visible.width / 2;

            // The background covers the whole window.
            auto bg = spritesShowing(w, "welcome_bg.png");
            ASSERT_EQ(bg.size(), 1u);
            Rect back = bg[0]->getBoundingBox();
            EXPECT_LE(back.getMinX(), 0.5f);
            EXPECT_GE(back.getMaxX(), visible.width - 0.5f);
            EXPECT_LE(back.getMinY(), 0.5f);
            EXPECT_GE(back.getMaxY(), visible.height - 0.5f);

            // Title and ribbon: inside the screen by their inset, centred.
            Ink story = inkOf(storyOf(w, language));
            ASSERT_FALSE(story.empty);
            EXPECT_GE(story.box.getMinX(), 50 - tolerance);
            EXPECT_LE(story.box.getMaxX(), visible.width - 50 + tolerance);
            EXPECT_LE(story.box.getMaxY(), visible.height);
            EXPECT_NEAR(story.box.getMidX(), middle, tolerance);

            // The start button at rest: on the screen, centred.
            const std::string startFrame = "tap_to_star_" + std::to_string(language) + ".png";
            auto* button = dynamic_cast<MenuItemSprite*>(itemShowing(w, startFrame));
            ASSERT_NE(button, nullptr);
            button->stopAllActions();
            button->setRotation(0);
            Ink start = inkOf(spritesShowing(button->getNormalImage(), startFrame)[0]);
            ASSERT_FALSE(start.empty);
            EXPECT_TRUE(screen.containsPoint(start.box.origin));
            EXPECT_TRUE(screen.containsPoint(Vec2(start.box.getMaxX(), start.box.getMaxY())));
            EXPECT_NEAR(start.box.getMidX(), middle, tolerance);
            // The title hangs above the button, clear of it.
            EXPECT_GT(story.box.getMinY(), start.box.getMaxY());

            // The storefront's ends differ (a plant one side, a menu board the
            // other) and run off narrow screens: its balance point is centred.
            auto front = spritesShowing(w, "welcome_image.png");
            ASSERT_EQ(front.size(), 1u);
            Ink shop = inkOf(front[0]);
            ASSERT_FALSE(shop.empty);
            EXPECT_NEAR(shop.centroid.x, middle, tolerance);
            restart();
        }
}

TEST_F(WelcomeSceneTest, StoryCaptionIsReadableAndOnTheRibbonInEveryLanguage) {
    // The shortest line of letters (Latin letters without descenders) stands
    // about 0.76 of the letter size: 16 units of ink is 21-unit lettering.
    const float minInkHeight = 16;
    const int margin = 6;  // pixels of ribbon kept around the letters
    for (const WindowCase& window : kWindows)
        for (int language : kLanguages) {
            SCOPED_TRACE(testing::Message() << window.w << "x" << window.h << " language " << language);
            useWindow(window);
            savedLanguage(language);
            WelcomeScene* w = start();
            ASSERT_NE(w, nullptr);
            Sprite* story = storyOf(w, language);
            ASSERT_NE(story, nullptr);
            StoryReading r = readStory(story);
            ASSERT_GE(r.bodyTop, 0) << "no ribbon found";
            ASSERT_GT(r.bodyRight, r.bodyLeft);
            ASSERT_GE(r.lines.size(), 1u) << "no caption found";
            EXPECT_LE(r.lines.size(), 3u);
            for (size_t k = 0; k < r.lines.size(); ++k) {
                const auto& l = r.lines[k];
                SCOPED_TRACE(testing::Message() << "line " << k + 1 << " rows " << l.top << "-" << l.bottom);
                EXPECT_GE(l.top, r.bodyTop + margin);
                EXPECT_LE(l.bottom, r.bodyBottom - margin);
                EXPECT_GE(l.left, r.bodyLeft + margin);
                EXPECT_LE(l.right, r.bodyRight - margin);
                EXPECT_GE((l.bottom - l.top + 1) * story->getScaleY(), minInkHeight);
            }
            restart();
        }
}

}  // namespace
