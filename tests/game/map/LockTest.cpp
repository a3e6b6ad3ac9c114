// Chapter locks: the star requirement, the unlock through the map, and the
// last lock at 631.

#include <gtest/gtest.h>

#include "core/ContentTables.h"
#include "map/LevelButton.h"
#include "map/LevelScene.h"
#include "map/LockLayer.h"
#include "map/LockPopupLayer.h"
#include "map/TextFormat.h"
#include "tests/game/map/MapFixture.h"

using namespace engine;

namespace {

class ChapterLock : public kelbotest::MapFixture {
protected:
    // Searches the running scene afresh on each call and returns null when no popup is open, so
    // the tests also use it to check that a popup has closed.
    LockPopupLayer* popup() {
        return static_cast<LockPopupLayer*>(findNode(Director::getInstance()->getRunningScene(), [](Node* n) {
            return dynamic_cast<LockPopupLayer*>(n) != nullptr;
        }));
    }
    // Activates the first MenuItemSprite found under the popup. ASSERT_NE needs a void function
    // and returns only from this helper, so the calling test carries on after a failure here.
    void pressOk(LockPopupLayer* p) {
        Node* ok = findNode(p, [](Node* n) { return dynamic_cast<MenuItemSprite*>(n) != nullptr; });
        ASSERT_NE(ok, nullptr);
        static_cast<MenuItem*>(ok)->activate();
    }
};

struct LockCase {
    int totalStars;
    int maxLevel;
    bool opens;
};

class LockRequirement : public ChapterLock, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LockRequirement, TheChapterOpensWithEnoughStarsOnceItsFirstLevelIsReached) {
    const LockCase c = GetParam();
    GameData* g = GameData::getInstance();
    g->maxLevel = c.maxLevel;
    g->smallLevel = 1;
    LevelScene* map = openMap();
    // Set after the map is built, so the unlock has to work from the current star total and not
    // from one taken while opening the map.
    g->totalStars = c.totalStars;
    map->getLock()->menuCllbakc(map->getLock()->getLockButton());
    LockPopupLayer* p = popup();
    ASSERT_NE(p, nullptr);
    pressOk(p);
    stepSeconds(0.2);
    EXPECT_EQ(popup(), nullptr);  // OK always closes
    // A chapter spans 15 levels, so an unlock moves 31 to 46. The game data, the stored setting,
    // the range label and the button tag must all agree, and a refusal leaves each of them at 31.
    EXPECT_EQ(g->lockLevel, c.opens ? 46 : 31);
    EXPECT_EQ(ConfigXml::getProp("gLockLv", "lockLv"), c.opens ? 46 : 31);
    EXPECT_EQ(map->getLock()->getRangeLabel()->getString(), c.opens ? "46-60" : "31-45");
    EXPECT_EQ(map->getLock()->getLockButton()->getTag(), c.opens ? 46 : 31);
}

// 199 stars is one short and 200 is exactly enough. 300 stars with level 30 reached stays locked
// because level 31 is not reached. 350 stars also meets the star count for 46, yet one OK moves
// the lock by a single chapter.
INSTANTIATE_TEST_SUITE_P(Stars, LockRequirement,
                         ::testing::Values(LockCase{199, 31, false}, LockCase{200, 31, true},
                                           LockCase{300, 30, false}, LockCase{350, 35, true}));

