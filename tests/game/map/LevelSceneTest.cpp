// The level map: buttons on the path from the position table, background
// tiles, the chapter lock cutting the scroll, the frontier, the HUD buttons
// and what the periodic refresh opens.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/ContentTables.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TextureCache.h"
#include "engine/ui/ScrollView.h"
#include "kitchen/Studyed.h"
#include "map/CheckedLayer.h"
#include "map/LevelButton.h"
#include "map/LevelScene.h"
#include "map/LockLayer.h"
#include "map/SettingSoundLayer.h"
#include "shift/NewGuideLayer.h"
#include "shop/FreeLayer.h"
#include "tests/game/map/MapFixture.h"

using namespace engine;

namespace {

// Fixture for the map as a whole. Tests set up progress with reachLevel() and direct changes to
// the game data, and then open the map; changes made after that must be picked up by its periodic
// refresh or by a direct call such as updataLock().
class LevelMap : public kelbotest::MapFixture {
protected:
    static float visibleTop() { return Director::getInstance()->getVisibleSize().height; }
    // Counts level panels anywhere below the map, so a second one stacked on the first is noticed.
    int panels(LevelScene* map) {
        return countNodes(map, [](Node* n) { return dynamic_cast<CheckedLayer*>(n) != nullptr; });
    }
};

using kelbotest::WindowCase;

class LevelMapWindows : public LevelMap, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(LevelMapWindows, EveryButtonSitsAtItsTablePointStretchedToTheWidth) {
    // The window is set before the map opens, because the buttons are placed for the width in
    // force at that moment.
    useWindow(GetParam());
    LevelScene* map = openMap();
    ASSERT_NE(map, nullptr);
    const float width = Director::getInstance()->getVisibleSize().width;
    const auto& buttons = map->getButtons();
    ASSERT_EQ(buttons.size(), size_t(ContentTables::kLevelButtonCount));
    for (int n = 1; n <= ContentTables::kLevelButtonCount; ++n) {
        SCOPED_TRACE(n);
        LevelButton* b = buttons[size_t(n - 1)].get();
        EXPECT_EQ(b->getTag(), n);
        EXPECT_EQ(b->getParent(), map->getContentLayer());
        EXPECT_EQ(b->getItem()->getTag(), n);
        Vec2 p = b->getMenu()->getPosition();
        // The table's x values are for a width of 640 and are stretched: x 320 lands at 360 in a
        // window 720 wide. The y values are used unchanged, as the map scrolls in that direction.
        EXPECT_NEAR(p.x, ContentTables::kLevelPositions[n - 1][0] / 640.0f * width, 0.01);
        EXPECT_NEAR(p.y, float(ContentTables::kLevelPositions[n - 1][1]), 0.01);
        // The scroll position is worked out from getPosY(), so it must agree with where the button
        // really stands.
        EXPECT_FLOAT_EQ(b->getPosY(), p.y);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, LevelMapWindows,
                         ::testing::Values(WindowCase{640, 1385}, WindowCase{1080, 1920}, WindowCase{720, 1600}));

// The head-up buttons beside the map and the level buttons: wherever the map
// opens (centred on the frontier, or at its foot for the first levels), no
// round button, the star counter, the side-menu toggle or the energy
// countdown lies on a level button. Buttons reaching up into the strip of
// balances across the top are under the map's top edge and not counted.
struct HudCase {
    WindowCase window;
    int frontier;
};

class MapHud : public kelbotest::MapFixture, public ::testing::WithParamInterface<HudCase> {
protected:
    // Boxes sharing more than an edge.
    static bool overlap(const Rect& a, const Rect& b) {
        // Half a unit of shared width and height is tolerated, so boxes that merely touch, or
        // overlap through rounding, do not count.
        return std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX()) > 0.5f &&
               std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY()) > 0.5f;
    }
};

