// The ingredient-upgrade screen driven as a player does: opened on a map
// stand-in, rows scrolled into view, buttons tapped where they are drawn.
// Which ingredients are listed, star prices, "max", the reset for cash, the
// available-star number, the red dot on closing, damaged saves.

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
#include "kitchen/UpgradeFoodLayer.h"
#include "kitchen/UpgradeFoodTableView.h"
#include "tests/game/kitchen/ScreenFixture.h"

namespace {

using engine::Node;

// Runs the ingredient-upgrade screen through real touches and compares what the rows draw with
// GameData and the saved values. A test stores levels, star totals and cash first, then open()
// sets the stage progress and builds the layer from them. The helpers work as a chain: row()
// scrolls an ingredient into view, itemTagged() finds its button by the ingredient id, and
// tapNode() touches the button's centre. Loops over cases share one save and one GameData, so a
// case sets again the values it depends on and removes its layer before the next one opens.
class IngredientUpgrades : public kelbotest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        gd()->effectsOn = true;
        // Buying a level moves an achievement's progress, which a test reads through
        // findAchievement(23), so the achievement table has to be filled first.
        AchievementData::getInstance()->aoAchievementInit();
        map_ = engine::Layer::create();
        scene()->addChild(map_, 0, 1000);
    }
    static std::string key(int id) { return "ingredients_" + std::to_string(id); }
    // Takes text, not a number, so that a damaged value such as "99999999999" reaches the save
    // unchanged.
    static void storeLevel(int id, const std::string& level) {
        ConfigXml::setProp("gIngredients", key(id).c_str(), level.c_str(), false);
    }
    static int storedLevel(int id) { return ConfigXml::getProp("gIngredients", key(id).c_str()); }
    // Changes the numbers in memory alone. A test that also checks the saved count of spent stars
    // must store that itself.
    void stars(int total, int used) {
        gd()->totalStars = total;
        gd()->usedStars = used;
    }
    // The stage progress is set before the layer is created because it decides which ingredients
    // are listed; the default 1890 lists 137. layer_ is a borrowed pointer that the map keeps
    // alive, so it must not be used after the layer is closed or removed.
    UpgradeFoodLayer* open(int smallLevel = 1890) {
        gd()->smallLevel = smallLevel;
        auto layer = UpgradeFoodLayer::create();
        map_->addChild(layer, 10, UpgradeFoodLayer::kPopupId);
        stepSeconds(0.5);  // past the entry
        layer_ = layer.get();
        return layer_;
    }
    UpgradeFoodTableView* list() { return layer_->getTableView(); }
    engine::TableView* table() { return list()->getTableView(); }
    // Scrolls the row of ingredient `id` to the top of the list and returns it.
    Node* row(int id) {
        const auto& models = list()->getModels();
        ssize_t idx = -1;
        for (size_t i = 0; i < models.size(); ++i)
            if (models[i].ingredientId == id) idx = ssize_t(i);
        if (idx < 0) return nullptr;
        // The minimum offset shows row 0 at the top, and one row height is added per index: index
        // 2 lies two heights further on.
        table()->setContentOffset(
            engine::Vec2(0, table()->minContainerOffset().y + list()->getRowSize().height * float(idx)));
        // Lets a frame pass at the new offset before the cell is asked for.
        step();
        engine::TableViewCell* cell = table()->cellAtIndex(idx);
        // The row's content is the first child of its cell. An unlisted ingredient, an unbuilt
        // cell and an empty cell all give null.
        return cell && !cell->getChildren().empty() ? cell->getChildren().front().get() : nullptr;
    }
    // Collects the root itself and everything below it, parents before children. A null root gives
    // an empty list, which lets itemTagged and countShowing take the result of row() unchecked.
    template <class T>
    static std::vector<T*> all(Node* root) {
        std::vector<T*> out;
        std::function<void(Node*)> walk = [&](Node* n) {
            if (auto* t = dynamic_cast<T*>(n)) out.push_back(t);
            for (auto& c : n->getChildren()) walk(c.get());
        };
        if (root) walk(root);
        return out;
    }
    static engine::MenuItem* itemTagged(Node* root, int tag) {
        for (auto* item : all<engine::MenuItem>(root))
            if (item->getTag() == tag) return item;
        return nullptr;
    }
    // Looks at a sprite's own visible flag, not at its parents', so a sprite inside a hidden
    // parent still counts. With visibleOnly off, hidden sprites count too.
    static int countShowing(Node* root, const std::string& frame, bool visibleOnly = true) {
        int n = 0;
        for (auto* s : all<engine::Sprite>(root))
            if (s->getResourceName() == frame && (!visibleOnly || s->isVisible())) ++n;
        return n;
    }
    void tapNode(Node* n) {
        ASSERT_NE(n, nullptr);
        auto s = n->getContentSize();
        auto p = n->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
        tap(p.x, p.y);
    }
    // Taps the upgrade button of ingredient `id`; false when its row has none.
    bool press(int id) {
        // row() has already scrolled the button into view, so the touch lands on the screen. True
        // means that a button was there and was tapped, not that the upgrade was paid for.
        engine::MenuItem* b = itemTagged(row(id), id);
        if (!b) return false;
        tapNode(b);
        return true;
    }
    void pressReset() { tapNode(itemTagged(layer_->getBottomLayer(), UpgradeFoodLayer::kResetTag)); }
    // The wait lets the closing finish; layer_ must not be used afterwards.
    void pressOk() {
        tapNode(itemTagged(layer_->getBottomLayer(), UpgradeFoodLayer::kOkTag));
        stepSeconds(0.2);
    }
    int warnings() { return soundCount(PopupLayer::kWarningSound); }

    engine::RefPtr<engine::Layer> map_;
    UpgradeFoodLayer* layer_ = nullptr;
};

