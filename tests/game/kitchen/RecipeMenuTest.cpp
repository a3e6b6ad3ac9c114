// The recipe menu, its tab views, the learning celebration and the level
// strip, driven as a player does: open, wait, tap.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/ConfigXml.h"
#include "core/GameData.h"
#include "engine/core/Director.h"
#include "engine/scene/Armature.h"
#include "engine/ui/MenuItem.h"
#include "kitchen/FoodMenuLayer.h"
#include "kitchen/FoodMenuTableView.h"
#include "kitchen/NoodleTableView.h"
#include "kitchen/StudyChecked.h"
#include "kitchen/Studyed.h"
#include "shift/NewGuideLayer.h"
#include "tests/game/kitchen/ScreenFixture.h"
#include "tests/game/ui/TabRowCheck.h"

namespace {

using FMT = FoodMenuTableView;
using engine::Node;

// Plays the recipe screens in a headless scene and checks what they leave behind: nodes found by
// type or tag, GameData fields, stored study states and counts of sounds played. A test first sets
// the stage progress and the stored states, then calls initAoFoodMenu, which builds the lists from
// them, and then opens the menu under a layer tagged 1000. Time moves when a test steps it, so
// entry slides and delayed pop-ups need a stepSeconds call before they can be checked. The derived
// strip fixture adds a level panel on the same map layer.
class RecipeMenu : public kelbotest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        gd()->effectsOn = true;
        // A map layer stand-in: pop-ups of the map find it by tag 1000.
        map_ = engine::Layer::create();
        scene()->addChild(map_, 0, 1000);
    }
    // Tab and focus are set before the menu joins the map. The returned pointer is borrowed: the
    // map's child list keeps the menu alive, so do not use it after the menu is closed or removed.
    FoodMenuLayer* openMenu(int tab, int focus) {
        auto menu = FoodMenuLayer::create();
        menu->mulitplexSkin(tab, focus);
        map_->addChild(menu, 10, FoodMenuLayer::kTag);
        return menu.get();
    }
    // Searches depth first, testing a node before its children, and returns the first match or
    // null. The root must not be null, because its children are read without a check.
    template <class T>
    T* find(Node* root) {
        if (auto* t = dynamic_cast<T*>(root)) return t;
        for (auto& c : root->getChildren())
            if (T* t = find<T>(c.get())) return t;
        return nullptr;
    }
    // Fires the first item of a menu directly, without a touch, so it proves nothing about where
    // the button is drawn. The menu must have a child, as front() is undefined on an empty list. A
    // failed ASSERT leaves this helper but not the test that called it.
    static void activate(engine::Menu* m) {
        ASSERT_NE(m, nullptr);
        auto* item = dynamic_cast<engine::MenuItem*>(m->getChildren().front().get());
        ASSERT_NE(item, nullptr);
        item->activate();
    }
    // A menu item carrying the dish id, as a cell's tap area does.
    static engine::RefPtr<engine::MenuItem> tapArea(int dishId) {
        auto item = engine::MenuItem::create();
        item->setTag(dishId);
        return item;
    }
    // Reads the raw saved number, 0 on a fresh save, whereas readStudyState shows the values below
    // 4 as 3.
    int storedState(int dish) {
        return ConfigXml::getProp("gStudyState", ("studyState_" + std::to_string(dish)).c_str());
    }

    engine::RefPtr<engine::Layer> map_;
};

TEST_F(RecipeMenu, TabsStayClearOfTheCloseButtonOnEveryScreen) {
    for (const kelbotest::TabWindow& screen : kelbotest::tabWindows())
        for (int language : {0, 1, 9, 21, 22}) {
            SCOPED_TRACE(screen.name() + " language " + std::to_string(language));
            view_->setFrameSize(screen.w, screen.h);
            // FIXED_HEIGHT keeps the design height at 1385 and lets the width follow the frame's
            // proportions, so a narrow screen leaves less room for tabs and close button.
            view_->setDesignResolutionSize(640, 1385, engine::ResolutionPolicy::FIXED_HEIGHT);
            GameData::getInstance()->language = language;
            auto l = openMenu(0, 0);
            stepSeconds(0.5);  // the entry has ended
            kelbotest::expectTabsClearOfClose(l->getCloseMenu()->getChildren().front().get(),
                                              {l->getToggle(0), l->getToggle(1), l->getToggle(2)});
            // Removed before the next round, so that one menu at a time sits under the map's tag.
            l->removeFromParent();
        }
}