TEST_P(MapHud, NoHeadUpButtonCoversALevelButton) {
    const HudCase& c = GetParam();
    useWindow(c.window);
    GameData* g = GameData::getInstance();
    // The factor depends on the window, so it is worked out again after useWindow() and before the
    // map is laid out.
    g->aspectFactor = Utils::getInstance()->getAspectRatioCount();
    reachLevel(c.frontier);
    // Set after reachLevel(), which gives this field a value of its own. Frontier 2 gives (2 - 1)
    // * 3 + 1 = 4.
    g->smallLevel = (c.frontier - 1) * 3 + 1;  // every head-up button shows
    // Puts the chapter lock beyond the highest frontier sampled, 629, so that it does not cut the
    // scroll range before the frontier.
    g->lockLevel = 631;
    g->power = 7;  // the countdown shows
    LevelScene* map = openMap();
    ASSERT_NE(map, nullptr);
    stepSeconds(1.5);  // the top bar has dropped in
    const Size visible = Director::getInstance()->getVisibleSize();
    const Rect screen(0, 0, visible.width, visible.height);

    // Starts at the full height and is lowered to the bottom edge of the lowest top_box_ sprite.
    // The ASSERT after the walk fails if no such sprite was found.
    float strip = visible.height;
    std::vector<Node*> hud;
    Node* running = Director::getInstance()->getRunningScene();
    // countNodes() serves only to visit the whole scene here: the callback collects what it needs
    // and returns false, and the count is dropped.
    countNodes(running, [&](Node* n) {
        auto* s = dynamic_cast<Sprite*>(n);
        // Nodes that are not sprites get an empty name, which matches none of the frames below.
        const std::string frame = s ? s->getResourceName() : "";
        if (frame.rfind("top_box_", 0) == 0) strip = std::min(strip, n->getWorldBoundingBox().getMinY());
        static const char* const kHud[] = {"level_sign_btn.png", "level_mf.png",  "level_setting_btn.png",
                                           "more_game_btn.png",  "countDown.png", "xingxingkuang.png",
                                           "more_toggle.png"};
        for (const char* f : kHud)
            if (frame == f && shown(n)) hud.push_back(n);
        return false;
    });
    // The countdown's time is a label and not a sprite, so the search by frame cannot find it and
    // it is added by hand.
    hud.push_back(map->getCountLabel());
    // The star counter, the toggle and the countdown always; from level 2 on the four round buttons too.
    ASSERT_GE(hud.size(), c.frontier > 1 ? 8u : 4u);
    ASSERT_LT(strip, visible.height);

    int seen = 0;
    for (const auto& b : map->getButtons()) {
        Rect box = b->getItem()->getWorldBoundingBox();
        // Buttons off the screen or reaching into the top strip are not compared, as the player
        // does not see them as free buttons there.
        if (!box.intersectsRect(screen) || box.getMaxY() > strip) continue;
        ++seen;
        for (Node* h : hud) {
            Rect r = h->getWorldBoundingBox();
            EXPECT_FALSE(overlap(r, box)) << "level " << b->getTag() << " under a head-up element at (" << r.origin.x
                                          << ", " << r.origin.y << ") " << r.size.width << "x" << r.size.height;
        }
    }
    // Guards against an empty comparison: with too few buttons on the screen the overlap checks
    // would pass without having tested much.
    EXPECT_GE(seen, 8);
    // The energy countdown, its time and its clock, stands whole on the screen.
    for (Node* n : {static_cast<Node*>(map->getCountLabel()), static_cast<Node*>(map->getCountBackground())}) {
        const Rect r = n->getWorldBoundingBox();
        EXPECT_TRUE(n->isVisible());
        EXPECT_GE(r.getMinX(), screen.getMinX());
        EXPECT_LE(r.getMaxX(), screen.getMaxX()) << "the countdown runs off the screen's right edge";
    }
}

