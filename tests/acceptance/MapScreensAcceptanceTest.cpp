// The level map and its pop-ups through the kelbo executable, in every
// language at the phone and tablet window shapes players use: a returning
// player whose daily claim is due comes to the map; the sign-in opens by
// itself and pays; then the side menu and the settings. On each screen the
// boxes the automation dump reports are checked: no head-up button covers a
// level button, every side-menu caption lies inside its button, and every
// day of the calendar shows its number, its reward and its tick apart.
//
// With KELBO_MAP_SHOTS=DIR and a display it runs on the desktop platform and
// leaves a screenshot of each step in DIR/<language>_<window>/.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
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
    return kelbotest::makeTempDir("kelbo-mapscreens");
}

// A returning player at level `level` in `language`, short of energy (the
// countdown shows) and with a daily claim due (the last one long ago).
void prepareSave(const std::string& dataDir, int language, int level) {
    using namespace save_keys;
    kelbotest::SaveFolder save(dataDir);
    storeSaved(kLevel, level);
    storeSaved(kSmallLevel, (level - 1) * 3 + 1);
    storeSaved(kMoney, 1234);
    storeSaved(kCash, 56);
    storeSaved(kPower, 7);
    storeSaved(kLanguage, language);
    storeSaved(kIsSetLanguage, 1);
    storeSaved(kIsSetLanguageSelf, 1);
    storeSaved(kDate, 1251231);  // the day before the runs' clock (2026-01-01)
    storeSaved(kDayCount, 0);
    for (int l = 1; l < level; ++l)
        for (int stage = 1; stage <= 3; ++stage) storeSavedAt(kLevelStar, 2 + (l % 2), l, stage);
}

struct Box {
    float x0, y0, x1, y1;
    bool intersects(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool inside(const Box& o, float slack = 0) const {
        return x0 >= o.x0 - slack && x1 <= o.x1 + slack && y0 >= o.y0 - slack && y1 <= o.y1 + slack;
    }
};
Box boxOf(const SeenNode& n) {
    return {n.left, n.bottom, n.left + n.w, n.bottom + n.h};
}
std::string str(const SeenNode& n) {
    return n.cls + " " + n.frame + n.text + " at (" + std::to_string(int(n.left)) + ", " +
           std::to_string(int(n.bottom)) + ") " + std::to_string(int(n.w)) + "x" + std::to_string(int(n.h));
}

const char* const kHudFrames[] = {"level_sign_btn.png", "level_mf.png",  "level_setting_btn.png",
                                  "more_game_btn.png",  "countDown.png", "xingxingkuang.png",
                                  "more_toggle.png"};

// Level buttons on screen (their disc pictures, not the frontier's halo).
std::vector<const SeenNode*> levelButtons(const Look& l, float visibleWidth) {
    std::vector<const SeenNode*> out;
    for (const SeenNode& n : l.seen) {
        if (n.frame.rfind("levelBtn_", 0) != 0 || n.frame == "levelBtn_0.png" || n.opacity == 0) continue;
        Box b = boxOf(n);
        if (b.x1 <= 0 || b.x0 >= visibleWidth || b.y1 <= 0 || b.y0 >= 1385) continue;
        out.push_back(&n);
    }
    return out;
}

// The lowest edge of the strip across the top (the balances): the map scrolls under it.
float topStripBottom(const Look& l) {
    float bottom = 1385;
    for (const SeenNode& n : l.seen)
        if (n.frame.rfind("top_box_", 0) == 0) bottom = std::min(bottom, boxOf(n).y0);
    return bottom;
}

void expectNoHudOverLevels(const Look& l, float visibleWidth, const std::string& where) {
    const float strip = topStripBottom(l);
    auto levels = levelButtons(l, visibleWidth);
    ASSERT_FALSE(levels.empty()) << where;
    auto isHud = [&](const SeenNode& n, size_t i) {
        if (n.opacity == 0) return false;
        for (const char* frame : kHudFrames)
            if (n.frame == frame) return true;
        // The energy countdown "04:59" beside its clock.
        return n.cls == "Label" && n.text.size() == 5 && n.text[2] == ':' && !l.under(i, "TopInformation");
    };
    for (size_t i = 0; i < l.seen.size(); ++i) {
        const SeenNode& hud = l.seen[i];
        if (!isHud(hud, i)) continue;
        {
            for (const SeenNode* level : levels) {
                // Buttons reaching into the balance strip are under the map's top edge.
                if (boxOf(*level).y1 > strip) continue;
                EXPECT_FALSE(boxOf(hud).intersects(boxOf(*level)))
                    << where << ": " << str(hud) << " covers " << str(*level);
            }
        }
    }
}

struct ScreenCase {
    int language;
    int w, h;
};
std::string caseName(const ScreenCase& c) {
    return "lang" + std::to_string(c.language) + "_" + std::to_string(c.w) + "x" + std::to_string(c.h);
}

class MapScreens : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(MapScreens, SignInSideMenuAndSettingsAreReadableAndCoverNoLevel) {
    const ScreenCase& c = GetParam();
    const std::string dir = tempDir(), data = dir + "/data";
    std::string shots = kelbotest::envText("KELBO_MAP_SHOTS");
    if (!shots.empty()) {
        shots += "/" + caseName(c);
        std::filesystem::create_directories(shots);
    }
    prepareSave(data, c.language, 12);
    const std::string window = std::to_string(c.w) + "x" + std::to_string(c.h);
    KelboProcess game(KELBO_EXE,
                      {"--resources", KELBO_RESOURCE_DIR, "--data-dir", data, "--seed", "7", "--window", window},
                      shots.empty());
    ASSERT_TRUE(game.running());
    Road road(game, shots);
    ASSERT_TRUE(road.toMap(0));
    const float visibleWidth = 1385.0f * float(c.w) / float(c.h);

