// The level result: the pass rule, what progress it records (never lowering
// what was stored), the one-time star awards across repeated results and
// restarts, the count-up, and the buttons' way on.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/ConfigXml.h"
#include "core/GameData.h"
#include "engine/core/Director.h"
#include "shift/ClosingLayer.h"
#include "shop/FreeLayer.h"
#include "tests/game/kitchen/ScreenFixture.h"
#include "ui/EffectUtil.h"

namespace {

using engine::Menu;
using engine::MenuItem;

// Tests run in a fixed order: playStage() sets the goals and the shift's coins, open() shows a
// result built from them, finishCount() steps until the buttons work, and press() uses one. open()
// takes the coins out of the state, so playStage() has to come before each further result.
class LevelResult : public kelbotest::ScreenTest {
protected:
    // The tests below calculate from these values: 200 money is the balance before any credit, and
    // 5 energy leaves room for awards under the cap of 18.
    void SetUp() override {
        ScreenTest::SetUp();
        gd()->initAllStarVec(630);
        gd()->power = 5;
        gd()->powerMax = 18;
        gd()->money = 200;
        gd()->lockLevel = 31;
    }
    // A finished shift of (level, stage) with the stage's goals.
    void playStage(int level, int stage, int coins) {
        gd()->gameScore(level, stage);
        gd()->levelStage = stage;
        gd()->shiftCoins = coins;
    }
    // Replaces any earlier result. The step in between lets a pending scene change take effect, so
    // the layer joins the scene that runs now. The returned pointer is owned by layer_ and is good
    // until the next open() or restart().
    ClosingLayer* open(int stars, int hearts = 0, int served = 0, int lost = 0) {
        if (layer_) layer_->removeFromParent();
        layer_ = ClosingLayer::create();
        // A button of the previous result may have changed the scene.
        step();
        engine::Director::getInstance()->getRunningScene()->addChild(layer_, ClosingLayer::kZOrder);
        layer_->initSkin(stars, hearts, served, lost);
        return layer_.get();
    }
    // Steps until the count-up has ended (a generous bound).
    void finishCount() {
        for (int i = 0; i < 60 * 60 && !layer_->isCountFinished(); ++i) step();
        ASSERT_TRUE(layer_->isCountFinished());
    }
    // Activates the menu item directly instead of tapping at a position. The buttons are off
    // during the count-up, so finishCount() must come first. A failed ASSERT leaves only this
    // helper, and the calling test goes on.
    void press(int tag) {
        Menu* m = layer_->getButton(tag);
        ASSERT_NE(m, nullptr) << "button " << tag;
        auto* item = dynamic_cast<MenuItem*>(m->getChildren().front().get());
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(m->isEnabled());
        item->activate();
    }
    // Reads the save back into a fresh state record, as a restart does.
    void restart() {
        if (layer_) layer_->removeFromParent();
        layer_ = nullptr;
        // Copied before the state record is dropped; the comparison at the end shows that energy
        // and cash had already reached the save.
        int power = gd()->power, cash = gd()->cash;
        GameData::resetInstance();
        ConfigXml::resetInstance();
        // The fresh record is filled by hand from the save. lockLevel is not read back but set to
        // the fixture's value again.
        gd()->maxLevel = ConfigXml::getProp("gLevel", "level");
        gd()->smallLevel = ConfigXml::getProp("gLevel", "smallLevel");
        gd()->cash = ConfigXml::getProp("gCash", "cash");
        gd()->power = ConfigXml::getProp("gPower", "power");
        gd()->powerMax = ConfigXml::getProp("gPowerMax", "powerMax");
        gd()->money = ConfigXml::getProp("gMoney", "money");
        gd()->lockLevel = 31;
        gd()->initAllStarVec(630);
        EXPECT_EQ(gd()->power, power);
        EXPECT_EQ(gd()->cash, cash);
    }
    static int saved(const char* group, const std::string& key) { return ConfigXml::getProp(group, key.c_str()); }

