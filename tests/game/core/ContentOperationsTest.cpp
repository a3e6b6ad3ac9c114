// The state record's content operations: goals and pace, recipes, the level's
// dishes, ingredients and kitchenware, drinks and guest kinds, the
// kitchenware records and the star tables.

#include <algorithm>
#include <cmath>
#include <vector>

#include "SaveDirFixture.h"
#include "core/ContentTables.h"

namespace {

using kelbotest::SaveDirTest;

// The tests set the record's fields and the save directly, call one operation and check the lists
// it fills. This works because the operations take their input from those two places, so a stage
// need not be played first.
class ContentOperationsTest : public SaveDirTest {
protected:
    void SetUp() override {
        SaveDirTest::SetUp();
        // Creates the save with its defaults before the record is fetched, so the tests start from
        // a fresh installation's values and their setProp calls change a loaded file.
        ConfigXml::getProp("gMoney", "money");
        // The record belongs to the singleton; the fixture only borrows the pointer and must not
        // delete it.
        g = GameData::getInstance();
    }
    // The format must hold exactly one %d, since its argument is the only one passed on.
    static std::string key(const char* fmt, int a) {
        char buf[64];
        std::snprintf(buf, sizeof(buf), fmt, a);
        return buf;
    }
    static std::string key(const char* fmt, int a, int b) {
        char buf[64];
        std::snprintf(buf, sizeof(buf), fmt, a, b);
        return buf;
    }
    // The localised "Lv.%d " with the number put in.
    static std::string levelPrefix(int level) {
        const std::string lv = ReadJson::getInstance()->getStringByKey("cfsj_name_X_X");
        const size_t at = lv.find("%d");
        EXPECT_NE(at, std::string::npos);
        // With level 2, "Lv.%d " becomes "Lv.2 ". A text without the placeholder fails the check
        // above but is returned unchanged, because substr with npos would throw.
        return at == std::string::npos ? lv : lv.substr(0, at) + std::to_string(level) + lv.substr(at + 2);
    }
    GameData* g = nullptr;
};

// Coins are asked for in every row. Stage 2 adds hearts and stage 3 adds guests, and a goal that
// the stage does not use is 0.
struct ScoreCase {
    int level, stage;
    int coinGoal, heartGoal, guestGoal;
    float guestInterval, seatDelay;
};

TEST_F(ContentOperationsTest, GameScoreSetsGoalsAndPace) {
    // The pace figures fit 4.5 - 0.01 * (level + stage) with a floor of 2.0, and 2.0 - 0.01 *
    // (level + stage) with a floor of 1.0. Level 91, stage 2 gives 4.5 - 0.93 = 3.57 and 2.0 -
    // 0.93 = 1.07. The last row uses a stage outside 1 to 3, which gets a coin goal only.
    const ScoreCase cases[] = {
        {1, 1, 100, 0, 0, 4.48f, 1.98f},
        {1, 2, 100, 30, 0, 4.47f, 1.97f},
        {1, 3, 100, 0, 5, 4.46f, 1.96f},
        {300, 3, 5200, 0, 18, 2.0f, 1.0f},
        {91, 2, 2300, 75, 0, 3.57f, 1.07f},
        {630, 3, 6700, 0, 20, 2.0f, 1.0f},
        {10, 7, 600, 0, 0, 4.33f, 1.83f},
    };
    for (const ScoreCase& c : cases) {
        g->gameScore(c.level, c.stage);
        EXPECT_EQ(g->currentLevel, c.level);
        EXPECT_EQ(g->heartMeterSize, 50);
        EXPECT_EQ(g->coinGoal, c.coinGoal) << c.level << "/" << c.stage;
        EXPECT_EQ(g->heartGoal, c.heartGoal) << c.level << "/" << c.stage;
        EXPECT_EQ(g->guestGoal, c.guestGoal) << c.level << "/" << c.stage;
        // A tolerance is used because hundredths have no exact float form.
        EXPECT_NEAR(g->guestInterval, c.guestInterval, 1e-4) << c.level << "/" << c.stage;
        EXPECT_NEAR(g->seatDelay, c.seatDelay, 1e-4) << c.level << "/" << c.stage;
        // gameScore also fills the recipes. The size is checked after each of several calls, so a
        // list that grew from call to call would fail here.
        EXPECT_EQ(g->recipes.size(), size_t(ContentTables::kDishCount));
    }
}

TEST_F(ContentOperationsTest, PaceReachesItsFloorsAtTheDesignedLevels) {
    // {stage, first level at the guest-interval floor, first level at the seat-delay floor}
    const int floors[][3] = {{1, 249, 99}, {2, 248, 98}, {3, 247, 97}};
    for (const auto& f : floors) {
        // The table has the stage first, but gameScore takes the level first. For stage 2 the
        // floor is due at level 248, since 4.5 - 0.01 * 250 = 2.0; one level earlier the interval
        // is still 2.01.
        g->gameScore(f[1] - 1, f[0]);
        EXPECT_GT(g->guestInterval, 2.0f) << "stage " << f[0];
        g->gameScore(f[1], f[0]);
        EXPECT_FLOAT_EQ(g->guestInterval, 2.0f) << "stage " << f[0];
        g->gameScore(f[2] - 1, f[0]);
        // One level before the floor the delay must still be above it, so the pair of checks pins
        // the exact level and not just the limit.
        EXPECT_GT(g->seatDelay, 1.0f) << "stage " << f[0];
        g->gameScore(f[2], f[0]);
        EXPECT_FLOAT_EQ(g->seatDelay, 1.0f) << "stage " << f[0];
    }
}

TEST_F(ContentOperationsTest, RecipesAreTheSortedItemsOfEachRow) {
    g->initFinishVec();
    ASSERT_EQ(g->recipes.size(), 390u);
    EXPECT_EQ(g->recipes[0], (std::vector<int>{100, 101, 301}));
    // Recipes are indexed by dish number minus 1001, so dish 1062 is at index 61.
    EXPECT_EQ(g->recipes[1062 - 1001], (std::vector<int>{102, 133, 303}));
    // An ingredient used twice stays twice: 102 appears two times. Removing repeats is left to the
    // level's ingredient list.
    EXPECT_EQ(g->recipes[1088 - 1001], (std::vector<int>{102, 102, 134, 144, 146, 147, 303}));
    for (size_t r = 0; r < g->recipes.size(); ++r) {
        const auto& items = g->recipes[r];
        // Column 0 of a table row holds the number of items in that recipe.
        ASSERT_EQ(items.size(), size_t(ContentTables::kRecipeTable[r][0])) << r;
        EXPECT_TRUE(std::is_sorted(items.begin(), items.end())) << r;
        // The items are sorted, so the last is the largest; a value of 301 or more means that the
        // dish needs at least one station.
        EXPECT_GE(items.back(), 301) << r;
    }
    // A second call must rebuild the list and not append to it, which would give 780.
    g->initFinishVec();
    EXPECT_EQ(g->recipes.size(), 390u);
}

TEST_F(ContentOperationsTest, LevelOneStageOneNeedsOneDishOneIngredientOneStation) {
    g->initNeedFood(1, 1);
    EXPECT_EQ(g->levelDishes, std::vector<int>{1001});
    ASSERT_EQ(g->dishStudyStates.size(), 1u);
    EXPECT_EQ(g->dishStudyStates[0].dishId, 1001);
    // State 3 is what a dish gets when the save holds nothing for it.
    EXPECT_EQ(g->dishStudyStates[0].state, 3);
    // The recipe of dish 1001 is 100, 101 and 301. Item 301 goes to the kitchenware and 100 is
    // left out, so only 101 counts as an ingredient.
    EXPECT_EQ(g->levelIngredients, std::vector<int>{101});
    EXPECT_EQ(g->levelKitchenware, std::vector<int>{301});

    g->initNeedFood(2, 3);
    // Dishes are listed from the highest number down, so code that takes the first one gets the
    // latest dish.
    EXPECT_EQ(g->levelDishes, (std::vector<int>{1003, 1002, 1001}));
    g->initNeedFood(630, 3);
    EXPECT_EQ(g->levelDishes, (std::vector<int>{1390, 1389, 1388, 1387}));
    // Outside the table: nothing.
    g->initNeedFood(631, 1);
    // The call before this one filled the lists, so finding them empty shows that a level past the
    // last clears old content and does not leave it in place.
    EXPECT_TRUE(g->levelDishes.empty() && g->levelIngredients.empty());
}

TEST_F(ContentOperationsTest, StoredStudyStatesBelowThreeReadAsNew) {
    // Pairs of stored and expected state: anything below 3, negative numbers included, is raised
    // to 3, and higher states are kept.
    const int stored[][2] = {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 4}, {5, 5}, {-7, 3}};
    for (const auto& s : stored) {
        ConfigXml::setProp("gStudyState", "studyState_1001", std::to_string(s[0]).c_str(), false);
        g->initNeedFood(1, 1);
        ASSERT_EQ(g->dishStudyStates.size(), 1u);
        EXPECT_EQ(g->dishStudyStates[0].state, s[1]) << "stored " << s[0];
    }
}

