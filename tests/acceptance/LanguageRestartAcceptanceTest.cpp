// The language change end to end through the kelbo executable: a returning
// player opens the settings from the map, picks a language and confirms the
// restart. The game ends itself; where the restart is on (played by hand in a
// window, or KELBO_RESTART_ON_LANGUAGE=1 as here) the same executable comes
// back at once with the same arguments and shows the new language, still
// answering the same automation session. Without it the run just ends.
//
// With KELBO_LANGUAGE_SHOTS=DIR and a display it runs on the desktop platform
// and leaves a screenshot of each step in DIR.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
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
    return kelbotest::makeTempDir("kelbo-language");
}

// A returning player at level 12 who has signed in today, playing in `language`.
void prepareSave(const std::string& dataDir, int language) {
    using namespace save_keys;
    kelbotest::SaveFolder save(dataDir);
    storeSaved(kLevel, 12);
    storeSaved(kSmallLevel, 34);
    storeSaved(kLanguage, language);
    storeSaved(kIsSetLanguage, 1);
    storeSaved(kIsSetLanguageSelf, 1);
    storeSaved(kDate, 99991231);
    for (int level = 1; level <= 11; ++level)
        for (int stage = 1; stage <= 3; ++stage) storeSavedAt(kLevelStar, 2, level, stage);
}

struct RestartCase {
    const char* name;
    int from, to;
    bool restartOn;
};

class LanguageRestart : public ::testing::TestWithParam<RestartCase> {
protected:
    void TearDown() override { unsetenv("KELBO_RESTART_ON_LANGUAGE"); }
};

TEST_P(LanguageRestart, ConfirmedChangeEndsTheGameAndComesBackInTheNewLanguageWhenTheRestartIsOn) {
    const RestartCase& c = GetParam();
    const std::string dir = tempDir(), data = dir + "/data";
    std::string shots = kelbotest::envText("KELBO_LANGUAGE_SHOTS");
    if (!shots.empty()) {
        shots += std::string("/") + c.name;
        std::filesystem::create_directories(shots);
    }
    prepareSave(data, c.from);
    if (c.restartOn)
        setenv("KELBO_RESTART_ON_LANGUAGE", "1", 1);
    else
        unsetenv("KELBO_RESTART_ON_LANGUAGE");
    std::vector<std::string> args = {"--resources", KELBO_RESOURCE_DIR, "--data-dir", data, "--seed", "7"};

    KelboProcess game(KELBO_EXE, args, shots.empty());
    ASSERT_TRUE(game.running());
    Road road(game, shots);
    ASSERT_TRUE(road.toMap());
    Look map = road.look();
    ASSERT_EQ(map.state("language"), c.from);
    road.shot("map");

    ASSERT_TRUE(road.tap(map.frameShown("level_setting_btn.png")));
    road.wait(0.5);
    Look settings = road.look();
    ASSERT_TRUE(settings.has("SettingSoundLayer"));
    road.shot("settings");
    ASSERT_TRUE(road.tap(settings.frameShown("language_icon_" + std::to_string(c.to) + ".png")));
    road.wait(0.3);
    Look prompt = road.look();
    road.shot("prompt");
    // The prompt asks in the chosen language, also when it is the one in use.
    const SeenNode* yes = prompt.frameShown("setting_ok_" + std::to_string(c.to) + ".png");
    ASSERT_NE(yes, nullptr);
    EXPECT_TRUE(prompt.frameShown("yyszcqts_" + std::to_string(c.to) + ".png"));
    ASSERT_EQ(game.tap(yes->x, yes->y), true);
    EXPECT_EQ(kelbotest::savedIn(data, save_keys::kLanguage), c.to);

    if (!c.restartOn) {
        // The game has gone: nothing answers any more.
        EXPECT_EQ(game.command("wait 0.1"), "");
        EXPECT_EQ(game.quit(), 0);
        std::filesystem::remove_all(dir);
        return;
    }
    // The same session goes on with a fresh start: the welcome screen in the new language.
    road.wait(0.5);
    Look back = road.look();
    ASSERT_TRUE(back.ok());
    EXPECT_TRUE(back.has("WelcomeScene"));
    EXPECT_FALSE(back.has("LevelScene"));
    EXPECT_EQ(back.state("language"), c.to);
    EXPECT_TRUE(back.frameShown("tap_to_star_" + std::to_string(c.to) + ".png"));
    road.shot("back");
    // And it plays on: the map opens in that language.
    ASSERT_TRUE(road.toMap());
    Look again = road.look();
    EXPECT_EQ(again.state("language"), c.to);
    EXPECT_FALSE(again.has("SettingSoundLayer"));
    road.shot("map_again");
    EXPECT_EQ(game.quit(), 0);
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Cases, LanguageRestart,
                         ::testing::Values(RestartCase{"EnglishToThai", 0, 22, true},
                                           RestartCase{"JapaneseToSimplifiedChinese", 9, 1, true},
                                           RestartCase{"SameLanguageStillRestarts", 21, 21, true},
                                           RestartCase{"ScriptedRunJustEnds", 1, 9, false}),
                         [](const ::testing::TestParamInfo<RestartCase>& i) { return std::string(i.param.name); });

}  // namespace