    // Holds a reference of its own, so a test can still read the result after a button has
    // replaced the scene.
    engine::RefPtr<ClosingLayer> layer_;
};

// Compares the horizontal edges of the three texts for a short number (2-1) and a long one
// (630-3), each with and without stars.
TEST_F(LevelResult, HeadingKeepsTheLevelAndTheTitleApartInEveryLanguage) {
    struct Case {
        int level, stage, stars;
    };
    for (int language : {0, 1, 9, 21, 22})
        for (Case c : {Case{2, 1, 1}, Case{2, 1, 0}, Case{630, 3, 3}, Case{630, 3, 0}}) {
            SCOPED_TRACE("language " + std::to_string(language) + " level " + std::to_string(c.level) + "-" +
                         std::to_string(c.stage) + " stars " + std::to_string(c.stars));
            // Set before open(), which creates the texts that are measured.
            gd()->language = language;
            gd()->currentLevel = c.level;
            gd()->maxLevel = c.level;
            playStage(c.level, c.stage, 0);
            ClosingLayer* l = open(c.stars);
            ASSERT_NE(l->getLevelCaption(), nullptr);
            const engine::Rect caption = l->getLevelCaption()->getBoundingBox();
            const engine::Rect number = l->getLevelNumber()->getBoundingBox();
            const engine::Rect title = l->getTitle()->getBoundingBox();
            // "Level 2-1  Complete!": a space between caption and number
            // where words are spaced, a clear gap before the title.
            const float wordGap = language == 0 || language == 22 ? 8 : 2;
            EXPECT_GE(number.getMinX() - caption.getMaxX(), wordGap);
            EXPECT_GE(title.getMinX() - number.getMaxX(), 16) << "the number runs into the title";
            // Still large enough to read, and on the banner.
            EXPECT_GE(l->getTitle()->getScale(), 0.8f);
            EXPECT_GE(caption.getMinX(), 70);
            EXPECT_LE(title.getMaxX(), 570);
        }
}

// The failing rows each miss by one thing: no star despite 99 hearts and guests, 39 hearts of 40
// despite three stars, 6 guests of 7 despite two stars, and no star with the guest goal met.
TEST_F(LevelResult, PassNeedsAStarAndEveryGoalOfTheStage) {
    struct Case {
        int stage, stars, hearts, served;
        bool passed;
    };
    // Level 3: hearts goal 40 in stage 2, guests goal 7 in stage 3.
    const Case cases[] = {
        {1, 1, 0, 0, true},   {1, 0, 99, 99, false}, {2, 1, 40, 0, true}, {2, 3, 39, 99, false},
        {3, 2, 0, 7, true},   {3, 2, 99, 6, false},  {3, 0, 0, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage) + " stars " + std::to_string(c.stars));
        // Set again for each case, because a pass can raise maxLevel and level 3 must stay the
        // newest level here.
        gd()->maxLevel = 3;
        gd()->currentLevel = 3;
        playStage(3, c.stage, 100);
        ClosingLayer* l = open(c.stars, c.hearts, c.served, 0);
        EXPECT_EQ(l->getPassed(), c.passed);
        // The newest level records only a pass.
        EXPECT_EQ(l->getMayAdvance(), c.passed);
        // The upgrade shortcuts and the tip appear only after a failure.
        EXPECT_EQ(l->getButton(ClosingLayer::kKitchenUpgradeTag) != nullptr, !c.passed);
        EXPECT_EQ(l->getButton(ClosingLayer::kIngredientUpgradeTag) != nullptr, !c.passed);
        EXPECT_EQ(l->getMenuLayer()->getChildByTag(ClosingLayer::kTipTag) != nullptr, !c.passed);
    }
}

// Stars of successive results of one stage; 0 marks a restart in between.
struct AwardCase {
    const char* name;
    // A 0 has no entry in the two lists below, so {2, 0, 2, 3, 0, 3} goes with four awards, not
    // six.
    std::vector<int> results;
    std::vector<int> cash;   // cash given by each result
    std::vector<int> power;  // energy given by each result
};