TEST_F(ContentOperationsTest, IngredientsAndKitchenwareAreSortedWithoutRepeats) {
    // The dishes are set by hand because initFoodSidVec works from this list alone. Dishes 1088
    // and 1062 both need 102 and station 303, and each must appear once in the result.
    g->levelDishes = {1088, 1063, 1062, 1004};
    g->initFoodSidVec();
    EXPECT_EQ(g->levelIngredients, (std::vector<int>{101, 102, 133, 134, 144, 146, 147}));
    EXPECT_EQ(g->levelKitchenware, (std::vector<int>{301, 303}));
}

TEST_F(ContentOperationsTest, EveryStageFitsTheKitchenWithoutAMessage) {
    // Too much content is reported through the message box and does not stop the call, so counting
    // messages is how this loop over all stages notices a level that does not fit.
    int messages = 0;
    GameData::messageBox = [&](const std::string&, const std::string&) { ++messages; };
    for (int level = 1; level <= ContentTables::kLevelCount; ++level)
        for (int stage = 1; stage <= 3; ++stage) g->initNeedFood(level, stage);
    EXPECT_EQ(messages, 0);
}

TEST_F(ContentOperationsTest, TooManyIngredientsOrStationsShowTheContentMessage) {
    std::vector<std::pair<std::string, std::string>> shown;
    // The handler is kept and put back before the first ASSERT. A failed ASSERT leaves the test at
    // once, and the static handler would then still refer to the local list.
    auto saved = GameData::messageBox;
    GameData::messageBox = [&](const std::string& text, const std::string& title) { shown.push_back({text, title}); };
    // Dishes using all six stations and many ingredients.
    for (int d = 1001; d <= 1390; ++d) g->levelDishes.push_back(d);
    g->initFoodSidVec();
    GameData::messageBox = saved;
    // One message for ingredients and one for stations, in that order, however far the limits are
    // exceeded.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].first, "Err food to much!");
    // The title carries the actual count, so whoever edits the content can see how far over the
    // limit it is.
    EXPECT_EQ(shown[0].second, std::to_string(g->levelIngredients.size()));
    EXPECT_EQ(shown[1].first, "Err kitchenWare to much!");
    EXPECT_EQ(shown[1].second, "6");
    // The lists stay as they are.
    EXPECT_EQ(g->levelKitchenware.size(), 6u);
}