TEST_F(IngredientUpgrades, ListsTheIngredientsReachedInIdOrder) {
    struct Case {
        int smallLevel;
        std::vector<int> firstIds;
        size_t count;
    } cases[] = {{0, {}, 0}, {1, {101}, 1}, {6, {101, 102, 103, 115}, 4}, {1779, {101}, 134}, {1890, {101}, 137}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.smallLevel);
        open(c.smallLevel);
        const auto& models = list()->getModels();
        ASSERT_EQ(models.size(), c.count);
        // The listed ids are a prefix: for 1779 and 1890 just the first entry and the count are
        // compared.
        for (size_t i = 0; i < c.firstIds.size(); ++i) EXPECT_EQ(models[i].ingredientId, c.firstIds[i]);
        if (!models.empty()) {
            EXPECT_EQ(models[0].image, "btn_food_101.png");
            EXPECT_EQ(models[0].explanation, "Raises the price and stock of " + models[0].intro);
        }
        EXPECT_EQ(table()->getCellCount(), ssize_t(c.count));
        layer_->removeFromParent();
    }
}

TEST_F(IngredientUpgrades, OpensWithItsIdAndClosesBackToNone) {
    open();
    EXPECT_EQ(gd()->topLayerId, 70004);
    pressOk();
    EXPECT_EQ(map_->getChildByTag(UpgradeFoodLayer::kPopupId), nullptr);
    EXPECT_EQ(gd()->topLayerId, 70000);
}

TEST_F(IngredientUpgrades, FiveAvailableStarsBuyTheFirstLevelButNotTheSecond) {
    stars(5, 0);
    open();
    // The first level costs 3, which leaves 5 - 3 = 2 stars, too few for the 6 of the second.
    ASSERT_TRUE(press(101));
    EXPECT_TRUE(soundCount(UpgradeFoodTableView::kUpgradeSound) == 1);
    EXPECT_EQ(storedLevel(101), 1);
    EXPECT_EQ(gd()->usedStars, 3);
    EXPECT_EQ(ConfigXml::getProp("gUseStar", "useStar"), 3);
    EXPECT_EQ(AchievementData::getInstance()->findAchievement(23)->progress, 3);  // stars spent
    // press() is still true here, as the button exists and takes the touch. The refusal shows in
    // the warning sound and in the unchanged level and star count.
    ASSERT_TRUE(press(101));                                                      // the next level costs 6
    EXPECT_EQ(warnings(), 1);
    EXPECT_EQ(storedLevel(101), 1);
    EXPECT_EQ(gd()->usedStars, 3);
}

