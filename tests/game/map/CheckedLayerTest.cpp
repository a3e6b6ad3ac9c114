// The level panel: which stages open for the stars earned, the goals shown,
// and what the play button does with 2 or 3 energy and with dishes still to
// learn.

#include <gtest/gtest.h>

#include "core/ContentTables.h"
#include "map/CheckedLayer.h"
#include "map/LevelScene.h"
#include "shop/TopUpHintsLayer.h"
#include "tests/game/map/MapFixture.h"
#include "ui/ActionUtil.h"

using namespace engine;

namespace {

// Fixture that shows the level panel without a map behind it. openPanel() writes the level and its
// stage stars into the game data before the panel is created, because the panel takes its open
// stages and goals from there.
class LevelPanel : public kelbotest::MapFixture {
protected:
    // Opens the panel of `level` with the given stage stars over an empty layer.
    CheckedLayer* openPanel(int level, int s1, int s2, int s3) {
        GameData* g = GameData::getInstance();
        g->maxLevel = level;
        g->currentLevel = level;
        // Levels count from 1 and the star table from 0; the three values are the stars of stages
        // 1 to 3.
        g->levelStars[level - 1] = {s1, s2, s3};
        auto panel = CheckedLayer::create();
        scene()->addChild(panel, 10, LevelScene::kPanelTag);
        // The counted reference keeps the panel object alive after it has left the scene, so a
        // test can still use its pointer once play or close has removed it.
        panel_ = panel;
        step();
        return panel;
    }
    // Marks every dish of a stage as learned.
    static void learnStage(int level, int stage) {
        // The dish table has three rows per level, one for each stage: level 7, stage 2 is row (7
        // - 1) * 3 + 2 - 1 = 19.
        for (int n : ContentTables::kLevelDishTable[(level - 1) * 3 + stage - 1]) {
            // Zero marks an unused slot in a row and not a dish.
            if (n == 0) continue;
            // Table entries are dish ids less 1000, so entry 1 is stored as studyState_1001. The
            // state "4" is the one the panel accepts as learned.
            ConfigXml::setProp("gStudyState", ("studyState_" + std::to_string(n + 1000)).c_str(), "4", false);
        }
    }
    RefPtr<CheckedLayer> panel_;
};

// Stars of the three stages, then what the panel must make of them. openCount is one more than the
// last open stage index can need: 4 stands for all three open, and 2 for the first two.
struct StageCase {
    int s1, s2, s3;
    int openCount;
    int selected;
    int bigStarsLit;
};

class PanelStages : public LevelPanel, public ::testing::WithParamInterface<StageCase> {};

// With stars 2, 0, 0 the second stage opens and is selected, and no big star is lit. With 3, 2, 0
// all stages open, the third is selected, and the 5 stars light one big star; 9 stars light three.
TEST_P(PanelStages, StagesOpenByTheStarsOfTheStageBefore) {
    const StageCase c = GetParam();
    CheckedLayer* panel = openPanel(7, c.s1, c.s2, c.s3);
    EXPECT_EQ(panel->getOpenCount(), c.openCount);
    EXPECT_EQ(GameData::getInstance()->levelStage, c.selected);
    EXPECT_EQ(GameData::getInstance()->topLayerId, 70002);
    for (int s = 1; s <= 3; ++s) {
        SCOPED_TRACE(s);
        const bool open = s - 1 < c.openCount;
        EXPECT_EQ(panel->getToggleMenu(s)->isEnabled(), open);
        EXPECT_EQ(panel->getGoalBox(s)->isVisible(), open);
        // Selected index 1 is the chosen look of a toggle, and exactly one stage may have it.
        EXPECT_EQ(panel->getToggle(s)->getSelectedIndex(), s == c.selected ? 1u : 0u);
    }
    int lit = 0;
    for (int i = 0; i < 3; ++i) lit += panel->getBigStar(i)->isVisible() ? 1 : 0;
    EXPECT_EQ(lit, c.bigStarsLit);
    // The glow marks the selected stage.
    Node* glow = panel->getPanel()->getChildByTag(1000);
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->getPosition(), panel->getToggleMenu(c.selected)->getPosition());
}

INSTANTIATE_TEST_SUITE_P(Stars, PanelStages,
                         ::testing::Values(StageCase{0, 0, 0, 1, 1, 0}, StageCase{3, 2, 0, 4, 3, 1},
                                           StageCase{1, 1, 1, 4, 3, 1}, StageCase{3, 3, 3, 4, 3, 3},
                                           StageCase{2, 0, 0, 2, 2, 0}));

TEST_F(LevelPanel, GoalBoxesShowFirstStarCoinsAndTheStageGoal) {
    CheckedLayer* panel = openPanel(1, 3, 3, 0);
    // Reads the direct children in the order they were added, so the first-star coins must come
    // before the stage's own goal.
    auto labels = [&](int stage) {
        std::vector<std::string> texts;
        for (const auto& c : panel->getGoalBox(stage)->getChildren())
            if (auto* l = dynamic_cast<Label*>(c.get())) texts.push_back(l->getString());
        return texts;
    };
    // Level 1: 100 coins, 30 hearts, 5 guests.
    EXPECT_EQ(labels(1), std::vector<std::string>({"36"}));
    EXPECT_EQ(labels(2), std::vector<std::string>({"36", "30"}));
    EXPECT_EQ(labels(3), std::vector<std::string>({"36", "5"}));
    EXPECT_EQ(CheckedLayer::firstStarCoins(6700), 2393);
}