TEST_F(ChapterLock, RequirementsFollowTheTableAndStopAtTheLastLock) {
    struct Case {
        int level, stars, maxLevel;
        bool opens;
    };
    // The bounds are inclusive: at 46, 349 stars fail and 350 pass. 631 refuses however many stars
    // there are, as do 32, which starts no chapter, and 16, which lies before the first lock.
    const Case cases[] = {
        {31, 200, 31, true},  {46, 349, 46, false}, {46, 350, 46, true},  {616, 5360, 616, true},
        {631, 99999, 631, false}, {32, 99999, 99, false}, {16, 99999, 99, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(LockPopupLayer::canUnlock(c.level, c.stars, c.maxLevel), c.opens);
    }
    // The first entry is the number of levels to finish, one less than the lock's level. The last
    // lock has no entry and yields null, so a caller must check before indexing.
    ASSERT_NE(LockPopupLayer::requirement(616), nullptr);
    EXPECT_EQ(LockPopupLayer::requirement(616)[0], 615);
    EXPECT_EQ(LockPopupLayer::requirement(631), nullptr);
}

TEST_F(ChapterLock, PopupStatesLevelsAndStarsNeeded) {
    openMap();
    LockLayer* lock = static_cast<LockLayer*>(findNode(Director::getInstance()->getRunningScene(), [](Node* n) {
        return dynamic_cast<LockLayer*>(n) != nullptr;
    }));
    ASSERT_NE(lock, nullptr);
    lock->createPopup(61);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->getText(),
              formatIntegers(ReadJson::getInstance()->getStringByKey("qtfy_lock_x"), {60, 500}));
    // Both sides of the comparison above come from the same string, so they would match even if it
    // had no number places. Finding 500 shows that the star count reached the text.
    EXPECT_NE(popup()->getText().find("500"), std::string::npos);
    EXPECT_NE(findFrame(popup(), "so_easy_0.png"), nullptr);
}

TEST_F(ChapterLock, LastLockCongratulatesAndOnlyCloses) {
    GameData* g = GameData::getInstance();
    g->lockLevel = 631;
    g->maxLevel = 631;
    g->totalStars = 5670;
    LevelScene* map = openMap();
    ASSERT_NE(map->getLock(), nullptr);
    // Positions are indexed from zero, so level 631 is entry 630. The lock sits above it by 8% of
    // the visible height, for example 80 units at a height of 1000.
    EXPECT_NEAR(map->getLock()->getPositionY(),
                ContentTables::kLevelPositions[630][1] + 0.08f * Director::getInstance()->getVisibleSize().height, 0.01);
    map->getLock()->createPopup(631);
    EXPECT_EQ(popup()->getText(), ReadJson::getInstance()->getStringByKey("qtfy_lock_0"));
    EXPECT_NE(findFrame(popup(), "congratulations_0.png"), nullptr);
    pressOk(popup());
    stepSeconds(0.2);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(g->lockLevel, 631);
    // Past the last level the frontier button is off.
    EXPECT_FALSE(map->getButtons()[630]->getMenu()->isEnabled());
}

TEST_F(ChapterLock, LockMovedByAnUnlockSitsWhereARebuiltMapPutsIt) {
    // 226 and 631 are locks that sit above their button.
    for (int from : {31, 211, 616}) {
        SCOPED_TRACE(from);
        GameData* g = GameData::getInstance();
        g->lockLevel = from;
        g->maxLevel = from;
        LevelScene* map = openMap();
        ASSERT_NE(map->getLock(), nullptr);
        // Called directly, without the popup, so no star total needs setting here.
        map->updataLock();
        ASSERT_EQ(g->lockLevel, from + 15);
        // Copied out before the map is opened again, so the comparison does not depend on the
        // first map still existing.
        const float movedY = map->getLock()->getPositionY();
        const float movedLimit = map->getScrollLimit();
        EXPECT_EQ(map->getLock()->getLockButton()->getTag(), from + 15);

        // lockLevel still holds from + 15, so this map places its lock there from the start.
        LevelScene* rebuilt = openMap();
        ASSERT_NE(rebuilt->getLock(), nullptr);
        EXPECT_FLOAT_EQ(movedY, rebuilt->getLock()->getPositionY());
        EXPECT_FLOAT_EQ(movedLimit, rebuilt->getScrollLimit());
    }
}

TEST(TextFormat, FillsIntegerPlacesInOrderAndLeavesOtherPercentSignsAlone) {
    struct Case {
        const char* format;
        std::vector<int> values;
        const char* expected;
    };
    // A %d without a value becomes empty but keeps the spaces around it, so one value for three
    // places gives "1" and two spaces. %s is copied through without using up a value, and a lone %
    // at the end stays.
    const Case cases[] = {
        {"Finish %d levels and collect %d stars.", {30, 200}, "Finish 30 levels and collect 200 stars."},
        {"%d%%", {5}, "5%"},
        {"%s and %d", {7}, "%s and 7"},
        {"%d %d %d", {1}, "1  "},
        {"trailing %", {}, "trailing %"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatIntegers(c.format, c.values), c.expected) << c.format;
}

}  // namespace
