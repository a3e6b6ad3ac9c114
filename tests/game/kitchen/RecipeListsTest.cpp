// Recipe states and the three recipe-menu lists: what a player at a given
// stage progress sees on each tab, how stored states read, and learning.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/ConfigXml.h"
#include "core/ContentTables.h"
#include "core/GameData.h"
#include "kitchen/FoodMenuTableView.h"
#include "kitchen/StudyChecked.h"
#include "kitchen/Studyed.h"
#include "tests/game/kitchen/ScreenFixture.h"

namespace {

using kelbotest::ScreenTest;
using FMT = FoodMenuTableView;

class RecipeLists : public ScreenTest {};

void storeState(int dish, const char* value) {
    ConfigXml::setProp("gStudyState", ("studyState_" + std::to_string(dish)).c_str(), value, false);
}
int storedState(int dish) { return ConfigXml::getProp("gStudyState", ("studyState_" + std::to_string(dish)).c_str()); }

// Counts of the dish table per tab for a stage progress: dishes unlocked and
// dishes still locked.
struct TabCounts {
    int unlocked[3] = {0, 0, 0};
    int locked[3] = {0, 0, 0};
};
TabCounts countTable(int smallLevel) {
    TabCounts c;
    for (const auto& row : ContentTables::kDishTable) {
        if (smallLevel < row[2])
            ++c.locked[row[3]];
        else
            ++c.unlocked[row[3]];
    }
    return c;
}

TEST_F(RecipeLists, EachTabListsItsUnlockedDishesThenAtMostNineLockedThenFillers) {
    for (int smallLevel : {0, 1, 6, 30, 300, 1000, 1870, 1879, 1890}) {
        SCOPED_TRACE("smallLevel " + std::to_string(smallLevel));
        gd()->smallLevel = smallLevel;
        FMT::initAoFoodMenu();
        TabCounts c = countTable(smallLevel);
        for (int tab = 0; tab < 3; ++tab) {
            const auto& list = gd()->menuLists[tab];
            int lockedShown = std::min(c.locked[tab], 9);
            int expected = c.unlocked[tab] + lockedShown;
            if (tab > 0) expected = std::max(expected, 9);
            ASSERT_EQ(int(list.size()), expected) << "tab " << tab;
            // Unlocked dishes first, in table order, each at least new.
            int previous = 0;
            for (int i = 0; i < c.unlocked[tab]; ++i) {
                EXPECT_GT(list[i].dishId, previous);
                previous = list[i].dishId;
                EXPECT_EQ(list[i].state, FMT::STATE_NEW);
                EXPECT_FALSE(list[i].name.empty());
            }
            // Everything after them is locked (dish id 0).
            for (size_t i = c.unlocked[tab]; i < list.size(); ++i) {
                EXPECT_EQ(list[i].dishId, 0);
                EXPECT_EQ(list[i].state, FMT::STATE_LOCKED);
            }
        }
    }
}

TEST_F(RecipeLists, FreshSaveShowsDish1001NewAndLockedEntriesKeepTheirNames) {
    FMT::initAoFoodMenu();
    const auto& tab0 = gd()->menuLists[0];
    ASSERT_FALSE(tab0.empty());
    EXPECT_EQ(tab0[0].dishId, 1001);
    EXPECT_EQ(tab0[0].state, FMT::STATE_NEW);
    EXPECT_EQ(tab0[0].stars, 1);
    // Dish 1002 unlocks at stage progress 1: locked on a fresh save, but
    // still named after the real dish.
    ASSERT_GE(tab0.size(), 2u);
    EXPECT_EQ(tab0[1].dishId, 0);
    EXPECT_FALSE(tab0[1].name.empty());
    // Tab 0 is not padded; tabs 1 and 2 hold nine cells each.
    EXPECT_EQ(tab0.size(), 10u);
    EXPECT_EQ(gd()->menuLists[1].size(), 9u);
    EXPECT_EQ(gd()->menuLists[2].size(), 9u);
}

struct StoredStateCase {
    const char* stored;  // nullptr: no stored value
    int shown;
};

TEST_F(RecipeLists, StoredStatesBelowFourReadAsNew) {
    const StoredStateCase cases[] = {{nullptr, 3}, {"0", 3}, {"1", 3}, {"2", 3}, {"3", 3},
                                     {"4", 4},     {"5", 5}, {"-7", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        if (c.stored) storeState(1001, c.stored);
        EXPECT_EQ(FMT::readStudyState(1001), c.shown);
        gd()->smallLevel = 0;
        FMT::initAoFoodMenu();
        EXPECT_EQ(gd()->menuLists[0][0].state, c.shown);
    }
}

TEST_F(RecipeLists, DifficultyStarsAndPriceFollowTheComponentCount) {
    struct Case {
        int dish, stars, price;
    };
    // 1001: 3 components; 1004: 4; 1006: 5; 1088: 7.
    for (const Case& c : {Case{1001, 1, 16}, Case{1004, 2, 24}, Case{1006, 3, 32}, Case{1088, 5, 48}}) {
        SCOPED_TRACE(c.dish);
        EXPECT_EQ(FMT::dishStars(c.dish), c.stars);
        EXPECT_EQ(StudyChecked::dishPrice(c.dish), c.price);
    }
}

TEST_F(RecipeLists, LearningRaisesNewToLearnedOnceAndSavesIt) {
    storeState(1001, "2");
    FMT::initAoFoodMenu();
    EXPECT_TRUE(Studyed::studyDish(0, 1001));
    EXPECT_EQ(gd()->menuLists[0][0].state, FMT::STATE_LEARNED);
    EXPECT_EQ(storedState(1001), 4);
    // A second OK on the same dish changes nothing: it is no longer new.
    EXPECT_FALSE(Studyed::studyDish(0, 1001));
    EXPECT_EQ(storedState(1001), 4);
    EXPECT_EQ(gd()->menuLists[0][0].state, FMT::STATE_LEARNED);
}

TEST_F(RecipeLists, LearningDish1001MovesTheTutorialToStep10AndOtherDishesDoNot) {
    gd()->smallLevel = 30;
    FMT::initAoFoodMenu();
    gd()->guideStep = 4;
    ASSERT_TRUE(Studyed::studyDish(0, 1002));
    EXPECT_EQ(gd()->guideStep, 4);
    ASSERT_TRUE(Studyed::studyDish(0, 1001));
    EXPECT_EQ(gd()->guideStep, 10);
}

TEST_F(RecipeLists, LearningADishNotInTheTabChangesNothing) {
    FMT::initAoFoodMenu();
    gd()->guideStep = 4;
    // 1001 is on tab 0; asking tab 1 for it, or for a locked filler, fails.
    EXPECT_FALSE(Studyed::studyDish(1, 1001));
    EXPECT_FALSE(Studyed::studyDish(1, 0));
    EXPECT_FALSE(Studyed::studyDish(7, 1001));
    EXPECT_EQ(storedState(1001), 0);
    EXPECT_EQ(gd()->guideStep, 4);
}

TEST_F(RecipeLists, RedPointStaysWhileAnotherDishIsNew) {
    gd()->smallLevel = 1;  // 1001 and 1002 unlocked
    FMT::initAoFoodMenu();
    EXPECT_TRUE(FMT::foodMenuRedPoint());
    Studyed::studyDish(0, 1001);
    EXPECT_TRUE(FMT::foodMenuRedPoint());
    Studyed::studyDish(0, 1002);
    EXPECT_FALSE(FMT::foodMenuRedPoint());
}

TEST_F(RecipeLists, EndOfShiftPromotesOnlyLearnedDishesOfTheLevel) {
    gd()->smallLevel = 6;
    storeState(1001, "4");
    storeState(1002, "4");
    storeState(1003, "3");
    FMT::initAoFoodMenu();
    gd()->levelDishes = {1001, 1003};
    FMT::promoteCookedDishes();
    EXPECT_EQ(storedState(1001), 5);
    EXPECT_EQ(storedState(1002), 4);  // learned, not on the menu: stays learned
    EXPECT_EQ(storedState(1003), 3);  // new: stays new
    EXPECT_EQ(gd()->menuLists[0][0].state, FMT::STATE_COOKED);
}

TEST_F(RecipeLists, DishTabComesFromTheDishTable) {
    EXPECT_EQ(FMT::dishTab(1001), 0);
    EXPECT_EQ(FMT::dishTab(1389), 1);
    EXPECT_EQ(FMT::dishTab(999), 0);
    EXPECT_EQ(FMT::dishTab(5000), 0);
}

}  // namespace