// The three station fields are the stored levels of kitchenware 1 to 3, with 0 for not owned. The
// result has four places and is filled up with zeros.
struct DrinkCase {
    const char* name;
    int station1, station2, station3;
    int totalStars;
    std::vector<int> drinks;
};

TEST_F(ContentOperationsTest, DrinksFollowOwnedStationsOnceAStarIsEarned) {
    // A drink's number is 2000 + 10 * station + level: station 1 at level 2 gives 2012, station 3
    // at level 1 gives 2031. An unowned station leaves no gap, so 2031 moves up to the second
    // place.
    const DrinkCase cases[] = {
        {"no stars, station 1 owned", 1, 0, 0, 0, {0, 0, 0, 0}},
        {"stars, stations 1 (level 2) and 3 (level 1)", 2, 0, 1, 5, {2012, 2031, 0, 0}},
        {"stars, all three", 7, 3, 1, 1, {2017, 2023, 2031, 0}},
        {"stars, none owned", 0, 0, 0, 9, {0, 0, 0, 0}},
    };
    for (const DrinkCase& c : cases) {
        ConfigXml::setProp("gUpgradeKitchen", "upgradeKitchen_1", std::to_string(c.station1).c_str(), false);
        ConfigXml::setProp("gUpgradeKitchen", "upgradeKitchen_2", std::to_string(c.station2).c_str(), false);
        ConfigXml::setProp("gUpgradeKitchen", "upgradeKitchen_3", std::to_string(c.station3).c_str(), false);
        // Set directly, so the condition on stars is tested without filling any star tables.
        g->totalStars = c.totalStars;
        g->drinkAndGuestList(5, 1);
        EXPECT_EQ(g->levelDrinks, c.drinks) << c.name;
    }
}