// Builds four window sizes times thirty frontiers, 120 cases. The low frontiers are taken one by
// one, because there the map's opening position changes from its foot to centred.
std::vector<HudCase> hudCases() {
    std::vector<HudCase> out;
    for (WindowCase w :
         {WindowCase{540, 1168}, WindowCase{720, 1280}, WindowCase{1080, 2400}, WindowCase{1536, 2048}}) {
        // Every frontier of the first screens, where the map opens at its foot or
        // just above it, then a sample up the map.
        for (int frontier = 1; frontier <= 20; ++frontier) out.push_back({w, frontier});
        for (int frontier : {27, 44, 100, 188, 191, 226, 333, 480, 615, 629}) out.push_back({w, frontier});
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(WindowsAndFrontiers, MapHud, ::testing::ValuesIn(hudCases()),
                         [](const ::testing::TestParamInfo<HudCase>& i) {
                             // Names a case by its window and frontier, such as 540x1168_level1.
                             // gtest needs unique names made of letters, digits and underscores,
                             // so the sizes are cut to whole numbers.
                             return std::to_string(int(i.param.window.w)) + "x" +
                                    std::to_string(int(i.param.window.h)) + "_level" + std::to_string(i.param.frontier);
                         });

TEST_F(LevelMap, FortyEightTilesStackIntoOneContinuousPicture) {
    LevelScene* map = openMap();
    int tiles = 0;
    float top = 0;
    // The untrimmed size of the first tile's frame is the step between tiles, so transparent
    // borders cut off in the atlas cannot open a gap.
    float tileHeight =
        SpriteFrameCache::getInstance()->getSpriteFrameByName("level_background0.png")->getOriginalSize().height;
    ASSERT_GT(tileHeight, 0);
    for (const auto& c : map->getContentLayer()->getChildren()) {
        auto* s = dynamic_cast<Sprite*>(c.get());
        // The content layer also holds buttons and decorations; only sprites whose frame name
        // starts with level_background are tiles.
        if (!s || s->getResourceName().rfind("level_background", 0) != 0) continue;
        char expected[32];
        // 28 pictures are used in turn: tile 28 shows picture 0 again, and the last one, tile 47,
        // shows picture 19.
        std::snprintf(expected, sizeof expected, "level_background%d.png", tiles % 28);
        EXPECT_EQ(s->getResourceName(), expected);
        // The tiles are expected in child order from the bottom up, each starting exactly where
        // the one before it ends.
        EXPECT_FLOAT_EQ(s->getPositionY(), tiles * tileHeight);
        EXPECT_EQ(s->getContentSize().height, tileHeight) << s->getResourceName();
        top = s->getPositionY() + s->getContentSize().height;
        ++tiles;
    }
    EXPECT_EQ(tiles, 48);
    EXPECT_FLOAT_EQ(top, 48 * tileHeight);
    // The last level button is on the picture.
    EXPECT_LT(map->getButtons().back()->getPosY(), top);
}

TEST_F(LevelMap, FreshGameShowsOnlyTheFirstLevelOpenAndPulsing) {
    LevelScene* map = openMap();
    const auto& buttons = map->getButtons();
    EXPECT_TRUE(buttons[0]->getMenu()->isEnabled());
    ASSERT_NE(buttons[0]->getHalo(), nullptr);
    // A running action on the halo is what makes the frontier's button pulse.
    EXPECT_GT(buttons[0]->getHalo()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(buttons[0]->getHalo()->getOpacity(), 255);
    for (size_t i = 1; i < buttons.size(); ++i) {
        EXPECT_FALSE(buttons[i]->getMenu()->isEnabled()) << i + 1;
        EXPECT_EQ(buttons[i]->getHalo(), nullptr) << i + 1;
    }
    // Only the settings button, and it is invisible; the side menu is locked.
    EXPECT_EQ(findFrame(map, "level_sign_btn.png"), nullptr);
    EXPECT_EQ(findFrame(map, "level_mf.png"), nullptr);
    EXPECT_EQ(findFrame(map, "more_game_btn.png"), nullptr);
    Sprite* settings = findFrame(map, "level_setting_btn.png");
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(shown(settings));
    // The enabled state belongs to the menu around the toggle, so the test goes up to the parent.
    auto* toggleMenu = dynamic_cast<Menu*>(map->getSideToggle()->getParent());
    ASSERT_NE(toggleMenu, nullptr);
    EXPECT_FALSE(toggleMenu->isEnabled());
}

TEST_F(LevelMap, ButtonsShowTheThirdOfTheirStagesStars) {
    reachLevel(5, 1);
    // Written after reachLevel(), which fills in the stars of the levels before the frontier and
    // would replace these values.
    GameData* g = GameData::getInstance();
    g->levelStars[1] = {3, 3, 3};
    g->levelStars[2] = {3, 2, 1};
    g->levelStars[3] = {1, 1, 0};
    LevelScene* map = openMap();
    auto frameOf = [&](int level) {
        // The stars are part of the button's picture, so the frame name of the normal image tells
        // how many are shown.
        auto* s = dynamic_cast<Sprite*>(map->getButtons()[size_t(level - 1)]->getItem()->getNormalImage());
        return s ? s->getResourceName() : std::string();
    };
    EXPECT_EQ(frameOf(1), "levelBtn_0_1.png");
    EXPECT_EQ(frameOf(2), "levelBtn_0_3.png");
    // The picture shows a third of the level's stars, rounded down: 3, 2 and 1 make 6 and show 2,
    // while 1, 1 and 0 make 2 and show none.
    EXPECT_EQ(frameOf(3), "levelBtn_0_2.png");
    EXPECT_EQ(frameOf(4), "levelBtn_0_0.png");  // 2 stars: none shown
    EXPECT_EQ(frameOf(5), "levelBtn_0_0.png");
    // Levels not yet reached show the padlocked disc of their style.
    EXPECT_EQ(frameOf(6), "levelBtn_lock_0.png");
    // The number at the end of the frame name is the button style; level 191 already uses another
    // one than level 6.
    EXPECT_EQ(frameOf(191), "levelBtn_lock_1.png");
}

TEST_F(LevelMap, LockSitsUnderItsLevelAndNothingAboveItScrolls) {
    reachLevel(20);
    LevelScene* map = openMap();
    LockLayer* lock = map->getLock();
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->getLockLevel(), 31);
    EXPECT_EQ(lock->getParent(), map->getContentLayer());
    const float p31 = float(ContentTables::kLevelPositions[30][1]);
    // The lock hangs 5 percent of the visible height below the point of its level, 31, which is
    // entry 30 of the table.
    EXPECT_NEAR(lock->getPositionY(), p31 - 0.05f * visibleTop(), 0.01);
    // The scroll range ends 1.7 lock heights above the lock's position, which leaves the lock in
    // view and the next chapters out of reach.
    const float limit = lock->getPositionY() + 1.7f * lock->getContentSize().height;
    EXPECT_NEAR(map->getScrollLimit(), limit, 0.01);
    ScrollView* view = map->getScrollView();
    EXPECT_NEAR(view->getContentSize().height, limit, 0.01);
    // Scrolled as far up as it goes, the top of the view is the limit.
    view->setContentOffset(Vec2(0, -1e6f));
    // With the offset negated, the bottom of the view in content coordinates is -y, so adding the
    // view height gives the highest point shown. The huge offset set above must have been held
    // back to the limit.
    EXPECT_NEAR(-view->getContentOffset().y + view->getViewSize().height, limit, 0.01);
    EXPECT_LT(limit, float(ContentTables::kLevelPositions[60][1]));
}

TEST_F(LevelMap, FrontierAtTheLockIsDisabledUntilTheChapterOpens) {
    // Three stars in each of three stages over the 30 levels before the frontier make 30 * 9 =
    // 270.
    reachLevel(31, 3);  // 270 stars
    LevelScene* map = openMap();
    LevelButton* frontier = map->getButtons()[30].get();
    ASSERT_NE(frontier->getHalo(), nullptr);
    // Level 31 is both the frontier and the locked level, so its halo exists but is fully
    // transparent until the lock has moved on.
    EXPECT_EQ(frontier->getHalo()->getOpacity(), 0);
    EXPECT_FALSE(frontier->getMenu()->isEnabled());
    EXPECT_EQ(frontier->getMenu()->getTag(), 1);
    const float before = map->getScrollLimit();

    // The lock is updated by a direct call on the open map, so what follows shows that the buttons
    // and the scroll range change without building the map again.
    map->updataLock();
    EXPECT_EQ(frontier->getHalo()->getOpacity(), 255);
    EXPECT_TRUE(frontier->getMenu()->isEnabled());
    EXPECT_EQ(GameData::getInstance()->lockLevel, 46);
    // The new lock level must also be in the save, or the chapter would be closed again in the
    // next session.
    EXPECT_EQ(ConfigXml::getProp("gLockLv", "lockLv"), 46);
    EXPECT_EQ(map->getLock()->getLockLevel(), 46);
    EXPECT_EQ(map->getLock()->getRangeLabel()->getString(), "46-60");
    EXPECT_GT(map->getScrollLimit(), before);
}

TEST_F(LevelMap, OpensCentredOnTheFrontier) {
    reachLevel(12);
    LevelScene* map = openMap();
    float y = map->getButtons()[11]->getPosY();
    // The content moves down by the button's height less half the view, which puts level 12 in the
    // vertical middle.
    EXPECT_NEAR(map->getScrollView()->getContentOffset().y, -(y - visibleTop() / 2), 0.01);
}

TEST_F(LevelMap, OffScreenButtonsAreNotDrawn) {
    reachLevel(12);
    LevelScene* map = openMap();
    // Recording is switched on after the map has opened, so that each frame's quads can be counted
    // by texture.
    renderer_.setRecording(true);
    // The button pictures and the halo come from this texture. Level numbers are drawn from a font
    // page of their own and so are not counted.
    Texture2D* buttonsTexture = SpriteFrameCache::getInstance()->getSpriteFrameByName("levelBtn_0_0.png")->getTexture();
    const Rect visible(Director::getInstance()->getVisibleOrigin(), Director::getInstance()->getVisibleSize());
    // Renders one frame at the current scroll position, works out from the boxes how many button
    // and halo quads should be visible, and compares this with what was drawn.
    auto check = [&](const char* where) {
        SCOPED_TRACE(where);
        step();
        int expected = 0;
        for (const auto& b : map->getButtons()) {
            if (b->getItem()->getWorldBoundingBox().intersectsRect(visible)) ++expected;
            Sprite* halo = b->getHalo();
            // A halo with opacity 0 must not be drawn, so it is not expected even when its place
            // is on the screen.
            if (halo && halo->getOpacity() > 0 && halo->getWorldBoundingBox().intersectsRect(visible)) ++expected;
        }
        int drawn = 0;
        for (const auto& r : renderer_.getRecords())
            if (r.texture == buttonsTexture) ++drawn;
        EXPECT_GT(expected, 3);
        // The bounds show that the position tested really has some buttons, and far fewer than the
        // whole map.
        EXPECT_LT(expected, 40);
        EXPECT_EQ(drawn, expected);
    };
    check("at the frontier");
    map->getScrollView()->setContentOffset(Vec2(0, 0));
    check("at the bottom");
    map->getScrollView()->setContentOffset(Vec2(0, -1e6f));
    check("at the lock");
}

// Every kind of node on the scrolling content (background tiles, decorations,
// level-button menus with their star pictures, level numbers, the frontier's
// halo, the chapter lock) is drawn only where it can be seen: swept through
// the whole scroll range, no quad inside the scroll view lies outside the
// visible area, while every kind is drawn somewhere on the way.
TEST_F(LevelMap, NoKindOfContentIsDrawnOutsideTheVisibleArea) {
    reachLevel(120);
    // Set after reachLevel(), so that the lock stands just above the frontier and the scroll range
    // runs from the foot of the map through 120 levels to the lock.
    GameData::getInstance()->lockLevel = 121;
    LevelScene* map = openMap();
    LevelButton* frontier = map->getButtons()[119].get();
    ASSERT_NE(frontier->getHalo(), nullptr);
    // The level numbers' bitmap-font page.
    const Texture2D* numbers = TextureCache::getInstance()->getTextureForKey("numFont/level_num.png");
    ASSERT_NE(numbers, nullptr);
    auto frameTexture = [](const char* frame) {
        return SpriteFrameCache::getInstance()->getSpriteFrameByName(frame)->getTexture();
    };
    // Takes the first sprite found inside the lock as the sample for its texture.
    auto* lockSprite =
        static_cast<Sprite*>(findNode(map->getLock(), [](Node* n) { return dynamic_cast<Sprite*>(n) != nullptr; }));
    ASSERT_NE(lockSprite, nullptr);
    // A kind of content is recognised by the texture its quads use; drawn adds up over the whole
    // sweep.
    struct Kind {
        const char* name;
        const Texture2D* texture;
        int drawn = 0;
    };
    Kind kinds[] = {
        {"background tile", frameTexture("level_background0.png")},
        {"decoration", frameTexture("level_bg_ui_09.png")},
        {"button with its stars", frameTexture("levelBtn_0_3.png")},
        {"halo", frontier->getHalo()->getTexture()},
        {"level number", numbers},
        {"chapter lock", lockSprite->getTexture()},
    };
    renderer_.setRecording(true);
    const Rect visible(Director::getInstance()->getVisibleOrigin(), Director::getInstance()->getVisibleSize());
    // A quad touching the visible edge counts as seen.
    const Rect seen(visible.origin.x - 1, visible.origin.y - 1, visible.size.width + 2, visible.size.height + 2);
    ScrollView* view = map->getScrollView();
    // The offset at which the top of the content meets the top of the view. It is negative, as the
    // content is taller than the view.
    const float lowest = view->getViewSize().height - view->getContentSize().height;
    int frames = 0, contentQuads = 0;
    // The loop runs up to one step beyond the lowest offset and the next line holds the value
    // back, so the very top is covered even when the range is no multiple of 150. With a lowest
    // offset of -400 the positions are 0, -150, -300 and -400.
    for (float y = 0; y >= lowest - 150; y -= 150) {
        view->setContentOffset(Vec2(0, std::max(y, lowest)));
        step();
        ++frames;
        for (const auto& r : renderer_.getRecords()) {
            if (r.clipDepth == 0) continue;  // the head-up display, outside the scroll view
            ++contentQuads;
            EXPECT_TRUE(r.bounds.intersectsRect(seen))
                << "quad at " << r.bounds.origin.x << "," << r.bounds.origin.y << " with offset " << y;
            for (Kind& k : kinds)
                if (r.texture == k.texture) ++k.drawn;
        }
    }
    // Without this check a kind of content that was never drawn at all would pass the test for
    // drawing outside the view.
    for (const Kind& k : kinds) EXPECT_GT(k.drawn, 0) << k.name << " is never drawn";
    // A screen holds about a dozen buttons and two tiles of the 631 and 48 on the map.
    EXPECT_LT(contentQuads, frames * 150);
}

TEST_F(LevelMap, TwoTapsOnALevelWithinAQuarterSecondOpenOnePanel) {
    reachLevel(3);
    GameData::getInstance()->smallLevel = 1;  // no sign-in over the map
    LevelScene* map = openMap();
    stepSeconds(0.5);
    Node* item = map->getButtons()[1]->getItem();
    tapNode(item);
    EXPECT_EQ(panels(map), 1);
    step(3);
    tapNode(item);  // the panel swallows touches; the button's call-back is refused too
    // Calls the button's callback directly, past the touch handling, because the panel already
    // swallows the tap before it. The map has to refuse a second opening by itself.
    map->levelCallback(item);
    EXPECT_EQ(panels(map), 1);
    EXPECT_EQ(GameData::getInstance()->currentLevel, 2);
    EXPECT_TRUE(played("sound/buttondown.mp3"));
    stepSeconds(0.3);
    // The guard against double opening must be released after a moment, otherwise no further level
    // could be opened.
    EXPECT_FALSE(map->isOpeningPanel());
}

TEST_F(LevelMap, LockedLevelsDoNotOpenAPanel) {
    reachLevel(3);
    LevelScene* map = openMap();
    // Index 5 is level 6, beyond the frontier at 3. The callback is called directly, so the
    // refusal is tested and not just the disabled button.
    map->levelCallback(map->getButtons()[5]->getItem());
    EXPECT_EQ(panels(map), 0);
    // A refused tap must not change the chosen level either.
    EXPECT_EQ(GameData::getInstance()->currentLevel, 1);
}

TEST_F(LevelMap, EnergyAtTheCapHidesTheCountdownAndStoresNoSeconds) {
    GameData* g = GameData::getInstance();
    // Leftover seconds are placed in memory and in the save; opening the map with full energy has
    // to clear both.
    g->powerSec = 123;
    ConfigXml::setProp("gPowerSec", "powerSec", "123", false);
    LevelScene* map = openMap();
    EXPECT_FALSE(map->getCountLabel()->isVisible());
    EXPECT_FALSE(map->getCountBackground()->isVisible());
    EXPECT_EQ(g->powerSec, 0u);
    EXPECT_EQ(ConfigXml::getProp("gPowerSec", "powerSec"), 0);
}

TEST_F(LevelMap, CountdownShowsTheTimeToTheNextPoint) {
    GameData* g = GameData::getInstance();
    // 10 is below the cap of 18, so a countdown is due.
    g->power = 10;
    LevelScene* map = openMap();
    EXPECT_TRUE(map->getCountLabel()->isVisible());
    g->powerMinutesLeft = 2;
    g->powerSecondsLeft = 7;
    // The refresh is called by hand right after the time is set, so the text can be compared
    // without waiting for the clock.
    map->updataCount(1);
    EXPECT_EQ(map->getCountLabel()->getString(), "02:07");
    g->powerMinutesLeft = 3;
    // 60 seconds are carried into the minutes: 3 minutes and 60 seconds read 04:00 and not 03:60.
    g->powerSecondsLeft = 60;
    map->updataCount(1);
    EXPECT_EQ(map->getCountLabel()->getString(), "04:00");
    // An amount above the cap is cut to 18 by the refresh, and the countdown hides because nothing
    // is left to wait for.
    g->power = 25;
    map->updataCount(1);
    EXPECT_EQ(g->power, 18);
    EXPECT_FALSE(map->getCountLabel()->isVisible());
}

TEST_F(LevelMap, SignInOpensByItselfOnceWhenItsButtonShows) {
    reachLevel(2);  // smallLevel 3: the sign-in button exists
    LevelScene* map = openMap();
    ASSERT_NE(map->getSignInRedPoint(), nullptr);
    stepSeconds(0.6);
    EXPECT_NE(map->getChildByTag(LevelScene::kSignInTag), nullptr);
    // The red point goes as soon as the sign-in opens, not when it is closed.
    EXPECT_EQ(map->getSignInRedPoint(), nullptr);
    map->getChildByTag(LevelScene::kSignInTag)->removeFromParent();
    stepSeconds(1.0);
    // After the sign-in has been taken away, further refreshes must not open it a second time.
    EXPECT_EQ(map->getChildByTag(LevelScene::kSignInTag), nullptr);
}

// What can show over the map when the sign-in falls due: each is opened as
// the game opens it and closed the way it closes.
struct OverMapCase {
    const char* name;
    // Returns a counted reference, so the node outlives its own closing and the test can still
    // check that it has no parent.
    std::function<RefPtr<Node>(LevelScene*)> open;
    std::function<void(Node*)> close;
};

class SignInWaits : public kelbotest::MapFixture, public ::testing::WithParamInterface<OverMapCase> {};

TEST_P(SignInWaits, UntilNothingElseShowsThenOpensOnce) {
    reachLevel(2);
    LevelScene* map = openMap();
    RefPtr<Node> other = GetParam().open(map);
    ASSERT_NE(other, nullptr);
    // Two seconds cover several refreshes of the map, so the sign-in has had repeated chances to
    // open wrongly.
    stepSeconds(2.0);
    EXPECT_EQ(map->getChildByTag(LevelScene::kSignInTag), nullptr) << "opened over " << GetParam().name;
    EXPECT_NE(map->getSignInRedPoint(), nullptr);

    GetParam().close(other.get());
    stepSeconds(0.6);
    // Checks first that the other screen has really closed; otherwise the sign-in found below
    // would have opened over it.
    ASSERT_EQ(other->getParent(), nullptr);
    // The whole running scene is searched and not just the map, because some of these screens are
    // added to the scene itself.
    EXPECT_EQ(countNodes(Director::getInstance()->getRunningScene(),
                         [](Node* n) { return dynamic_cast<SignInLayer*>(n) != nullptr; }),
              1);
    EXPECT_EQ(map->getSignInRedPoint(), nullptr);
    map->getChildByTag(LevelScene::kSignInTag)->removeFromParent();
    stepSeconds(1.0);
    EXPECT_EQ(map->getChildByTag(LevelScene::kSignInTag), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    OverTheMap, SignInWaits,
    ::testing::Values(OverMapCase{"NewRecipeCelebration",
                                  [](LevelScene*) -> RefPtr<Node> {
                                      GameData* g = GameData::getInstance();
                                      // Without a recipe in the first list there is nothing to
                                      // celebrate. The null result makes the test fail at its
                                      // ASSERT instead of reading an empty list.
                                      if (g->menuLists[0].empty()) return nullptr;
                                      auto c = Studyed::create();
                                      c->initSkin(g->menuLists[0][0], nullptr, 0);
                                      Director::getInstance()->getRunningScene()->addChild(c, 20);
                                      return c;
                                  },
                                  [](Node* n) { static_cast<Studyed*>(n)->menuCallback(nullptr); }},
                      OverMapCase{"Settings",
                                  [](LevelScene* map) -> RefPtr<Node> {
                                      auto s = SettingSoundLayer::create();
                                      map->addChild(s, 16);
                                      return s;
                                  },
                                  [](Node* n) { static_cast<SettingSoundLayer*>(n)->closeCallback(nullptr); }},
                      OverMapCase{"TutorialOverlay",
                                  [](LevelScene*) -> RefPtr<Node> {
                                      // The overlay is placed on the running scene above the map,
                                      // and is the one case here closed by plain removal and not
                                      // through a callback of its own.
                                      auto guide = NewGuideLayer::create();
                                      guide->initGuideSkin(3);
                                      Director::getInstance()->getRunningScene()->addChild(guide, 50, 100);
                                      return guide;
                                  },
                                  [](Node* n) { n->removeFromParent(); }}),
    [](const ::testing::TestParamInfo<OverMapCase>& i) { return std::string(i.param.name); });

TEST_F(LevelMap, MapReturnActionOneReopensTheLevelPanel) {
    reachLevel(4);
    GameData* g = GameData::getInstance();
    g->currentLevel = 3;
    g->mapReturnAction = 1;
    LevelScene* map = openMap();
    EXPECT_EQ(panels(map), 1);
    // The request is used up by opening the panel, so a later visit to the map does not open it
    // again.
    EXPECT_EQ(g->mapReturnAction, 0);
}

TEST_F(LevelMap, VideoWatchedWhileARewardPopupIsOpenIsRewardedOnceThatOneCloses) {
    reachLevel(3);
    openMap();
    Scene* running = Director::getInstance()->getRunningScene();
    // Counts reward pop-ups in the whole running scene, so a second one waiting under the first
    // would be found.
    auto popups = [&] { return countNodes(running, [](Node* n) { return dynamic_cast<FreeLayer*>(n) != nullptr; }); };
    FreeLayer* notice = FreeLayer::open(FreeLayer::KIND_NO_VIDEO);
    ASSERT_NE(notice, nullptr);
    GameData* g = GameData::getInstance();
    // The flag says that a video has been watched and its reward is still owed. It must stay set
    // while another pop-up of the same type is open.
    g->videoFinished = true;
    stepSeconds(1.2);  // two refreshes of the map
    EXPECT_EQ(popups(), 1);
    EXPECT_TRUE(g->videoFinished);  // still owed
    // Takes the first menu item of the notice as its button and activates it, which must close the
    // notice at once.
    auto* ok = static_cast<MenuItem*>(findNode(notice, [](Node* n) { return dynamic_cast<MenuItem*>(n) != nullptr; }));
    ASSERT_NE(ok, nullptr);
    ok->activate();
    ASSERT_EQ(popups(), 0);
    stepSeconds(0.6);
    auto* reward = dynamic_cast<FreeLayer*>(running->getChildByTag(FreeLayer::kTag));
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->getKind(), FreeLayer::KIND_VIDEO);
    EXPECT_FALSE(g->videoFinished);
    // One reward for the one video.
    reward->removeFromParent();
    stepSeconds(1.2);
    EXPECT_EQ(popups(), 0);
}

TEST_F(LevelMap, SideMenuSlidesInAndOutWithTheToggle) {
    reachLevel(3);
    LevelScene* map = openMap();
    MenuItemToggle* toggle = map->getSideToggle();
    toggle->activate();
    ASSERT_NE(map->getChildByTag(LevelScene::kSideMenuTag), nullptr);
    // The toggle's own red point is hidden while the menu is open.
    EXPECT_FALSE(map->getToggleRedPoint()->isVisible());
    stepSeconds(0.5);
    toggle->activate();
    stepSeconds(0.2);
    EXPECT_EQ(map->getChildByTag(LevelScene::kSideMenuTag), nullptr);
    // A search by description over the whole map makes sure that no copy of the menu stays behind
    // under another tag.
    EXPECT_EQ(countNodes(map, [](Node* n) { return std::string(n->getDescription()) == "LevelAddButton"; }), 0);
}

}  // namespace

namespace {

// Fixture for the start of the tutorial. Its openMap() hides the helper of the same name in
// MapFixture and does nothing beyond creating the scene, making it the running one and stepping a
// frame, so the guide step found afterwards is the one the map chose.
class MapTutorial : public kelbotest::MapFixture {
protected:
    LevelScene* openMap() {
        auto s = LevelScene::createScene();
        Director::getInstance()->replaceScene(s);
        step();
        return dynamic_cast<LevelScene*>(s->getChildByTag(LevelScene::kTag));
    }
};

TEST_F(MapTutorial, AFreshGameStartsTheTutorialAndLevelOneLeadsToThePanelStep) {
    LevelScene* map = openMap();  // dish 1001 is new: the recipe menu's first entry
    GameData* g = GameData::getInstance();
    EXPECT_EQ(g->guideStep, 1);
    Scene* running = Director::getInstance()->getRunningScene();
    // The step is set at once, but the overlay comes about half a second later, so it must not
    // exist yet.
    EXPECT_EQ(running->getChildByTag(LevelScene::kGuideTag), nullptr);
    stepSeconds(0.6);
    ASSERT_NE(running->getChildByTag(LevelScene::kGuideTag), nullptr);
    g->guideStep = 2;  // the overlay's tap-anywhere step moves on
    // Choosing level 1 at step 2 moves the guide on to 3, takes the map's overlay away and opens
    // the panel.
    map->levelCallback(map->getButtons()[0]->getItem());
    EXPECT_EQ(g->guideStep, 3);
    EXPECT_EQ(running->getChildByTag(LevelScene::kGuideTag), nullptr);
    auto* panel = dynamic_cast<CheckedLayer*>(map->getChildByTag(LevelScene::kPanelTag));
    ASSERT_NE(panel, nullptr);
    // Play stays disabled while the tutorial is at this step, and the overlay explaining the panel
    // is added to the panel itself.
    EXPECT_FALSE(panel->getPlayMenu()->isEnabled());
    stepSeconds(0.4);
    EXPECT_EQ(countNodes(panel, [](Node* n) { return std::string(n->getDescription()) == "NewGuideLayer"; }), 1);
}

TEST_F(MapTutorial, LevelTappedBeforeTheFirstStepShowsOpensNoPanelUnderIt) {
    LevelScene* map = openMap();
    // The overlay waits half a second; a quick player taps level 1 meanwhile.
    map->levelCallback(map->getButtons()[0]->getItem());
    // At step 1 the tap is refused, both before the overlay shows and after it has; only step 2
    // lets the level open its panel.
    EXPECT_EQ(map->getChildByTag(LevelScene::kPanelTag), nullptr);
    stepSeconds(0.6);
    EXPECT_EQ(map->getChildByTag(LevelScene::kPanelTag), nullptr);
    GameData::getInstance()->guideStep = 2;
    map->levelCallback(map->getButtons()[0]->getItem());
    EXPECT_NE(map->getChildByTag(LevelScene::kPanelTag), nullptr);
}

TEST_F(MapTutorial, ALearnedFirstDishResumesAtThePlayStep) {
    // The stored state must be in place before the map opens, as the map picks the tutorial step
    // while opening. With dish 1001 learned it goes straight to 10.
    ConfigXml::setProp("gStudyState", "studyState_1001", "4", false);
    openMap();
    EXPECT_EQ(GameData::getInstance()->guideStep, 10);
}

TEST_F(MapTutorial, NoTutorialOnceAStarIsEarned) {
    // Reaching level 2 brings stars with it, and these keep the tutorial from starting: the step
    // stays 0.
    reachLevel(2);
    GameData::getInstance()->guideStep = 0;
    openMap();
    EXPECT_EQ(GameData::getInstance()->guideStep, 0);
}

}  // namespace

namespace {

class MapDrag : public kelbotest::MapFixture {};

TEST_F(MapDrag, PullingTheMapDownShowsHigherLevels) {
    reachLevel(3);
    // Keeps the sign-in from opening by itself and catching the drag.
    GameData::getInstance()->smallLevel = 1;
    auto s = LevelScene::createScene();
    Director::getInstance()->replaceScene(s);
    step();
    auto* map = dynamic_cast<LevelScene*>(s->getChildByTag(LevelScene::kTag));
    stepSeconds(0.5);
    const float before = map->getScrollView()->getContentOffset().y;
    // The finger goes down 600 in ten moves of 60 with a frame before each, so the scroll view
    // sees a real drag and not a single jump.
    touchBegan(420, 1100);
    for (int i = 1; i <= 10; ++i) {
        step();
        touchMoved(420, 1100 - 60.0f * i);
    }
    touchEnded(420, 500);
    // Gives the view time to finish moving after the release before its offset is read.
    stepSeconds(1.0);
    // The content follows the finger down, so the offset falls. Asking for 500 of the 600 leaves
    // room for the distance lost before the drag is recognised.
    EXPECT_LT(map->getScrollView()->getContentOffset().y, before - 500);
    // Never past the chapter lock.
    EXPECT_GE(map->getScrollView()->getContentOffset().y, map->getScrollView()->minContainerOffset().y);
}

}  // namespace

namespace {

class MapVideos : public kelbotest::MapFixture {};

TEST_F(MapVideos, EachWatchedVideoCountsAndTheDailyLimitDisablesTheButton) {
    reachLevel(5);
    LevelScene* map = openMap();
    ASSERT_NE(map, nullptr);
    GameData* g = GameData::getInstance();
    auto* button = dynamic_cast<engine::Menu*>(map->getChildByTag(LevelScene::kFreeVideoMenuTag));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());
    stepSeconds(3);  // the day's sign-in opens by itself and is paid
    // Each pass reports a watched video, waits for a refresh, and removes the reward pop-up so
    // that the next one is free to open.
    for (int video = 1; video <= GameData::kFreeVideosPerDay; ++video) {
        g->videoFinished = true;
        stepSeconds(0.6);
        engine::Node* reward = engine::Director::getInstance()->getRunningScene()->getChildByTag(12345);
        ASSERT_NE(reward, nullptr) << "video " << video;
        reward->removeFromParent();
        EXPECT_EQ(g->videosToday, video);
        // The day's count is kept in the save as well, which is what lets a newly opened map know
        // that the limit is reached.
        EXPECT_EQ(ConfigXml::getProp("gDate", "dateAdCount"), video);
        // The button stays enabled up to the last video but one and is disabled by the one that
        // reaches the limit.
        EXPECT_EQ(button->isEnabled(), video < GameData::kFreeVideosPerDay) << "video " << video;
    }
    // The same day the map opens with the limit reached.
    map = openMap();
    // Opening the map again builds new nodes, so the button has to be looked up again; the old
    // pointer belongs to the map before.
    button = dynamic_cast<engine::Menu*>(map->getChildByTag(LevelScene::kFreeVideoMenuTag));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(g->videosToday, GameData::kFreeVideosPerDay);
    EXPECT_FALSE(button->isEnabled());
    // The next day the count starts again.
    engine::Clock::useVirtual(kelbotest::localNoon(2026, 12, 21));
    map = openMap();
    button = dynamic_cast<engine::Menu*>(map->getChildByTag(LevelScene::kFreeVideoMenuTag));
    EXPECT_EQ(g->videosToday, 0);
    EXPECT_TRUE(button->isEnabled());
}

}  // namespace

