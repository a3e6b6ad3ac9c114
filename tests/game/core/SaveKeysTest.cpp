// The named save keys: each names a group of the save file, and the helpers
// read back what they wrote under the key's text.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "core/SaveKeys.h"
#include "tests/game/ui/ScreenHarness.h"

namespace {

// Checks the named save keys from two sides. The first test touches no save: it only looks up the
// group of each listed key in strElmArr, comparing the names as text and not as pointers. The
// second test goes through the store, writing with the helpers and reading back both with them and
// with ConfigXml::getProp under literal names.
bool isFileGroup(const char* group) {
    return std::any_of(std::begin(strElmArr), std::end(strElmArr),
                       [&](const char* g) { return std::string(g) == group; });
}

// Both lists are written out by hand, so a new key is covered only once it is added to one of
// them.
TEST(SaveKeys, EveryKeyLivesInAGroupOfTheFile) {
    using namespace save_keys;
    const SaveKey singles[] = {kLevel,
                               kSmallLevel,
                               kMoney,
                               kCash,
                               kPower,
                               kPowerMax,
                               kUseStar,
                               kPowerTime,
                               kPowerSec,
                               kLockLv,
                               kMusic,
                               kEffect,
                               kDate,
                               kDayCount,
                               kDateAdDate,
                               kDateAdCount,
                               kGuidePhone,
                               kGuideRubbish,
                               kGuideSnack,
                               kLanguage,
                               kIsSetLanguage,
                               kIsSetLanguageSelf,
                               kEnd};
    // EXPECT and not ASSERT, so one run reports every key with a wrong group.
    for (const SaveKey& k : singles) EXPECT_TRUE(isFileGroup(k.group)) << k.group << "/" << k.key;
    const SaveKeyFormat formats[] = {kLevelStar,    kAwardCash,   kAwardPower,      kIngredient, kUpgradeKitchen,
                                     kEncyclopedia, kAchievement, kAchievementType, kStudyState};
    for (const SaveKeyFormat& k : formats) EXPECT_TRUE(isFileGroup(k.group)) << k.group << "/" << k.format;
}

class SaveKeysStore : public kelbotest::ScreenHarness {};

TEST_F(SaveKeysStore, HelpersWriteUnderTheKeysText) {
    loadSaved(save_keys::kEnd);  // the first read creates the save file
    storeSaved(save_keys::kMoney, 321);
    // Reads with literal names instead of the constant: if the text behind kMoney changes, this
    // line fails, although the helpers would still agree with each other.
    EXPECT_EQ(ConfigXml::getProp("gMoney", "money"), 321);
    storeSaved(save_keys::kPowerTime, 9999999u);
    EXPECT_EQ(loadSaved(save_keys::kPowerTime), 9999999);
    // The value comes first, then the ids that fill the format: 2 is stored as levelStar_14_3.
    storeSavedAt(save_keys::kLevelStar, 2, 14, 3);
    EXPECT_EQ(ConfigXml::getProp("gLevelStar", "levelStar_14_3"), 2);
    EXPECT_EQ(loadSaved(save_keys::kLevelStar, 14, 3), 2);
    // The same ids swapped name levelStar_3_14, which was not written, so a helper that mixed up
    // their order would return 2 here.
    EXPECT_EQ(loadSaved(save_keys::kLevelStar, 3, 14), 0);
    // A long id is never cut short.
    storeSavedAt(save_keys::kAchievement, 7, 1234567890);
    EXPECT_EQ(ConfigXml::getProp("gAchievement", "achievement_1234567890"), 7);
}

}  // namespace
