// The map's side menu opens the two upgrade screens on the map layer; their
// buttons keep the red point while the screen is open and show what the
// screen's closing rule says when it closes.

#include <gtest/gtest.h>

#include "engine/ui/MenuItem.h"
#include "kitchen/UpgradeFoodLayer.h"
#include "kitchen/UpgradeKitchenLayer.h"
#include "map/LevelAddButton.h"
#include "map/LevelScene.h"
#include "tests/game/map/MapFixture.h"

using namespace engine;

namespace {

// Fixture for the map's side menu. A test sets the game state first, then calls openSideMenu(),
// which opens the map, switches the toggle and waits for the menu to slide in; the returned
// pointer is null if no menu appeared.
class SideMenu : public kelbotest::MapFixture {
protected:
    LevelAddButton* openSideMenu() {
        map_ = openMap();
        map_->getSideToggle()->activate();
        stepSeconds(0.5);
        return dynamic_cast<LevelAddButton*>(map_->getChildByTag(LevelScene::kSideMenuTag));
    }
    // Depth-first search for a menu item with the tag. Other node types with the same tag are
    // passed over, but their children are still searched. The root must not be null.
    static MenuItem* itemTagged(Node* root, int tag) {
        if (auto* item = dynamic_cast<MenuItem*>(root))
            if (item->getTag() == tag) return item;
        for (auto& c : root->getChildren())
            if (MenuItem* m = itemTagged(c.get(), tag)) return m;
        return nullptr;
    }
    // A button's red point is a sibling node whose tag is the button's tag plus a fixed offset.
    // Null means that no point is shown.
    static Node* redPoint(LevelAddButton* side, int tag) {
        return side->getBottomLayer()->getChildByTag(tag + LevelAddButton::kRedPointTagOffset);
    }
    // Taps a side-menu button and waits out the screen's entry.
    void press(LevelAddButton* side, int tag) {
        MenuItem* item = itemTagged(side, tag);
        // On failure this leaves press() only; the test itself goes on and meets the missing
        // screen in its own checks.
        ASSERT_NE(item, nullptr);
        item->activate();
        stepSeconds(0.5);
    }
    // Counts nodes below the map by their description, so two copies of a screen are noticed even
    // though a search by tag would return just one.
    int count(const char* description) {
        return countNodes(map_, [&](Node* n) { return std::string(n->getDescription()) == description; });
    }

    LevelScene* map_ = nullptr;
};

TEST_F(SideMenu, KitchenButtonOpensItsScreenOnceAndKeepsTheRedPointUntilTheScreenCloses) {
    // The level is reached before the map is built, because the red points are read as soon as the
    // side menu is open.
    reachLevel(8);
    LevelAddButton* side = openSideMenu();
    ASSERT_NE(side, nullptr);
    ASSERT_TRUE(GameData::getInstance()->redKitchenUpgrade);  // drink stations not owned
    ASSERT_NE(redPoint(side, LevelAddButton::kKitchenUpgrade), nullptr);

    press(side, LevelAddButton::kKitchenUpgrade);
    auto* screen = dynamic_cast<UpgradeKitchenLayer*>(map_->getChildByTag(UpgradeKitchenLayer::kPopupId));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getLocalZOrder(), 10);
    EXPECT_NE(redPoint(side, LevelAddButton::kKitchenUpgrade), nullptr) << "kept while the screen is open";
    // The second press comes while the screen is still open and must not add another one.
    press(side, LevelAddButton::kKitchenUpgrade);
    EXPECT_EQ(count("UpgradeKitchenLayer"), 1);

    // Everything bought to the top: the closing rule clears the point.
    for (auto& m : GameData::getInstance()->upgradeList) m.level = m.topLevel;
    itemTagged(screen->getCloseMenu(), 0)->activate();
    stepSeconds(0.2);
    EXPECT_EQ(count("UpgradeKitchenLayer"), 0);
    // The flag and the drawn point are checked separately: closing first decides the flag, and the
    // side menu's button has to follow it.
    EXPECT_FALSE(GameData::getInstance()->redKitchenUpgrade);
    EXPECT_EQ(redPoint(side, LevelAddButton::kKitchenUpgrade), nullptr);
}