// Two stars are worth 1 energy; three add 1 cash and another energy. Results of 2, 3, 3 therefore
// give 1 energy, then 1 cash and 1 energy, then nothing. The restarts check that the record of
// what was given lives in the save and not only in memory.
TEST_F(LevelResult, StarAwardsAreGivenAtMostOncePerStage) {
    const AwardCase cases[] = {
        {"three stars at once", {3, 3}, {1, 0}, {2, 0}},
        {"two then three", {2, 3, 3}, {0, 1, 0}, {1, 1, 0}},
        {"two twice", {2, 2, 3}, {0, 0, 1}, {1, 0, 1}},
        {"one star gives nothing", {1, 1}, {0, 0}, {0, 0}},
        {"restart between results", {2, 0, 2, 3, 0, 3}, {0, 0, 1, 0}, {1, 0, 1, 0}},
        {"three, restart, three", {3, 0, 3}, {1, 0}, {2, 0}},
    };
    for (const AwardCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from the fixture's state by hand, since awards recorded by the previous
        // case would hold back those expected here.
        TearDown();
        SetUp();
        // Counts results only; a restart does not advance it.
        size_t k = 0;
        int cashTotal = 0, powerTotal = 0;
        for (int stars : c.results) {
            if (stars == 0) {
                restart();
                continue;
            }
            gd()->currentLevel = 1;
            playStage(1, 1, 100);
            // Taken anew for each result, so the differences below are what this result alone
            // added. Energy stays far below its cap, so none of the award is cut off.
            int cashBefore = gd()->cash, powerBefore = gd()->power;
            open(stars);
            finishCount();
            ASSERT_LT(k, c.cash.size());
            EXPECT_EQ(layer_->getCashGiven(), c.cash[k]) << "result " << k;
            EXPECT_EQ(layer_->getPowerGiven(), c.power[k]) << "result " << k;
            EXPECT_EQ(gd()->cash - cashBefore, c.cash[k]);
            EXPECT_EQ(gd()->power - powerBefore, c.power[k]);
            cashTotal += c.cash[k];
            powerTotal += c.power[k];
            ++k;
        }
        // The records in the save say what was given in the stage's lifetime.
        EXPECT_EQ(saved("gAwardCash", "award_1_1"), cashTotal);
        EXPECT_EQ(saved("gAwardPower", "award_1_1"), powerTotal);
        EXPECT_LE(cashTotal, 1);
        EXPECT_LE(powerTotal, 2);
    }
}

TEST_F(LevelResult, AwardLabelsShowWhatThisResultGave) {
    gd()->currentLevel = 1;
    playStage(1, 1, 100);
    open(3);
    finishCount();
    auto* cash = dynamic_cast<engine::Label*>(layer_->getPanelLayer()->getChildByName("cashAward"));
    auto* power = dynamic_cast<engine::Label*>(layer_->getPanelLayer()->getChildByName("powerAward"));
    ASSERT_TRUE(cash && power);
    EXPECT_EQ(cash->getString(), "x1");
    EXPECT_EQ(power->getString(), "x2");
    // The same stage with the same three stars: its cash was given by the first result, so the
    // label must now show zero.
    playStage(1, 1, 100);
    open(3);
    finishCount();
    // Looked up again because open() has built a new layer; the old label belongs to the one it
    // replaced.
    cash = dynamic_cast<engine::Label*>(layer_->getPanelLayer()->getChildByName("cashAward"));
    ASSERT_NE(cash, nullptr);
    EXPECT_EQ(cash->getString(), "x0");
}

// 17 + 2 would be 19, so the energy stops at 18. getPowerGiven() still reports the full award of
// 2, not the 1 that was added.
TEST_F(LevelResult, EnergyAwardNeverRaisesPowerAboveTheCap) {
    gd()->currentLevel = 1;
    gd()->power = 17;
    playStage(1, 1, 100);
    open(3);
    finishCount();
    EXPECT_EQ(layer_->getPowerGiven(), 2);
    EXPECT_EQ(gd()->power, 18);
    EXPECT_EQ(saved("gPower", "power"), 18);
}

