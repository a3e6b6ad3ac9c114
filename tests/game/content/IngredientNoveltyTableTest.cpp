/*
 * Checks kIngredientNoveltyTable, whose rows hold an item id, the stage where it first appears and
 * the dish that introduces it. One test compares the first two columns with a list written out
 * here; the other follows the dish through its recipe and the stage's orders, so the three tables
 * must change together.
 */
#include <gtest/gtest.h>

#include "ContentTestSupport.h"

using namespace content_test;

TEST(IngredientNoveltyTable, RowsAreItems100To237InOrderWithTheDesignFirstStages) {
  // First stage of every ingredient 101..237, in id order.
  const int firstStages[] = {
      1,    3,    6,    11,   17,   23,   29,   33,   38,   38,   44,   47,   53,   53,
      6,    45,   91,   103,  112,  115,  115,  121,  124,  124,  139,  142,  154,  157,
      160,  163,  169,  175,  178,  181,  187,  196,  199,  211,  211,  211,  214,  220,
      223,  232,  241,  262,  262,  271,  274,  277,  289,  295,  316,  325,  325,  334,
      334,  340,  349,  361,  367,  383,  406,  412,  424,  439,  454,  454,  475,  484,
      490,  502,  535,  541,  541,  550,  565,  592,  607,  619,  676,  679,  694,  706,
      727,  733,  739,  745,  751,  757,  811,  823,  841,  847,  847,  862,  868,  874,
      874,  901,  907,  913,  964,  964,  997,  1003, 1009, 1027, 1048, 1048, 1054, 1054,
      1072, 1087, 1087, 1087, 1099, 1105, 1189, 1207, 1222, 1234, 1234, 1261, 1279, 1330,
      1351, 1351, 1357, 1363, 1381, 1414, 1537, 1722, 1780, 1780, 1780};
  static_assert(sizeof(firstStages) / sizeof(int) == 137, "one per ingredient");
  // Item 100 is checked apart because its stage is 0 and the list starts at 101. That is why row k
  // is compared with entry k - 1 below.
  EXPECT_EQ(kIngredientNoveltyTable[0][0], 100);
  EXPECT_EQ(kIngredientNoveltyTable[0][1], 0);
  for (int k = 1; k < kItemCount; ++k) {
    EXPECT_EQ(kIngredientNoveltyTable[k][0], 100 + k);
    EXPECT_EQ(kIngredientNoveltyTable[k][1], firstStages[k - 1]) << "ingredient " << 100 + k;
  }
}

// The third column names the dish that brings the item into the kitchen: it
// contains the item and is ordered at the item's first stage.
TEST(IngredientNoveltyTable, IntroducingDishCarriesTheItemAtItsFirstStage) {
  for (const auto& row : kIngredientNoveltyTable) {
    SCOPED_TRACE(row[0]);
    const int dish = row[2];
    // The range is asserted before the dish id is used to look up a recipe; a bad id ends the
    // whole test.
    ASSERT_GE(dish, kFirstDish);
    ASSERT_LT(dish, kFirstDish + kDishCount);
    const std::vector<int> items = recipeItems(dish);
    EXPECT_TRUE(std::count(items.begin(), items.end(), row[0]) > 0);
    // Stages count from 1, so item 100 with its stage 0 is looked up in stage 1.
    const int stage = std::max(row[1], 1);
    const std::vector<int> dishes = stageDishes(stage);
    EXPECT_TRUE(std::count(dishes.begin(), dishes.end(), dish) > 0) << "stage " << stage;
  }
}