TEST_F(RecipeMenu, OpensOnTheGivenTabAndMarksItselfOpenUntilClosed) {
    FMT::initAoFoodMenu();
    FoodMenuLayer* menu = openMenu(1, 0);
    EXPECT_EQ(gd()->topLayerId, 70005);
    EXPECT_EQ(menu->getCurrentTab(), 1);
    EXPECT_EQ(menu->getMultiplex()->getEnabledIndex(), 1);
    EXPECT_EQ(menu->getToggle(1)->getSelectedIndex(), 1u);
    EXPECT_EQ(menu->getToggle(0)->getSelectedIndex(), 0u);
    // No sound when the shown tab is chosen again; one for another tab.
    int before = soundCount("sound/buttondown.mp3");
    // The sound count was taken after opening, so sounds played by the opening itself do not
    // disturb the comparison.
    menu->changerMulitp(1);
    EXPECT_EQ(soundCount("sound/buttondown.mp3"), before);
    menu->changerMulitp(2);
    EXPECT_EQ(soundCount("sound/buttondown.mp3"), before + 1);
    EXPECT_EQ(menu->getMultiplex()->getEnabledIndex(), 2);

    activate(menu->getCloseMenu());
    stepSeconds(0.2);
    EXPECT_EQ(map_->getChildByTag(FoodMenuLayer::kTag), nullptr);
    EXPECT_EQ(gd()->topLayerId, 70000);
    EXPECT_TRUE(gd()->redRecipeMenu);  // dish 1001 is still new
}

TEST_F(RecipeMenu, RowsHoldThreeCellsAndTheLastRowTheRest) {
    for (int entries : {1, 3, 9, 10, 12}) {
        // The list is filled by hand because initAoFoodMenu would not give tab 0 such short
        // lengths.
        gd()->menuLists[0].assign(entries, FoodMenu());
        auto view = FMT::create();
        view->initSkin(0, 0);
        // Adding 2 before the division rounds up: 9 entries give 11 / 3 = 3 rows, 10 give 12 / 3 =
        // 4.
        EXPECT_EQ(view->getRowCount(), (entries + 2) / 3) << entries << " entries";
    }
}

TEST_F(RecipeMenu, ANewDishInFocusOpensTheCelebrationHalfASecondLater) {
    gd()->smallLevel = 2000;  // everything unlocked
    FMT::initAoFoodMenu();
    int newDish = gd()->menuLists[2][0].dishId;
    ConfigXml::setProp("gStudyState", ("studyState_" + std::to_string(gd()->menuLists[2][1].dishId)).c_str(), "4",
                       false);
    // The lists are built twice: the first pass tells which dish ids stand on tab 2, the second
    // picks up the state 4 just stored for the second of them.
    FMT::initAoFoodMenu();
    int learnedDish = gd()->menuLists[2][1].dishId;

    openMenu(2, learnedDish);
    stepSeconds(0.6);
    EXPECT_EQ(find<Studyed>(scene()), nullptr);
    // Clears the first menu, so that a celebration found later can only come from the second one.
    map_->removeAllChildren();

    openMenu(2, newDish);
    // The two waits straddle the half second: nothing at 0.4 s, open by 0.6 s.
    stepSeconds(0.4);
    EXPECT_EQ(find<Studyed>(scene()), nullptr);
    stepSeconds(0.2);
    EXPECT_NE(find<Studyed>(scene()), nullptr);
}

TEST_F(RecipeMenu, TappingCellsOpensCelebrationOrCardByState) {
    ConfigXml::setProp("gStudyState", "studyState_1002", "5", false);
    gd()->smallLevel = 1;
    FMT::initAoFoodMenu();
    FoodMenuLayer* menu = openMenu(0, 0);
    FMT* view = menu->getTabView(0);
    // The cooked dish is tapped first, while no celebration exists yet, so the check that none
    // opened still means something. Dish 1001 has no stored state, reads as new and takes the
    // other branch.
    view->menu1Callback(tapArea(1002).get());
    EXPECT_NE(find<StudyChecked>(menu), nullptr);
    EXPECT_EQ(find<Studyed>(scene()), nullptr);
    view->menu1Callback(tapArea(1001).get());
    EXPECT_NE(find<Studyed>(scene()), nullptr);
    // A dish of another tab does nothing here.
    int children = int(scene()->getChildrenCount());
    view->menu1Callback(tapArea(1389).get());
    EXPECT_EQ(int(scene()->getChildrenCount()), children);
}

