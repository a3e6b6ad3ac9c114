// The shop end to end, through the kelbo executable's interactive
// automation interface only: a player with 1 energy taps Play on the level
// panel, is offered the energy top-up hint, takes it to the shop, buys
// energy, closes the shop, finds the panel again and plays the stage. The
// balances on the top bar, in the dump and in the save read back after a
// restart all agree.

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <stdlib.h>
#include <tinyxml2.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/ConfigXml.h"
#include "core/ContentTables.h"
#include "tests/support/AutoPlayer.h"
#include "tests/support/KelboProcess.h"
#include "tests/support/ScreenLook.h"
#include "tests/support/TempDir.h"

namespace {

using kelbotest::AutoPlayer;
using kelbotest::KelboProcess;
using kelbotest::Look;
using kelbotest::SeenNode;

constexpr const char* kEpoch = "1767261600";  // 2026-01-01 10:00 UTC

std::string tempDir() {
    return kelbotest::makeTempDir("kelbo-shop-acc");
}

// The sign-in's day number of a moment: today's sign-in counts as taken, so
// that it neither opens nor pays cash during the road.
std::string dayNumber(int64_t seconds) {
    const time_t t = time_t(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    char text[16];
    std::snprintf(text, sizeof text, "%d%02d%02d", local.tm_year, local.tm_mon + 1, local.tm_mday);
    return text;
}

// Writes values into the save file the game made on its first run.
bool editSave(const std::string& path, const std::map<std::string, std::string>& values) {
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS || !doc.RootElement()) return false;
    for (const auto& kv : values) {
        const std::string group = kv.first.substr(0, kv.first.find('/'));
        const std::string key = kv.first.substr(kv.first.find('/') + 1);
        tinyxml2::XMLElement* g = doc.RootElement()->FirstChildElement(group.c_str());
        if (!g) g = doc.RootElement()->InsertNewChildElement(group.c_str());
        g->SetAttribute(key.c_str(), ConfigXml::save(kv.second).c_str());
    }
    return doc.SaveFile(path.c_str()) == tinyxml2::XML_SUCCESS;
}

// The plain value of group/key in the save file, "" when absent.
std::string savedValue(const std::string& path, const char* group, const char* key) {
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS || !doc.RootElement()) return "";
    const tinyxml2::XMLElement* g = doc.RootElement()->FirstChildElement(group);
    const char* v = g ? g->Attribute(key) : nullptr;
    std::string text = v ? v : "";
    return ConfigXml::read(text);
}

// Taps `n` and lets `seconds` of game time pass.
void tapAt(KelboProcess& game, const SeenNode* n, double seconds = 0.5) {
    ASSERT_NE(n, nullptr);
    game.tap(n->x, n->y);
    game.wait(seconds);
}

// From the welcome screen to the map with nothing open.
bool reachMap(KelboProcess& game) {
    for (int i = 0; i < 200; ++i) {
        Look l(game.dump());
        if (!l.ok()) return false;
        if (l.has("WelcomeScene")) {
            if (auto start =
                    l.findShown([](const SeenNode& n, size_t) { return n.frame.rfind("tap_to_star", 0) == 0; }))
                game.tap(start->x, start->y);
        } else if (l.has("SignInLayer")) {
            if (auto ok = l.frameShown("signIn_btn_1.png")) game.tap(ok->x, ok->y);
        } else if (l.has("LevelScene") && !l.has("LoadingScene") && l.barText(102) != "?") {
            return true;
        }
        game.wait(0.25);
    }
    return false;
}

