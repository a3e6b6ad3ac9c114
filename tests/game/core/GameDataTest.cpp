// The state record: first-use values, what saveData writes, energy
// time-keeping, the energy clock's ticks and the effect player.

#include <functional>

#include "SaveDirFixture.h"
#include "core/CalculateTimes.h"
#include "engine/core/SilentAudioBackend.h"
#include "tests/support/EngineHarness.h"

namespace {

using kelbotest::SaveDirTest;

class GameDataTest : public SaveDirTest {
protected:
    void SetUp() override {
        SaveDirTest::SetUp();
        ConfigXml::getProp("gMoney", "money");  // the save exists, as after start-up
        g = GameData::getInstance();
    }
    GameData* g = nullptr;
};

TEST_F(GameDataTest, FirstUseValues) {
    g->money = 77;
    g->recipes.push_back({1});
    GameData::resetInstance();
    g = GameData::getInstance();
    struct IntField {
        const char* name;
        int value;
        int expected;
    };
    const IntField ints[] = {
        {"currentLevel", g->currentLevel, 1},       {"maxLevel", g->maxLevel, 1},
        {"levelStage", g->levelStage, 1},           {"snackShelfLevel", g->snackShelfLevel, 1},
        {"powerMinutesLeft", g->powerMinutesLeft, 4}, {"powerSecondsLeft", g->powerSecondsLeft, 60},
        {"money", g->money, 0},                     {"smallLevel", g->smallLevel, 0},
        {"topLayerId", g->topLayerId, 0},           {"guideStep", g->guideStep, 0},
        {"language", g->language, 0},               {"power", g->power, 0},
    };
    for (const IntField& f : ints) EXPECT_EQ(f.value, f.expected) << f.name;
    EXPECT_FLOAT_EQ(g->plateFadeTime, 1.0f);
    EXPECT_EQ(g->powerSec, 0u);
    EXPECT_FALSE(g->saveReady || g->musicOn || g->effectsOn || g->videoFinished);
    EXPECT_TRUE(g->recipes.empty() && g->upgradeList.empty() && g->levelStars.empty());
    for (const auto& list : g->menuLists) EXPECT_TRUE(list.empty());
}

struct SaveDataCase {
    int what;
    bool cash, money, power;
};

TEST_F(GameDataTest, SaveDataWritesTheSelectedBalances) {
    const SaveDataCase cases[] = {
        {GAME_DATA_ALL, true, true, true},     {GAME_DATA_CASH, true, false, false},
        {GAME_DATA_MONEY, false, true, false}, {GAME_DATA_POWER, false, false, true},
        {4, false, false, false},              {-1, false, false, false},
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
        const std::string before = saveText();
        g->saveData(c.what);
        EXPECT_EQ(ConfigXml::getProp("gCash", "cash"), c.cash ? g->cash : 0) << c.what;
        EXPECT_EQ(ConfigXml::getProp("gMoney", "money"), c.money ? g->money : 0) << c.what;
        EXPECT_EQ(ConfigXml::getProp("gPower", "power"), c.power ? g->power : 0) << c.what;
        if (!c.cash && !c.money && !c.power) {
            EXPECT_EQ(saveText(), before) << c.what;
        }
    }
}

TEST_F(GameDataTest, PowerDataIsNeitherSavedNorReadBeforeTheSaveIsReady) {
    g->saveReady = false;
    g->power = 3;
    g->powerSec = 123;
    const std::string before = saveText();
    g->savePowerData();
    EXPECT_EQ(saveText(), before);
    engine::Clock::advance(5000);
    g->readPowerData();
    EXPECT_EQ(g->powerSec, 123u);
    EXPECT_EQ(saveText(), before);
}

TEST_F(GameDataTest, SavePowerDataWritesClockEnergyAndBalances) {
    g->saveReady = true;
    g->power = 7;
    g->powerSec = 299;
    g->cash = 5;
    g->money = 450;
    g->savePowerData();
    EXPECT_EQ(unsigned(ConfigXml::getProp("gPowerTime", "powerTime")),
              unsigned(kelbotest::kTestEpoch % 10000000));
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
        ConfigXml::setProp("gPowerTime", "powerTime", std::to_string(int64_t(now) + c.storedOffset).c_str(), false);
        g->readPowerData();
        EXPECT_EQ(g->powerSec, 10 + c.credited) << c.name;
        EXPECT_EQ(unsigned(ConfigXml::getProp("gPowerTime", "powerTime")), now) << c.name;
    }
}

TEST_F(GameDataTest, FirstStartClockIsTheFullCountAndCreditsNothing) {
    // initXml stores the full epoch count, which is above any clock modulo 10^7.
    g->saveReady = true;
    g->readPowerData();
    EXPECT_EQ(g->powerSec, 0u);
    EXPECT_EQ(unsigned(ConfigXml::getProp("gPowerTime", "powerTime")), GameData::powerClockNow());
}

struct TickCase {
    const char* name;
    int power, powerMax;
    unsigned powerSec;
    int ticks;
    int expectPower;
    unsigned expectSec;
    int expectMinutes, expectSeconds;
};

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

struct EffectCase {
    bool effectsOn;
    bool loop;
    size_t played;
};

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
            EXPECT_NE(silent->getPlayLog()[0].path.find("sound/buttondown.mp3"), std::string::npos);
            EXPECT_EQ(silent->getPlayLog()[0].loop, c.loop);
            EXPECT_FALSE(silent->getPlayLog()[0].music);
        }
    }
}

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
    void SetUp() override {
        EngineHarness::SetUp();
        kelbotest::resetGameSingletons();
    }
    void TearDown() override {
        kelbotest::resetGameSingletons();
        EngineHarness::TearDown();
    }
};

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