TEST_F(ContentOperationsTest, GuestKindsFollowTheLevelBands) {
    // {level, kinds}
    const int bands[][2] = {{0, 0}, {-3, 0}, {1, 2}, {10, 2}, {11, 3}, {20, 3}, {21, 4},
                            {31, 5}, {41, 6}, {50, 6}, {51, 7}, {55, 7}, {630, 7}};
    for (const auto& b : bands) {
        // The stage makes no difference to the kinds; all three must give the same list.
        for (int stage = 1; stage <= 3; ++stage) {
            g->drinkAndGuestList(b[0], stage);
            // The list holds 50 entries for each kind. Levels of 0 and below have no kinds and an
            // empty list, so the loop below does not run and its remainder by zero is never
            // evaluated.
            ASSERT_EQ(g->guestKinds.size(), size_t(50 * b[1])) << "level " << b[0];
            // The kinds take turns: level 11 has three, so the 150 entries run 1, 2, 3, 1, 2, 3
            // and so on, and each kind is equally frequent.
            for (size_t i = 0; i < g->guestKinds.size(); ++i)
                ASSERT_EQ(g->guestKinds[i], int(i % size_t(b[1])) + 1) << "level " << b[0];
        }
    }
}

TEST_F(ContentOperationsTest, FreshSaveOwnsTheCookingStationsAndTheConveyor) {
    g->initUpgradeList();
    ASSERT_EQ(g->upgradeList.size(), 13u);
    for (int n = 1; n <= 13; ++n) {
        const int stored = ConfigXml::getProp("gUpgradeKitchen", key("upgradeKitchen_%d", n).c_str());
        // Numbers 8 to 13 all start at level 1. Of the first seven, only 1, 6 and 7 do.
        const int expected = n >= 8 ? 1 : (n == 1 || n == 6 || n == 7 ? 1 : 0);
        EXPECT_EQ(stored, expected) << n;
        // The list is in number order from 1, so kitchenware n is at index n - 1; other code that
        // indexes it must subtract one.
        EXPECT_EQ(g->upgradeList[size_t(n - 1)].wareIndex, n);
        EXPECT_EQ(g->upgradeList[size_t(n - 1)].level, expected) << n;
    }
}

