// The state record: first-use values, what saveData writes, energy
// time-keeping, the energy clock's ticks and the effect player.

#include <functional>
#include <limits>

#include "SaveDirFixture.h"
#include "collections/AchievementData.h"
#include "core/CalculateTimes.h"
#include "core/ContentTables.h"
#include "core/SaveKeys.h"
#include "engine/core/SilentAudioBackend.h"
#include "engine/text/Label.h"
#include "tests/support/EngineHarness.h"

namespace {

using kelbotest::SaveDirTest;

// Drives the game's state record through its balances, its energy refill clock, its saved-value
// bounds and its sound effects, and compares the result with the record's fields and with the
// values stored in the save. Tests put numbers straight into the record or the save, call one
// operation, then read both sides back. The record, the save, the audio engine and the balance
// counter are shared by the whole process, so fixtures set them up before a test and put them back
// after it. The second fixture runs the clock node in a scene, and the third replaces the balance
// counter with a recording one.
class GameDataTest : public SaveDirTest {
protected:
    // The order matters: the save directory must be in place before the save is touched, and the
    // save must exist before the record is fetched.
    void SetUp() override {
        SaveDirTest::SetUp();
        ConfigXml::getProp("gMoney", "money");  // the save exists, as after start-up
        g = GameData::getInstance();
    }
    // Points at the shared record and does not own it. After GameData::resetInstance() it has to
    // be fetched again.
    GameData* g = nullptr;
};

// Changes a number and a list first, so that a reset which kept the old contents would show up as
// 77 money or a leftover recipe.
TEST_F(GameDataTest, FirstUseValues) {
    g->money = 77;
    g->recipes.push_back({1});
    GameData::resetInstance();
    g = GameData::getInstance();
    // Pairs each value with its field name, so a failure in the shared loop below says which field
    // was wrong.
    struct IntField {
        const char* name;
        int value;
        int expected;
    };
    const IntField ints[] = {
        {"currentLevel", g->currentLevel, 1},
        {"maxLevel", g->maxLevel, 1},
        {"levelStage", g->levelStage, 1},
        {"snackShelfLevel", g->snackShelfLevel, 1},
        {"powerMinutesLeft", g->powerMinutesLeft, 4},
        {"powerSecondsLeft", g->powerSecondsLeft, 60},
        {"money", g->money, 0},
        {"smallLevel", g->smallLevel, 0},
        {"topLayerId", g->topLayerId, 0},
        {"guideStep", g->guideStep, 0},
        {"language", g->language, 0},
        {"power", g->power, 0},
    };
    for (const IntField& f : ints) EXPECT_EQ(f.value, f.expected) << f.name;
    EXPECT_FLOAT_EQ(g->plateFadeTime, 1.0f);
    EXPECT_EQ(g->powerSec, 0u);
    EXPECT_FALSE(g->saveReady || g->musicOn || g->effectsOn || g->videoFinished);
    EXPECT_TRUE(g->recipes.empty() && g->upgradeList.empty() && g->levelStars.empty());
    for (const auto& list : g->menuLists) EXPECT_TRUE(list.empty());
}

// One selector for saveData and the balances it is expected to write.
struct SaveDataCase {
    int what;
    bool cash, money, power;
};

// The stored balances go back to 0 before each round while the record gets non-zero ones, so a
// stored 0 means "not written". In round 2 the record holds cash 12, money 22 and power 32;
// GAME_DATA_CASH must store 12 and leave the other two at 0.
TEST_F(GameDataTest, SaveDataWritesTheSelectedBalances) {
    const SaveDataCase cases[] = {
        {GAME_DATA_ALL, true, true, true},
        {GAME_DATA_CASH, true, false, false},
        {GAME_DATA_MONEY, false, true, false},
        {GAME_DATA_POWER, false, false, true},
        {4, false, false, false},
        {-1, false, false, false},
    };
    int round = 0;
    for (const SaveDataCase& c : cases) {
        ++round;
        ConfigXml::setProp("gCash", "cash", "0", false);
        ConfigXml::setProp("gMoney", "money", "0", false);
        ConfigXml::setProp("gPower", "power", "0", false);
        g->cash = 10 + round;
        g->money = 20 + round;
        g->power = 30 + round;
        // Taken after the zeroing above, so that any difference found later comes from saveData
        // alone.
        const std::string before = saveText();
        g->saveData(c.what);
        EXPECT_EQ(ConfigXml::getProp("gCash", "cash"), c.cash ? g->cash : 0) << c.what;
        EXPECT_EQ(ConfigXml::getProp("gMoney", "money"), c.money ? g->money : 0) << c.what;
        EXPECT_EQ(ConfigXml::getProp("gPower", "power"), c.power ? g->power : 0) << c.what;
        // The selectors 4 and -1 choose nothing. For them the whole save text is compared, which
        // also catches a write to some other entry.
        if (!c.cash && !c.money && !c.power) {
            EXPECT_EQ(saveText(), before) << c.what;
        }
    }
}

// Both calls must do nothing while saveReady is false. A read that went ahead would rewrite the
// stored clock even when it credited no time, so the unchanged text proves more than powerSec
// does.
TEST_F(GameDataTest, PowerDataIsNeitherSavedNorReadBeforeTheSaveIsReady) {
    g->saveReady = false;
    g->power = 3;
    g->powerSec = 123;
    const std::string before = saveText();
    g->savePowerData();
    EXPECT_EQ(saveText(), before);
    // Moves time on between the two calls, so the stored clock and the present one would differ if
    // the read took place.
    engine::Clock::advance(5000);
    g->readPowerData();
    EXPECT_EQ(g->powerSec, 123u);
    EXPECT_EQ(saveText(), before);
}

// A single call has to store the clock, the energy, the seconds counted so far and both balances.
// 299 is one second short of a refill point and must be stored as it stands.
TEST_F(GameDataTest, SavePowerDataWritesClockEnergyAndBalances) {
    g->saveReady = true;
    g->power = 7;
    g->powerSec = 299;
    g->cash = 5;
    g->money = 450;
    g->savePowerData();
    // The clock is kept modulo 10,000,000, so it starts again from 0 after that many seconds,
    // roughly 115 days. Both sides are made unsigned to compare like with like.
    EXPECT_EQ(unsigned(ConfigXml::getProp("gPowerTime", "powerTime")), unsigned(kelbotest::kTestEpoch % 10000000));
    EXPECT_EQ(ConfigXml::getProp("gPower", "power"), 7);
    EXPECT_EQ(ConfigXml::getProp("gPowerSec", "powerSec"), 299);
    EXPECT_EQ(ConfigXml::getProp("gCash", "cash"), 5);
    EXPECT_EQ(ConfigXml::getProp("gMoney", "money"), 450);
}

struct AwayCase {
    const char* name;
    int64_t storedOffset;  // stored clock relative to now (mod 10^7)
    unsigned credited;
};

// Reading adds the time away to powerSec without turning it into points: 10 + 1000 gives 1010,
// although 300 seconds make a point. A stored clock ahead of the present one credits nothing,
// since an unsigned difference would wrap to a huge number of seconds.
TEST_F(GameDataTest, ReadPowerDataCreditsTimeAwayOnlyWhenTheClockMovedOn) {
    const AwayCase cases[] = {
        {"1000 s away", -1000, 1000},
        {"no time", 0, 0},
        {"stored clock ahead (set back or wrapped)", 50, 0},
    };
    g->saveReady = true;
    const unsigned now = GameData::powerClockNow();
    for (const AwayCase& c : cases) {
        g->powerSec = 10;
        // Computed in signed 64 bits, so the negative offset cannot wrap round before the text is
        // made.
        ConfigXml::setProp("gPowerTime", "powerTime", std::to_string(int64_t(now) + c.storedOffset).c_str(), false);
        g->readPowerData();
        EXPECT_EQ(g->powerSec, 10 + c.credited) << c.name;
        // The stored clock moves to the present in each case, even when nothing was credited.
        // Otherwise the next read would credit the same time twice, or keep seeing a clock that is
        // ahead.
        EXPECT_EQ(unsigned(ConfigXml::getProp("gPowerTime", "powerTime")), now) << c.name;
    }
}

TEST_F(GameDataTest, FirstStartClockIsTheFullCountAndCreditsNothing) {
    // initXml stores the full epoch count, which is above any clock modulo 10^7.
    g->saveReady = true;
    // The full count looks like a stored clock that is ahead, so the first read credits nothing
    // and replaces it with the modulo form. Later reads can then measure time away normally.
    g->readPowerData();
    EXPECT_EQ(g->powerSec, 0u);
    EXPECT_EQ(unsigned(ConfigXml::getProp("gPowerTime", "powerTime")), GameData::powerClockNow());
}

// The starting energy, cap and counted seconds, the number of ticks, and the state expected after
// the last tick.
struct TickCase {
    const char* name;
    int power, powerMax;
    unsigned powerSec;
    int ticks;
    int expectPower;
    unsigned expectSec;
    // Time left of the 300-second period. With 61 seconds counted 239 remain, shown as 3 minutes
    // 59 seconds. At full energy the display rests at 4 and 60, the same as the first-use values.
    int expectMinutes, expectSeconds;
};

// Energy at or above the cap stops the count and clears the seconds. Below it, ticks count toward
// 300: from 299, two ticks pass the period boundary, giving point 11 and leaving 1 second of the
// next period.
TEST_F(GameDataTest, EnergyClockTicks) {
    const TickCase cases[] = {
        {"full stays full", 18, 18, 0, 3, 18, 0, 4, 60},
        {"above the cap is cut back", 25, 18, 40, 1, 18, 0, 4, 60},
        {"counts toward the next point", 10, 18, 0, 1, 10, 1, 4, 59},
        {"61 s counted", 10, 18, 60, 1, 10, 61, 3, 59},
        {"a whole 300 s becomes a point", 10, 18, 299, 2, 11, 1, 4, 59},
        // 1000 s away two below the cap: +3 points, 100 s left, then the cap.
        {"1000 s away", 16, 18, 1000, 1, 18, 0, 4, 60},
    };
    g->saveReady = true;
    // One node can serve all the cases because the state under test lies in the record, which each
    // case fills in before ticking.
    auto clock = CalculateTimes::create();
    for (const TickCase& c : cases) {
        g->power = c.power;
        g->powerMax = c.powerMax;
        g->powerSec = c.powerSec;
        for (int i = 0; i < c.ticks; ++i) clock->updateTimes(1);
        EXPECT_EQ(g->power, c.expectPower) << c.name;
        EXPECT_EQ(g->powerSec, c.expectSec) << c.name;
        EXPECT_EQ(g->powerMinutesLeft, c.expectMinutes) << c.name;
        EXPECT_EQ(g->powerSecondsLeft, c.expectSeconds) << c.name;
    }
}

// 650 seconds hold two periods of 300 with 50 over, so 3 energy becomes 5 and the stored remainder
// is 50. Points must reach the save together with the reduced seconds; storing only one of them
// would lose points or grant them again after a restart.
TEST_F(GameDataTest, EnergyPointsEarnedAreSavedAtOnce) {
    g->saveReady = true;
    g->power = 3;
    g->powerMax = 18;
    g->powerSec = 650;
    CalculateTimes::create()->updateTimes(1);
    EXPECT_EQ(g->power, 5);
    EXPECT_EQ(ConfigXml::getProp("gPower", "power"), 5);
    EXPECT_EQ(ConfigXml::getProp("gPowerSec", "powerSec"), 50);
}

// 4,000,000,000 seconds are 13,333,333 points. Added to an energy one below the largest int they
// would pass its range, so the sum must be limited before it is formed. The outcome is the same as
// for any full state: the cap and no counted seconds.
TEST_F(GameDataTest, RefillOfPowerNearIntMaxWithALongTimeAwayDoesNotOverflow) {
    g->saveReady = true;
    g->power = 2147483646;
    g->powerMax = 18;
    g->powerSec = 4000000000u;
    CalculateTimes::create()->updateTimes(1);
    EXPECT_EQ(g->power, 18);
    EXPECT_EQ(g->powerSec, 0u);
}

// One stored text, the place it is written to, the record field it is loaded into and the value
// expected there.
struct SavedValueCase {
    const char* group;
    const char* key;
    const char* stored;
    std::function<int(const GameData*)> field;
    int expected;
};

// Stored text is untrusted in range and form: numbers too long for an int go to the nearest bound,
// leading blanks and trailing letters are skipped, and text without a number reads as 0. The upper
// bounds follow from 630 levels of three stages: 630 * 3 = 1890 for smallLevel, and three stars
// per stage give 5670. maxLevel and lockLevel may reach 631, one past the last level.
TEST_F(GameDataTest, OutOfRangeSaveValuesAreReadWithinTheirBounds) {
    auto money = [](const GameData* d) { return d->money; };
    auto cash = [](const GameData* d) { return d->cash; };
    auto power = [](const GameData* d) { return d->power; };
    auto powerMax = [](const GameData* d) { return d->powerMax; };
    // Converted to int so that all the fields fit the one function type in the table. The period
    // it is limited to fits in an int.
    auto powerSec = [](const GameData* d) { return int(d->powerSec); };
    auto level = [](const GameData* d) { return d->maxLevel; };
    auto small = [](const GameData* d) { return d->smallLevel; };
    auto lock = [](const GameData* d) { return d->lockLevel; };
    auto stars = [](const GameData* d) { return d->usedStars; };
    auto language = [](const GameData* d) { return d->language; };
    const SavedValueCase cases[] = {
        {"gMoney", "money", "-5", money, 0},
        {"gMoney", "money", "2147483647", money, GameData::kMaxBalance},
        {"gMoney", "money", "99999999999999999999999", money, GameData::kMaxBalance},
        {"gMoney", "money", "-99999999999999999999999", money, 0},
        {"gMoney", "money", "1234", money, 1234},
        {"gMoney", "money", " 77coins", money, 77},
        {"gMoney", "money", "coins", money, 0},
        {"gCash", "cash", "-100", cash, 0},
        {"gCash", "cash", "4294967296", cash, GameData::kMaxBalance},
        {"gPower", "power", "-3", power, 0},
        {"gPower", "power", "2147483647", power, GameData::kMaxEnergy},
        {"gPowerMax", "powerMax", "-18", powerMax, 0},
        {"gPowerMax", "powerMax", "2147483647", powerMax, GameData::kMaxEnergy},
        {"gPowerSec", "powerSec", "-1", powerSec, 0},
        {"gPowerSec", "powerSec", "4294967295", powerSec, int(GameData::kPowerClockPeriod)},
        {"gLevel", "level", "-2147483648", level, 1},
        {"gLevel", "level", "0", level, 1},
        {"gLevel", "level", "700", level, 631},
        {"gLevel", "smallLevel", "-4", small, 0},
        {"gLevel", "smallLevel", "5000", small, 1890},
        {"gLockLv", "lockLv", "0", lock, 31},
        {"gLockLv", "lockLv", "99999", lock, 631},
        {"gLockLv", "lockLv", "46", lock, 46},
        {"gUseStar", "useStar", "-7", stars, 0},
        {"gUseStar", "useStar", "100000", stars, 5670},
        {"gOther_1", "language", "5", language, 0},
        {"gOther_1", "language", "-2147483648", language, 0},
        {"gOther_1", "language", "22", language, 22},
    };
    for (const SavedValueCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.stored);
        ConfigXml::setProp(c.group, c.key, c.stored, false);
        g->loadSave();
        EXPECT_EQ(c.field(g), c.expected);
        // Puts a harmless value back, so this case's extreme number is not loaded again along with
        // the next case's.
        ConfigXml::setProp(c.group, c.key, "0", false);
    }
}

