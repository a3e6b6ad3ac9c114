// The whole map stays passable: every 10th level from 1 to 630, all three
// stages, started as `--play` starts them (the save read by the welcome
// screen, then the shift) with the kitchen a player could own by then — each
// kitchenware item at the highest level its unlock rule allows at that
// maxLevel, every unlocked ingredient at its top level, the stage's dishes
// learned. The automatic player passes every one. The same sweep with a
// human-paced player (one tap every 0.35 s at most, 0.3 s to react to
// anything new) reports its pass rate and stars per band of levels.

#include <tinyxml2.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "ShiftFixture.h"
#include "core/ContentTables.h"
#include "engine/platform/Automation.h"
#include "shift/ClosingLayer.h"
#include "shift/DirectPlay.h"
#include "tests/support/AutoPlayer.h"

using namespace kelbotest;

namespace {

// Under the sanitizers, which run ten times slower, one level a band.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kLevelStep = 90;
constexpr bool kSanitized = true;
#else
constexpr int kLevelStep = 10;
constexpr bool kSanitized = false;
#endif
constexpr int kTopIngredientLevel = 5;
constexpr int kFirstLock = 31, kLevelsPerChapter = 15;
constexpr int kLearned = 4;
constexpr double kShiftLimitSeconds = 400;

// The highest level kitchenware `ware` (1..13) can reach with the map open to `maxLevel`.
int bestKitchenLevel(int ware, int maxLevel) {
    const int* row = ContentTables::kKitchenwareLevels[ware - 1];
    const int top = row[1];
    int level = 0;
    while (level < top && level < ContentTables::kKitchenwareLevelColumns && row[2 + level] <= maxLevel) ++level;
    return level;
}

// A save as a player at `level`/`stage` has it, written in one go.
void writePreparedSave(const std::string& path, int level, int stage) {
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.LoadFile(path.c_str()), tinyxml2::XML_SUCCESS);
    tinyxml2::XMLElement* root = doc.RootElement();
    auto set = [&](const char* group, const std::string& key, int value) {
        tinyxml2::XMLElement* g = root->FirstChildElement(group);
        ASSERT_NE(g, nullptr) << group;
        g->SetAttribute(key.c_str(), ConfigXml::save(std::to_string(value)).c_str());
    };
    const int stageIndex = (level - 1) * 3 + stage;
    set("gLevel", "level", level);
    set("gLevel", "smallLevel", stageIndex);
    set("gMoney", "money", 5000);
    // The chapter locks up to the level are open.
    int lock = kFirstLock;
    while (lock <= level) lock += kLevelsPerChapter;
    set("gLockLv", "lockLv", lock);
    // Every earlier stage has a star, so the stage is open on the map.
    for (int l = 1; l <= level; ++l)
        for (int s = 1; s <= 3 && (l - 1) * 3 + s < stageIndex; ++s)
            set("gLevelStar", "levelStar_" + std::to_string(l) + "_" + std::to_string(s), 1);
    for (int ware = 1; ware <= ContentTables::kKitchenwareCount; ++ware)
        set("gUpgradeKitchen", "upgradeKitchen_" + std::to_string(ware), bestKitchenLevel(ware, level));
    for (const auto& row : ContentTables::kIngredientNoveltyTable)
        if (row[0] >= ContentTables::kFirstIngredient && row[1] <= stageIndex)
            set("gIngredients", "ingredients_" + std::to_string(row[0]), kTopIngredientLevel);
    for (const auto& dish : ContentTables::kDishTable)
        if (dish[2] <= level) set("gStudyState", "studyState_" + std::to_string(dish[0]), kLearned);
    for (const char* guide : {"guid_phone", "guid_rubbish", "guid_snack"}) set("gGuid", guide, 1);
    ASSERT_EQ(doc.SaveFile(path.c_str()), tinyxml2::XML_SUCCESS);
}

struct Band {
    int first, last;  // levels, inclusive
};

struct Outcome {
    int shifts = 0, results = 0, passes = 0, stars = 0;
    std::vector<std::string> failed;
};

