// A returning player spends between shifts, played through the kelbo
// executable's interactive automation interface only (taps at design points,
// waits and dumps): from the map's side menu they buy the second drink
// station on the kitchen-upgrade screen and one level of an ingredient on the
// ingredient-upgrade screen, close both, and play the next stage with the
// automatic player. That shift shows the new drink station and the raised
// starting stock; after a restart the save and the kitchen screen still hold
// the new levels.
//
// KELBO_UPGRADES_SHOTS=DIR runs the game in a window (under a display) and
// keeps screenshots of the road there; KELBO_UPGRADES_WINDOW=WxH and
// KELBO_UPGRADES_LANGUAGE=N choose the window and the language.

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <stdlib.h>
#include <tinyxml2.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/ConfigXml.h"
#include "core/ContentTables.h"
#include "core/GameData.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"
#include "map/SignInLayer.h"
#include "tests/support/AutoPlayer.h"
#include "tests/support/KelboProcess.h"
#include "tests/support/ScreenLook.h"
#include "tests/support/TempDir.h"

namespace {

using kelbotest::AutoPlayer;
using kelbotest::KelboProcess;
using kelbotest::SeenNode;

// The scripted runs' clock start (the game's default epoch).
constexpr int64_t kEpoch = 1767261600;
// The returning player: levels 1..9 done with three stars each, level 10 open.
constexpr int kFrontier = 10;
constexpr int kCash = 100, kMoney = 50000;
// Drink station 2, bought from level 0: 5 cash and 6000 coins.
constexpr int kStation = 2, kStationCash = 5, kStationCoins = 6000;
constexpr int kStationDrink = 2000 + 10 * kStation + 1;
constexpr int kStartingStock = 9;  // of an ingredient at level 0

std::string tempDir() {
    return kelbotest::makeTempDir("kelbo-upgrades-acc");
}

using kelbotest::startsWith;

int envInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v ? std::atoi(v) : fallback;
}

// Writes the save of the returning player into `dataDir`.
void writeReturningSave(const std::string& dataDir) {
    engine::Clock::useVirtual(kEpoch);
    engine::FileUtils::getInstance()->setWritablePath(dataDir);
    ConfigXml::resetInstance();
    ConfigInit();
    auto set = [](const char* group, const std::string& key, int value) {
        ConfigXml::setProp(group, key.c_str(), std::to_string(value).c_str(), false);
    };
    set("gLevel", "level", kFrontier);
    set("gLevel", "smallLevel", (kFrontier - 1) * 3);
    set("gCash", "cash", kCash);
    set("gMoney", "money", kMoney);
    for (int level = 1; level < kFrontier; ++level)
        for (int stage = 1; stage <= 3; ++stage)
            set("gLevelStar", "levelStar_" + std::to_string(level) + "_" + std::to_string(stage), 3);
    for (const auto& row : ContentTables::kDishTable)
        if (row[2] <= (kFrontier - 1) * 3) set("gStudyState", "studyState_" + std::to_string(row[0]), 4);
    for (const char* guide : {"guid_phone", "guid_rubbish", "guid_snack"}) set("gGuid", guide, 1);
    set("gOther_1", "language", envInt("KELBO_UPGRADES_LANGUAGE", 0));
    set("gOther_1", "isSetLanguage", 1);
    set("gOther_1", "isSetLanguageSelf", 1);
    set("gDate", "date", SignInLayer::dateNumber(engine::Clock::localTime(engine::Clock::now())));
    ConfigXml::resetInstance();
    engine::Clock::useSystem();
}

// The first ingredient of the stage the player plays next.
int firstIngredientOfNextStage() {
    GameData* g = GameData::getInstance();
    g->initNeedFood(kFrontier, 1);
    const int id = g->levelIngredients.empty() ? 0 : g->levelIngredients.front();
    GameData::resetInstance();
    return id;
}