TEST_F(ContentOperationsTest, KitchenwareRecordsComeFromTheTablesAtTheStoredLevel) {
    // The levels must be in the save before initUpgradeList, which copies them into the records; a
    // later setProp does not show until the list is built again.
    ConfigXml::setProp("gUpgradeKitchen", "upgradeKitchen_4", "2", false);
    ConfigXml::setProp("gUpgradeKitchen", "upgradeKitchen_2", "3", false);
    g->initUpgradeList();
    const UpgradeMarket& cat = g->upgradeList[3];
    EXPECT_EQ(cat.level, 2);
    EXPECT_EQ(cat.topLevel, 8);
    EXPECT_FLOAT_EQ(cat.cashPrice, 80);
    EXPECT_FLOAT_EQ(cat.coinPrice, 180000);
    EXPECT_FLOAT_EQ(cat.effectNow, 10);
    EXPECT_FLOAT_EQ(cat.effectNext, 20);
    // The picture's name is built from the kitchenware number and its level, here 4 and 2.
    EXPECT_EQ(cat.image, "upgrade_4_2.png");
    // There is one entry per level up to the top level of 8.
    EXPECT_EQ(cat.unlockLevels, (std::vector<int>{4, 7, 13, 25, 170, 200, 300, 350}));
    EXPECT_EQ(cat.name, levelPrefix(2) + ReadJson::getInstance()->getStringByKey("cfsj_name_4_0"));
    EXPECT_EQ(cat.intro, ReadJson::getInstance()->getStringByKey("cfsj_intro_4"));

    const UpgradeMarket& tea = g->upgradeList[1];
    // Two ways of naming: this one has a text of its own for each level, key 2_3 at level 3, while
    // number 4 shares one text and puts the level in front.
    EXPECT_EQ(tea.name, ReadJson::getInstance()->getStringByKey("cfsj_name_2_3"));
    const UpgradeMarket& snacks = g->upgradeList[4];
    EXPECT_EQ(snacks.level, 0);
    // At level 0 the picture and the name are those of level 1, so an item that is not owned yet
    // shows what would be bought.
    EXPECT_EQ(snacks.image, "upgrade_5_1.png");
    EXPECT_EQ(snacks.name, ReadJson::getInstance()->getStringByKey("cfsj_name_5_1"));
    EXPECT_FLOAT_EQ(snacks.effectNow, 0);
    EXPECT_FLOAT_EQ(snacks.effectNext, 2);
    const UpgradeMarket& phone = g->upgradeList[5];
    EXPECT_EQ(phone.name, levelPrefix(1) + ReadJson::getInstance()->getStringByKey("cfsj_name_6_0"));
}

TEST_F(ContentOperationsTest, KitchenwareAtItsTopLevelOrBeyondHasNoNextPrice) {
    // Kitchenware 4 tops out at 8, one past the price columns; a damaged save
    // may hold anything, and the level is read within 0..8.
    struct Case {
        const char* stored;
        int level;
        float cashPrice;
    } cases[] = {{"8", 8, 0}, {"9", 8, 0}, {"40", 8, 0}, {"99999999999", 8, 0}, {"-2", 0, 20}};
    // "99999999999" passes through two limits: getProp turns it into INT_MAX, and the record then
    // cuts that to 8. "-2" is raised to 0 and so still has a price for its first level.
    for (const Case& c : cases) {
        ConfigXml::setProp("gUpgradeKitchen", "upgradeKitchen_4", c.stored, false);
        g->initUpgradeList();
        // The reference is taken after the rebuild, because refilling the vector may invalidate
        // one from an earlier round.
        const UpgradeMarket& cat = g->upgradeList[3];
        EXPECT_EQ(cat.level, c.level) << c.stored;
        EXPECT_FLOAT_EQ(cat.cashPrice, c.cashPrice) << c.stored;
        if (c.level == 8) {
            EXPECT_FLOAT_EQ(cat.coinPrice, 0) << c.stored;
            EXPECT_FLOAT_EQ(cat.effectNow, 70);
            // Unlike the prices, the next effect is still filled in at the top level, so it cannot
            // be used to tell whether a further level exists.
            EXPECT_FLOAT_EQ(cat.effectNext, 80);
        }
    }
}