// Sends a real touch at the box's drawn position instead of calling the callback, so it fails if
// the tap area does not cover the box. The entry must be over before the position is read, or the
// touch would aim at a place the box has left.
TEST_F(RecipeMenu, ATapOnTheGiftBoxOfANewDishOpensItsCelebration) {
    gd()->smallLevel = 1;
    FMT::initAoFoodMenu();
    FoodMenuLayer* menu = openMenu(0, 0);
    stepSeconds(0.5);
    engine::Armature* box = find<engine::Armature>(menu);
    ASSERT_NE(box, nullptr);
    // Where the box is drawn, and a little above its middle, as a finger lands on it.
    const engine::Vec2 at = box->getParent()->convertToWorldSpace(box->getPosition());
    tap(at.x, at.y + 10);
    EXPECT_NE(find<Studyed>(scene()), nullptr) << "the gift box did not open";
}

TEST_F(RecipeMenu, LearningDish1001ThroughTheCelebration) {
    FMT::initAoFoodMenu();
    gd()->guideStep = 4;
    // With the new dish 1001 in focus the menu opens the celebration by itself, so no cell is
    // tapped here.
    FoodMenuLayer* menu = openMenu(0, 1001);
    stepSeconds(0.6);
    Studyed* s = find<Studyed>(scene());
    ASSERT_NE(s, nullptr);
    // Flash (1.1 s) and the 27-step drop.
    EXPECT_EQ(s->getTapMenu(), nullptr);
    // 27 steps at 60 a second are 0.45 s, so with the 0.1 s margin this waits 1.65 s. The tap menu
    // does not exist before that.
    stepSeconds(1.1 + 27.0 / 60 + 0.1);
    ASSERT_NE(s->getTapMenu(), nullptr);
    EXPECT_GE(soundCount("sound/csfzzzs_xxh.mp3"), 1);
    // The tutorial points at the new recipe, then, after the tap, at OK.
    ASSERT_NE(s->getGuide(), nullptr);
    EXPECT_EQ(gd()->guideStep, 8);
    EXPECT_EQ(s->getGuide()->getShownStep(), 8);
    activate(s->getTapMenu());
    EXPECT_FALSE(s->getTapMenu()->isEnabled());
    EXPECT_EQ(gd()->guideStep, 9);
    EXPECT_EQ(s->getGuide()->getShownStep(), 9);
    ASSERT_NE(s->getOkMenu(), nullptr);
    stepSeconds(0.3);
    // OK takes the celebration off its parent, which may drop the last reference. This one keeps
    // the object alive for the second tap and the getParent check.
    engine::RefPtr<Studyed> keep(s);
    activate(s->getOkMenu());
    activate(s->getOkMenu());  // a second tap learns nothing more
    EXPECT_EQ(storedState(1001), 4);
    EXPECT_EQ(gd()->guideStep, 10);
    EXPECT_EQ(gd()->menuLists[0][0].state, FMT::STATE_LEARNED);
    EXPECT_EQ(s->getParent(), nullptr);
    // The recipe menu now shows the learned dish; the red dot goes on close.
    activate(menu->getCloseMenu());
    stepSeconds(0.2);
    // A fresh save unlocks 1001 alone, so once it is learned no new dish is left to keep the dot
    // on.
    EXPECT_FALSE(gd()->redRecipeMenu);
}

class LevelStrip : public RecipeMenu {
protected:
    // The dish list is filled before the table is created from it, and one frame runs before a
    // test asks for cells. The panel carries tag 70002, by which the new-dish test later sees it
    // go.
    NoodleTableView* openStrip(int level, int stage) {
        ImageControl::initImageResourse(29);  // the level panel's pictures
        panel_ = engine::Layer::create();
        map_->addChild(panel_, 10, 70002);
        auto strip = NoodleTableView::create();
        strip->updateViewList(level, stage);
        strip->createTableView();
        panel_->addChild(strip, 6, 50);
        step();
        return strip.get();
    }
    // Calls the touch handler directly, so cell positions are not covered. A cell the table has
    // not built comes back null and fails here.
    void tapCell(NoodleTableView* strip, int index) {
        auto* cell = strip->getTableView()->cellAtIndex(index);
        ASSERT_NE(cell, nullptr);
        strip->tableCellTouched(strip->getTableView(), cell);
    }
    engine::RefPtr<engine::Layer> panel_;
};

