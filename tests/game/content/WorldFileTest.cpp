/*
 * Checks content/world.json against the compiled tables and against its own naming rules. Items,
 * stations and dishes are read through world() and compared with the novelty table, a list of
 * kitchenware numbers, kDishTable and the recipes. A change to a table must therefore be repeated
 * in the JSON file, and the reverse. The name test uses only the file itself, joining dishes to
 * items, kinds and stations by id.
 */
#include <gtest/gtest.h>

#include "ContentTestSupport.h"

using namespace content_test;

namespace {
std::map<int, std::string> itemNames() {
  std::map<int, std::string> names;
  for (const auto& item : world()["items"].GetArray())
    names[item["id"].GetInt()] = item["name"].GetString();
  return names;
}
}  // namespace

TEST(WorldFile, ListsEveryItemOnceWithItsFirstStage) {
  const auto& w = world();
  ASSERT_TRUE(w.IsObject()) << "content/world.json does not parse";
  std::set<std::string> names;
  // The expected id moves up by one per item, so a gap, a repeat or a wrong order shows as a
  // mismatch. It also gives the row in the novelty table, and after the loop it must be one past
  // the last ingredient.
  int expected = kBaseItem;
  for (const auto& item : w["items"].GetArray()) {
    EXPECT_EQ(item["id"].GetInt(), expected);
    EXPECT_TRUE(names.insert(item["name"].GetString()).second) << item["name"].GetString();
    EXPECT_EQ(item["firstStage"].GetInt(), kIngredientNoveltyTable[expected - kBaseItem][1]);
    const std::string colour = item["colour"].GetString();
    // Seven characters are the hash sign and six more, as in #rrggbb.
    EXPECT_EQ(colour.size(), 7u);
    EXPECT_EQ(colour[0], '#');
    EXPECT_FALSE(std::string(item["shape"].GetString()).empty());
    ++expected;
  }
  EXPECT_EQ(expected, kLastIngredient + 1);
}

TEST(WorldFile, StationsMatchTheirKitchenware) {
  // The numbers are not a fixed offset from the id: 302 has 8 but 303 has 10.
  const std::map<int, int> ware = {{301, 7}, {302, 8}, {303, 10}, {304, 11}, {305, 12}, {306, 13}};
  std::map<int, int> found;
  for (const auto& s : world()["stations"].GetArray())
    found[s["id"].GetInt()] = s["kitchenware"].GetInt();
  EXPECT_EQ(found, ware);
}

// The text writer names dishes from these facts, so they must be the tables'.
TEST(WorldFile, DishFactsAgreeWithTheTables) {
  const auto& dishes = world()["dishes"];
  ASSERT_EQ(dishes.Size(), static_cast<unsigned>(kDishCount));
  for (const auto& d : dishes.GetArray()) {
    const int id = d["id"].GetInt();
    SCOPED_TRACE(id);
    const int* row = kDishTable[id - kFirstDish];
    EXPECT_EQ(d["kind"].GetInt(), row[1]);
    EXPECT_EQ(d["unlockLevel"].GetInt(), row[2]);
    EXPECT_EQ(d["menuTab"].GetInt(), row[3]);
    EXPECT_EQ(d["station"].GetInt(), stationOf(id));
    std::vector<int> items;
    for (const auto& i : d["items"].GetArray()) items.push_back(i.GetInt());
    // The file must list items in sorted order with repeats kept: dish 1088 reads 102, 102, 134,
    // 144, 146, 147, 303.
    EXPECT_EQ(items, sortedRecipe(id));
    for (const auto& m : d["main"].GetArray())
      EXPECT_TRUE(std::count(items.begin(), items.end(), m.GetInt()) > 0) << m.GetInt();
  }
}

// A dish's name says what it is made of and what it is: its main ingredient,
// and its kind's word (or, for hot dishes, how its station cooks it).
TEST(WorldFile, DishNamesDescribeWhatIsCooked) {
  const auto& w = world();
  std::map<int, std::string> kindWord;
  for (const auto& k : w["kinds"].GetArray()) kindWord[k["kind"].GetInt()] = k["nameWord"].GetString();
  std::map<int, std::vector<std::string>> stationWords;
  for (const auto& s : w["stations"].GetArray())
    for (const auto& word : s["nameWords"].GetArray()) stationWords[s["id"].GetInt()].push_back(word.GetString());
  const std::map<int, std::string> names = itemNames();
  std::set<std::string> seen;
  for (const auto& d : w["dishes"].GetArray()) {
    // Names are compared in lower case, so two that differ only in capitals count as the same.
    // Kind and station words are searched as they stand, so the file must hold them in lower case.
    const std::string name = lower(d["name"].GetString());
    SCOPED_TRACE(name);
    EXPECT_TRUE(seen.insert(name).second) << "two dishes share a name";
    // Only the first main item has to appear in the name. An id missing from the item list makes
    // at() throw.
    const std::string main = lower(names.at(d["main"][0].GetInt()));
    const int kind = d["kind"].GetInt();
    // Inari are named after the pouch they are, and what fills it.
    if (kind != 5) {
      EXPECT_NE(name.find(main), std::string::npos) << "missing " << main;
    }
    // An empty kind word means the station decides: any one of its words in the name is enough.
    if (!kindWord[kind].empty()) {
      EXPECT_NE(name.find(kindWord[kind]), std::string::npos);
    } else {
      const auto& words = stationWords[d["station"].GetInt()];
      ASSERT_FALSE(words.empty());
      EXPECT_TRUE(std::any_of(words.begin(), words.end(), [&](const std::string& word) {
        return name.find(word) != std::string::npos;
      }));
    }
  }
}