TEST_F(LevelResult, ReplayingAnOldLevelNeverLowersStarsOrStageProgress) {
    // Level 2 stage 1 holds 3 stars; the player is at level 5.
    ConfigXml::setProp("gLevelStar", "levelStar_2_1", "3", false);
    ConfigXml::setProp("gLevelStar", "levelStar_2_2", "1", false);
    gd()->maxLevel = 5;
    // Four finished levels of three stages plus stage 5-1: 4 * 3 + 1 = 13.
    gd()->smallLevel = 13;
    // Loads the stars just written to the save; their sum is 3 + 1 = 4.
    gd()->initAllStarVec(630);
    int total = gd()->totalStars;
    ASSERT_EQ(total, 4);

    // A 1-star pass of stage 1: nothing lowered, nothing raised.
    gd()->currentLevel = 2;
    playStage(2, 1, 40);
    open(1);
    EXPECT_TRUE(layer_->getMayAdvance());
    // Levels and stages count from 1 but the vectors from 0, so [1][0] is stage 2-1.
    EXPECT_EQ(gd()->levelStars[1][0], 3);
    EXPECT_EQ(saved("gLevelStar", "levelStar_2_1"), 3);
    EXPECT_EQ(gd()->smallLevel, 13);
    EXPECT_EQ(gd()->totalStars, total);

    // Stage 2 with a missed hearts goal but more stars: recorded anyway.
    playStage(2, 2, 90);
    // No hearts, so the stage's goal is missed. Level 2 is below the highest level 5, and there
    // better stars count without a pass: 1 becomes 2 and the total rises by one.
    open(2, 0, 0, 0);
    EXPECT_FALSE(layer_->getPassed());
    EXPECT_TRUE(layer_->getMayAdvance());
    EXPECT_EQ(gd()->levelStars[1][1], 2);
    EXPECT_EQ(saved("gLevelStar", "levelStar_2_2"), 2);
    EXPECT_EQ(gd()->totalStars, total + 1);
    EXPECT_EQ(gd()->smallLevel, 13);
    EXPECT_EQ(saved("gLevel", "smallLevel"), 0);  // never written
    EXPECT_EQ(gd()->maxLevel, 5);
}

TEST_F(LevelResult, TheNewestLevelRecordsNothingWhenFailed) {
    gd()->maxLevel = 1;
    gd()->currentLevel = 1;
    playStage(1, 2, 100);  // hearts goal 30
    // Two stars would earn 1 energy on a pass, but 10 hearts miss the goal of 30. The award is
    // checked after the count-up, so that one given late would show too.
    open(2, 10, 3, 1);
    EXPECT_FALSE(layer_->getMayAdvance());
    finishCount();
    EXPECT_EQ(gd()->levelStars[0][1], 0);
    EXPECT_EQ(gd()->smallLevel, 0);
    EXPECT_EQ(layer_->getPowerGiven(), 0);
    EXPECT_EQ(saved("gAwardPower", "award_1_2"), 0);
}

// smallLevel counts the stages passed, and every third pass raises maxLevel: after 1-3 they are 3
// and 2, after 2-3 they are 6 and 3. Each row builds on the one before, so the order of the rows
// matters.
TEST_F(LevelResult, StageProgressAndHighestLevelMoveOnWithPasses) {
    struct Step {
        int level, stage;
        int smallLevel, maxLevel;
    };
    // A new player's first two levels, stage by stage.
    const Step steps[] = {{1, 1, 1, 1}, {1, 2, 2, 1}, {1, 3, 3, 2}, {2, 1, 4, 2}, {2, 2, 5, 2}, {2, 3, 6, 3}};
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.level) + "-" + std::to_string(s.stage));
        gd()->currentLevel = s.level;
        playStage(s.level, s.stage, 100);
        // 100 hearts and 100 guests are enough for the goals of all these stages, so the single
        // star decides the pass.
        open(1, 100, 100, 0);
        ASSERT_TRUE(layer_->getPassed());
        EXPECT_EQ(gd()->smallLevel, s.smallLevel);
        EXPECT_EQ(gd()->maxLevel, s.maxLevel);
        EXPECT_EQ(saved("gLevel", "smallLevel"), s.smallLevel);
        EXPECT_EQ(saved("gLevel", "level"), s.maxLevel);
    }
    // One star from each of the six stages.
    EXPECT_EQ(gd()->totalStars, 6);
}

struct NextCase {
    const char* name;
    int level, stage, maxLevel, lockLevel, power;
    bool pass;
    // The level and stage selected after the press, and mapReturnAction: 1 when the map is to go
    // on to that stage, 0 when it is left as it was.
    int wantLevel, wantStage, wantReturn;
};