TEST_F(GameDataTest, TheSavedLanguageTellsTheLabelFontsItsScript) {
    // Japanese kanji have their own glyph forms: labels draw them in the
    // Japanese face only when the fonts know the player reads Japanese.
    struct Case {
        int language;
        const char* script;
    };
    const Case cases[] = {{0, "latin"}, {1, "zh-Hans"}, {9, "ja"}, {21, "zh-Hant"}, {22, "th"}, {5, "latin"}};
    engine::FontBackend* fonts = engine::Label::getFontBackend();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // A marker that no case expects. Without it a load that never told the fonts anything
        // could pass on the script left by the case before.
        fonts->setPreferredScript("none");
        storeSaved(save_keys::kLanguage, c.language);
        // Language 5 is not among the accepted ones and loads as 0, which is why the table expects
        // the same script for both.
        g->loadSave();
        EXPECT_EQ(fonts->getPreferredScript(), c.script);
    }
    // The font backend is reached through Label and not through the record, so the last case's
    // script would otherwise stay in place for whatever runs next.
    fonts->setPreferredScript("latin");
}

// Stars are held to 0 to 3 per stage, and the total is summed from the limited values: 0 + 3 + 3 =
// 6. Index 0 of each list is level 1.
TEST_F(GameDataTest, OutOfRangeStarsAndAwardsAreReadWithinTheirBounds) {
    ConfigXml::setProp("gLevelStar", "levelStar_1_1", "-100", false);
    ConfigXml::setProp("gLevelStar", "levelStar_1_2", "9", false);
    ConfigXml::setProp("gLevelStar", "levelStar_1_3", "2147483647", false);
    ConfigXml::setProp("gAwardCash", "award_1_1", "-1000", false);
    ConfigXml::setProp("gAwardPower", "award_1_1", "-2147483648", false);
    ConfigXml::setProp("gAwardCash", "award_1_2", "7", false);
    ConfigXml::setProp("gAwardPower", "award_1_2", "7", false);
    g->maxLevel = 1;
    g->initAllStarVec(630);
    EXPECT_EQ(g->levelStars[0], (std::vector<int>{0, 3, 3}));
    EXPECT_EQ(g->totalStars, 6);
    // A negative record would have given 1001 cash and 2147483650 energy.
    EXPECT_EQ(g->awardCashTaken[0], (std::vector<int>{0, 1, 0}));
    // What is still due is the full award less what was taken. With a full energy award of 2, a
    // taken count of -2147483648 would leave 2 + 2147483648, more than an int holds, so the count
    // must be limited to 0 to 2 before the subtraction.
    EXPECT_EQ(g->awardPowerTaken[0], (std::vector<int>{0, 2, 0}));
}