namespace {

// The mouse wheel anywhere on the map scrolls it (through the level buttons),
// and not while a pop-up is over it.
TEST_F(LevelMap, TheMouseWheelScrollsTheMapButNotUnderAPopUp) {
    reachLevel(20);
    LevelScene* map = openMap();
    ScrollView* view = map->getScrollView();
    engine::EventDispatcher* ev = Director::getInstance()->getEventDispatcher();
    // Offset 0 is the foot of the map, which gives a known start: two notches up must give exactly
    // -2 wheel steps, and one back leaves -1.
    view->setContentOffset(Vec2(0, 0));
    const Vec2 middle(320, 700);
    // Up the map: the container moves down.
    EXPECT_TRUE(ev->dispatchScroll(middle, 2));
    EXPECT_NEAR(view->getContentOffset().y, -2 * ScrollView::kWheelStep, 0.01);
    EXPECT_TRUE(ev->dispatchScroll(middle, -1));
    EXPECT_NEAR(view->getContentOffset().y, -ScrollView::kWheelStep, 0.01);
    // A pop-up over the map keeps the wheel.
    auto popup = engine::Layer::create();
    auto swallow = engine::EventListenerTouchOneByOne::create();
    // Swallowing touches is what makes the layer count as a pop-up for the wheel too; the layer
    // draws nothing itself.
    swallow->setSwallowTouches(true);
    swallow->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    // The listener is tied to the popup node and takes its priority from the node's place in the
    // scene, so the z-order of 100 puts it before the map.
    ev->addEventListenerWithSceneGraphPriority(swallow.get(), popup.get());
    Director::getInstance()->getRunningScene()->addChild(popup, 100);
    EXPECT_FALSE(ev->dispatchScroll(middle, 2));
    EXPECT_NEAR(view->getContentOffset().y, -ScrollView::kWheelStep, 0.01);
    // The popup is removed from the running scene, and the listener tied to it goes out of use
    // with it.
    popup->removeFromParent();
}

}  // namespace
