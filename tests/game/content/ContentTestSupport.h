#pragma once

// Helpers shared by the content-table tests: recipe rows as item lists, the
// dishes of a level stage, and the world file read with rapidjson.

#include <rapidjson/document.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/ContentTables.h"

namespace content_test {

using namespace ContentTables;

// The n items of a dish's recipe row, in stored order.
inline std::vector<int> recipeItems(int dish) {
  const int* row = kRecipeTable[dish - kFirstDish];
  return std::vector<int>(row + 1, row + 1 + row[0]);
}

inline std::vector<int> sortedRecipe(int dish) {
  std::vector<int> items = recipeItems(dish);
  std::sort(items.begin(), items.end());
  return items;
}

inline bool isIngredient(int item) { return item >= kFirstIngredient && item <= kLastIngredient; }
inline bool isStation(int item) { return item >= kFirstStation && item <= kLastStation; }

// Dish ids of a stage (1..1890), in row order.
inline std::vector<int> stageDishes(int stage) {
  std::vector<int> dishes;
  for (int n : kLevelDishTable[stage - 1])
    if (n != 0) dishes.push_back(n + 1000);
  return dishes;
}

inline int stationOf(int dish) { return recipeItems(dish).back(); }

inline const rapidjson::Document& world() {
  static rapidjson::Document doc = [] {
    std::ifstream in(std::string(KELBO_SOURCE_DIR) + "/content/world.json");
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document d;
    d.Parse(text.str().c_str());
    return d;
  }();
  return doc;
}

inline std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace content_test
