/*
 * Checks kDishTable, whose columns are dish id, kind, unlock level and menu tab. The first test
 * pins the rule behind lookups by dish: row r holds id kFirstDish + r, so subtraction finds the
 * row. Fixed counts then show when a row changes kind or tab, and the last test works the tab out
 * afresh from the world file and the recipes.
 */
#include <gtest/gtest.h>

#include "ContentTestSupport.h"

using namespace content_test;

TEST(DishTable, RowsAreInIdOrderAndTellingRowsHold) {
  for (int r = 0; r < kDishCount; ++r) EXPECT_EQ(kDishTable[r][0], kFirstDish + r);
  struct Row { int dish, kind, unlock, tab; };
  const Row rows[] = {{1001, 1, 0, 0},     {1002, 1, 1, 0},     {1005, 1, 6, 0},
                      {1388, 2, 1867, 0},  {1389, 11, 1873, 1}, {1390, 11, 1879, 1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.dish);
    const int* d = kDishTable[r.dish - kFirstDish];
    EXPECT_EQ(d[1], r.kind);
    EXPECT_EQ(d[2], r.unlock);
    EXPECT_EQ(d[3], r.tab);
  }
}

TEST(DishTable, KindAndTabCounts) {
  std::map<int, int> kinds, tabs;
  for (const auto& d : kDishTable) {
    ++kinds[d[1]];
    ++tabs[d[3]];
  }
  // Each of the two maps adds up to 390 dishes, so moving one dish to another kind or tab changes
  // two counts.
  EXPECT_EQ(kinds, (std::map<int, int>{{1, 106}, {2, 24}, {3, 16}, {4, 14}, {5, 6}, {6, 12},
                                        {8, 42}, {9, 153}, {10, 1}, {11, 14}, {12, 2}}));
  EXPECT_EQ(tabs, (std::map<int, int>{{0, 181}, {1, 55}, {2, 154}}));
}

TEST(DishTable, UnlockLevelsRunFrom0To1879WithoutDecreasing) {
  EXPECT_EQ(kDishTable[0][2], 0);
  EXPECT_EQ(kDishTable[kDishCount - 1][2], 1879);
  for (int r = 1; r < kDishCount; ++r)
    EXPECT_LE(kDishTable[r - 1][2], kDishTable[r][2]) << kDishTable[r][0];
}

// A dish's kind must be one made at its station; its tab follows from where it
// is cooked (hot stations: tab 2) and whether its kind is a rice kind (tab 0).
TEST(DishTable, KindFitsStationRiceAndTab) {
  const auto& w = world();
  ASSERT_TRUE(w.IsObject());
  std::map<int, std::set<int>> kindStations;
  std::map<int, int> kindRice;  // 1 always, 0 never, -1 either
  for (const auto& k : w["kinds"].GetArray()) {
    for (const auto& s : k["stations"].GetArray()) kindStations[k["kind"].GetInt()].insert(s.GetInt());
    kindRice[k["kind"].GetInt()] = k["rice"].IsNull() ? -1 : k["rice"].GetBool() ? 1 : 0;
  }
  std::set<int> hot;
  for (const auto& s : w["stations"].GetArray())
    if (s["hot"].GetBool()) hot.insert(s["id"].GetInt());
  for (const auto& d : kDishTable) {
    SCOPED_TRACE(d[0]);
    const int kind = d[1], station = stationOf(d[0]);
    // A kind the world file lacks gets an empty set from operator[], so it fails here instead of
    // crashing.
    EXPECT_TRUE(kindStations[kind].count(station)) << "kind " << kind << " at " << station;
    const std::vector<int> items = recipeItems(d[0]);
    const bool rice = std::count(items.begin(), items.end(), kBaseItem) > 0;
    if (kindRice[kind] >= 0) {
      EXPECT_EQ(rice, kindRice[kind] == 1);
    }
    // Heat is tested first, so a rice dish from a hot station is still tab 2. A cold kind with
    // rice optional (-1) falls to tab 1, just like a kind without rice.
    const int tab = hot.count(station) ? 2 : kindRice[kind] == 1 ? 0 : 1;
    EXPECT_EQ(d[3], tab);
  }
}