TEST_F(IngredientUpgrades, RowsShowTheirLevelAndThePriceOfTheNext) {
    struct Case {
        int level;
        const char* price;  // on the button; null: "max"
    } cases[] = {{0, "3"}, {1, "6"}, {2, "9"}, {3, "12"}, {4, "15"}, {5, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        storeLevel(102, std::to_string(c.level));
        open();
        Node* r = row(102);
        EXPECT_EQ(countShowing(r, "shicai_star_t.png"), c.level);
        EXPECT_EQ(countShowing(r, "scsj_item_t.png"), c.level);
        // Filled and empty stars add up to five, so level 2 shows two filled and three empty.
        EXPECT_EQ(countShowing(r, "shicai_star_b.png"), 5 - c.level);
        EXPECT_EQ(countShowing(r, "max_0.png"), c.price ? 0 : 1);
        engine::MenuItem* b = itemTagged(r, 102);
        // Button and price go together: the price is 3 times the next level, so level 4 shows 15,
        // and at level 5 the "max" picture replaces the button.
        ASSERT_EQ(b != nullptr, c.price != nullptr);
        if (b) {
            // The price is read from a label kept in the row but not shown, tagged with the
            // ingredient id plus a fixed offset.
            auto* hidden =
                dynamic_cast<engine::Label*>(r->getChildByTag(102 + UpgradeFoodTableView::kPriceLabelTagOffset));
            ASSERT_NE(hidden, nullptr);
            EXPECT_EQ(hidden->getString(), c.price);
            EXPECT_FALSE(hidden->isVisible());
        }
        layer_->removeFromParent();
    }
}

TEST_F(IngredientUpgrades, TheFifthLevelCostsFifteenAndShowsMax) {
    storeLevel(103, "4");
    stars(20, 0);
    open();
    ASSERT_TRUE(press(103));
    EXPECT_EQ(storedLevel(103), 5);
    EXPECT_EQ(gd()->usedStars, 15);
    // The row is looked up again after the purchase, so the checks do not rest on nodes taken
    // before it.
    Node* r = row(103);
    EXPECT_EQ(countShowing(r, "max_0.png"), 1);
    EXPECT_EQ(countShowing(r, "shicai_star_t.png"), 5);
    EXPECT_EQ(countShowing(r, "scsj_item_t.png"), 5);
    EXPECT_EQ(itemTagged(r, 103), nullptr);
}

TEST_F(IngredientUpgrades, ResetReturnsEveryStarForTwoHundredCash) {
    struct Case {
        const char* what;
        int cash, used;
        bool resets;
    } cases[] = {
        {"enough cash", 200, 45, true},
        {"one cash short", 199, 45, false},
        {"nothing spent", 500, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With progress 6 the list starts at 101, so 100, 150 and 237 have no row. A reset must
        // clear their saved levels as well, not just those on screen.
        for (int id : {100, 101, 150, 237}) storeLevel(id, "3");
        gd()->cash = c.cash;
        stars(60, c.used);
        // Spent stars are set both in memory and in the save, because both are compared after the
        // reset.
        ConfigXml::setProp("gUseStar", "useStar", std::to_string(c.used).c_str(), false);
        open(6);  // 150 and 237 are not listed yet
        // The sound count runs on through all cases, so it is compared with its value just before
        // the tap.
        const int warned = warnings();
        pressReset();
        EXPECT_EQ(warnings(), warned + (c.resets ? 0 : 1));
        EXPECT_EQ(gd()->cash, c.resets ? c.cash - 200 : c.cash);
        if (c.resets) {
            EXPECT_EQ(ConfigXml::getProp("gCash", "cash"), gd()->cash) << "saved at once";
        }
        EXPECT_EQ(gd()->usedStars, c.resets ? 0 : c.used);
        EXPECT_EQ(ConfigXml::getProp("gUseStar", "useStar"), c.resets ? 0 : c.used);
        for (int id : {100, 101, 150, 237}) EXPECT_EQ(storedLevel(id), c.resets ? 0 : 3) << id;
        EXPECT_EQ(list()->getModels()[0].level, c.resets ? 0 : 3) << "the rows are rebuilt";
        // The star number is refreshed on a timer, so half a second must pass: it then reads 60
        // after the paid reset, and 60 - 45 = 15 after the one refused for lack of cash.
        stepSeconds(0.5);
        EXPECT_EQ(layer_->getStarLabel()->getString(), std::to_string(60 - gd()->usedStars));
        layer_->removeFromParent();
    }
}

TEST_F(IngredientUpgrades, TheStarNumberFollowsTheStarsEveryHalfSecond) {
    stars(10, 4);
    open();
    EXPECT_EQ(layer_->getStarLabel()->getString(), "6");
    gd()->totalStars = 13;
    // Slightly more than one refresh period; 13 - 4 gives 9.
    stepSeconds(0.55);
    EXPECT_EQ(layer_->getStarLabel()->getString(), "9");
}

TEST_F(IngredientUpgrades, ClosingSetsTheRedDotFromThreeAvailableStars) {
    struct Case {
        int total, used;
        bool red;
    } cases[] = {{2, 0, false}, {3, 0, true}, {10, 8, false}, {10, 7, true}, {5, 50, false}};
    for (const Case& c : cases) {
        stars(c.total, c.used);
        // The flag starts at the opposite of the expected value, so the check passes only if
        // closing really writes it.
        gd()->redIngredientUpgrade = !c.red;
        open();
        pressOk();
        EXPECT_EQ(gd()->redIngredientUpgrade, c.red) << c.total << " - " << c.used;
    }
}

TEST_F(IngredientUpgrades, DamagedSavesGiveAUsableListAndNoNegativeStars) {
    struct Case {
        const char* what;
        const char* level;
        int total, used;
        int shownLevel;
        const char* starNumber;
        bool buys;  // the row's button (if any) raises the level
        int usedAfter;
    } cases[] = {
        {"level above the top", "9", 20, 0, 5, "20", false, 0},
        {"negative level", "-4", 20, 0, 0, "20", true, 3},
        {"huge level", "99999999999", 20, 0, 5, "20", false, 0},
        {"more stars spent than earned", "0", 10, 50, 0, "0", false, 50},
        {"negative stars spent", "0", 10, -20, 0, "10", true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storeLevel(104, c.level);
        stars(c.total, c.used);
        open();
        // Available stars stay between sensible bounds: 10 earned with 50 spent shows 0, and a
        // spent count of -20 is taken as 0, so 10 are shown.
        EXPECT_EQ(layer_->getStarLabel()->getString(), c.starNumber);
        Node* r = row(104);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(countShowing(r, "shicai_star_t.png"), c.shownLevel);
        const bool pressed = press(104);
        // Levels are read into the range 0 to 5: "9" and "99999999999" show as 5 and have no
        // button, while "-4" shows as 0 and can be bought up to 1.
        EXPECT_EQ(pressed, c.shownLevel < 5);
        if (pressed) {
            // stoi is reached just for a button that was tapped without buying, here the stored
            // "0". The huge level has no button, so its text, which would make stoi throw, is not
            // converted.
            EXPECT_EQ(storedLevel(104), c.buys ? c.shownLevel + 1 : std::stoi(c.level));
        }
        EXPECT_EQ(gd()->usedStars, c.usedAfter);
        EXPECT_GE(UpgradeFoodTableView::availableStars(), 0);
        layer_->removeFromParent();
    }
}

}  // namespace
