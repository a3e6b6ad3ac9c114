// The achievement and encyclopedia screens end to end through the kelbo
// executable, driven only through its automation interface: a returning
// player with completed achievements and two finds opens the achievements
// from the side menu, claims two, sees the balances in the top bar and finds
// them in the save after a restart; then opens the encyclopedia, switches
// tabs, and opens and closes a detail card.
//
// With KELBO_COLLECTIONS_SHOTS=DIR and a display it runs on the desktop
// platform and leaves a screenshot of each step in DIR;
// KELBO_COLLECTIONS_LANGUAGE (a language index) and KELBO_COLLECTIONS_WINDOW
// (WxH) choose the language and the window.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "core/ConfigXml.h"
#include "core/SaveKeys.h"
#include "engine/core/FileUtils.h"
#include "tests/support/AutoPlayer.h"
#include "tests/support/KelboProcess.h"
#include "tests/support/ScreenLook.h"
#include "tests/support/ScreenRoad.h"
#include "tests/support/TempDir.h"

namespace {

using kelbotest::AutoPlayer;
using kelbotest::KelboProcess;
using kelbotest::Look;
using kelbotest::Road;
using kelbotest::SeenNode;

std::string tempDir() {
    return kelbotest::makeTempDir("kelbo-collections");
}

// A returning player: level 12, some stars, 1000 coins and 50 cash; three
// achievements ready to claim (1 and 11 completed, 53 at its target), one
// claimed, one under way, two damaged records; two finds (dish 104 and
// ingredient 201) and two keys for entries that cannot be found.
void prepareSave(const std::string& dataDir, int language) {
    using namespace save_keys;
    kelbotest::SaveFolder save(dataDir);
    storeSaved(kLevel, 12);
    storeSaved(kSmallLevel, 34);
    storeSaved(kMoney, 1000);
    storeSaved(kCash, 50);
    storeSaved(kLanguage, language);
    storeSaved(kIsSetLanguage, 1);
    storeSaved(kIsSetLanguageSelf, 1);
    storeSaved(kDate, 99991231);  // signed in already: no sign-in screen on the way
    for (int level = 1; level <= 11; ++level)
        for (int stage = 1; stage <= 3; ++stage) storeSavedAt(kLevelStar, 2, level, stage);
    storeSavedAt(kAchievementType, 1, 1);
    storeSavedAt(kAchievementType, 1, 11);
    storeSavedAt(kAchievement, 10, 53);
    storeSavedAt(kAchievementType, 2, 2);
    storeSavedAt(kAchievement, 40, 12);
    storeSavedAt(kAchievementType, 7, 5);  // out of range: reads as claimed
    storeSavedAt(kAchievement, -5, 6);     // negative: reads as no progress
    storeSavedAt(kEncyclopedia, 1, 104);
    storeSavedAt(kEncyclopedia, 1, 201);
    storeSavedAt(kEncyclopedia, 1, 106);  // not available in this version
    storeSavedAt(kEncyclopedia, 1, 999);  // no such entry
}

TEST(CollectionsAcceptanceTest, ClaimTwoAchievementsThenBrowseTheEncyclopedia) {
    const std::string dir = tempDir(), data = dir + "/data";
    const std::string shots = kelbotest::envText("KELBO_COLLECTIONS_SHOTS");
    const int language = kelbotest::envText("KELBO_COLLECTIONS_LANGUAGE").empty()
                             ? 0
                             : std::atoi(kelbotest::envText("KELBO_COLLECTIONS_LANGUAGE").c_str());
    prepareSave(data, language);
    std::vector<std::string> args = {"--resources", KELBO_RESOURCE_DIR, "--data-dir", data, "--seed", "7"};
    if (!kelbotest::envText("KELBO_COLLECTIONS_WINDOW").empty())
        args.insert(args.end(), {"--window", kelbotest::envText("KELBO_COLLECTIONS_WINDOW")});

    {
        KelboProcess game(KELBO_EXE, args, shots.empty());
        ASSERT_TRUE(game.running());
        Road road(game, shots);
        ASSERT_TRUE(road.toMap());
        Look map = road.look();
        EXPECT_TRUE(map.flag("redAchievement"));
        ASSERT_TRUE(road.openSideMenu());

        // ---- achievements: the three claimable ones lead the list
        ASSERT_TRUE(road.tap(road.look().frame("level_cj.png")));
        road.wait(0.5);
        Look open = road.look();
        road.shot("achievements_open");
        ASSERT_TRUE(open.has("AchievementLayer"));
        EXPECT_EQ(open.state("topLayerId"), 70006);
        auto claims = open.all([](const SeenNode& n, size_t) { return n.frame == "chengjiu_btn.png"; });
        ASSERT_GE(claims.size(), 3u);
        std::sort(claims.begin(), claims.end(), [](const SeenNode* a, const SeenNode* b) { return a->y > b->y; });
        const float firstY = claims[0]->y, secondY = claims[1]->y;
        // 1 pays 1 cash and 50 coins; 11 pays 1 cash and 10 coins.
        ASSERT_TRUE(road.tap(claims[0]));
        road.wait(0.6);
        Look once = road.look();
        EXPECT_EQ(once.state("money"), 1050);
        EXPECT_EQ(once.state("cash"), 51);
        // The claimed card keeps its row: the next claim button has not moved up.
        auto left = once.all([](const SeenNode& n, size_t) { return n.frame == "chengjiu_btn.png"; });
        ASSERT_FALSE(left.empty());
        std::sort(left.begin(), left.end(), [](const SeenNode* a, const SeenNode* b) { return a->y > b->y; });
        EXPECT_FLOAT_EQ(left[0]->y, secondY);
        EXPECT_LT(left[0]->y, firstY);
        ASSERT_TRUE(road.tap(left[0]));
        road.wait(0.6);
        road.shot("achievements_claimed");
        Look twice = road.look();
        EXPECT_EQ(twice.state("money"), 1060);
        EXPECT_EQ(twice.state("cash"), 52);
        EXPECT_EQ(twice.state("claimedAchievements"), 4);  // 2 and the damaged 5 before
        EXPECT_TRUE(twice.topBarShows("1060"));
        EXPECT_TRUE(twice.topBarShows("52"));

        ASSERT_TRUE(road.tap(twice.frame("close_btn.png")));
        road.wait(0.5);
        Look closed = road.look();
        EXPECT_FALSE(closed.has("AchievementLayer"));
        EXPECT_EQ(closed.state("topLayerId"), 70000);
        EXPECT_TRUE(closed.flag("redAchievement"));  // 53 is still waiting

        // ---- encyclopedia
        ASSERT_TRUE(road.openSideMenu());
        ASSERT_TRUE(road.tap(road.look().frame("level_bk.png")));
        road.wait(0.5);
        Look book = road.look();
        road.shot("encyclopedia_dishes");
        ASSERT_TRUE(book.has("EncyclopediaLayer"));
        EXPECT_EQ(book.state("topLayerId"), 70007);
        EXPECT_TRUE(book.frame("baike_104.png"));
        EXPECT_FALSE(book.frame("baike_106.png"));
        auto ingredientsTab =
            book.all([](const SeenNode& n, size_t) { return n.cls == "MenuItemToggle" && n.tag == 1; });
        ASSERT_EQ(ingredientsTab.size(), 1u);
        ASSERT_TRUE(road.tap(ingredientsTab.front()));
        road.wait(0.3);
        Look ingredients = road.look();
        road.shot("encyclopedia_ingredients");
        ASSERT_TRUE(road.tap(ingredients.frame("baike_201.png")));
        road.wait(0.5);
        Look detail = road.look();
        road.shot("encyclopedia_detail");
        ASSERT_TRUE(detail.has("CheckedEncyclopedia"));
        road.tap(detail.frame("baike_checked_box.png"));
        road.wait(0.5);
        Look back = road.look();
        EXPECT_FALSE(back.has("CheckedEncyclopedia"));
        EXPECT_TRUE(back.has("EncyclopediaLayer"));
        ASSERT_TRUE(road.tap(back.frame("close_btn.png")));
        road.wait(0.5);
        Look gone = road.look();
        EXPECT_FALSE(gone.has("EncyclopediaLayer"));
        EXPECT_EQ(gone.state("topLayerId"), 70000);
        for (auto& m : gone.doc["missingResources"].GetArray()) ADD_FAILURE() << "missing " << m.GetString();
        EXPECT_EQ(game.quit(), 0);
    }

    // The claims are in the save, and a restart reads them back.
    EXPECT_EQ(kelbotest::savedIn(data, save_keys::kMoney), 1060);
    EXPECT_EQ(kelbotest::savedIn(data, save_keys::kCash), 52);
    EXPECT_EQ(kelbotest::savedIn(data, save_keys::kAchievementType, 1), 2);
    EXPECT_EQ(kelbotest::savedIn(data, save_keys::kAchievementType, 11), 2);
    EXPECT_EQ(kelbotest::savedIn(data, save_keys::kAchievementType, 53), 1);
    KelboProcess again(KELBO_EXE, args);
    ASSERT_TRUE(again.running());
    Road road(again, "");
    ASSERT_TRUE(road.toMap());
    Look after = road.look();
    EXPECT_EQ(after.state("money"), 1060);
    EXPECT_EQ(after.state("cash"), 52);
    EXPECT_EQ(after.state("claimedAchievements"), 4);
    EXPECT_TRUE(after.topBarShows("1060"));
    EXPECT_EQ(again.quit(), 0);
}

}  // namespace