// Saved levels and states end up in ids and table lookups, so they must be limited before use. A
// drink id is 2010 plus the kitchenware level, and an unlimited 2147483647 would overflow that
// sum.
TEST_F(GameDataTest, OutOfRangeKitchenwareAndRecipeStatesAreReadWithinTheirBounds) {
    ConfigXml::setProp("gUpgradeKitchen", "upgradeKitchen_1", "2147483647", false);
    ConfigXml::setProp("gUpgradeKitchen", "upgradeKitchen_2", "-5", false);
    g->totalStars = 3;
    g->drinkAndGuestList(10, 1);
    // Station 1 at its top level; station 2 not owned.
    const int top1 = ContentTables::kKitchenwareLevels[0][1];
    EXPECT_EQ(g->levelDrinks[0], 2010 + top1);
    EXPECT_EQ(g->levelDrinks[2], 0);
    // The upgrade list reads the same two stored levels by another path and has to arrive at the
    // same limits.
    g->initUpgradeList();
    EXPECT_EQ(g->upgradeList[0].level, top1);
    EXPECT_EQ(g->upgradeList[1].level, 0);

    // The saved study state is filed under the table's dish number plus 1000, so the key has to be
    // built the same way here.
    const int dish = ContentTables::kLevelDishTable[0][0] + 1000;
    ConfigXml::setProp("gStudyState", ("studyState_" + std::to_string(dish)).c_str(), "2147483647", false);
    g->initNeedFood(1, 1);
    ASSERT_FALSE(g->dishStudyStates.empty());
    EXPECT_EQ(g->dishStudyStates[0].state, 5);
}