TEST_F(SideMenu, IngredientButtonShowsTheRedPointItsScreenLeaves) {
    // Stars used before the screen opens and while it is open. Of 63 stars, 61 used leave 2, too
    // few for the point, while 0 used leave all 63 and the point shows. The two cases switch it
    // off and on.
    struct Case {
        int usedBefore, usedWhileOpen;
        bool pointBefore, pointAfter;
    } cases[] = {{0, 61, true, false}, {61, 0, false, true}};
    for (const Case& c : cases) {
        reachLevel(8, 3);  // 63 stars
        GameData::getInstance()->usedStars = c.usedBefore;
        LevelAddButton* side = openSideMenu();
        ASSERT_NE(side, nullptr);
        EXPECT_EQ(redPoint(side, LevelAddButton::kIngredientUpgrade) != nullptr, c.pointBefore);
        press(side, LevelAddButton::kIngredientUpgrade);
        auto* screen = dynamic_cast<UpgradeFoodLayer*>(map_->getChildByTag(UpgradeFoodLayer::kPopupId));
        ASSERT_NE(screen, nullptr);
        // Still the old value: opening the screen alone must not change the point.
        EXPECT_EQ(redPoint(side, LevelAddButton::kIngredientUpgrade) != nullptr, c.pointBefore);
        // The count changes while the screen is open, so the point checked after closing can only
        // come from a fresh evaluation of the rule.
        GameData::getInstance()->usedStars = c.usedWhileOpen;
        itemTagged(screen, UpgradeFoodLayer::kOkTag)->activate();
        stepSeconds(0.2);
        EXPECT_EQ(count("UpgradeFoodLayer"), 0);
        EXPECT_EQ(GameData::getInstance()->redIngredientUpgrade, c.pointAfter);
        EXPECT_EQ(redPoint(side, LevelAddButton::kIngredientUpgrade) != nullptr, c.pointAfter);
    }
}

TEST_F(SideMenu, ReturningFromAResultOpensTheUpgradeScreenItAskedFor) {
    // The action number left by the result screen, and the tag and description of the screen it
    // must open: 2 is the kitchen, 3 the ingredients.
    struct Case {
        int action;
        int tag;
        const char* screen;
    } cases[] = {{2, UpgradeKitchenLayer::kPopupId, "UpgradeKitchenLayer"},
                 {3, UpgradeFoodLayer::kPopupId, "UpgradeFoodLayer"}};
    for (const Case& c : cases) {
        reachLevel(8);
        GameData::getInstance()->mapReturnAction = c.action;
        map_ = openMap();
        Node* screen = map_->getChildByTag(c.tag);
        ASSERT_NE(screen, nullptr) << c.screen;
        EXPECT_EQ(std::string(screen->getDescription()), c.screen);
        EXPECT_EQ(screen->getLocalZOrder(), 10);
        // The request is cleared once served, otherwise the next visit to the map would open the
        // screen again.
        EXPECT_EQ(GameData::getInstance()->mapReturnAction, 0);
        EXPECT_EQ(GameData::getInstance()->topLayerId, c.tag);
    }
}

TEST_F(SideMenu, AScreenOpenedWithoutTheMenuLeavesTheToggleRedPointToItsRule) {
    reachLevel(8, 3);  // 63 stars
    GameData* g = GameData::getInstance();
    // The screen opens through the return action, so no side menu exists while it closes and only
    // the toggle's own point can show the result.
    g->mapReturnAction = 3;
    map_ = openMap();
    // First all 63 stars are spent, so the point must hide; then none are, so it must show again.
    // The second value also proves that the point was not simply left off.
    for (int used : {63, 0}) {
        auto* screen = dynamic_cast<UpgradeFoodLayer*>(map_->getChildByTag(UpgradeFoodLayer::kPopupId));
        ASSERT_NE(screen, nullptr);
        stepSeconds(0.5);
        // Nothing else waits; the stars are spent (or not) while it is open.
        g->redKitchenUpgrade = g->redAchievement = g->redRecipeMenu = false;
        g->usedStars = used;
        itemTagged(screen, UpgradeFoodLayer::kOkTag)->activate();
        stepSeconds(0.2);
        EXPECT_EQ(map_->getToggleRedPoint()->isVisible(), used == 0) << used;
        // Opens the screen again by hand for the next pass, since the return action is spent after
        // the first opening.
        map_->addChild(UpgradeFoodLayer::create(), 10, UpgradeFoodLayer::kPopupId);
    }
}

}  // namespace
