/*
 * Checks kRecipeTable, where each row starts with its item count, followed by that many items and
 * zeros up to eight places. The station comes last, but the other items may stand in any order, so
 * recipes are compared through sortedRecipe. Repeated items are kept, because two portions make a
 * different dish from one.
 */
#include <gtest/gtest.h>

#include "ContentTestSupport.h"

using namespace content_test;

TEST(RecipeTable, TellingRowsHoldInAnyOrder) {
  struct Row { int dish; std::vector<int> items; };
  const Row rows[] = {{1001, {100, 101, 301}},
                      {1002, {100, 102, 301}},
                      {1004, {100, 101, 101, 301}},
                      {1006, {100, 103, 104, 104, 301}},
                      {1062, {102, 133, 303}},
                      {1063, {134, 134, 303}},
                      {1088, {102, 102, 146, 144, 134, 147, 303}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.dish);
    std::vector<int> expected = r.items;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sortedRecipe(r.dish), expected);
  }
}

TEST(RecipeTable, EveryRowIsOneStationLastWithOneToSixOtherItems) {
  for (int dish = kFirstDish; dish < kFirstDish + kDishCount; ++dish) {
    SCOPED_TRACE(dish);
    const int* row = kRecipeTable[dish - kFirstDish];
    const int n = row[0];
    ASSERT_GE(n, 3);
    ASSERT_LE(n, 7);
    // Dish 1001 has n = 3 and its items in places 1 to 3, so places 4 to 7 must be zero.
    for (int k = 1 + n; k < 8; ++k) EXPECT_EQ(row[k], 0) << "place " << k;
    const std::vector<int> items = recipeItems(dish);
    EXPECT_TRUE(isStation(items.back()));
    int stations = 0, bases = 0;
    for (int item : items) {
      if (isStation(item)) ++stations;
      else if (item == kBaseItem) ++bases;
      else EXPECT_TRUE(isIngredient(item)) << item;
    }
    EXPECT_EQ(stations, 1);
    EXPECT_LE(bases, 1);
    // Taking off the station and the base leaves the ingredients: for dish 1001, 3 - 1 - 1 = 1.
    EXPECT_GE(n - 1 - bases, 1) << "needs at least one ingredient";
  }
}

TEST(RecipeTable, NoTwoRecipesAreEqualOnceSorted) {
  std::map<std::vector<int>, int> seen;
  for (int dish = kFirstDish; dish < kFirstDish + kDishCount; ++dish) {
    // When the key is taken, emplace leaves the earlier dish in place, so the message can name
    // both. Dishes 1001 and 1004 differ only by a second 101 and still count as different.
    auto [it, inserted] = seen.emplace(sortedRecipe(dish), dish);
    EXPECT_TRUE(inserted) << dish << " repeats " << it->second;
  }
}

TEST(RecipeTable, CountsOverTheTable) {
  std::map<int, int> sizes, stations;
  int withBase = 0;
  for (int dish = kFirstDish; dish < kFirstDish + kDishCount; ++dish) {
    const std::vector<int> items = recipeItems(dish);
    ++sizes[static_cast<int>(items.size())];
    // Reading the station from the back relies on the station-last order checked above.
    ++stations[items.back()];
    // The comparison adds 1 for a dish with the base item, however many portions it has.
    withBase += std::count(items.begin(), items.end(), kBaseItem) > 0;
  }
  EXPECT_EQ(sizes, (std::map<int, int>{{3, 12}, {4, 62}, {5, 101}, {6, 118}, {7, 97}}));
  EXPECT_EQ(stations, (std::map<int, int>{
                          {301, 153}, {302, 26}, {303, 108}, {304, 40}, {305, 57}, {306, 6}}));
  EXPECT_EQ(withBase, 239);
}