// Stage 3 leads to stage 1 of the next level. At the chapter lock (30-3, lock at 31) the selection
// still moves to 31-1, but the map gets no order to start it. Too little energy, a failed newest
// level and the last level all leave the selection where it was.
TEST_F(LevelResult, NextMovesToTheFollowingStageWhenItMay) {
    const NextCase cases[] = {
        {"stage 1 to 2", 1, 1, 1, 31, 5, true, 1, 2, 1},
        {"stage 3 to the next level", 1, 3, 1, 31, 5, true, 2, 1, 1},
        {"next level behind the chapter lock", 30, 3, 30, 31, 5, true, 31, 1, 0},
        {"not enough energy", 1, 1, 1, 31, 2, true, 1, 1, 0},
        {"failed newest level", 1, 1, 1, 31, 5, false, 1, 1, 0},
        {"failed old level still moves on", 1, 2, 4, 31, 5, false, 1, 3, 1},
        {"passing the last level ends the road", 630, 3, 630, 700, 5, true, 630, 3, 0},
    };
    for (const NextCase& c : cases) {
        SCOPED_TRACE(c.name);
        gd()->maxLevel = c.maxLevel;
        gd()->lockLevel = c.lockLevel;
        gd()->power = c.power;
        // Cleared so that a 1 left by the previous case cannot pass for this one's.
        gd()->mapReturnAction = 0;
        gd()->currentLevel = c.level;
        playStage(c.level, c.stage, c.pass ? 100 : 0);
        open(c.pass ? 1 : 0, 100, 100, 0);
        finishCount();
        press(ClosingLayer::kNextTag);
        // A second press before the scene changes does not advance again.
        press(ClosingLayer::kNextTag);
        EXPECT_EQ(gd()->currentLevel, c.wantLevel);
        EXPECT_EQ(gd()->levelStage, c.wantStage);
        EXPECT_EQ(gd()->mapReturnAction, c.wantReturn);
    }
}

// A start costs 3 energy, so 4 becomes 1, and the new value must be in the save right after the
// press. The scene changes only with the next step, which is why the buttons are checked before
// it.
TEST_F(LevelResult, ReplaySpendsEnergyOnceAndStartsTheStageAgain) {
    gd()->currentLevel = 1;
    playStage(1, 1, 100);
    gd()->power = 4;
    open(1);
    finishCount();
    press(ClosingLayer::kReplayTag);
    EXPECT_EQ(gd()->power, 1);
    EXPECT_EQ(saved("gPower", "power"), 1);
    // Every button is off until the scene changes.
    for (auto& m : layer_->getButtons()) EXPECT_FALSE(m->isEnabled());
    step();
    auto* running = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    EXPECT_NE(running, scene());
    EXPECT_NE(running->getChildByTag(2000), nullptr);
    EXPECT_EQ(gd()->currentLevel, 1);
    EXPECT_EQ(gd()->levelStage, 1);
}

// The two shortcuts exist only on a failed result, hence zero stars. Each leaves its own number
// for the map: 2 for the kitchen upgrade, 3 for the ingredient upgrade.
TEST_F(LevelResult, ShortcutButtonsTellTheMapWhatToOpen) {
    for (int tag : {ClosingLayer::kKitchenUpgradeTag, ClosingLayer::kIngredientUpgradeTag}) {
        gd()->mapReturnAction = 0;
        gd()->currentLevel = 1;
        playStage(1, 1, 0);
        open(0);
        finishCount();
        press(tag);
        EXPECT_EQ(gd()->mapReturnAction, tag == ClosingLayer::kKitchenUpgradeTag ? 2 : 3);
        // The press only requests the change of scene; the map is running after this step.
        step();
        auto* running = engine::Director::getInstance()->getRunningScene();
        EXPECT_NE(running->getChildByTag(1000), nullptr) << "the level map is shown";
    }
}

TEST_F(LevelResult, ButtonsWaitForTheCountUp) {
    gd()->currentLevel = 1;
    playStage(1, 1, 400);
    open(3);
    for (auto& m : layer_->getButtons()) EXPECT_FALSE(m->isEnabled());
    // Even a count with nothing to show takes more than half a second to end, so at 0.4 s the
    // count must still be running.
    stepSeconds(0.4);
    EXPECT_FALSE(layer_->isCountFinished());
    finishCount();
    for (auto& m : layer_->getButtons()) EXPECT_TRUE(m->isEnabled());
}