TEST_F(LevelStrip, LearnedDishesOpenAndCloseTheirBubble) {
    ConfigXml::setProp("gStudyState", "studyState_1001", "4", false);
    ConfigXml::setProp("gStudyState", "studyState_1002", "5", false);
    NoodleTableView* strip = openStrip(1, 3);  // dishes 1002, 1001
    ASSERT_EQ(strip->getDishes().size(), 2u);
    // The badge marks a learned dish not yet cooked.
    auto* cell0 = strip->getTableView()->cellAtIndex(0);
    auto* cell1 = strip->getTableView()->cellAtIndex(1);
    ASSERT_TRUE(cell0 && cell1);
    // Cell 0 is dish 1002 with state 5, already cooked; cell 1 is dish 1001 with state 4, which
    // still carries the badge.
    EXPECT_FALSE(cell0->getChildByTag(NoodleTableView::kBadgeTag)->isVisible());
    EXPECT_TRUE(cell1->getChildByTag(NoodleTableView::kBadgeTag)->isVisible());

    tapCell(strip, 0);
    EXPECT_TRUE(strip->hasBubble());
    EXPECT_EQ(strip->getBubbleDishId(), 1002);
    // Tapping another cell moves the bubble to that dish, and tapping the same cell again closes
    // it. All three taps play the sound, the closing one included.
    tapCell(strip, 1);
    EXPECT_EQ(strip->getBubbleDishId(), 1001);
    tapCell(strip, 1);
    EXPECT_FALSE(strip->hasBubble());
    EXPECT_EQ(soundCount("sound/cai_pu.mp3"), 3);
}

TEST_F(LevelStrip, ANewDishSendsThePlayerToTheRecipeMenuInPlaceOfThePanel) {
    gd()->guideStep = 3;
    NoodleTableView* strip = openStrip(1, 1);  // dish 1001, new
    // The lists must exist before the tap, since the menu it opens shows them and looks up the
    // focused dish.
    FMT::initAoFoodMenu();
    auto* cell = strip->getTableView()->cellAtIndex(0);
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->getChildByTag(NoodleTableView::kDishTag)->isVisible());
    tapCell(strip, 0);
    EXPECT_EQ(gd()->guideStep, 4);
    auto* menu = dynamic_cast<FoodMenuLayer*>(map_->getChildByTag(FoodMenuLayer::kTag));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getCurrentTab(), 0);
    EXPECT_EQ(menu->getTabView(0)->getFocusDishId(), 1001);
    // The panel outlives the tap for a moment: it is still there right after it and gone 0.15 s
    // later.
    EXPECT_NE(map_->getChildByTag(70002), nullptr);
    stepSeconds(0.15);
    EXPECT_EQ(map_->getChildByTag(70002), nullptr);
    // Brings the time since the tap to 0.65 s, past the half-second delay of the focused new dish.
    stepSeconds(0.5);
    EXPECT_NE(find<Studyed>(scene()), nullptr);
}

}  // namespace

namespace {

TEST_F(RecipeMenu, ATouchOnALearnedCellOpensItsRecipeCard) {
    ConfigXml::setProp("gStudyState", "studyState_1001", "4", false);
    FMT::initAoFoodMenu();
    FoodMenuLayer* menu = openMenu(0, 0);
    stepSeconds(0.5);  // the entry slide has ended
    FMT* view = menu->getTabView(0);
    ASSERT_FALSE(view->getCells().empty());
    Node* cell = view->getCells().front().get();  // dish 1001
    engine::Size c = cell->getContentSize();
    // A point in the cell's own coordinates, centred across and 0.3 of the way up, turned into
    // world coordinates for a real touch.
    engine::Vec2 p = cell->convertToWorldSpace(engine::Vec2(0.5f * c.width, 0.3f * c.height));
    tap(p.x, p.y);
    EXPECT_NE(find<StudyChecked>(menu), nullptr);
    // Any tap closes the card.
    StudyChecked* card = find<StudyChecked>(menu);
    ASSERT_NE(card, nullptr);
    stepSeconds(0.2);  // taps are ignored until the card's entry ends
    tap(320, 100);
    stepSeconds(0.2);
    EXPECT_EQ(find<StudyChecked>(menu), nullptr);
}

}  // namespace
