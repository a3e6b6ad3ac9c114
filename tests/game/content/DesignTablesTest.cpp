/*
 * Compares the constant content tables, and the shop and free-reward look-ups built on them, with
 * figures written out here. Small helpers turn a ware and level into table columns, and the
 * kitchenware tests read through them. Each test mixes whole-table rules, such as numbering,
 * ranges and totals, with sample rows that pin exact values. Many tables repeat the row number in
 * column 0 and are indexed by number minus 1, so the numbering checks guard the look-ups too. The
 * tests share no state and may run in any order.
 */
#include <gtest/gtest.h>

#include "ContentTestSupport.h"

using namespace content_test;

namespace {
// Level 0 means the ware is not owned yet and has no column, so it yields 0 without touching the
// table. Level 1 is column 0: ware 7 at level 4 reads [6][3].
float effect(int ware, int level) { return level == 0 ? 0.f : kKitchenwareEffects[ware - 1][level - 1]; }
int maxLevel(int ware) { return kKitchenwareLevels[ware - 1][1]; }
// Columns 0 and 1 hold the ware number and its maximum level, so the requirement for level 0
// starts at column 2.
int requirement(int ware, int level) { return kKitchenwareLevels[ware - 1][2 + level]; }
// Prices are stored as cash and coin pairs, one pair per level from 0. Level 6 uses column 12 for
// cash and column 13 for coins.
float cashPrice(int ware, int level) { return kKitchenwarePrices[ware - 1][2 * level]; }
float coinPrice(int ware, int level) { return kKitchenwarePrices[ware - 1][2 * level + 1]; }

// The last band whose starting level has been reached wins, which relies on the bands being in
// ascending order. Level 20 passes the bands starting at 1 and 11 and gives 3; level 0 passes none
// and gives 0.
int guestKinds(int level) {
  int kinds = 0;
  for (const auto& band : kGuestKindBands)
    if (level >= band[0]) kinds = band[1];
  return kinds;
}
}  // namespace

TEST(KitchenwareTables, RowsAreNumbered1To13WithTheirMaximumLevels) {
  const int maxima[] = {7, 7, 7, 8, 3, 3, 4, 3, 4, 4, 4, 4, 4};
  for (int n = 1; n <= kKitchenwareCount; ++n) {
    EXPECT_EQ(kKitchenwareLevels[n - 1][0], n);
    EXPECT_EQ(kKitchenwareEffectCounts[n - 1][0], n);
    EXPECT_EQ(maxLevel(n), maxima[n - 1]) << n;
    // Every level a ware can reach has an effect listed.
    EXPECT_GE(kKitchenwareEffectCounts[n - 1][1], maxLevel(n)) << n;
  }
}

TEST(KitchenwareTables, NothingIsPricedOrRequiredBeyondTheMaximumLevel) {
  // Starts at the maximum level itself, because a price at level n is the cost of leaving that
  // level. Ware 1 has a maximum of 7, so its last price stands at level 6 and column 7 must
  // already be empty.
  for (int n = 1; n <= kKitchenwareCount; ++n)
    for (int level = maxLevel(n); level < kKitchenwareLevelColumns; ++level) {
      SCOPED_TRACE(testing::Message() << n << " at " << level);
      EXPECT_EQ(requirement(n, level), 0);
      EXPECT_EQ(cashPrice(n, level), 0.f);
      EXPECT_EQ(coinPrice(n, level), 0.f);
    }
}