// The coin steps fit a fortieth of the coins, rounded down but at least 1: 39 gives 1, 400 gives
// 10 and 1234 gives 30. The heart steps fit a fortieth rounded up: 41 gives 2, 1 gives 1 and 0
// gives 0. Since 1234 is no multiple of 30, it also checks that the last step ends on the target.
TEST_F(LevelResult, CountUpCreditsTheCoinsOnceAndEndsAtTheTargets) {
    struct Case {
        int coins, hearts;
        int coinStep, heartStep;
    };
    for (const Case& c : {Case{0, 0, 1, 0}, Case{39, 0, 1, 0}, Case{0, 41, 1, 2}, Case{400, 80, 10, 2},
                          Case{1234, 1, 30, 1}}) {
        SCOPED_TRACE(c.coins);
        // The previous case has credited its coins, so the balance is put back.
        gd()->money = 200;
        gd()->currentLevel = 1;
        playStage(1, 1, c.coins);
        open(1, c.hearts, 0, 0);
        EXPECT_EQ(layer_->getCoinStep(), c.coinStep);
        EXPECT_EQ(layer_->getHeartStep(), c.heartStep);
        // Opening the result already takes the coins out of the shift, so a second result cannot
        // credit them again.
        EXPECT_EQ(gd()->shiftCoins, 0);
        finishCount();
        EXPECT_EQ(gd()->money, 200 + c.coins);
        EXPECT_EQ(layer_->getEarnedLabel()->getString(), std::to_string(c.coins));
        EXPECT_EQ(layer_->getBalanceLabel()->getString(), std::to_string(200 + c.coins));
        EXPECT_EQ(layer_->getHeartsLabel()->getString(), "x" + std::to_string(c.hearts));
    }
}

TEST_F(LevelResult, CoinsCreditedByTheCountUpAreSavedAtOnce) {
    gd()->currentLevel = 1;
    playStage(1, 1, 400);
    open(1);
    // Saved with the other currencies as the panel slides in: the old balance.
    EXPECT_EQ(saved("gMoney", "money"), 200);
    // Stops in the very frame that credits the coins, so a save made later in the count-up cannot
    // hide a missing one: 200 + 400 = 600.
    for (int i = 0; i < 60 * 60 && gd()->money == 200; ++i) step();
    ASSERT_EQ(gd()->money, 600);
    // The frame that credits the coins writes them; a kill now keeps them.
    ConfigXml::resetInstance();
    EXPECT_EQ(saved("gMoney", "money"), 600);
}