TEST_F(ContentOperationsTest, UpgradeRedPoint) {
    // With the list not yet built there is nothing to offer, so the answer is false and the call
    // is allowed this early.
    EXPECT_FALSE(g->upgradeRedPoint());
    g->initUpgradeList();
    EXPECT_TRUE(g->upgradeRedPoint());  // kitchenware 2 is not owned
    // Bringing everything to its top level silences the red point, so the steps below depend on
    // kitchenware 2 alone.
    for (auto& m : g->upgradeList) m.level = m.topLevel;
    EXPECT_FALSE(g->upgradeRedPoint());
    UpgradeMarket& tea = g->upgradeList[1];
    tea.level = 1;  // requirement to go to 2: maxLevel 7
    g->maxLevel = 6;
    EXPECT_FALSE(g->upgradeRedPoint());
    // The requirement is inclusive: a highest level of exactly 7 is enough, and 6 is not.
    g->maxLevel = 7;
    EXPECT_TRUE(g->upgradeRedPoint());
    tea.level = 0;
    g->maxLevel = 1;
    // An item that is not owned shows the point even at level 1, although the next step after
    // buying it has to wait until level 7.
    EXPECT_TRUE(g->upgradeRedPoint());
}

TEST_F(ContentOperationsTest, StarTablesCoverUnlockedLevelsOnly) {
    ConfigXml::setProp("gLevelStar", "levelStar_1_1", "3", false);
    ConfigXml::setProp("gLevelStar", "levelStar_1_2", "5", false);  // read as 3
    ConfigXml::setProp("gLevelStar", "levelStar_2_3", "1", false);
    ConfigXml::setProp("gLevelStar", "levelStar_3_1", "2", false);  // above maxLevel
    ConfigXml::setProp("gAwardCash", "award_1_1", "4", false);      // read as 1: a stage gives 1 cash
    ConfigXml::setProp("gAwardPower", "award_2_3", "6", false);     // read as 2: and 2 energy
    ConfigXml::setProp("gAwardCash", "award_3_1", "9", false);
    // Only levels up to this one are read from the save, so it must be set before initAllStarVec;
    // the entries for level 3 above must have no effect.
    g->maxLevel = 2;
    // A leftover total that must be replaced; adding to it would give 106.
    g->totalStars = 99;
    g->initAllStarVec(630);
    ASSERT_EQ(g->levelStars.size(), 630u);
    ASSERT_EQ(g->awardCashTaken.size(), 630u);
    ASSERT_EQ(g->awardPowerTaken.size(), 630u);
    // Rows are level - 1 and columns stage - 1. The stored 5 is cut to 3, the most a stage can
    // give.
    EXPECT_EQ(g->levelStars[0], (std::vector<int>{3, 3, 0}));
    EXPECT_EQ(g->levelStars[1], (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(g->levelStars[2], (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(g->awardCashTaken[0][0], 1);
    EXPECT_EQ(g->awardPowerTaken[1][2], 2);
    EXPECT_EQ(g->awardCashTaken[2][0], 0);
    // 3 + 3 for level 1 and 1 for level 2. The total uses the limited values and leaves out the 2
    // stars stored for level 3.
    EXPECT_EQ(g->totalStars, 7);
    for (const auto& row : g->levelStars) EXPECT_EQ(row.size(), 3u);
    // A smaller count must shrink the table, so rows from the earlier call do not remain behind.
    g->initAllStarVec(2);
    EXPECT_EQ(g->levelStars.size(), 2u);
}

}  // namespace