// The samples include the edges: level 0, which gives 0, and ware 9 at level 5, one beyond its
// maximum of 4. The effect table may list more levels than a ware can reach, but not fewer.
TEST(KitchenwareTables, EffectsAndPricesOfTheDesign) {
  struct Case { int ware, level; float value; };
  // Drink prices, the lucky cat's coins, working and crossing times.
  const Case effects[] = {{1, 1, 10}, {1, 7, 60},  {2, 3, 25},   {3, 7, 70},   {4, 8, 70},
                          {5, 3, 4},  {6, 3, 4},   {7, 1, 3},    {7, 4, 0.5f}, {7, 5, 0.2f},
                          {8, 4, 0.5f}, {9, 1, 7}, {9, 5, 1},    {13, 2, 2},   {1, 0, 0}};
  for (const Case& c : effects)
    EXPECT_FLOAT_EQ(effect(c.ware, c.level), c.value) << c.ware << " at " << c.level;
  struct Price { int ware, level; float cash, coins; int needs; };
  const Price prices[] = {{1, 0, 0, 0, 0},          {1, 6, 540, 1000000, 200},
                          {2, 0, 5, 6000, 5},        {4, 7, 5000, 11000000, 350},
                          {5, 2, 50, 150000, 11},    {12, 1, 30, 30000, 85},
                          {13, 3, 160, 500000, 180}, {10, 3, 180, 700000, 190}};
  for (const Price& p : prices) {
    SCOPED_TRACE(testing::Message() << p.ware << " at " << p.level);
    // Exact comparison is fine for these floats: the prices are whole numbers below 2^24 (the
    // largest is 11000000), which a float holds without rounding.
    EXPECT_EQ(cashPrice(p.ware, p.level), p.cash);
    EXPECT_EQ(coinPrice(p.ware, p.level), p.coins);
    EXPECT_EQ(requirement(p.ware, p.level), p.needs);
  }
}

// The cases sit on both sides of the band edges, for instance 10 and 11 or 50 and 51, where an
// off-by-one comparison would show.
TEST(GuestKindBands, KindsByLevel) {
  const std::pair<int, int> cases[] = {{0, 0},  {1, 2},  {10, 2}, {11, 3}, {20, 3}, {21, 4},
                                       {31, 5}, {40, 5}, {41, 6}, {50, 6}, {51, 7}, {630, 7}};
  for (const auto& [level, kinds] : cases) EXPECT_EQ(guestKinds(level), kinds) << level;
}

TEST(ChapterLocks, EachLockAsksToFinishTheLevelsBeforeItAndMoreStars) {
  EXPECT_EQ(kChapterLocks[0][1], 200);
  EXPECT_EQ(kChapterLocks[41][1], 5670);
  for (int i = 0; i < 42; ++i) {
    // The level before the lock: 30 for the first, then 45, 60 and so on in steps of 15, up to 645
    // for the last.
    EXPECT_EQ(kChapterLocks[i][0], 31 + 15 * i - 1) << i;
    if (i > 0) {
      EXPECT_GT(kChapterLocks[i][1], kChapterLocks[i - 1][1]) << i;
    }
  }
}

// The sample boxes bracket the weekly jumps: box 6 gives 2, box 7 gives 10 and box 8 falls back to
// 3.
TEST(SignIn, AwardsAndMonthLengths) {
  const std::pair<int, int> boxes[] = {{1, 2},  {6, 2},  {7, 10}, {8, 3},  {14, 15}, {15, 4},
                                       {21, 20}, {22, 5}, {28, 25}, {29, 6}, {31, 6}};
  for (int k = 0; k < 31; ++k) EXPECT_EQ(kSignInAwards[k][0], k + 1);
  for (const auto& [box, cash] : boxes) EXPECT_EQ(kSignInAwards[box - 1][1], cash) << box;
  EXPECT_EQ(kSignInLastDayAward, 35);
  const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int m = 0; m < 12; ++m) {
    EXPECT_EQ(kSignInMonthCodes[m][0], m + 1);
    const int code = kSignInMonthCodes[m][1];
    // Month lengths are stored as codes: 2 stands for 31 days, 1 for 30 and any other value for
    // 28. The table has no case for a February of 29 days.
    EXPECT_EQ(code == 2 ? 31 : code == 1 ? 30 : 28, days[m]) << m + 1;
  }
}