TEST_F(LevelPanel, ChoosingAStageSetsItAndMovesTheGlow) {
    // With these stars the panel opens on stage 3, as the cases above show, so choosing stage 1 is
    // a real change.
    CheckedLayer* panel = openPanel(5, 3, 2, 0);
    panel->getToggle(1)->activate();
    EXPECT_EQ(GameData::getInstance()->levelStage, 1);
    EXPECT_EQ(panel->getToggle(1)->getSelectedIndex(), 1u);
    EXPECT_EQ(panel->getToggle(2)->getSelectedIndex(), 0u);
    EXPECT_EQ(panel->getPanel()->getChildByTag(1000)->getPosition(), panel->getToggleMenu(1)->getPosition());
    EXPECT_TRUE(panel->isPlayAllowed());
}

// Energy before the tap, whether the level starts, and the energy left. A start costs 3, so 18
// becomes 15 and 3 becomes 0, while 2 is too little and stays.
struct PowerCase {
    int power;
    bool starts;
    int powerAfter;
};

class PanelPower : public LevelPanel, public ::testing::WithParamInterface<PowerCase> {};

TEST_P(PanelPower, PlayCostsThreeEnergyOrWarns) {
    const PowerCase c = GetParam();
    // The dish must be learned first; otherwise play leads to the recipe menu and the energy is
    // never asked for.
    learnStage(1, 1);
    GameData* g = GameData::getInstance();
    g->power = c.power;
    // The save gets the same amount as the memory, because the saved value is compared afterwards
    // even when no energy was spent and nothing had to be written.
    ConfigXml::setProp("gPower", "power", std::to_string(c.power).c_str(), false);
    CheckedLayer* panel = openPanel(1, 0, 0, 0);
    ASSERT_TRUE(panel->getPlayMenu()->isEnabled());
    stepSeconds(0.2);  // slid in
    Node* play = panel->getPlayMenu()->getChildren().front().get();
    tapNode(play);
    tapNode(play);  // a second quick tap starts nothing more
    EXPECT_EQ(g->power, c.powerAfter);
    EXPECT_EQ(ConfigXml::getProp("gPower", "power"), c.powerAfter);
    // Too little energy opens the energy top-up hint on the panel instead, once.
    EXPECT_EQ(countNodes(scene(), [](Node* n) { return dynamic_cast<TopUpHintsLayer*>(n) != nullptr; }),
              c.starts ? 0 : 1);
    stepSeconds(0.6);
    // The panel goes away only when the level starts; with too little energy it stays under the
    // hint.
    EXPECT_EQ(scene()->getChildByTag(LevelScene::kPanelTag) == nullptr, c.starts);
    if (c.starts) {
        step();
        EXPECT_NE(Director::getInstance()->getRunningScene(), scene());
        EXPECT_EQ(g->levelDrinks.size(), 4u);
    }
}

INSTANTIATE_TEST_SUITE_P(Energy, PanelPower,
                         ::testing::Values(PowerCase{2, false, 2}, PowerCase{3, true, 0}, PowerCase{18, true, 15}));

TEST_F(LevelPanel, ADishStillToLearnKeepsTheEnergy) {
    GameData* g = GameData::getInstance();
    g->power = 10;
    // An empty layer carrying the map's tag takes the place of the map, since the recipe menu is
    // expected to open on the node with that tag.
    auto mapLayer = Layer::create();
    scene()->addChild(mapLayer, 0, LevelScene::kTag);
    CheckedLayer* panel = openPanel(1, 0, 0, 0);  // dish 1001 is new
    auto* play = static_cast<MenuItem*>(panel->getPlayMenu()->getChildren().front().get());
    play->activate();
    EXPECT_EQ(g->power, 10);
    EXPECT_EQ(scene()->getChildByTag(LevelScene::kPanelTag), nullptr);
    EXPECT_NE(mapLayer->getChildByTag(70005), nullptr);  // the recipe menu, at the dish
    stepSeconds(0.6);
    // Waiting past the time a start would need shows that no scene change was left pending.
    EXPECT_EQ(Director::getInstance()->getRunningScene(), scene());
}

TEST_F(LevelPanel, PlayIsDisabledDuringTheTutorial) {
    // Steps 3 and 4 are inside the tutorial and block play, while 0 and 10 allow it. The step is
    // set before the panel opens, as the button's state is checked right after that.
    struct Case {
        int step;
        bool enabled;
    };
    for (Case c : {Case{0, true}, Case{10, true}, Case{3, false}, Case{4, false}}) {
        SCOPED_TRACE(c.step);
        GameData::getInstance()->guideStep = c.step;
        CheckedLayer* panel = openPanel(1, 0, 0, 0);
        EXPECT_EQ(panel->getPlayMenu()->isEnabled(), c.enabled);
        panel->removeFromParent();
    }
}

TEST_F(LevelPanel, CloseRemovesThePanelAndClearsThePopupId) {
    CheckedLayer* panel = openPanel(2, 1, 0, 0);
    // uiCallback() tells its buttons apart by tag, so a bare item with the close tag is enough to
    // take the closing path.
    auto close = MenuItem::create();
    close->setTag(CheckedLayer::kCloseTag);
    panel->uiCallback(close);
    stepSeconds(ActionUtil::iOutOrInTime + 0.05);  // the exit runs first
    EXPECT_EQ(scene()->getChildByTag(LevelScene::kPanelTag), nullptr);
    EXPECT_EQ(GameData::getInstance()->topLayerId, 70000);
}

}  // namespace