    // ---- the sign-in opens by itself and pays today's box
    road.wait(0.8);
    Look opening = road.look();
    ASSERT_TRUE(opening.has("SignInLayer"));
    road.wait(2.0);
    Look signIn = road.look();
    road.shot("signin");
    EXPECT_EQ(signIn.state("cash"), 58);
    // Every day box: its number, its amount and its cash icon do not cover one another,
    // and the tick of a claimed day covers none of them.
    std::vector<size_t> boxes;
    for (size_t i = 0; i < signIn.seen.size(); ++i)
        if (kelbotest::startsWith(signIn.seen[i].frame, "signIn_box_")) boxes.push_back(i);
    ASSERT_GE(boxes.size(), 28u);
    for (size_t b : boxes) {
        std::vector<const SeenNode*> parts, ticks;
        for (size_t i = 0; i < signIn.seen.size(); ++i) {
            if (signIn.seen[size_t(i)].parent != int(b)) continue;
            const SeenNode& p = signIn.seen[i];
            if (p.frame == "signIn_tick.png")
                ticks.push_back(&p);
            else
                parts.push_back(&p);
        }
        ASSERT_GE(parts.size(), 3u) << str(signIn.seen[b]);
        for (size_t i = 0; i < parts.size(); ++i) {
            EXPECT_TRUE(boxOf(*parts[i]).inside(boxOf(signIn.seen[b]), 1))
                << str(*parts[i]) << " outside " << str(signIn.seen[b]);
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(boxOf(*parts[i]).intersects(boxOf(*parts[j])))
                    << str(*parts[i]) << " on " << str(*parts[j]);
        }
        // The tick of a claimed day is laid over its reward, as a stamp one sees
        // through; the day's number stays clear of it.
        const SeenNode* day = nullptr;
        for (const SeenNode* p : parts)
            if (p->cls == "Label" && (!day || p->bottom > day->bottom)) day = p;
        ASSERT_NE(day, nullptr);
        for (const SeenNode* t : ticks)
            EXPECT_FALSE(boxOf(*t).intersects(boxOf(*day))) << str(*t) << " on " << str(*day);
    }
    ASSERT_TRUE(road.tap(signIn.frameShown("signIn_btn_1.png")));
    road.wait(0.6);