// Columns run id, available, stars, coin bonus, heart bonus, first stage, last stage, weight. Of
// the 41 rows 21 are unavailable, which leaves 20 to share the total weight of 80.
TEST(EncyclopediaCatalogue, ListsAllEntriesWithTheAvailableOnes) {
  std::vector<int> ids, unavailable;
  int weights = 0;
  for (const auto& e : kEncyclopediaCatalogue) {
    ids.push_back(e[0]);
    // Unavailable rows are noted and skipped, so their stars, stages and weight are neither
    // checked nor summed.
    if (!e[1]) {
      unavailable.push_back(e[0]);
      continue;
    }
    weights += e[7];
    EXPECT_EQ(e[5], 2) << e[0];
    EXPECT_EQ(e[6], 999) << e[0];
    EXPECT_GE(e[2], 1);
    EXPECT_LE(e[2], 5);
  }
  std::vector<int> expectedIds;
  for (int i = 101; i <= 123; ++i) expectedIds.push_back(i);
  for (int i = 201; i <= 209; ++i) expectedIds.push_back(i);
  for (int i = 301; i <= 309; ++i) expectedIds.push_back(i);
  EXPECT_EQ(ids, expectedIds);
  EXPECT_EQ(unavailable, (std::vector<int>{106, 111, 112, 113, 114, 115, 116, 117, 121, 122, 123,
                                           203, 205, 206, 207, 208, 209, 306, 307, 308, 309}));
  EXPECT_EQ(weights, 80);
  const int* first = kEncyclopediaCatalogue[0];
  EXPECT_EQ(std::vector<int>(first, first + 8), (std::vector<int>{101, 1, 3, 65, 7, 2, 999, 3}));
  // Rows lie in id order, so 305 comes after the 23 rows of the 100s, the 9 of the 200s and four
  // tools: index 36.
  const int* tool = kEncyclopediaCatalogue[23 + 9 + 4];  // 305
  EXPECT_EQ(std::vector<int>(tool, tool + 8), (std::vector<int>{305, 1, 5, 100, 10, 2, 999, 1}));
}

TEST(Achievements, EveryAchievementIsListedAndFed) {
  // Gathers the achievement ids named by the feeds. An id absent from this set could never make
  // progress, which the second loop catches.
  std::set<int> fed;
  for (int k = 0; k < kAchievementFeedCount; ++k) {
    const int id = kAchievementFeeds[k][2];
    EXPECT_GE(id, 1);
    EXPECT_LE(id, kAchievementCount);
    fed.insert(id);
  }
  for (int id = 1; id <= kAchievementCount; ++id) {
    SCOPED_TRACE(id);
    const int* a = kAchievementList[id - 1];
    EXPECT_EQ(a[0], id);
    EXPECT_GE(a[1], 1);
    EXPECT_LE(a[1], 7);
    EXPECT_GT(a[2], 0);
    EXPECT_TRUE(fed.count(id));
  }
  struct Row { int id, grade, target, cash, coins; };
  for (const Row& r : {Row{1, 1, 1, 1, 50}, Row{16, 7, 100000, 20, 10000},
                       Row{54, 2, 900, 3, 1000}, Row{80, 6, 300, 20, 25000},
                       Row{104, 7, 20, 10, 10000}}) {
    const int* a = kAchievementList[r.id - 1];
    EXPECT_EQ(std::vector<int>(a, a + 5), (std::vector<int>{r.id, r.grade, r.target, r.cash, r.coins}));
  }
}

TEST(Achievements, DishFeedsNameDishesThatExist) {
  std::map<int, std::set<int>> byDish;
  // Feeds of type 7 carry a dish id in column 1. One dish may feed several achievements, so the
  // ids are grouped in a set per dish; 1086 has four.
  for (int k = 0; k < kAchievementFeedCount; ++k)
    if (kAchievementFeeds[k][0] == 7) byDish[kAchievementFeeds[k][1]].insert(kAchievementFeeds[k][2]);
  for (const auto& [dish, ids] : byDish) {
    EXPECT_GE(dish, kFirstDish);
    EXPECT_LT(dish, kFirstDish + kDishCount);
  }
  EXPECT_EQ(byDish[1001], (std::set<int>{43, 44}));
  EXPECT_EQ(byDish[1086], (std::set<int>{47, 48, 60, 65}));
  EXPECT_EQ(byDish[1076], (std::set<int>{62}));
}