// Everything but unrecordedShift speaks for a pass: three stars, 500 hearts and 40 guests on the
// newest level. Three passed stages open 2-1 at most, so 2-3 is not open yet.
TEST_F(LevelResult, AShiftOfAStageThatIsNotOpenRecordsNothing) {
    gd()->maxLevel = 2;
    gd()->smallLevel = 3;
    gd()->cash = 7;
    // Puts the 200 money and 7 cash into the save for the checks at the end. The saved level
    // values stay at 1 and 0, unlike the 2 and 3 in memory, so a write of the progress would show
    // there.
    gd()->saveData(GAME_DATA_ALL);
    gd()->unrecordedShift = true;
    gd()->currentLevel = 2;
    playStage(2, 3, 900);
    open(3, 500, 40, 0);
    finishCount();
    EXPECT_FALSE(layer_->getMayAdvance());
    EXPECT_EQ(gd()->money, 200);
    EXPECT_EQ(gd()->cash, 7);
    EXPECT_EQ(gd()->power, 5);
    EXPECT_EQ(gd()->maxLevel, 2);
    EXPECT_EQ(gd()->smallLevel, 3);
    EXPECT_EQ(gd()->levelStars[1], (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(layer_->getCashGiven() + layer_->getPowerGiven(), 0);
    EXPECT_EQ(layer_->getEarnedLabel()->getString(), "900");  // shown, not credited
    EXPECT_EQ(layer_->getBalanceLabel()->getString(), "200");
    // Drops the loaded save, so the values below are read afresh.
    ConfigXml::resetInstance();
    EXPECT_EQ(saved("gMoney", "money"), 200);
    EXPECT_EQ(saved("gCash", "cash"), 7);
    EXPECT_EQ(saved("gLevel", "level"), 1);  // the first-start value
    EXPECT_EQ(saved("gLevel", "smallLevel"), 0);
    EXPECT_EQ(saved("gLevelStar", "levelStar_2_3"), 0);
    EXPECT_EQ(saved("gAwardPower", "award_2_3"), 0);
}

// The first tick comes between 0.5 s and 0.57 s after opening. With nothing to count it is also
// the last one, and not an earlier end.
TEST_F(LevelResult, ZeroCoinsAndHeartsEndTheCountAtTheFirstTick) {
    gd()->currentLevel = 1;
    playStage(1, 1, 0);
    open(0);
    stepSeconds(0.5);
    EXPECT_FALSE(layer_->isCountFinished());
    stepSeconds(0.07);
    EXPECT_TRUE(layer_->isCountFinished());
}

// 41 hearts run in steps of 2, so the counter goes 0, 2, 4 and on to 40. The next step would give
// 42 and is cut to 41.
TEST_F(LevelResult, HeartCounterRunsInStepsOfTwoUpTo41) {
    gd()->currentLevel = 1;
    playStage(1, 1, 0);
    open(1, 41, 0, 0);
    std::vector<std::string> shown;
    for (int i = 0; i < 60 * 5 && !layer_->isCountFinished(); ++i) {
        step();
        const std::string s = layer_->getHeartsLabel()->getString();
        // Keeps a text only when it differs from the last one, so frames between two ticks add
        // nothing.
        if (shown.empty() || shown.back() != s) shown.push_back(s);
    }
    // Also makes the indexes below valid, the second to last included.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[0], "x0");
    EXPECT_EQ(shown[1], "x2");
    EXPECT_EQ(shown[2], "x4");
    EXPECT_EQ(shown[shown.size() - 2], "x40");
    EXPECT_EQ(shown.back(), "x41");
}

TEST_F(LevelResult, EveryEarnedStarIsShownWhenTheCountEnds) {
    // 36 coins of a 100 goal light the first star in the shift, but the
    // counter never passes 0.3571 * 100 + 1.
    gd()->currentLevel = 1;
    // The first star's mark is 0.3571 * 100 + 1 = 36.71, which a count ending at 36 does not
    // reach; the star must then be shown by the end of the count itself.
    playStage(1, 1, 36);
    open(1);
    finishCount();
    ASSERT_EQ(layer_->getStarIcons().size(), 1u);
    stepSeconds(0.5);
    EXPECT_EQ(layer_->getStarIcons()[0]->getOpacity(), 255);
}

TEST_F(LevelResult, StarsPopOneAfterAnotherEachWithItsFlashAndSound) {
    // Coins far past the goal pass every star's share in the first ticks of
    // the count; the stars still pop in order, apart, and the effects are
    // gone afterwards.
    struct Case {
        const char* name;
        int coinsPerGoal;  // shift coins as a multiple of the goal
    } cases[] = {{"all in the first tick", 40}, {"one tick apart", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gd()->effectsOn = true;
        gd()->currentLevel = 1;
        playStage(1, 1, 0);
        // Set after playStage(), which loads the coin goal this depends on. With 40 times the
        // goal, the step of a fortieth is the whole goal, so the first tick already passes every
        // star's share.
        gd()->shiftCoins = gd()->coinGoal * c.coinsPerGoal;
        // The sound count is compared with this earlier value, since the previous case has played
        // the same sound.
        const int sounds = soundCount("sound/tong_guan_xing_xing.mp3");
        open(3);
        ASSERT_EQ(layer_->getStarIcons().size(), 3u);
        // The frame in which each star first became visible; -1 until then.
        std::vector<int> poppedAt(3, -1);
        int mostEffects = 0;
        for (int frame = 0; frame < 60 * 4; ++frame) {
            step();
            for (size_t i = 0; i < 3; ++i)
                if (poppedAt[i] < 0 && layer_->getStarIcons()[i]->getOpacity() > 0) poppedAt[i] = frame;
            // The effects remove themselves, so the highest number seen is kept; the final count
            // of zero could not tell whether there had been any.
            mostEffects = std::max(mostEffects, EffectUtil::countEffects(layer_));
        }
        for (size_t i = 0; i < 3; ++i) ASSERT_GE(poppedAt[i], 0) << "star " << i;
        // The stars must be at least nine frames apart, even when one tick has earned them all.
        for (size_t i = 1; i < 3; ++i)
            EXPECT_GE(poppedAt[i] - poppedAt[i - 1], 9) << "star " << i << " popped with the one before";
        EXPECT_EQ(soundCount("sound/tong_guan_xing_xing.mp3"), sounds + 3);
        EXPECT_GT(mostEffects, 0);
        // Long enough for an effect begun in the last frame above to run out.
        stepSeconds(EffectUtil::kLongestEffect);
        EXPECT_EQ(EffectUtil::countEffects(layer_), 0);
        for (const auto& star : layer_->getStarIcons()) {
            EXPECT_EQ(star->getOpacity(), 255);
            EXPECT_FLOAT_EQ(star->getScale(), 1.0f);
        }
    }
}

// The coin goal is always marked; stage 2 adds the hearts and stage 3 the guests. Ticks and
// crosses count alike, so the result does not depend on whether a goal was met.
TEST_F(LevelResult, OnlyTheGoalsOfTheStageAreMarked) {
    struct Case {
        int stage;
        int marks;
    };
    for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{3, 2}}) {
        gd()->currentLevel = 1;
        playStage(1, c.stage, 100);
        open(1, 50, 10, 0);
        int marks = 0;
        for (auto& child : layer_->getPanelLayer()->getChildren()) {
            std::string f = child->getDumpFrame();
            if (f.find("closing_tick") != std::string::npos || f.find("closing_cross") != std::string::npos) ++marks;
        }
        EXPECT_EQ(marks, c.marks) << "stage " << c.stage;
    }
}

}  // namespace