struct OpenStageCase {
    int level, stage;
    bool open;
};

// A stage needs stars in the stage before it: level 2 holds {2, 0, 0}, so its stage 2 is open and
// its stage 3 is not. Stage 1 of a level needs the level to be within maxLevel. Level and stage
// numbers outside the game are refused and must not index the star lists.
TEST_F(GameDataTest, StageIsOpenWhenTheMapLetsThePlayerStartIt) {
    g->maxLevel = 5;
    g->lockLevel = 31;
    g->initAllStarVec(630);
    g->levelStars[1] = {2, 0, 0};  // level 2: stage 2 open, stage 3 not
    g->levelStars[2] = {1, 1, 0};
    const OpenStageCase cases[] = {
        {1, 1, true},  {1, 2, false}, {2, 2, true},    {2, 3, false}, {3, 3, true},  {5, 1, true},
        {6, 1, false}, {0, 1, false}, {631, 1, false}, {1, 0, false}, {1, 4, false},
    };
    for (const OpenStageCase& c : cases) EXPECT_EQ(g->stageOpen(c.level, c.stage), c.open) << c.level << "-" << c.stage;
    // Behind the chapter lock.
    g->maxLevel = 40;
    EXPECT_TRUE(g->stageOpen(30, 1));
    EXPECT_FALSE(g->stageOpen(31, 1));
}

