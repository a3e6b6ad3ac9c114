// The kitchen-upgrade screen driven as a player does: opened on a map
// stand-in, rows scrolled into view, buttons tapped where they are drawn.
// Purchases, shortfalls, locked and top-level rows, the level stars, the
// achievements per item and level, the red dot on closing, damaged saves.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "collections/AchievementData.h"
#include "core/ConfigXml.h"
#include "core/GameData.h"
#include "engine/text/Label.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/TableView.h"
#include "kitchen/UpgradeKitchenLayer.h"
#include "kitchen/UpgradeKitchenTableView.h"
#include "shop/TopUpHintsLayer.h"
#include "tests/game/kitchen/ScreenFixture.h"

namespace {

using engine::Node;
using Outcome = UpgradeKitchenTableView::Outcome;

// Fixture for the upgrade screen on a plain layer. The order matters: a test writes stored levels
// with storeLevel() and balances with balances(), then calls open(), then reaches a row through
// row() or press(), which scroll it into view first. The screen is expected to show what was
// stored before it opened, so a level changed afterwards needs a new open().
class KitchenUpgrades : public kelbotest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Several tests assert on played sounds, so sound effects are switched on before a screen
        // exists.
        gd()->effectsOn = true;
        // progress() and status() dereference what findAchievement() returns, so the achievement
        // list is filled before a test can ask for an entry.
        AchievementData::getInstance()->aoAchievementInit();
        map_ = engine::Layer::create();
        scene()->addChild(map_, 0, 1000);
    }
    // The level is passed as text so that a test can store values no integer would hold, such as
    // "junk" or "99999999999". Ware 5 is written under the key upgradeKitchen_5.
    static void storeLevel(int ware, const std::string& level) {
        ConfigXml::setProp("gUpgradeKitchen", ("upgradeKitchen_" + std::to_string(ware)).c_str(), level.c_str(), false);
    }
    // Reads the save and not the list in memory, so a check on it proves that a purchase was
    // written out.
    static int storedLevel(int ware) {
        return ConfigXml::getProp("gUpgradeKitchen", ("upgradeKitchen_" + std::to_string(ware)).c_str());
    }
    // Sets the balances in memory only. A later check on the saved gCash or gMoney value therefore
    // shows that the purchase itself stored it.
    void balances(int maxLevel, int cash, int money) {
        gd()->maxLevel = maxLevel;
        gd()->cash = cash;
        gd()->money = money;
    }
    // The returned pointer is not owning: the layer lives as a child of map_, so it and layer_ are
    // valid until the screen is closed or removed. Tests that open several screens in a loop
    // remove the old one first or close it by its button.
    UpgradeKitchenLayer* open() {
        auto layer = UpgradeKitchenLayer::create();
        map_->addChild(layer, 10, UpgradeKitchenLayer::kPopupId);
        stepSeconds(0.5);  // past the entry
        layer_ = layer.get();
        return layer_;
    }
    // Two steps with the same name: the first getTableView() gives the kitchen's own list object,
    // the second the engine table inside it that scrolls and holds the cells.
    engine::TableView* table() { return layer_->getTableView()->getTableView(); }
    // Scrolls the row of kitchenware `ware` to the top of the list and returns it.
    Node* row(int ware) {
        const float rowHeight = layer_->getTableView()->getRowSize().height;
        // The minimum offset shows the top of the list, and each row further down raises the
        // offset by one row height. Ware 1 uses the minimum itself, ware 5 the minimum plus four
        // row heights.
        table()->setContentOffset(engine::Vec2(0, table()->minContainerOffset().y + rowHeight * float(ware - 1)));
        // One frame runs after the scroll so that the table can bring the row's cell into use
        // before it is looked up.
        step();
        // Wares count from 1 and cells from 0, so ware 5 is cell 4.
        engine::TableViewCell* cell = table()->cellAtIndex(ware - 1);
        // The row's content is the first child of its cell. A missing or empty cell gives null,
        // which all() and the helpers built on it accept.
        return cell && !cell->getChildren().empty() ? cell->getChildren().front().get() : nullptr;
    }
    template <class T>
    static std::vector<T*> all(Node* root) {
        // Collects the nodes of type T below root, root included, parents before children and
        // siblings in child order. Callers that take front() depend on this order.
        std::vector<T*> out;
        // The walk calls itself, which needs a named std::function captured by reference; a plain
        // auto lambda could not refer to itself here.
        std::function<void(Node*)> walk = [&](Node* n) {
            if (auto* t = dynamic_cast<T*>(n)) out.push_back(t);
            for (auto& c : n->getChildren()) walk(c.get());
        };
        if (root) walk(root);
        return out;
    }
    // Returns the first menu item in walk order, or null when there is none. Null is how the tests
    // recognise a locked row and a row at its top level.
    static engine::MenuItem* button(Node* row) {
        auto items = all<engine::MenuItem>(row);
        return items.empty() ? nullptr : items.front();
    }
    static std::vector<std::string> frames(Node* root) {
        std::vector<std::string> out;
        for (auto* s : all<engine::Sprite>(root)) out.push_back(s->getResourceName());
        return out;
    }
    // Compares whole frame names and does not look at visibility, so a hidden sprite with that
    // frame counts as well.
    static bool shows(Node* root, const std::string& frame) {
        for (const auto& f : frames(root))
            if (f == frame) return true;
        return false;
    }
    // The whole label must match: "6" is not found in a label reading "60".
    static bool hasText(Node* root, const std::string& text) {
        for (auto* l : all<engine::Label>(root))
            if (l->getString() == text) return true;
        return false;
    }
    // Taps the middle of the node's own box, converted to world coordinates, so the touch travels
    // the normal input path. The ASSERT leaves this helper only; a calling test runs on after it.
    void tapNode(Node* n) {
        ASSERT_NE(n, nullptr);
        auto s = n->getContentSize();
        auto p = n->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
        tap(p.x, p.y);
    }
    // Taps the buy/upgrade button of `ware`; false when its row has none.
    bool press(int ware) {
        // row() scrolls the ware into view first, because a tap lands only on what is on the
        // screen.
        engine::MenuItem* b = button(row(ware));
        if (!b) return false;
        tapNode(b);
        return true;
    }
    bool played(const std::string& file) { return soundCount(file) > 0; }
    // The kitchenware achievements open again, in the save and in memory.
    void freshAchievements() {
        // Clears both stored values of achievements 77 to 97, the range the level test examines.
        for (int id = 77; id <= 97; ++id) {
            const std::string n = std::to_string(id);
            ConfigXml::setProp("gAchievement", ("achievement_" + n).c_str(), "0", false);
            ConfigXml::setProp("gAchievementType", ("achievementType_" + n).c_str(), "0", false);
        }
        // The save is cleared before this reset, so that the list built by the next line starts
        // from the cleared values and not from the old ones.
        AchievementData::reset();
        AchievementData::getInstance()->aoAchievementInit();
    }
    int progress(int achievement) { return AchievementData::getInstance()->findAchievement(achievement)->progress; }
    int status(int achievement) { return AchievementData::getInstance()->findAchievement(achievement)->status; }

    engine::RefPtr<engine::Layer> map_;
    // Not owning. It is set by open() and dangles once the screen has left its parent, until the
    // next open().
    UpgradeKitchenLayer* layer_ = nullptr;
};

