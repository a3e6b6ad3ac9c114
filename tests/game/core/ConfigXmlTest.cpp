// The save store: creation with defaults, the scramble, reads after writes,
// missing and broken values, and what a write does to the file.

#include <tinyxml2.h>

#include <cstring>
#include <vector>

#include "SaveDirFixture.h"

namespace {

using kelbotest::SaveDirTest;

class ConfigXmlTest : public SaveDirTest {};

struct DefaultCase {
    const char* group;
    const char* key;
    int value;
};

TEST_F(ConfigXmlTest, FreshInstallationCreatesTheFileWithItsDefaults) {
    EXPECT_FALSE(std::filesystem::exists(savePath()));
    const DefaultCase cases[] = {
        {"gMoney", "money", 200},       {"gPower", "power", 18},
        {"gPowerMax", "powerMax", 18},  {"gLockLv", "lockLv", 31},
        {"gLevel", "level", 1},         {"gUpgradeKitchen", "upgradeKitchen_1", 1},
        {"gUpgradeKitchen", "upgradeKitchen_6", 1}, {"gUpgradeKitchen", "upgradeKitchen_7", 1},
        {"gUpgradeKitchen", "upgradeKitchen_2", 0}, {"gUpgradeKitchen", "upgradeKitchen_5", 0},
        {"gEnd", "end", 1},             {"gCash", "cash", 0},
        {"gPowerTime", "powerTime", int(kelbotest::kTestEpoch)},
    };
    for (const DefaultCase& c : cases) EXPECT_EQ(ConfigXml::getProp(c.group, c.key), c.value) << c.group << "/" << c.key;
    EXPECT_TRUE(std::filesystem::exists(savePath()));
    EXPECT_EQ(dynamicPath, savePath());
}

TEST_F(ConfigXmlTest, ReadAfterWriteReturnsTheNewValue) {
    ASSERT_EQ(ConfigXml::getProp("gMoney", "money"), 200);
    const char* values[] = {"350", "-5", "0", "2147483647", "-2147483648"};
    for (const char* v : values) {
        ConfigXml::setProp("gMoney", "money", v, false);
        EXPECT_EQ(ConfigXml::getProp("gMoney", "money"), std::atoi(v)) << v;
    }
}

}  // namespace