struct EffectCase {
    bool effectsOn;
    bool loop;
    size_t played;
};

// Each case starts from a fresh audio engine, so the log holds just this case's calls. The backend
// belongs to that engine and must be fetched again after the reset.
TEST_F(GameDataTest, EffectsPlayOnlyWhenSwitchedOn) {
    const EffectCase cases[] = {{false, false, 0}, {true, false, 1}, {true, true, 1}};
    for (const EffectCase& c : cases) {
        engine::AudioEngine::reset();
        auto* silent = engine::AudioEngine::getInstance()->getSilentBackend();
        ASSERT_NE(silent, nullptr);
        g->effectsOn = c.effectsOn;
        g->playMyEffect("sound/buttondown.mp3", c.loop);
        ASSERT_EQ(silent->getPlayLog().size(), c.played);
        if (c.played) {
            // Looks for the name inside the logged path, so the directory in front of it does not
            // matter.
            EXPECT_NE(silent->getPlayLog()[0].path.find("sound/buttondown.mp3"), std::string::npos);
            EXPECT_EQ(silent->getPlayLog()[0].loop, c.loop);
            EXPECT_FALSE(silent->getPlayLog()[0].music);
        }
    }
}

// The effect is looped so that it is still active when stopAllEffect is called. With effects off
// the call leaves it running, and switching them on again lets the same call end it.
TEST_F(GameDataTest, StopAllEffectActsOnlyWhileEffectsAreOn) {
    auto* silent = engine::AudioEngine::getInstance()->getSilentBackend();
    g->effectsOn = true;
    g->playMyEffect("sound/phone_began.mp3", true);
    ASSERT_EQ(silent->getActiveEffects().size(), 1u);
    g->effectsOn = false;
    g->stopAllEffect();
    EXPECT_EQ(silent->getActiveEffects().size(), 1u);
    g->effectsOn = true;
    g->stopAllEffect();
    EXPECT_TRUE(silent->getActiveEffects().empty());
}

