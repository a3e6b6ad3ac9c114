// A new player's first hour, played through the kelbo executable's
// interactive automation interface only: taps at design points and waits,
// deciding every tap from the dump of what is on the screen. The shifts are
// played by the automatic player; everything else by a player that follows
// the tutorial's finger and answers each screen the way a newcomer would.
//
// Road: welcome and the settings that open once, loading, the map with its
// tutorial (level 1, the panel, the recipe gift, learning the first dish, the
// panel again, play), level 1 stage 1 with the in-shift tutorial, the result,
// Next to stage 2 with the drink tutorial, Next to stage 3 on the conveyor,
// back to the map where the day's sign-in opens by itself. At the end level 2
// is open, at least 3 stars are earned, and after a restart the map shows the
// same progress and every value of the save reads back unchanged.

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <stdlib.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/ConfigXml.h"
#include "tests/support/AutoPlayer.h"
#include "tests/support/KelboProcess.h"
#include "tests/support/ScreenLook.h"
#include "tests/support/TempDir.h"

namespace {

using kelbotest::AutoPlayer;
using kelbotest::KelboProcess;
using kelbotest::keptState;
using kelbotest::Look;
using kelbotest::saveValues;
using kelbotest::SeenNode;
using kelbotest::startsWith;
using kelbotest::tutorialTarget;

std::string tempDir() {
    return kelbotest::makeTempDir("kelbo-first-hour");
}

class FirstHour {
public:
    FirstHour(KelboProcess& game) : game_(game) {}

    // What the road saw, for the checks at the end.
    bool settingsShown = false, signInShown = false, recipeLearnedOnScreen = false;
    std::vector<int> tutorialStepsSeen;
    struct StageResult {
        int level, stage, starsLit;
        bool passed;
    };
    std::vector<StageResult> results;
    std::vector<std::string> log;

    // Plays from the welcome screen until the map shows again after stage 3
    // and the day's sign-in; false (with the log) if it gets stuck.
    bool play(double maxGameSeconds) {
        int idle = 0;
        while (game_.gameSeconds() < maxGameSeconds) {
            Look l(game_.dump());
            if (!l.ok()) return note("the game stopped answering");
            const std::string what = act(l);
            if (what == "done") return true;
            if (what == "wait") {
                if (++idle > 300) return note("nothing to do for 30 s");
                game_.wait(0.1);
            } else {
                idle = 0;
                note(what);
                shoot(what);
            }
        }
        return note("out of time");
    }

    // With a folder for screenshots, one picture each time the kind of action
    // changes (a run on the desktop platform, to look at the road).
    std::string shotsDir;
    void shoot(const std::string& what) {
        if (shotsDir.empty()) return;
        std::string kind = what.substr(0, what.find_first_of("(:"));
        if (kind == lastShot_) return;
        lastShot_ = kind;
        for (char& c : kind)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        char name[32];
        std::snprintf(name, sizeof name, "/%03d_", ++shots_);
        game_.command("screenshot " + shotsDir + name + kind + ".png");
    }

    bool note(const std::string& s) {
        if (log.size() < 20000) log.push_back(std::to_string(int(game_.gameSeconds())) + " s: " + s);
        return false;
    }

private:
    std::string tapAt(const SeenNode* n, const std::string& why) {
        game_.tap(n->x, n->y);
        game_.wait(0.3);
        return why + " (" + n->frame + " " + std::to_string(int(n->x)) + "," + std::to_string(int(n->y)) + ")";
    }