TEST(ShopAndFreeRewards, PacksAndDraws) {
  struct Pack { int kind, slot, price, amount, percent; };
  const Pack packs[] = {{1, 2, 60, 6000, 0},        {1, 5, 1000, 113700, 12},
                        {1, 6, 2000, 250000, 20},   {2, 2, 10, 3, 0},
                        {2, 4, 25, 15, 50}};
  for (const Pack& p : packs) {
    const auto* row = std::find_if(std::begin(kShopPacks), std::end(kShopPacks),
                                   [&](const int* r) { return r[0] == p.kind && r[1] == p.slot; });
    // Stops before the row is dereferenced when no pack has this kind and slot.
    ASSERT_NE(row, std::end(kShopPacks)) << p.kind << "/" << p.slot;
    EXPECT_EQ((*row)[4], p.price);
    EXPECT_EQ((*row)[5], p.amount);
    EXPECT_EQ((*row)[6], p.percent);
  }
  std::map<int, std::vector<int>> draws;
  for (const auto& r : kFreeRewards) {
    // The index column must count 0, 1, 2 within each kind. Comparing it with the number of
    // amounts gathered so far catches a gap, a repeat or a swapped row.
    EXPECT_EQ(r[1], static_cast<int>(draws[r[0]].size()));
    draws[r[0]].push_back(r[2]);
  }
  EXPECT_EQ(draws[1], (std::vector<int>{150, 150, 150, 200, 200, 200, 300, 1}));
  EXPECT_EQ(draws[2], (std::vector<int>{100, 100, 100, 150, 150, 150, 200, 200, 300, 1}));
}

TEST(ShopAndFreeRewards, LookUpsPickTheRowsOfOneKind) {
  const std::vector<ShopPack> coins = shopPacks(1);
  ASSERT_EQ(coins.size(), 5u);
  // Position in the result is not the slot number: entry 3 of the coin packs is slot 5.
  const ShopPack& big = coins[3];
  EXPECT_EQ(big.kind, 1);
  EXPECT_EQ(big.slot, 5);
  EXPECT_FLOAT_EQ(big.x, 320);
  EXPECT_FLOAT_EQ(big.y, 539);
  EXPECT_EQ(big.price, 1000);
  EXPECT_EQ(big.amount, 113700);
  EXPECT_EQ(big.cornerPercent, 12);
  const std::vector<ShopPack> energy = shopPacks(2);
  ASSERT_EQ(energy.size(), 3u);
  std::vector<int> slots;
  for (const ShopPack& p : energy) slots.push_back(p.slot);
  EXPECT_EQ(slots, (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(energy[2].amount, 15);
  EXPECT_EQ(energy[2].cornerPercent, 50);
  // A kind with no rows gives an empty list instead of an error.
  EXPECT_TRUE(shopPacks(0).empty());
  EXPECT_TRUE(shopPacks(3).empty());

  // An index outside the kind's list, or an unknown kind, gives -1. Kind 1 has 8 draws, so index 7
  // is its last and index 8 the first one refused.
  struct Draw { int kind, index, amount; };
  for (const Draw d : {Draw{1, 0, 150}, Draw{1, 6, 300}, Draw{1, 7, 1}, Draw{2, 8, 300}, Draw{2, 9, 1},
                       Draw{1, 8, -1}, Draw{2, -1, -1}, Draw{0, 0, -1}})
    EXPECT_EQ(freeRewardAmount(d.kind, d.index), d.amount) << d.kind << "/" << d.index;
  EXPECT_EQ(freeRewardDraws(1), 8);
  EXPECT_EQ(freeRewardDraws(2), 10);
  EXPECT_EQ(freeRewardDraws(0), 0);
}