class PassabilitySweep : public ShiftTest, public ::testing::WithParamInterface<Band> {
protected:
    // Plays level/stage from a prepared save; returns the stars (-1: no result).
    int playStage(int level, int stage, bool humanPace, std::string& trail) {
        scene_.reset();
        shift_.reset();
        resetGame();
        std::filesystem::remove(dir_ + "/A_Kelbo_config.xml");
        ConfigXml::getProp("gEnd", "end");  // the first-run defaults
        writePreparedSave(ConfigXml::configPath(), level, stage);
        ConfigXml::resetInstance();
        for (int set : {1, 18, 24, 26, 30, 31, 32, 33, 39, 42, 44, 28, 43}) ImageControl::initImageResourse(set);
        engine::RefPtr<engine::Scene> scene = DirectPlay::createScene(level, stage);
        if (!scene) return -1;
        engine::Director::getInstance()->replaceScene(scene.get());
        scene_ = scene;
        step(2);

        AutoPlayer player([this](float x, float y) { tap(x, y); }, [this](int n) { step(n); });
        if (humanPace) player.setHumanPace(0.35, 0.3);
        const bool ended = player.playToResult(kShiftLimitSeconds);
        if (std::getenv("KELBO_SWEEP_SHOW")) {
            std::map<std::string, int> kinds;
            for (auto& a : player.log()) ++kinds[a.substr(0, a.find(' ', 4))];
            for (auto& k : kinds) std::printf("  %4d x %s\n", k.second, k.first.c_str());
            std::printf("  taps %d ended %d\n", player.taps(), int(ended));
        }
        for (size_t i = player.log().size() > 12 ? player.log().size() - 12 : 0; i < player.log().size(); ++i)
            trail += "  " + player.log()[i] + "\n";
        if (!ended) return -1;
        stepSeconds(3);
        for (auto& c : scene_->getChildren())
            if (auto* r = dynamic_cast<ClosingLayer*>(c.get())) {
                // The stars the save recorded for the stage (0 when it failed).
                const int stars = ConfigXml::getProp(
                    "gLevelStar", ("levelStar_" + std::to_string(level) + "_" + std::to_string(stage)).c_str());
                EXPECT_EQ(stars > 0, r->getPassed()) << level << "-" << stage;
                return r->getPassed() ? stars : 0;
            }
        return -1;
    }

    Outcome sweep(bool humanPace) {
        Outcome out;
        for (int level = GetParam().first; level <= GetParam().last; level += kLevelStep)
            for (int stage = 1; stage <= 3; ++stage) {
                std::string trail;
                const int stars = playStage(level, stage, humanPace, trail);
                ++out.shifts;
                const std::string name = std::to_string(level) + "-" + std::to_string(stage);
                EXPECT_GE(stars, 0) << name << " ended in no result; last actions:\n" << trail;
                if (stars >= 0) ++out.results;
                if (stars > 0) {
                    ++out.passes;
                    out.stars += stars;
                } else {
                    out.failed.push_back(name + (stars < 0 ? " (no result)" : "") + "\n" + trail);
                }
            }
        return out;
    }
};

TEST_P(PassabilitySweep, TheAutomaticPlayerPassesEveryStageWithTheBestKitchen) {
    Outcome o = sweep(false);
    std::printf("levels %d-%d: %d/%d passed, %d stars\n", GetParam().first, GetParam().last, o.passes, o.shifts,
                o.stars);
    for (const std::string& f : o.failed) ADD_FAILURE() << "not passed: " << f;
}

TEST_P(PassabilitySweep, AHumanPacedPlayerEndsEveryStage) {
    if (kSanitized) GTEST_SKIP() << "the human-paced sweep runs in the normal build";
    Outcome o = sweep(true);
    // The pass rate is a finding to report, not a goal: the design's paces and
    // prices are not tuned to it. Every shift must still run to its result.
    std::printf("human-paced, levels %d-%d: %d/%d passed (%.0f %%), %.2f stars a shift\n", GetParam().first,
                GetParam().last, o.passes, o.shifts, 100.0 * o.passes / o.shifts, double(o.stars) / o.shifts);
    EXPECT_EQ(o.results, o.shifts);
}

// Every 10th level, 1..621, in bands that run side by side.
INSTANTIATE_TEST_SUITE_P(Map, PassabilitySweep,
                         ::testing::Values(Band{1, 81}, Band{91, 171}, Band{181, 261}, Band{271, 351}, Band{361, 441},
                                           Band{451, 531}, Band{541, 621}),
                         [](const ::testing::TestParamInfo<Band>& info) {
                             return "Levels" + std::to_string(info.param.first) + "to" +
                                    std::to_string(info.param.last);
                         });

TEST(PassabilitySweepKitchen, BestKitchenFollowsTheUnlockRule) {
    struct Case {
        int ware, maxLevel, level;
    } cases[] = {
        {1, 1, 1},    {1, 3, 2},    {1, 630, 7}, {2, 4, 0}, {2, 5, 1},
        {4, 630, 8},  {5, 5, 0},    {5, 6, 1},   {9, 8, 2}, {9, 9, 4},  // the last step of item 9 needs no map level
        {13, 149, 1}, {13, 180, 4},
    };
    for (const Case& c : cases) EXPECT_EQ(bestKitchenLevel(c.ware, c.maxLevel), c.level) << c.ware << "@" << c.maxLevel;
}

}  // namespace