    std::string act(const Look& l) {
        const int step = l.state("guideStep");
        if (step > 0 && (tutorialStepsSeen.empty() || tutorialStepsSeen.back() != step))
            tutorialStepsSeen.push_back(step);

        // The level result: let the count-up run, then Next for the next stage
        // of the level, or the map after the last stage.
        if (auto bg = l.frame("closing_bg.png")) {
            (void)bg;
            if (!resultCounted_) {
                resultCounted_ = true;
                game_.wait(5);
                return "result shown";
            }
            const bool passed = l.find([](const SeenNode& n, size_t) { return startsWith(n.frame, "complete_"); });
            const int stage = l.state("levelStage");
            if (!resultRecorded_) {
                resultRecorded_ = true;
                results.push_back({l.state("currentLevel"), stage, l.count("checkedStarT.png"), passed});
            }
            const SeenNode* next = l.frame("closing_next_btn.png");
            const SeenNode* map = l.frame("closing_level_btn.png");
            const SeenNode* replay = l.frame("closing_replay_btn.png");
            if (!passed && replay) return tapAt(replay, "replay the failed stage");
            if (stage < 3 && next) return tapAt(next, "next stage");
            if (map) return tapAt(map, "back to the map");
            return "wait";
        }
        resultCounted_ = resultRecorded_ = false;

        // A shift: the automatic player plays it.
        if (l.has("InGameScene")) {
            if (!shiftPlayer_)
                shiftPlayer_.reset(new AutoPlayer([this](float x, float y) { game_.tap(x, y); },
                                                  [this](int frames) { game_.wait(frames / 60.0); },
                                                  [this] { return game_.dump(); }));
            const std::string did = shiftPlayer_->act();
            game_.wait(0.1);
            ++shiftLooks_;
            return did == "wait" || did == "wait for station" ? "wait" : "shift: " + did;
        }
        shiftPlayer_.reset();

        if (l.has("WelcomeScene")) {
            if (l.has("SettingSoundLayer")) {
                settingsShown = true;
                if (auto c = l.frame("close_btn.png")) return tapAt(c, "close the first-run settings");
                return "wait";
            }
            if (auto start = l.find([](const SeenNode& n, size_t) { return startsWith(n.frame, "tap_to_star"); }))
                return tapAt(start, "start");
            return "wait";
        }
        if (l.has("LoadingScene")) return "wait";

        if (auto t = tutorialTarget(l)) return tapAt(t, "tutorial step " + std::to_string(step));

        // The learning celebration lies over everything: once the dish has
        // landed a tap shows its name and the OK button.
        if (l.has("Studyed")) {
            if (auto ok = l.frame("studyed_btn.png")) return tapAt(ok, "learned the recipe");
            if (++studyLooks_ % 30 == 0) {
                game_.tap(320, 692);
                return "tap the landed dish";
            }
            return "wait";
        }
        studyLooks_ = 0;

        // The sign-in collects by itself a second after it opens; then OK.
        if (l.has("SignInLayer")) {
            signInShown = true;
            if (!signInWaited_) {
                signInWaited_ = true;
                game_.wait(2);
                return "sign-in opened";
            }
            if (auto ok = l.frame("signIn_btn_1.png")) return tapAt(ok, "close the sign-in");
            return "wait";
        }
        // The new-item banner and the learning celebration go by themselves.
        if (l.has("GetNew")) return "wait";

        // The recipe menu: a new dish is a gift box, which opens by itself when
        // the menu was opened for it, and else by a tap; once nothing is new, close.
        if (l.has("FoodMenuLayer")) {
            if (l.frame("ss_1001.png")) recipeLearnedOnScreen = true;
            if (auto gift = l.find([](const SeenNode& n, size_t) {
                    return startsWith(n.frame, "hezidonghua_") && n.frame.find("_box") != std::string::npos;
                })) {
                if (++giftLooks_ < 30) return "wait";
                giftLooks_ = 0;
                return tapAt(gift, "open the new recipe");
            }
            giftLooks_ = 0;
            if (auto c = l.find([&](const SeenNode& n, size_t i) {
                    return n.frame == "close_btn.png" && l.under(i, "FoodMenuLayer");
                }))
                return tapAt(c, "close the recipe menu");
            return "wait";
        }

        const bool finished = !results.empty() && results.back().stage == 3 && results.back().passed && signInShown;
        // The level panel: play the stage it offers, or close it at the end.
        if (l.has("CheckedLayer")) {
            if (finished || (!results.empty() && results.back().stage == 3 && results.back().passed)) {
                if (auto c = l.find([&](const SeenNode& n, size_t i) {
                        return n.frame == "close_btn.png" && l.under(i, "CheckedLayer");
                    }))
                    return tapAt(c, "close the panel");
                return "wait";
            }
            if (auto p = l.frame("checkedPlayBtn.png")) return tapAt(p, "play");
            return "wait";
        }

        // The map with nothing open.
        if (l.has("LevelScene")) {
            if (!results.empty() && results.back().stage == 3 && results.back().passed) {
                if (!signInShown) return "wait";  // the sign-in opens by itself on the map
                return "done";
            }
            const int level = std::max(1, l.state("maxLevel"));
            if (auto b = l.find([&](const SeenNode& n, size_t i) {
                    return n.cls == "MenuItemSprite" && n.tag == level && l.under(i, "LevelButton");
                }))
                return tapAt(b, "open level " + std::to_string(level));
            return "wait";
        }
        return "wait";
    }