TEST(ShopAcceptanceTest, OneEnergyPlayTakesThePlayerThroughTheShopAndThePanelComesBack) {
    const std::string dir = tempDir();
    const std::string data = dir + "/data";
    const std::string save = data + "/A_Kelbo_config.xml";
    const std::vector<std::string> common = {"--resources", KELBO_RESOURCE_DIR, "--data-dir", data, "--seed", "5"};

    {
        std::vector<std::string> first = common;
        first.insert(first.end(), {"--epoch", kEpoch});
        KelboProcess game(KELBO_EXE, first);
        ASSERT_TRUE(game.running());
        EXPECT_EQ(game.quit(), 0);
    }
    // Level 1 finished once (so the tutorial is over and the top bar's boxes
    // work), level 2 open, every dish of level 1 learned, 1 energy, 100 cash.
    std::map<std::string, std::string> values = {{"gLevel/level", "2"},
                                                 {"gLevel/smallLevel", "3"},
                                                 {"gLevelStar/levelStar_1_1", "3"},
                                                 {"gCash/cash", "100"},
                                                 {"gMoney/money", "500"},
                                                 {"gPower/power", "1"},
                                                 {"gPowerMax/powerMax", "18"},
                                                 {"gOther_1/language", "0"},
                                                 {"gOther_1/isSetLanguageSelf", "1"},
                                                 {"gOther_1/isSetLanguage", "1"},
                                                 {"gDate/date", dayNumber(std::atoll(kEpoch))}};
    for (int stage = 0; stage < 3; ++stage)
        for (int n : ContentTables::kLevelDishTable[stage])
            if (n != 0) values["gStudyState/studyState_" + std::to_string(n + 1000)] = "4";
    ASSERT_TRUE(editSave(save, values));

    int64_t clock = 0;
    {
        std::vector<std::string> args = common;
        args.insert(args.end(), {"--epoch", kEpoch});
        KelboProcess game(KELBO_EXE, args);
        ASSERT_TRUE(game.running());
        ASSERT_TRUE(reachMap(game));
        Look map(game.dump());
        EXPECT_EQ(map.barText(102), "1/18");
        EXPECT_EQ(map.barText(100), "100");

        // Level 1's panel, then Play with 1 energy: the energy hint.
        tapAt(game, map.findShown([&](const SeenNode& n, size_t i) {
            return n.cls == "MenuItemSprite" && n.tag == 1 && map.under(i, "LevelButton");
        }));
        Look panel(game.dump());
        ASSERT_TRUE(panel.has("CheckedLayer"));
        EXPECT_EQ(panel.state("topLayerId"), 70002);
        tapAt(game, panel.frameShown("checkedPlayBtn.png", "CheckedLayer"));
        Look hint(game.dump());
        ASSERT_TRUE(hint.has("TopUpHintsLayer"));
        EXPECT_NE(hint.frameShown("hintsImg_power.png", "TopUpHintsLayer"), nullptr);
        EXPECT_EQ(hint.state("power"), 1);

        // To the shop: it opens on the energy page in place of the panel.
        tapAt(game, hint.frameShown("hintsYesBtn.png", "TopUpHintsLayer"));
        Look shop(game.dump());
        ASSERT_TRUE(shop.has("StoreLayer"));
        EXPECT_FALSE(shop.has("CheckedLayer"));
        EXPECT_FALSE(shop.has("TopUpHintsLayer"));
        EXPECT_TRUE(shop.has("EnergyLayer"));
        EXPECT_FALSE(shop.has("CoinLayr"));

        // The 3-energy pack for 10 cash, tapped twice in quick succession.
        const SeenNode* pack = shop.findShown([&](const SeenNode& n, size_t i) {
            return n.cls == "MenuItemSprite" && n.tag == 302 && shop.under(i, "EnergyLayer");
        });
        ASSERT_NE(pack, nullptr);
        game.tap(pack->x, pack->y);
        game.wait(0.1);
        game.tap(pack->x, pack->y);
        game.wait(0.6);
        Look bought(game.dump());
        EXPECT_EQ(bought.state("power"), 4);
        EXPECT_EQ(bought.state("cash"), 90);
        EXPECT_EQ(bought.barText(102), "4/18");
        EXPECT_EQ(bought.barText(100), "90");
        EXPECT_EQ(savedValue(save, "gPower", "power"), "4");
        EXPECT_EQ(savedValue(save, "gCash", "cash"), "90");

        // Closing the shop brings the panel back; Play now starts the stage.
        tapAt(game, bought.frameShown("close_btn.png", "StoreLayer"));
        Look back(game.dump());
        EXPECT_FALSE(back.has("StoreLayer"));
        ASSERT_TRUE(back.has("CheckedLayer"));
        EXPECT_EQ(back.state("topLayerId"), 70002);
        tapAt(game, back.frameShown("checkedPlayBtn.png", "CheckedLayer"), 2);
        Look shift(game.dump());
        EXPECT_TRUE(shift.has("InGameScene"));
        EXPECT_EQ(shift.state("power"), 1);
        EXPECT_EQ(shift.state("cash"), 90);
        EXPECT_EQ(savedValue(save, "gPower", "power"), "1");
        for (auto& m : shift.doc["missingResources"].GetArray()) ADD_FAILURE() << "missing " << m.GetString();
        clock = shift.doc["clock"].GetInt64();
        EXPECT_EQ(game.quit(), 0);
    }

    // After a restart the record, the top bar and the save say the same.
    EXPECT_EQ(savedValue(save, "gCash", "cash"), "90");
    EXPECT_EQ(savedValue(save, "gPower", "power"), "1");
    std::vector<std::string> again = common;
    again.insert(again.end(), {"--epoch", std::to_string(clock)});
    KelboProcess game(KELBO_EXE, again);
    ASSERT_TRUE(game.running());
    ASSERT_TRUE(reachMap(game));
    Look l(game.dump());
    EXPECT_EQ(l.state("cash"), 90);
    EXPECT_EQ(l.state("power"), 1);
    EXPECT_EQ(l.state("money"), 500);
    EXPECT_EQ(l.barText(100), "90");
    EXPECT_EQ(l.barText(101), "500");
    EXPECT_EQ(l.barText(102), "1/18");
    EXPECT_EQ(game.quit(), 0);
}

}  // namespace