namespace {

TEST_F(LevelResult, AFinishedVideoOpensOneRewardPopupAfterLevelOneStageOne) {
    struct Case {
        int level, stage;
        bool opens;
    };
    for (const Case& c : {Case{1, 1, false}, Case{1, 2, true}, Case{4, 1, true}}) {
        SCOPED_TRACE(std::to_string(c.level) + "-" + std::to_string(c.stage));
        gd()->maxLevel = 5;
        gd()->currentLevel = c.level;
        playStage(c.level, c.stage, 100);
        open(1);
        auto* running = engine::Director::getInstance()->getRunningScene();
        // The cases share one scene, and a pop-up left by the previous case would pass for a new
        // one.
        running->removeChildByTag(12345);
        const int videos = gd()->videosToday;
        gd()->videoFinished = true;
        stepSeconds(0.2);
        EXPECT_EQ(running->getChildByTag(12345) != nullptr, c.opens);
        // The flag is used up only when the pop-up opens; after stage 1-1 it stays set.
        EXPECT_EQ(gd()->videoFinished, !c.opens);
        // The watched video counts toward the day's limit.
        EXPECT_EQ(gd()->videosToday, videos + (c.opens ? 1 : 0));
        EXPECT_EQ(saved("gDate", "dateAdCount"), gd()->videosToday);
        // A second video while the pop-up is open adds no second one.
        if (c.opens) {
            gd()->videoFinished = true;
            stepSeconds(0.2);
            int popups = 0;
            for (auto& ch : running->getChildren()) popups += ch->getTag() == 12345;
            EXPECT_EQ(popups, 1);
        }
        // Stage 1-1 and the second video both leave the flag set, and the next case must not start
        // with it.
        gd()->videoFinished = false;
    }
}

TEST_F(LevelResult, VideoWatchedWhileARewardPopupIsOpenIsRewardedOnceThatOneCloses) {
    gd()->maxLevel = 5;
    gd()->currentLevel = 4;
    playStage(4, 1, 100);
    open(1);
    auto* running = engine::Director::getInstance()->getRunningScene();
    running->removeChildByTag(FreeLayer::kTag);
    // Stands for any pop-up that is already open under the reward's tag. The local handle keeps it
    // alive, so it can be compared and removed later.
    auto notice = FreeLayer::create();
    notice->initSkin(FreeLayer::KIND_NO_VIDEO);
    running->addChild(notice, FreeLayer::kZOrder, FreeLayer::kTag);
    gd()->videoFinished = true;
    stepSeconds(0.3);
    // The same object is still there, so the reward has neither replaced the notice nor been put
    // beside it under this tag.
    EXPECT_EQ(running->getChildByTag(FreeLayer::kTag), notice.get());
    EXPECT_TRUE(gd()->videoFinished);  // still owed
    notice->removeFromParent();
    stepSeconds(0.2);
    auto* reward = dynamic_cast<FreeLayer*>(running->getChildByTag(FreeLayer::kTag));
    ASSERT_NE(reward, nullptr);
    // The kind tells the reward from the notice, which was opened as KIND_NO_VIDEO. Only now that
    // it is shown is the flag used up.
    EXPECT_EQ(reward->getKind(), FreeLayer::KIND_NO_ENERGY);
    EXPECT_FALSE(gd()->videoFinished);
}

}  // namespace