// The clock node ticks once at once and then every second of game time.
class CalculateTimesSceneTest : public kelbotest::EngineHarness {
protected:
    // Singletons are reset once the engine is up and again before it goes down, so no record or
    // node state crosses between tests.
    void SetUp() override {
        EngineHarness::SetUp();
        kelbotest::resetGameSingletons();
    }
    void TearDown() override {
        kelbotest::resetGameSingletons();
        EngineHarness::TearDown();
    }
};

// Energy is below the cap here, since a full record would hold powerSec at 0. calculate() counts
// the first second, three seconds in the scene bring it to 4, and after removal the count must
// stand still.
TEST_F(CalculateTimesSceneTest, TicksOncePerSecondWhileInTheScene) {
    GameData* g = GameData::getInstance();
    g->power = 1;
    g->powerMax = 18;
    auto clock = CalculateTimes::create();
    clock->calculate();
    EXPECT_EQ(g->powerSec, 1u);
    scene()->addChild(clock);
    stepSeconds(3.0);
    EXPECT_EQ(g->powerSec, 4u);
    clock->removeFromParent();
    stepSeconds(3.0);
    EXPECT_EQ(g->powerSec, 4u);
}

}  // namespace

namespace {

// Balance operations: what changes, what is written, what is counted.
class BalanceOperationsTest : public GameDataTest {
protected:
    // The counter is a static function pointer, so its old value is kept and the replacement is a
    // lambda without captures. That is also why the recorded events live in a static function and
    // not in a member.
    void SetUp() override {
        GameDataTest::SetUp();
        saved = GameData::countBalance;
        GameData::countBalance = [](GameData::BalanceEvent e, int n) { counted().push_back({e, n}); };
        counted().clear();
    }
    void TearDown() override {
        // Restored before the base teardown; otherwise later tests would go on counting into this
        // fixture's list.
        GameData::countBalance = saved;
        GameDataTest::TearDown();
    }
    static std::vector<std::pair<GameData::BalanceEvent, int>>& counted() {
        static std::vector<std::pair<GameData::BalanceEvent, int>> events;
        return events;
    }
    void (*saved)(GameData::BalanceEvent, int) = nullptr;
};

// A payment needs a balance of at least the amount: 9000 covers 9000, 8999 does not. A negative
// amount is refused because subtracting it would add to the balance. An amount of 0 is paid but
// not counted.
TEST_F(BalanceOperationsTest, SpendingChargesOnlyWhatTheBalanceCovers) {
    using E = GameData::BalanceEvent;
    struct Case {
        bool cash;
        int balance, amount;
        bool paid;
        int after;
    } cases[] = {
        {false, 9000, 9000, true, 0}, {false, 8999, 9000, false, 8999}, {false, 100, -5, false, 100},
        {true, 10, 10, true, 0},      {true, 9, 10, false, 9},          {true, 0, 0, true, 0},
    };
    for (const Case& c : cases) {
        counted().clear();
        (c.cash ? g->cash : g->money) = c.balance;
        const bool paid = c.cash ? g->spendCash(c.amount) : g->spendMoney(c.amount);
        EXPECT_EQ(paid, c.paid) << c.balance << " " << c.amount;
        EXPECT_EQ(c.cash ? g->cash : g->money, c.after);
        // A refused payment writes nothing, so the store still holds the 0 it was given before the
        // case.
        EXPECT_EQ(ConfigXml::getProp(c.cash ? "gCash" : "gMoney", c.cash ? "cash" : "money"), c.paid ? c.after : 0);
        ConfigXml::setProp(c.cash ? "gCash" : "gMoney", c.cash ? "cash" : "money", "0", false);
        const size_t expectCounts = c.paid && c.amount > 0 ? 1 : 0;
        ASSERT_EQ(counted().size(), expectCounts);
        if (expectCounts) {
            EXPECT_EQ(counted()[0].first, c.cash ? E::kCashUse : E::kCoinUse);
        }
    }
}

// Five below the largest int, adding 100 stops at that int, yet the counter is told the full 100.
// The negative cash amount neither changes the balance nor reaches the counter, so 3 becomes 7 and
// two events remain.
TEST_F(BalanceOperationsTest, AddingSaturatesAndCounts) {
    g->money = std::numeric_limits<int>::max() - 5;
    g->addMoney(100);
    EXPECT_EQ(g->money, std::numeric_limits<int>::max());
    g->cash = 3;
    g->addCash(-7);  // ignored
    g->addCash(4);
    EXPECT_EQ(g->cash, 7);
    EXPECT_EQ(ConfigXml::getProp("gCash", "cash"), 7);
    ASSERT_EQ(counted().size(), 2u);
    EXPECT_EQ(counted()[0], std::make_pair(GameData::BalanceEvent::kCoinAdd, 100));
    EXPECT_EQ(counted()[1], std::make_pair(GameData::BalanceEvent::kCashAdd, 4));
}

// addPower fills up to the cap but does not take away energy already above it: 16 + 15 gives 18,
// while 25 stays 25. One point less than the cost of a play refuses the play and keeps the energy.
TEST_F(BalanceOperationsTest, EnergyIsCappedAndPlaysCostThree) {
    struct Case {
        int power, powerMax, add, after;
    } adds[] = {{16, 18, 15, 18}, {2, 18, 3, 5}, {18, 18, 3, 18}, {25, 18, 3, 25}, {0, 18, -4, 0}};
    for (const Case& c : adds) {
        g->power = c.power;
        g->powerMax = c.powerMax;
        g->addPower(c.add);
        EXPECT_EQ(g->power, c.after) << c.power << "+" << c.add;
    }
    g->power = GameData::kPlayCost;
    EXPECT_TRUE(g->spendPowerForPlay());
    EXPECT_EQ(g->power, 0);
    EXPECT_EQ(ConfigXml::getProp("gPower", "power"), 0);
    g->power = GameData::kPlayCost - 1;
    EXPECT_FALSE(g->spendPowerForPlay());
    EXPECT_EQ(g->power, GameData::kPlayCost - 1);
}

// Unlike addPower, this operation cuts energy above the cap: 25 + 1 gives 18. A negative amount
// leaves the energy as it was.
TEST_F(BalanceOperationsTest, AwardsToTheCapBringEnergyAboveItBack) {
    struct Case {
        int power, add, after;
    } cases[] = {{16, 1, 17}, {17, 3, 18}, {18, 1, 18}, {25, 1, 18}, {5, -2, 5}};
    for (const Case& c : cases) {
        g->power = c.power;
        g->powerMax = 18;
        g->addPowerToCap(c.add);
        EXPECT_EQ(g->power, c.after) << c.power << "+" << c.add;
        // Also holds for the ignored -2: the case before stored 18, so finding 5 shows that the
        // call writes the present energy even then.
        EXPECT_EQ(ConfigXml::getProp("gPower", "power"), c.after) << c.power << "+" << c.add;
    }
}

// Seconds are added to those already counted and split by 300: 250 + 60 = 310 gives one point and
// 10 over. In the fourth case 200 + 600 gives two points, of which one fits; the remainder of 200
// is kept here, whereas a clock tick at the cap clears it.
TEST_F(BalanceOperationsTest, RefillSecondsBecomePointsAndEnergyComesToTheCap) {
    struct Case {
        int power;
        unsigned secBefore, credited;
        int powerAfter;
        unsigned secAfter;
    } cases[] = {
        {5, 100, 150, 5, 250},                                  // no full period yet
        {5, 250, 60, 6, 10},                                    // one point
        {5, 0, 3 * GameData::kPowerRefillSeconds + 7, 8, 7},    // several points
        {17, 200, 2 * GameData::kPowerRefillSeconds, 18, 200},  // stopped at the cap
        {25, 0, 0, 18, 0},                                      // above the cap: back to it
    };
    for (const Case& c : cases) {
        g->power = c.power;
        g->powerMax = 18;
        g->powerSec = c.secBefore;
        // Stores the starting energy, so the check on the stored energy also holds for a case that
        // earns no point.
        g->saveData(GAME_DATA_POWER);
        g->creditRefillSeconds(c.credited);
        EXPECT_EQ(g->power, c.powerAfter) << c.power << "+" << c.credited;
        EXPECT_EQ(g->powerSec, c.secAfter) << c.power << "+" << c.credited;
        EXPECT_EQ(ConfigXml::getProp("gPower", "power"), c.powerAfter);
        EXPECT_EQ(ConfigXml::getProp("gPowerSec", "powerSec"), int(c.secAfter));
    }
    g->powerSec = 123;
    g->powerMinutesLeft = 1;
    g->powerSecondsLeft = 5;
    g->stopRefillClock(true);
    EXPECT_EQ(g->powerSec, 0u);
    EXPECT_EQ(g->powerMinutesLeft, 4);
    EXPECT_EQ(g->powerSecondsLeft, 60);
    EXPECT_EQ(ConfigXml::getProp("gPowerSec", "powerSec"), 0);
}

// Passing false leaves out the counting only. The balance check, the payment and the save work as
// usual.
TEST_F(BalanceOperationsTest, UncountedCashSpendingStillPaysAndSaves) {
    g->cash = 6;
    EXPECT_TRUE(g->spendCash(5, false));
    EXPECT_EQ(g->cash, 1);
    EXPECT_EQ(ConfigXml::getProp("gCash", "cash"), 1);
    EXPECT_FALSE(g->spendCash(5, false));
    EXPECT_EQ(g->cash, 1);
    EXPECT_TRUE(counted().empty());
}

// Runs the same four amounts through the balance operations and then straight through the keeper,
// and expects equal progress. This shows that each operation reports to the right counter with the
// right amount.
TEST_F(BalanceOperationsTest, TheAchievementKeeperCountsBalanceChanges) {
    GameData::countBalance = saved;  // the keeper's own counter
    ASSERT_NE(GameData::countBalance, nullptr);
    auto progress = [] {
        std::vector<int> out;
        for (const Achievement& a : AchievementData::getInstance()->getAchievementList()) out.push_back(a.progress);
        return out;
    };
    AchievementData::getInstance()->aoAchievementInit();
    // Kept to prove that the operations moved some progress; two runs that both counted nothing
    // would otherwise agree.
    const std::vector<int> before = progress();
    g->money = 0;
    g->addMoney(250);
    g->spendMoney(50);
    g->cash = 0;
    g->addCash(9);
    g->spendCash(4);
    const std::vector<int> throughOperations = progress();
    EXPECT_NE(throughOperations, before);

    // The same amounts counted directly give the same progress.
    std::filesystem::remove(savePath());
    ConfigXml::resetInstance();
    ConfigXml::getProp("gMoney", "money");
    AchievementData::reset();
    AchievementData* a = AchievementData::getInstance();
    a->aoAchievementInit();
    a->countCoinAdd(250);
    a->countCoinUse(50);
    a->countCashAdd(9);
    a->countCashUse(4);
    EXPECT_EQ(progress(), throughOperations);
}

}  // namespace