std::map<std::string, int> savedNumbers(const std::string& path) {
    std::map<std::string, int> out;
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS || !doc.RootElement()) return out;
    for (auto* g = doc.RootElement()->FirstChildElement(); g; g = g->NextSiblingElement())
        for (auto* a = g->FirstAttribute(); a; a = a->Next()) {
            std::string text = a->Value();
            out[std::string(g->Name()) + "/" + a->Name()] = std::atoi(ConfigXml::read(text).c_str());
        }
    return out;
}

// One look at the screen, with the shift's food buttons.
struct Look : kelbotest::Look {
    using kelbotest::Look::Look;
    // The stock label of the shift's food button for `id`.
    const SeenNode* stockOf(int id) const {
        for (size_t i = 0; i < seen.size(); ++i) {
            if (seen[i].cls != "FoodButton" || seen[i].tag != id) continue;
            for (size_t j = i + 1; j < seen.size(); ++j)
                if (seen[j].cls == "Label" && seen[j].parent == int(i)) return &seen[j];
        }
        return nullptr;
    }
    bool foodButton(int id) const {
        for (auto& n : seen)
            if (n.cls == "FoodButton" && n.tag == id) return true;
        return false;
    }
};

class Player {
public:
    explicit Player(KelboProcess& game) : game_(game) {}
    std::string shotsDir;

    Look look() { return Look(game_.dump()); }
    void shoot(const std::string& name) {
        if (!shotsDir.empty()) game_.command("screenshot " + shotsDir + "/" + name + ".png");
    }
    bool tap(const SeenNode* n, double settle = 0.5) {
        if (!n) return false;
        game_.tap(n->x, n->y);
        game_.wait(settle);
        return true;
    }
    // Waits (in game time) until `ready` holds for a look; false after `seconds`.
    bool waitFor(const std::function<bool(const Look&)>& ready, double seconds) {
        for (double t = 0; t < seconds; t += 0.25) {
            if (ready(look())) return true;
            game_.wait(0.25);
        }
        return false;
    }
    // From the welcome screen to the level map.
    bool toTheMap() {
        for (double t = 0; t < 60; t += 0.25) {
            Look l = look();
            if (l.has("LevelScene") && !l.has("LoadingScene")) return true;
            if (l.has("WelcomeScene"))
                if (tap(l.findShown([](const SeenNode& n, size_t) { return startsWith(n.frame, "tap_to_star"); })))
                    continue;
            game_.wait(0.25);
        }
        return false;
    }
    // Opens the side menu and taps one of its buttons; true when `screen` shows.
    bool openFromSideMenu(const char* button, const char* screen) {
        Look l = look();
        if (!l.frameShown(button) && !tap(l.frameShown("open_image.png"))) return false;
        if (!tap(look().frameShown(button))) return false;
        return waitFor([&](const Look& s) { return s.has(screen); }, 2);
    }

private:
    KelboProcess& game_;
};

