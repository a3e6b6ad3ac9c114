#pragma once
// The save of a player who has played all 630 levels: every stage played
// with its stars and both awards, every recipe learned, every ingredient and
// kitchenware upgraded, every encyclopedia entry found, every achievement in
// one of its three states, and the settings and tutorial flags set. About
// 6,000 values and 110 KB, written through the save store in one batch.

#include <tinyxml2.h>

#include <cstdio>
#include <string>

#include "core/ConfigXml.h"
#include "core/ContentTables.h"
#include "engine/core/FileUtils.h"

namespace fullsave {

inline void put(const char* group, const std::string& key, int value) {
    ConfigXml::setProp(group, key.c_str(), std::to_string(value).c_str(), false);
}

// Writes the full save into the writable directory (replacing what is there)
// and returns the file's text. The store is left loaded with it.
inline std::string writeFullSave() {
    using namespace ContentTables;
    ConfigXml::resetInstance();
    const std::string path = ConfigXml::configPath();
    std::remove(path.c_str());
    std::remove(ConfigXml::backupPath().c_str());
    ConfigXml::getProp("gEnd", "end");
    {
        ConfigXml::Batch batch;
        put("gLevel", "level", kLevelCount);
        put("gLevel", "smallLevel", kStageCount);
        put("gMoney", "money", 1234567);
        put("gCash", "cash", 4321);
        put("gPower", "power", 17);
        put("gPowerSec", "powerSec", 120);
        put("gUseStar", "useStar", 400);
        put("gLockLv", "lockLv", 631);
        for (int level = 1; level <= kLevelCount; ++level) {
            for (int stage = 1; stage <= 3; ++stage) {
                const std::string stageKey = std::to_string(level) + "_" + std::to_string(stage);
                const int stars = 1 + (level + stage) % 3;
                put("gLevelStar", "levelStar_" + stageKey, stars);
                put("gAwardCash", "award_" + stageKey, stars == 3 ? 1 : 0);
                put("gAwardPower", "award_" + stageKey, stars == 3 ? 2 : 1);
            }
        }
        for (int n = kBaseItem; n <= kLastIngredient; ++n)
            put("gIngredients", "ingredients_" + std::to_string(n), 1 + n % 5);
        for (int n = 1; n <= kKitchenwareCount; ++n)
            put("gUpgradeKitchen", "upgradeKitchen_" + std::to_string(n), kKitchenwareLevels[n - 1][1]);
        for (const char* step : {"guid_phone", "guid_rubbish", "guid_snack"}) put("gGuid", step, 1);
        put("gMusic", "music", 0);
        put("gEffect", "effect", 0);
        put("gDate", "dayCount", 12);
        put("gDate", "dateAdCount", 3);
        for (const auto& entry : kEncyclopediaCatalogue)
            put("gEncyclopedia", "encyclopedia_" + std::to_string(entry[0]), 1);
        for (const auto& a : kAchievementList) {
            const int state = a[0] % 3;  // under way, reached, reward taken
            put("gAchievement", "achievement_" + std::to_string(a[0]), state == 0 ? a[2] / 2 : a[2]);
            put("gAchievementType", "achievementType_" + std::to_string(a[0]), state);
        }
        for (int d = kFirstDish; d < kFirstDish + kDishCount; ++d)
            put("gStudyState", "studyState_" + std::to_string(d), 5);
        put("gOther_1", "language", 1);
        put("gOther_1", "isSetLanguage", 1);
        put("gOther_1", "isSetLanguageSelf", 1);
    }
    return engine::FileUtils::getInstance()->getStringFromFile(path);
}

// The save of a returning player who has just finished the first start.
// With `like`, every value of that save's text for which `copy(group, key)`
// holds is taken over as stored.
template <class Copy>
std::string writeFreshSave(const std::string& like, Copy copy) {
    ConfigXml::resetInstance();
    const std::string path = ConfigXml::configPath();
    std::remove(path.c_str());
    std::remove(ConfigXml::backupPath().c_str());
    ConfigXml::getProp("gEnd", "end");
    {
        ConfigXml::Batch batch;
        put("gOther_1", "language", 1);
        put("gOther_1", "isSetLanguage", 1);
        put("gOther_1", "isSetLanguageSelf", 1);
        tinyxml2::XMLDocument doc;
        if (!like.empty() && doc.Parse(like.data(), like.size()) == tinyxml2::XML_SUCCESS) {
            for (const tinyxml2::XMLElement* g = doc.RootElement()->FirstChildElement(); g; g = g->NextSiblingElement())
                for (const tinyxml2::XMLAttribute* a = g->FirstAttribute(); a; a = a->Next())
                    if (copy(g->Name(), a->Name())) ConfigXml::setProp(g->Name(), a->Name(), a->Value(), true);
        }
    }
    return engine::FileUtils::getInstance()->getStringFromFile(path);
}

inline std::string writeFreshSave() {
    return writeFreshSave(std::string(), [](const char*, const char*) { return false; });
}

}  // namespace fullsave
