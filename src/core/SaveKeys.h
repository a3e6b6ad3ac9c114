#pragma once
// SaveKeys: every group and key of the save file, named once. A value is
// addressed by a SaveKey (group and key) or by a SaveKeyFormat (group and a
// printf-style key format taking the item's numbers). Code reads and writes
// through loadSaved / storeSaved, so a misspelt name fails to compile instead
// of silently reading 0.

#include <string>

#include "core/ConfigXml.h"
#include "core/SavedValue.h"
#include "core/TextFormat.h"

struct SaveKey {
    const char* group;
    const char* key;
};

struct SaveKeyFormat {
    const char* group;
    const char* format;

    template <class... A>
    std::string key(A... numbers) const {
        return formatText(format, numbers...);
    }
};

namespace save_keys {

// ---- the 37 groups, in file order
constexpr const char* kGroupLevel = "gLevel";
constexpr const char* kGroupMoney = "gMoney";
constexpr const char* kGroupCash = "gCash";
constexpr const char* kGroupPower = "gPower";
constexpr const char* kGroupPowerMax = "gPowerMax";
constexpr const char* kGroupUseStar = "gUseStar";
constexpr const char* kGroupPowerTime = "gPowerTime";
constexpr const char* kGroupPowerSec = "gPowerSec";
constexpr const char* kGroupLockLv = "gLockLv";
constexpr const char* kGroupLevelStar = "gLevelStar";
constexpr const char* kGroupLevelScore = "gLevelScore";
constexpr const char* kGroupAwardCash = "gAwardCash";
constexpr const char* kGroupAwardPower = "gAwardPower";
constexpr const char* kGroupIngredients = "gIngredients";
constexpr const char* kGroupUpgradeKitchen = "gUpgradeKitchen";
constexpr const char* kGroupTasksFinish = "gTasksFinish";
constexpr const char* kGroupTasksDrinks = "gTasksDrinks";
constexpr const char* kGroupTasksGuest = "gTasksGuest";
constexpr const char* kGroupGuid = "gGuid";
constexpr const char* kGroupMusic = "gMusic";
constexpr const char* kGroupEffect = "gEffect";
constexpr const char* kGroupGuest = "gGuest";
constexpr const char* kGroupDate = "gDate";
constexpr const char* kGroupDateCount = "gDateCount";
constexpr const char* kGroupNew = "gNew";
constexpr const char* kGroupEncyclopedia = "gEncyclopedia";
constexpr const char* kGroupAchievement = "gAchievement";
constexpr const char* kGroupAchievementType = "gAchievementType";
constexpr const char* kGroupStudyState = "gStudyState";
constexpr const char* kGroupStudyTime = "gStudyTime";
constexpr const char* kGroupDouble = "gDouble";
constexpr const char* kGroupOther1 = "gOther_1";
constexpr const char* kGroupOther2 = "gOther_2";
constexpr const char* kGroupOther3 = "gOther_3";
constexpr const char* kGroupOther4 = "gOther_4";
constexpr const char* kGroupOther5 = "gOther_5";
constexpr const char* kGroupEnd = "gEnd";

// ---- single values
constexpr SaveKey kLevel{kGroupLevel, "level"};
constexpr SaveKey kSmallLevel{kGroupLevel, "smallLevel"};
constexpr SaveKey kMoney{kGroupMoney, "money"};
constexpr SaveKey kCash{kGroupCash, "cash"};
constexpr SaveKey kPower{kGroupPower, "power"};
constexpr SaveKey kPowerMax{kGroupPowerMax, "powerMax"};
constexpr SaveKey kUseStar{kGroupUseStar, "useStar"};
constexpr SaveKey kPowerTime{kGroupPowerTime, "powerTime"};
constexpr SaveKey kPowerSec{kGroupPowerSec, "powerSec"};
constexpr SaveKey kLockLv{kGroupLockLv, "lockLv"};
constexpr SaveKey kMusic{kGroupMusic, "music"};
constexpr SaveKey kEffect{kGroupEffect, "effect"};
constexpr SaveKey kDate{kGroupDate, "date"};
constexpr SaveKey kDayCount{kGroupDate, "dayCount"};
constexpr SaveKey kDateAdDate{kGroupDate, "dateAdDate"};
constexpr SaveKey kDateAdCount{kGroupDate, "dateAdCount"};
constexpr SaveKey kGuidePhone{kGroupGuid, "guid_phone"};
constexpr SaveKey kGuideRubbish{kGroupGuid, "guid_rubbish"};
constexpr SaveKey kGuideSnack{kGroupGuid, "guid_snack"};
constexpr SaveKey kLanguage{kGroupOther1, "language"};
constexpr SaveKey kIsSetLanguage{kGroupOther1, "isSetLanguage"};
constexpr SaveKey kIsSetLanguageSelf{kGroupOther1, "isSetLanguageSelf"};
constexpr SaveKey kEnd{kGroupEnd, "end"};

// ---- values per item (the format takes the item's numbers)
constexpr SaveKeyFormat kLevelStar{kGroupLevelStar, "levelStar_%d_%d"};                 // level, stage
constexpr SaveKeyFormat kAwardCash{kGroupAwardCash, "award_%d_%d"};                     // level, stage
constexpr SaveKeyFormat kAwardPower{kGroupAwardPower, "award_%d_%d"};                   // level, stage
constexpr SaveKeyFormat kIngredient{kGroupIngredients, "ingredients_%d"};               // ingredient id
constexpr SaveKeyFormat kUpgradeKitchen{kGroupUpgradeKitchen, "upgradeKitchen_%d"};     // kitchenware 1..13
constexpr SaveKeyFormat kEncyclopedia{kGroupEncyclopedia, "encyclopedia_%d"};           // catalogue id
constexpr SaveKeyFormat kAchievement{kGroupAchievement, "achievement_%d"};              // achievement id
constexpr SaveKeyFormat kAchievementType{kGroupAchievementType, "achievementType_%d"};  // achievement id
constexpr SaveKeyFormat kStudyState{kGroupStudyState, "studyState_%d"};                 // dish id

}  // namespace save_keys

// Reads parse the stored text with checked arithmetic (SavedValue): any
// text gives a defined int. The bounded forms also clamp the value to the
// range its meaning allows.
inline int loadSaved(const SaveKey& k) {
    return SavedValue::read(k.group, k.key);
}
inline int loadSaved(const SaveKey& k, int lo, int hi) {
    return SavedValue::read(k.group, k.key, lo, hi);
}
inline void storeSaved(const SaveKey& k, int value) {
    ConfigXml::setProp(k.group, k.key, std::to_string(value).c_str(), false);
}
// Clock readings and refill seconds are unsigned.
inline void storeSaved(const SaveKey& k, unsigned value) {
    ConfigXml::setProp(k.group, k.key, std::to_string(value).c_str(), false);
}
template <class... A>
int loadSaved(const SaveKeyFormat& k, A... numbers) {
    return SavedValue::read(k.group, k.key(numbers...));
}
template <class... A>
int loadSavedWithin(const SaveKeyFormat& k, int lo, int hi, A... numbers) {
    return SavedValue::read(k.group, k.key(numbers...), lo, hi);
}
template <class... A>
void storeSavedAt(const SaveKeyFormat& k, int value, A... numbers) {
    ConfigXml::setProp(k.group, k.key(numbers...).c_str(), std::to_string(value).c_str(), false);
}