    // ---- the map: no head-up button covers a level
    Look map = road.look();
    ASSERT_FALSE(map.has("SignInLayer"));
    road.shot("map");
    expectNoHudOverLevels(map, visibleWidth, caseName(c) + " map");
    // The round buttons' captions lie on their buttons (the free-reward one in English too).
    struct Captioned {
        const char *button, *caption;
    };
    const Captioned kRound[] = {{"level_sign_btn.png", "level_sign_img_%d.png"},
                                {"level_mf.png", "level_mf_img_%d.png"},
                                {"level_setting_btn.png", "level_setting_img_%d.png"},
                                {"more_game_btn.png", "more_game_img_%d.png"}};
    for (const Captioned& r : kRound) {
        const SeenNode* button = map.frameShown(r.button);
        ASSERT_NE(button, nullptr) << r.button;
        EXPECT_TRUE(boxOf(*button).inside(Box{0, 0, visibleWidth, 1385})) << str(*button);
        char name[64];
        std::snprintf(name, sizeof name, r.caption, c.language);
        const SeenNode* caption = map.frameShown(name);
        if (c.language == 0 && std::string(r.button) != "level_mf.png") {
            EXPECT_EQ(caption, nullptr) << name;  // the English words are in the button
            continue;
        }
        ASSERT_NE(caption, nullptr) << name;
        EXPECT_TRUE(boxOf(*caption).inside(boxOf(*button))) << str(*caption) << " outside " << str(*button);
    }

    // ---- the side menu: each caption inside its button
    ASSERT_TRUE(road.tap(map.frameShown("open_image.png")));
    road.wait(0.6);
    Look side = road.look();
    ASSERT_TRUE(side.has("LevelAddButton"));
    road.shot("side_menu");
    const char* const kSideButtons[] = {"level_bk", "level_cj", "level_cp", "level_scsj", "level_cfsj"};
    for (const char* b : kSideButtons) {
        const SeenNode* button = side.frameShown(std::string(b) + ".png");
        ASSERT_NE(button, nullptr) << b;
        EXPECT_TRUE(boxOf(*button).inside(Box{0, 0, visibleWidth, 1385})) << str(*button);
        if (c.language == 0) continue;  // English words are drawn in the buttons
        const SeenNode* caption = side.frameShown(std::string(b) + "_img_" + std::to_string(c.language) + ".png");
        ASSERT_NE(caption, nullptr) << b;
        EXPECT_TRUE(boxOf(*caption).inside(boxOf(*button))) << str(*caption) << " outside " << str(*button);
    }
    ASSERT_TRUE(road.tap(side.frameShown("close_image.png")));
    road.wait(0.6);

    // ---- the settings and the restart prompt
    Look back = road.look();
    ASSERT_TRUE(road.tap(back.frameShown("level_setting_btn.png")));
    road.wait(0.5);
    Look settings = road.look();
    ASSERT_TRUE(settings.has("SettingSoundLayer"));
    road.shot("settings");
    const int other = c.language == 22 ? 9 : 22;
    ASSERT_TRUE(road.tap(settings.frameShown("language_icon_" + std::to_string(other) + ".png")));
    road.wait(0.3);
    Look prompt = road.look();
    road.shot("restart_prompt");
    const SeenNode* message = prompt.frameShown("yyszcqts_" + std::to_string(other) + ".png");
    const SeenNode* no = prompt.frameShown("setting_tip_no.png");
    const SeenNode* yes = prompt.frameShown("setting_tip_ok.png");
    ASSERT_TRUE(message && no && yes);
    // The question keeps a little air above its buttons.
    Box asked = boxOf(*message);
    asked.y0 -= 4;
    EXPECT_FALSE(asked.intersects(boxOf(*no))) << str(*message) << " on " << str(*no);
    EXPECT_FALSE(asked.intersects(boxOf(*yes))) << str(*message) << " on " << str(*yes);
    ASSERT_TRUE(road.tap(no));
    road.wait(0.3);
    EXPECT_EQ(road.look().state("language"), c.language);
    EXPECT_EQ(game.quit(), 0);
    std::filesystem::remove_all(dir);
}

std::vector<ScreenCase> allCases() {
    std::vector<ScreenCase> out;
    for (int language : {0, 1, 9, 21, 22})
        for (auto wh : {std::pair<int, int>{540, 1168}, {720, 1280}, {1080, 2400}, {1536, 2048}})
            out.push_back({language, wh.first, wh.second});
    return out;
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndWindows, MapScreens, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<ScreenCase>& i) { return caseName(i.param); });

}  // namespace
