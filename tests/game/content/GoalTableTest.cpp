/*
 * Checks kGoalTable, where row level - 1 holds the coin, heart and guest goals of a level. Sample
 * rows fix exact values, a walk over neighbouring levels fixes the shape of the coin curve, and a
 * scan of each column fixes its extremes.
 */
#include <gtest/gtest.h>

#include "ContentTestSupport.h"

using namespace content_test;

TEST(GoalTable, TellingRowsHold) {
  struct Row { int level, coins, hearts, guests; };
  const Row rows[] = {{1, 100, 30, 5},     {2, 200, 35, 6},     {3, 300, 40, 7},
                      {4, 350, 45, 8},     {10, 600, 55, 10},   {16, 700, 58, 10},
                      {61, 1500, 60, 11},  {90, 2400, 70, 13},  {91, 2300, 75, 14},
                      {160, 3400, 65, 13}, {300, 5200, 90, 18}, {630, 6700, 100, 20}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.level);
    const int* g = kGoalTable[r.level - 1];
    EXPECT_EQ(g[0], r.coins);
    EXPECT_EQ(g[1], r.hearts);
    EXPECT_EQ(g[2], r.guests);
  }
}

TEST(GoalTable, CoinGoalRisesWithinBlocksAndDropsAtEachNewBlockFrom91) {
  for (int level = 2; level <= kLevelCount; ++level) {
    SCOPED_TRACE(level);
    // Blocks of 15 start at 91, 106, 121 and so on; level 91 asks 2300 coins after 2400 at level
    // 90. Equal neighbours fail in both branches.
    const bool blockStart = level >= 91 && (level - 91) % 15 == 0;
    if (blockStart)
      EXPECT_LT(kGoalTable[level - 1][0], kGoalTable[level - 2][0]);
    else
      EXPECT_GT(kGoalTable[level - 1][0], kGoalTable[level - 2][0]);
  }
}

TEST(GoalTable, ValuesStayInTheirRangesAndReachBothEnds) {
  struct Range { int column, low, high; };
  for (const Range& r : {Range{0, 100, 6700}, Range{1, 30, 100}, Range{2, 5, 20}}) {
    SCOPED_TRACE(r.column);
    int lowest = kGoalTable[0][r.column], highest = lowest;
    for (const auto& row : kGoalTable) {
      lowest = std::min(lowest, row[r.column]);
      highest = std::max(highest, row[r.column]);
    }
    // Equality, not just a bound, means that some level must actually reach each end.
    EXPECT_EQ(lowest, r.low);
    EXPECT_EQ(highest, r.high);
  }
}