TEST(UpgradesAcceptanceTest, BoughtStationAndIngredientLevelShowInTheNextShiftAndSurviveARestart) {
    const std::string dir = tempDir();
    const std::string data = dir + "/data";
    ASSERT_EQ(system(("mkdir -p " + data).c_str()), 0);
    writeReturningSave(data);
    const int ingredient = firstIngredientOfNextStage();
    ASSERT_GT(ingredient, 0);

    const char* shots = std::getenv("KELBO_UPGRADES_SHOTS");
    std::vector<std::string> args = {"--resources", KELBO_RESOURCE_DIR, "--data-dir", data, "--seed", "5"};
    if (const char* window = std::getenv("KELBO_UPGRADES_WINDOW")) args.insert(args.end(), {"--window", window});
    {
        KelboProcess game(KELBO_EXE, args, shots == nullptr);
        ASSERT_TRUE(game.running());
        Player player(game);
        if (shots) player.shotsDir = shots;
        ASSERT_TRUE(player.toTheMap());
        EXPECT_EQ(player.look().state("cash"), kCash);

        // Kitchen upgrades: buy the second drink station.
        ASSERT_TRUE(player.openFromSideMenu("level_cfsj.png", "UpgradeKitchenLayer"));
        game.wait(0.5);
        player.shoot("kitchen");
        EXPECT_EQ(player.look().state("topLayerId"), 70001);
        ASSERT_TRUE(player.tap(player.look().item(kStation, "UpgradeKitchenLayer")));
        Look bought = player.look();
        player.shoot("kitchen_bought");
        EXPECT_EQ(bought.state("cash"), kCash - kStationCash);
        EXPECT_EQ(bought.state("money"), kMoney - kStationCoins);
        ASSERT_TRUE(player.tap(bought.frameShown("close_btn.png", "UpgradeKitchenLayer")));
        EXPECT_FALSE(player.look().has("UpgradeKitchenLayer"));

        // Ingredient upgrades: one level of the stage's first ingredient for 3 stars.
        ASSERT_TRUE(player.openFromSideMenu("level_scsj.png", "UpgradeFoodLayer"));
        game.wait(0.5);
        player.shoot("ingredients");
        ASSERT_TRUE(player.tap(player.look().item(ingredient, "UpgradeFoodLayer")));
        Look upgraded = player.look();
        player.shoot("ingredients_upgraded");
        EXPECT_EQ(upgraded.state("usedStars"), 3);
        ASSERT_TRUE(player.tap(upgraded.frameShown("okBtn.png", "UpgradeFoodLayer")));
        EXPECT_EQ(player.look().state("topLayerId"), 70000);

        // The next stage, from its level button and the panel's play button.
        ASSERT_TRUE(player.tap(player.look().findShown(
            [](const SeenNode& n, size_t) { return n.cls == "MenuItemSprite" && n.tag == kFrontier; })));
        ASSERT_TRUE(player.tap(player.look().frameShown("checkedPlayBtn.png")));
        ASSERT_TRUE(player.waitFor([](const Look& l) { return l.has("InGameScene"); }, 5));
        Look shift = player.look();
        player.shoot("shift");
        EXPECT_TRUE(shift.foodButton(kStationDrink)) << "drink station 2 pours drink " << kStationDrink;
        const SeenNode* stock = shift.stockOf(ingredient);
        ASSERT_NE(stock, nullptr) << "no food button for ingredient " << ingredient;
        EXPECT_EQ(stock->text, std::to_string(kStartingStock + 1));

        for (const auto& m : shift.missing()) ADD_FAILURE() << "missing " << m;

        AutoPlayer autoPlayer([&](float x, float y) { game.tap(x, y); }, [&](int frames) { game.wait(frames / 60.0); },
                              [&] { return game.dump(); });
        EXPECT_TRUE(autoPlayer.playToResult(400));
        EXPECT_EQ(game.quit(), 0);
    }

    const auto saved = savedNumbers(data + "/A_Kelbo_config.xml");
    EXPECT_EQ(saved.at("gUpgradeKitchen/upgradeKitchen_2"), 1);
    EXPECT_EQ(saved.at("gIngredients/ingredients_" + std::to_string(ingredient)), 1);
    EXPECT_EQ(saved.at("gUseStar/useStar"), 3);

    // After a restart the kitchen screen offers the station's next level.
    KelboProcess again(KELBO_EXE, args, true);
    Player player(again);
    ASSERT_TRUE(player.toTheMap());
    ASSERT_TRUE(player.openFromSideMenu("level_cfsj.png", "UpgradeKitchenLayer"));
    again.wait(0.5);
    Look reopened = player.look();
    const int language = envInt("KELBO_UPGRADES_LANGUAGE", 0);
    const SeenNode* caption = reopened.findShown([&](const SeenNode& n, size_t i) {
        if (n.frame != "upgrade_" + std::to_string(language) + ".png") return false;
        for (int p = reopened.seen[i].parent; p >= 0; p = reopened.seen[size_t(p)].parent)
            if (startsWith(reopened.seen[size_t(p)].cls, "MenuItem")) return reopened.seen[size_t(p)].tag == kStation;
        return false;
    });
    EXPECT_NE(caption, nullptr) << "the station's button reads upgrade";
    EXPECT_EQ(again.quit(), 0);
    if (!::testing::Test::HasFailure()) std::filesystem::remove_all(dir);  // kept to look at otherwise
}

}  // namespace
