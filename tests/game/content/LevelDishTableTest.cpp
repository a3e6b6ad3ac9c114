/*
 * Checks which dishes each stage orders, and that those orders agree with the recipes, the unlock
 * levels and the ingredient novelty table. Stages are numbered from 1 across the whole game, three
 * to a level, and stageDishes turns a stage's row into dish ids. A change to one row can therefore
 * break the kitchen limits, the unlock order or an ingredient's first stage.
 */
#include <gtest/gtest.h>

#include "ContentTestSupport.h"

using namespace content_test;

namespace {
// Both arguments count from 1: level 2 stage 3 gives 1 * 3 + 3 = 6, and level 630 stage 3 gives
// 1890.
int stageIndex(int level, int stage) { return (level - 1) * 3 + stage; }
}  // namespace

TEST(LevelDishTable, TellingRowsHold) {
  struct Row { int level, stage; std::vector<int> dishes; };
  const Row rows[] = {{1, 1, {1001}},       {1, 2, {1001}},
                      {1, 3, {1002, 1001}}, {2, 3, {1003, 1002, 1001}},
                      {3, 1, {1003, 1002}}, {630, 3, {1390, 1389, 1388, 1387}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.level << "-" << r.stage);
    EXPECT_EQ(stageDishes(stageIndex(r.level, r.stage)), r.dishes);
  }
}

TEST(LevelDishTable, RowsHoldOneToTenDishesNewestFirstWithEmptyPlacesLast) {
  for (int s = 1; s <= kStageCount; ++s) {
    SCOPED_TRACE(s);
    const int* row = kLevelDishTable[s - 1];
    int count = 0;
    while (count < 10 && row[count] != 0) ++count;
    for (int k = count; k < 10; ++k) EXPECT_EQ(row[k], 0) << "a dish after an empty place";
    ASSERT_GE(count, 1);
    for (int k = 0; k < count; ++k) {
      // The raw row holds dish numbers from 1, not ids: stageDishes reports the dish of number 1
      // as 1001.
      EXPECT_GE(row[k], 1);
      EXPECT_LE(row[k], kDishCount);
      // Only the first place is ordered: 8, 3, 5 passes, but 8, 9 does not. Repeats further along
      // are caught by the set comparison below.
      if (k > 0) {
        EXPECT_LT(row[k], row[0]) << "the newest dish is not first";
      }
    }
    const std::vector<int> dishes = stageDishes(s);
    EXPECT_EQ(std::set<int>(dishes.begin(), dishes.end()).size(), dishes.size());
  }
}

// The shift lays out 12 ingredient buttons and 3 stations; a stage needing more
// would raise the content message boxes.
TEST(LevelDishTable, EveryStageFitsTheKitchen) {
  for (int s = 1; s <= kStageCount; ++s) {
    std::set<int> ingredients, stations;
    for (int dish : stageDishes(s))
      for (int item : recipeItems(dish)) {
        // Item 100 lies outside both ranges, so it takes up none of the 12 places. Sets count an
        // item shared by several dishes once.
        if (item >= 101 && item <= 300) ingredients.insert(item);
        if (item >= 301) stations.insert(item);
      }
    EXPECT_LE(ingredients.size(), 12u) << "stage " << s;
    EXPECT_LE(stations.size(), 3u) << "stage " << s;
  }
}

TEST(LevelDishTable, EveryOrderedDishCanBeLearnedBeforeItsStage) {
  // Before stage s there are s - 1 stages, so a dish with unlock level 6 may be ordered from stage
  // 7 on.
  for (int s = 1; s <= kStageCount; ++s)
    for (int dish : stageDishes(s))
      EXPECT_LE(kDishTable[dish - kFirstDish][2], s - 1) << "dish " << dish << " stage " << s;
}

TEST(LevelDishTable, EveryDishIsOrderedSomewhere) {
  std::set<int> ordered;
  for (int s = 1; s <= kStageCount; ++s)
    for (int dish : stageDishes(s)) ordered.insert(dish);
  for (int dish = kFirstDish; dish < kFirstDish + kDishCount; ++dish)
    EXPECT_TRUE(ordered.count(dish)) << dish;
}

TEST(LevelDishTable, IngredientsFirstAppearAtTheirFirstStage) {
  // Stages are walked upwards and emplace keeps an existing entry, so the first stage seen for an
  // item stays.
  std::map<int, int> firstSeen;
  for (int s = 1; s <= kStageCount; ++s)
    for (int dish : stageDishes(s))
      for (int item : recipeItems(dish))
        if (isIngredient(item)) firstSeen.emplace(item, s);
  for (const auto& row : kIngredientNoveltyTable) {
    // The base item's row holds 0, which is not a stage number.
    if (row[0] == kBaseItem) continue;
    SCOPED_TRACE(row[0]);
    ASSERT_TRUE(firstSeen.count(row[0])) << "never used";
    EXPECT_EQ(firstSeen[row[0]], row[1]);
  }
}