// The popup id is 70001 while the screen is open and must be back at 70000 once it has gone.
TEST_F(KitchenUpgrades, OpensWithItsIdAndThirteenRowsAndClosesBackToNone) {
    UpgradeKitchenLayer* layer = open();
    EXPECT_EQ(gd()->topLayerId, 70001);
    EXPECT_EQ(layer->getBottomLayer()->getChildByTag(UpgradeKitchenLayer::kListTag), layer->getTableView());
    EXPECT_EQ(table()->getCellCount(), 13);
    tapNode(button(layer->getCloseMenu()));
    EXPECT_TRUE(played(PopupLayer::kButtonSound));
    // The close menu is disabled by the first tap, while the screen is still leaving, so a second
    // tap cannot close it twice.
    EXPECT_FALSE(layer->getCloseMenu()->isEnabled());
    stepSeconds(0.2);
    EXPECT_EQ(map_->getChildByTag(UpgradeKitchenLayer::kPopupId), nullptr);
    EXPECT_EQ(gd()->topLayerId, 70000);
}

// One press of a buy/upgrade button from a prepared kitchen and purse.
TEST_F(KitchenUpgrades, PressChargesBothPricesOrNeitherAndNamesTheMissingCurrency) {
    // Each case gives the state before the press, then the outcome and the state after it. Ware 2
    // at level 1 costs 10 cash and 9000 coins: 10 and 9000 leave 0 and 0, while 9 and 9000 or 10
    // and 8999 leave both balances and the level as they were.
    struct Case {
        const char* what;
        int ware, level, maxLevel, cash, money;
        Outcome outcome;
        int cashAfter, moneyAfter, levelAfter;
        const char* sound;
    } cases[] = {
        {"exact balances", 2, 1, 7, 10, 9000, Outcome::kUpgraded, 0, 0, 2, "sound/buttondown.mp3"},
        {"cash short", 2, 1, 7, 9, 9000, Outcome::kCashShort, 9, 9000, 1, PopupLayer::kButtonSound},
        {"coins short", 2, 1, 7, 10, 8999, Outcome::kCoinsShort, 10, 8999, 1, PopupLayer::kButtonSound},
        {"both short: cash first", 2, 1, 7, 0, 0, Outcome::kCashShort, 0, 0, 1, PopupLayer::kButtonSound},
        {"snack shelf bought", 5, 0, 6, 20, 30000, Outcome::kBought, 0, 0, 1, UpgradeKitchenTableView::kPurchaseSound},
        {"conveyor's last step needs no map level", 9, 3, 1, 120, 300000, Outcome::kUpgraded, 0, 0, 4,
         "sound/buttondown.mp3"},
        {"lucky cat to its top", 4, 7, 350, 5000, 11000000, Outcome::kUpgraded, 0, 0, 8, "sound/buttondown.mp3"},
        {"negative cash from a damaged save", 2, 1, 7, -5, 9000, Outcome::kCashShort, -5, 9000, 1,
         PopupLayer::kButtonSound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storeLevel(c.ware, std::to_string(c.level));
        balances(c.maxLevel, c.cash, c.money);
        open();
        // Cleared after open(), so that the sound checked below comes from the press and not from
        // opening the screen.
        audio()->clearPlayLog();
        // The hint is asked for before the press, while the list entry still holds the old level
        // and its prices. It must agree with the outcome the press then has.
        EXPECT_EQ(UpgradeKitchenTableView::shortfallHint(gd()->upgradeList[size_t(c.ware - 1)], c.cash, c.money),
                  c.outcome == Outcome::kCashShort    ? UpgradeKitchenTableView::kHintCash
                  : c.outcome == Outcome::kCoinsShort ? UpgradeKitchenTableView::kHintCoins
                                                      : UpgradeKitchenTableView::kNoHint);
        ASSERT_TRUE(press(c.ware));
        EXPECT_EQ(gd()->cash, c.cashAfter);
        EXPECT_EQ(gd()->money, c.moneyAfter);
        // The save is compared only after a successful purchase. A refused press has nothing to
        // store, and balances() did not write the starting amounts there.
        if (c.outcome == Outcome::kUpgraded || c.outcome == Outcome::kBought) {
            EXPECT_EQ(ConfigXml::getProp("gCash", "cash"), c.cashAfter) << "saved at once";
            EXPECT_EQ(ConfigXml::getProp("gMoney", "money"), c.moneyAfter);
        }
        EXPECT_EQ(storedLevel(c.ware), c.levelAfter);
        EXPECT_EQ(gd()->upgradeList[size_t(c.ware - 1)].level, c.levelAfter) << "the list is rebuilt";
        EXPECT_TRUE(played(c.sound));
        // A shortfall opens the top-up hint naming the missing currency on the screen.
        const auto hints = all<TopUpHintsLayer>(layer_);
        const bool short_ = c.outcome == Outcome::kCashShort || c.outcome == Outcome::kCoinsShort;
        // ASSERT and not EXPECT, because hints[0] is read next and would be out of range on an
        // empty list.
        ASSERT_EQ(hints.size(), short_ ? 1u : 0u);
        if (short_) {
            EXPECT_EQ(hints[0]->getParent(), layer_);
            EXPECT_EQ(hints[0]->getKind(),
                      c.outcome == Outcome::kCashShort ? TopUpHintsLayer::kCashKind : TopUpHintsLayer::kCoinKind);
        }
        // Takes the screen away together with a hint opened on it, so that the next case starts
        // with neither.
        layer_->removeFromParent();
    }
}

TEST_F(KitchenUpgrades, LockedRowShowsItsUnlockLevelAndNoButtonUntilTheMapReachesIt) {
    storeLevel(5, "0");
    // The purse of 100 cash and 100000 coins more than covers the shelf's 20 and 30000, so map
    // level 5 is the only thing holding the row back.
    balances(5, 100, 100000);
    open();
    Node* shelf = row(5);
    EXPECT_TRUE(shows(shelf, "level_to_unlock_0.png"));
    EXPECT_TRUE(hasText(shelf, "6"));
    EXPECT_EQ(button(shelf), nullptr);
    // The purchase is also called directly, without a button, to show that the rule sits in
    // upgrade() and not only in the missing button.
    EXPECT_EQ(UpgradeKitchenTableView::upgrade(5), Outcome::kUnavailable);
    EXPECT_EQ(gd()->cash, 100);
    layer_->removeFromParent();

    // 6 is exactly the unlock level shown on the row, so this checks that the boundary itself
    // counts as reached. The screen is opened anew to build the row from the new map level.
    gd()->maxLevel = 6;
    open();
    shelf = row(5);
    ASSERT_NE(button(shelf), nullptr);
    EXPECT_TRUE(shows(button(shelf), "buy_0.png"));
    EXPECT_TRUE(hasText(shelf, "20"));
    EXPECT_TRUE(hasText(shelf, "30000"));
    EXPECT_FALSE(shows(shelf, "level_to_unlock_0.png"));
    // Not owned: the picture is dimmed under the lock.
    EXPECT_TRUE(shows(shelf, "upgradeLock.png"));
}

TEST_F(KitchenUpgrades, RowsShowTheirLevelAsFilledStarsAndMaxAtTheTop) {
    // stars is how many stars the row draws, level how many of them are lit. Ware 4 at level 3
    // draws 8 with 3 lit.
    struct Case {
        int ware, level;
        size_t stars;
        bool max;
    } cases[] = {{4, 8, 8, true}, {4, 3, 8, false}, {1, 7, 7, true}, {5, 2, 3, false}, {9, 4, 4, true}};
    for (const Case& c : cases) {
        // Ware and level packed into one number for the failure message: ware 4 at level 8 reads
        // 408.
        SCOPED_TRACE(c.ware * 100 + c.level);
        storeLevel(c.ware, std::to_string(c.level));
        // Both balances are zero, yet rows below the top must still have a button: it depends on
        // the level and the map, not on the purse.
        balances(630, 0, 0);
        open();
        Node* r = row(c.ware);
        size_t filled = 0, lit = 0;
        for (auto* s : all<engine::Sprite>(r)) {
            if (s->getResourceName() != "shicai_star_t.png") continue;
            ++filled;
            // Lit and unlit stars share one frame and differ in opacity, so only a fully opaque
            // star counts as lit.
            if (s->getOpacity() == 255) ++lit;
        }
        EXPECT_EQ(filled, c.stars);
        EXPECT_EQ(lit, size_t(c.level));
        EXPECT_EQ(shows(r, "max_0.png"), c.max);
        EXPECT_EQ(button(r) == nullptr, c.max);
        EXPECT_EQ(shows(r, "upgrade_up.png"), !c.max) << "the next effect shows below the top";
        EXPECT_EQ(shows(r, "upgrade_cash.png"), !c.max);
        layer_->removeFromParent();
    }
}

TEST_F(KitchenUpgrades, EffectsReadInTheirRowsFormat) {
    storeLevel(7, "2");
    storeLevel(6, "1");
    balances(630, 0, 0);
    open();
    // The board is at level 2 and must show two times, in seconds with one decimal: 2.0 s and 1.0
    // s.
    Node* board = row(7);
    EXPECT_TRUE(hasText(board, "2.0 s"));
    EXPECT_TRUE(hasText(board, "1.0 s"));
    EXPECT_TRUE(shows(board, "upgrade_time.png"));
    // The phone's effect is a bare whole number, so its row shows 1 and 2 without a unit.
    Node* phone = row(6);
    EXPECT_TRUE(hasText(phone, "1"));
    EXPECT_TRUE(hasText(phone, "2"));
    EXPECT_TRUE(shows(phone, "upgrade_phone.png"));
}

TEST_F(KitchenUpgrades, ReachingALevelCountsThatItemsAchievement) {
    // from is the level before the press, so the achievement belongs to from + 1. Ware 4 gives 77
    // on reaching level 1 and 78 on reaching level 2; ware 9 reaching level 2 gives none.
    struct Case {
        int ware, from;
        int achievement;  // 0: none of 77..97
    } cases[] = {{12, 1, 96}, {9, 1, 0}, {4, 0, 77}, {4, 1, 78}, {5, 2, 86}, {6, 1, 90}, {8, 2, 95}, {3, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ware * 100 + c.from);
        // Achievements reached in an earlier case would still have status 1, so they are cleared
        // before each one.
        freshAchievements();
        storeLevel(c.ware, std::to_string(c.from));
        balances(630, 100000, 100000000);
        open();
        ASSERT_TRUE(press(c.ware));
        for (int id = 77; id <= 97; ++id) {
            if (id >= 80 && id <= 83) continue;  // other feeds
            if (id >= 87 && id <= 89) continue;
            // Checks the neighbours too: the expected id must have status 1 and the others
            // examined must still have 0.
            EXPECT_EQ(status(id), id == c.achievement ? 1 : 0) << id;
        }
        layer_->removeFromParent();
    }
}

TEST_F(KitchenUpgrades, SpendingCountsTheCashAndCoinAchievements) {
    storeLevel(2, "1");
    balances(7, 10, 9000);
    open();
    ASSERT_TRUE(press(2));
    // Progress counts the amount spent and not the number of purchases: one press at 10 cash and
    // 9000 coins adds exactly these sums.
    EXPECT_EQ(progress(30), 10);    // cash spent, target 50
    EXPECT_EQ(progress(63), 9000);  // coins spent, target 30000
}

TEST_F(KitchenUpgrades, TheListKeepsItsScrollOffsetAfterAPurchase) {
    storeLevel(8, "1");
    balances(630, 1000, 1000000);
    open();
    row(8);
    // Taken after row(8) has scrolled. press() scrolls to the same row again before it taps, so a
    // different offset afterwards can only come from the purchase.
    const engine::Vec2 before = table()->getContentOffset();
    ASSERT_TRUE(press(8));
    EXPECT_EQ(table()->getContentOffset().y, before.y);
    // Proves that the purchase went through; without it an ignored tap would also leave the offset
    // unchanged.
    EXPECT_EQ(storedLevel(8), 2);
}

TEST_F(KitchenUpgrades, ClosingStoresTheRedDotRule) {
    struct Case {
        int maxLevel;
        bool red;
    } cases[] = {{630, true}, {1, false}};
    for (const Case& c : cases) {
        // Everything owned (the conveyor at its top, its last step needs no
        // map level); at map level 1 no next step is open.
        for (int ware = 1; ware <= 13; ++ware) storeLevel(ware, ware == 9 ? "4" : "1");
        balances(c.maxLevel, 0, 0);
        // The flag starts at the opposite of the expected value, so the case passes only if
        // closing the screen writes it. With both balances at 0 the first case still expects the
        // dot, so the rule does not ask whether the player can pay.
        gd()->redKitchenUpgrade = !c.red;
        UpgradeKitchenLayer* layer = open();
        tapNode(button(layer->getCloseMenu()));
        stepSeconds(0.2);
        EXPECT_EQ(gd()->redKitchenUpgrade, c.red) << c.maxLevel;
    }
}

TEST_F(KitchenUpgrades, DamagedLevelsGiveAUsableScreen) {
    // Stored text and the level it must turn into, for a ware whose range is 0 to 7. Values beyond
    // either end, including ones too large for a 32-bit integer, go to the nearer end, and text
    // that is no number gives 0.
    struct Case {
        const char* stored;
        int shown;  // the level the row works with
    } cases[] = {{"-3", 0}, {"99", 7}, {"99999999999", 7}, {"-99999999999", 0}, {"junk", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        storeLevel(2, c.stored);
        balances(630, 5000, 5000000);
        open();
        Node* juice = row(2);
        ASSERT_NE(juice, nullptr);
        EXPECT_EQ(gd()->upgradeList[1].level, c.shown);
        EXPECT_EQ(shows(juice, "max_0.png"), c.shown == 7);
        // At level 7 the row has no button, so only the lower cases buy. The purchase then
        // replaces the damaged text with a valid level: "-3" is treated as 0 and becomes 1.
        if (c.shown < 7) {
            ASSERT_TRUE(press(2));
            EXPECT_EQ(storedLevel(2), c.shown + 1);
        }
        EXPECT_GE(gd()->cash, 0);
        EXPECT_GE(gd()->money, 0);
        layer_->removeFromParent();
    }
}

}  // namespace