    KelboProcess& game_;
    std::unique_ptr<AutoPlayer> shiftPlayer_;
    int shiftLooks_ = 0, giftLooks_ = 0, studyLooks_ = 0;
    std::string lastShot_;
    int shots_ = 0;
    bool resultCounted_ = false, resultRecorded_ = false, signInWaited_ = false;
};

TEST(FirstHourAcceptanceTest, NewPlayerReachesLevelTwoAndKeepsItAfterARestart) {
    const std::string dir = tempDir();
    const std::string data = dir + "/data";
    const std::vector<std::string> common = {"--resources", KELBO_RESOURCE_DIR, "--data-dir", data, "--seed", "11"};

    int64_t clock = 0;
    std::map<std::string, std::string> saved;
    std::string before;
    {
        // KELBO_FIRST_HOUR_SHOTS=DIR plays on the desktop platform and leaves
        // screenshots of the road in DIR (needs a display).
        const char* shots = std::getenv("KELBO_FIRST_HOUR_SHOTS");
        KelboProcess game(KELBO_EXE, common, shots == nullptr);
        ASSERT_TRUE(game.running());
        FirstHour road(game);
        if (shots) road.shotsDir = shots;
        const char* limit = std::getenv("KELBO_FIRST_HOUR_SECONDS");  // to look at a shorter road
        const bool done = road.play(limit ? std::atof(limit) : 3600);
        std::string trail;
        for (size_t i = 0; i < road.log.size(); ++i)
            if (i < 30 || i + 30 >= road.log.size()) trail += road.log[i] + "\n";
        if (FILE* f = std::fopen((dir + "/road.txt").c_str(), "w")) {
            for (auto& line : road.log) std::fprintf(f, "%s\n", line.c_str());
            std::fclose(f);
        }
        if (!done) {
            const std::string screen = game.dump();
            if (FILE* f = std::fopen((dir + "/stuck.json").c_str(), "w")) {
                std::fwrite(screen.data(), 1, screen.size(), f);
                std::fclose(f);
            }
        }
        ASSERT_TRUE(done) << "stuck after " << game.gameSeconds() << " s of game time (every action in " << dir
                          << "/road.txt, the screen in stuck.json); first and last actions:\n"
                          << trail;

        EXPECT_TRUE(road.settingsShown);
        EXPECT_TRUE(road.signInShown);
        EXPECT_TRUE(road.recipeLearnedOnScreen);
        // The map tutorial (1 to 4, 8 to 10) and the shift tutorials (11 on)
        // were each seen in order.
        for (int s : {1, 2, 3, 4, 8, 9, 10, 11, 12, 13, 14, 18})
            EXPECT_NE(std::find(road.tutorialStepsSeen.begin(), road.tutorialStepsSeen.end(), s),
                      road.tutorialStepsSeen.end())
                << "tutorial step " << s << " never showed";
        EXPECT_TRUE(std::is_sorted(road.tutorialStepsSeen.begin(), road.tutorialStepsSeen.end()));
        // Level 1's three stages, each passed once, in order.
        ASSERT_GE(road.results.size(), 3u);
        int stageWanted = 1, stars = 0;
        for (auto& r : road.results) {
            EXPECT_EQ(r.level, 1);
            if (r.passed && r.stage == stageWanted) {
                stars += r.starsLit;
                ++stageWanted;
            }
        }
        EXPECT_EQ(stageWanted, 4) << "stages 1, 2 and 3 were not all passed in order";

        Look end(game.dump());
        ASSERT_TRUE(end.ok());
        EXPECT_GE(end.state("maxLevel"), 2);
        EXPECT_GE(end.state("totalStars"), 3);
        EXPECT_EQ(end.state("totalStars"), stars) << "stars on the result screens and in the record differ";
        EXPECT_EQ(end.state("smallLevel"), 3);
        EXPECT_EQ(end.state("guideStep"), 0);
        // Level 2's button is drawn open: it has its number label.
        EXPECT_TRUE(end.find([&](const SeenNode& n, size_t) { return n.cls == "Label" && n.text == "2"; }));
        for (auto& m : end.doc["missingResources"].GetArray()) ADD_FAILURE() << "missing " << m.GetString();
        clock = end.doc["clock"].GetInt64();
        before = keptState(end);
        EXPECT_EQ(game.quit(), 0);
        saved = saveValues(data + "/A_Kelbo_config.xml");
        ASSERT_FALSE(saved.empty());
    }

    // A restart at the moment the first run stopped.
    std::vector<std::string> again = common;
    again.insert(again.end(), {"--epoch", std::to_string(clock)});
    KelboProcess game(KELBO_EXE, again);
    ASSERT_TRUE(game.running());
    // Straight after start-up the record holds what the save gave it.
    {
        Look first(game.dump());
        ASSERT_TRUE(first.ok());
        EXPECT_EQ(keptState(first), before);
    }
    // Welcome (no settings this time), loading, the map.
    bool onMap = false;
    for (int i = 0; i < 200 && !onMap; ++i) {
        Look l(game.dump());
        ASSERT_TRUE(l.ok());
        EXPECT_FALSE(l.has("SettingSoundLayer")) << "the first-run settings opened a second time";
        if (l.has("WelcomeScene")) {
            if (auto start = l.find([](const SeenNode& n, size_t) { return startsWith(n.frame, "tap_to_star"); })) {
                game.tap(start->x, start->y);
                continue;
            }
        }
        onMap = l.has("LevelScene") && !l.has("LoadingScene");
        if (!onMap) game.wait(0.2);
    }
    ASSERT_TRUE(onMap);
    game.wait(1);
    Look l(game.dump());
    EXPECT_FALSE(l.has("SignInLayer")) << "the sign-in opened again on a day it was claimed";
    EXPECT_FALSE(l.has("NewGuideLayer")) << "the tutorial started again";
    EXPECT_TRUE(l.find([&](const SeenNode& n, size_t) { return n.cls == "Label" && n.text == "2"; }))
        << "level 2 is not shown open after the restart";
    EXPECT_EQ(keptState(l), before);
    const double restartSeconds = game.gameSeconds();
    EXPECT_EQ(game.quit(), 0);

    // Every value of the save reads back as it was, except the energy clock,
    // which moves on by the seconds the restart itself ran.
    const auto reread = saveValues(data + "/A_Kelbo_config.xml");
    auto number = [](std::string text) { return std::atoll(ConfigXml::read(text).c_str()); };
    for (auto& kv : saved) {
        auto it = reread.find(kv.first);
        if (it == reread.end()) {
            ADD_FAILURE() << kv.first << " is gone after the restart";
        } else if (kv.first == "gPowerTime/powerTime" || kv.first == "gPowerSec/powerSec") {
            const long long moved = number(it->second) - number(kv.second);
            EXPECT_GE(moved, 0) << kv.first;
            EXPECT_LE(moved, std::llround(restartSeconds) + 1) << kv.first;
        } else {
            EXPECT_EQ(it->second, kv.second) << kv.first << " changed across the restart";
        }
    }
    for (auto& kv : reread)
        if (!saved.count(kv.first)) ADD_FAILURE() << kv.first << " appeared after the restart";
}

}  // namespace
