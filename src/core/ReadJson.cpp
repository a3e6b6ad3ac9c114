/*
 * Loads the language file into a JSON document and answers text lookups by id in the current
 * language. The first getInstance loads the file, and loadJsonText builds an index from id to
 * array position. A lookup finds the entry through that index, or by scanning, and textOf then
 * picks the member named by the language code. Failed lookups give an empty string, never null.
 */
#include "core/ReadJson.h"

#include <cstring>

#include "core/BoundedJson.h"
#include "core/GameData.h"
#include "engine/core/FileUtils.h"

ReadJson* ReadJson::instance = nullptr;

namespace {

const char* const kLanguageFile = "language_.json";

struct LanguageRow {
    int language;
    const char* code;
    const char* script;  // what the label fonts draw its ideographs and system-font labels in
};
// Language numbers have gaps (1, then 9, then 21), so rows are matched by number, not by position;
// 21 gives "zh-rTW", while 2 has no row and falls back to "en".
const LanguageRow kLanguageCodes[] = {
    {0, "en", "latin"}, {1, "zh-rCN", "zh-Hans"}, {9, "ja", "ja"}, {21, "zh-rTW", "zh-Hant"}, {22, "th", "th"},
};
const char* const kFallbackCode = "en";
const char* const kFallbackScript = "latin";

// The entry's "id" when it is an object with a string "id".
bool entryId(const rapidjson::Value& entry, const char** id, rapidjson::SizeType* length) {
    if (!entry.IsObject()) return false;
    auto it = entry.FindMember("id");
    if (it == entry.MemberEnd() || !it->value.IsString()) return false;
    *id = it->value.GetString();
    *length = it->value.GetStringLength();
    return true;
}

}  // namespace

ReadJson* ReadJson::getInstance() {
    if (!instance) {
        instance = new ReadJson();
        instance->loadJsonResource(kLanguageFile);
    }
    return instance;
}

void ReadJson::resetInstance() {
    delete instance;
    instance = nullptr;
}

const char* ReadJson::languageCode(int language) {
    for (const LanguageRow& row : kLanguageCodes)
        if (row.language == language) return row.code;
    return kFallbackCode;
}

const char* ReadJson::languageScript(int language) {
    for (const LanguageRow& row : kLanguageCodes)
        if (row.language == language) return row.script;
    return kFallbackScript;
}

bool ReadJson::loadJsonResource(const std::string& fileName) {
    auto* files = engine::FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(fileName);
    // Lookups stay silent (empty texts), but the automation dump lists a
    // file that is missing or damaged, with the reason.
    if (path.empty()) {
        files->recordMissing(fileName);
        // Loading an empty text still clears the index, so no entries of an earlier file stay
        // reachable.
        return loadJsonText(std::string());
    }
    std::string error;
    const bool loaded = loadJsonText(files->getStringFromFile(path), &error);
    // Tests the error text, not the result: a file that parses but is not an array returns true
    // and still sets an error.
    if (!error.empty()) files->recordMissing(fileName + " (" + error + ")");
    return loaded;
}

bool ReadJson::loadJsonText(const std::string& text, std::string* error) {
    // The index holds positions in document_, so it is emptied before the document changes.
    index_.clear();
    rapidjson::Document parsed;
    if (!BoundedJson::parse(text, parsed, BoundedJson::kLanguageFile, error)) {
        rapidjson::Document empty;
        document_.Swap(empty);
        return false;
    }
    document_.Swap(parsed);
    if (!document_.IsArray()) {
        if (error) *error = "not an array of texts";
        return true;
    }
    for (rapidjson::SizeType i = 0; i < document_.Size(); ++i) {
        const char* id;
        rapidjson::SizeType length;
        // emplace keeps the first position of a repeated id, as the linear search does: ids a, b,
        // a give a = 0 and b = 1.
        if (entryId(document_[i], &id, &length)) index_.emplace(std::string(id, length), i);
    }
    return true;
}

const char* ReadJson::textOf(const rapidjson::Value& entry) const {
    // The language is read on each call, so a language change needs no reload. The returned
    // pointer belongs to document_ and lasts only until the next load or reset.
    auto it = entry.FindMember(languageCode(GameData::getInstance()->language));
    if (it == entry.MemberEnd() || !it->value.IsString()) return "";
    return it->value.GetString();
}

const char* ReadJson::getStringByKey(const char* key) const {
    if (!key) return "";
    auto it = index_.find(std::string(key));
    if (it == index_.end()) return "";
    return textOf(document_[it->second]);
}

const char* ReadJson::getStringByKeyLinear(const char* key) const {
    if (!key || !document_.IsArray()) return "";
    const size_t keyLength = std::strlen(key);
    for (const rapidjson::Value& entry : document_.GetArray()) {
        const char* id;
        rapidjson::SizeType length;
        if (!entryId(entry, &id, &length)) continue;
        // Comparing lengths first keeps memcmp within both strings and stops a key from matching a
        // longer id that starts with it.
        if (length == keyLength && std::memcmp(id, key, keyLength) == 0) return textOf(entry);
    }
    return "";
}
