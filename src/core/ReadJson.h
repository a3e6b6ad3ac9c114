#pragma once
// ReadJson: the localised texts. Parses the packaged "language_.json" (an
// array of objects {"id": key, one string per language code}) once and
// returns the text of a key in the current language (GameData::language).
//
// A lookup returns exactly what a walk over the array from the first element
// returns (first entry with that "id" wins, byte-exact comparison); an index
// from "id" to the first element carrying it, built once at load, saves the
// walk. Unknown keys, entries without the language and a missing or broken
// file all give the empty text.

#include <string>
#include <unordered_map>

#include <rapidjson/document.h>

class ReadJson {
public:
    static ReadJson* getInstance();
    // Back to first use: the next getInstance loads the file again (tests).
    static void resetInstance();
    static ReadJson* instance;

    // Resolves `fileName` through the resource search paths, reads and parses
    // it. False (and no texts) when it is missing or not valid JSON; a file
    // that is missing, not JSON or not an array is listed among the missing
    // resources with the reason.
    bool loadJsonResource(const std::string& fileName);
    // Parses `text` as the texts (used by loadJsonResource and by tests),
    // within the size and nesting limits of a language file. `error`, when
    // given, receives why the text gives no texts (empty when it does).
    bool loadJsonText(const std::string& text, std::string* error = nullptr);

    // The text of `key` in the current language; owned by the document and
    // valid until the next load. Never null.
    const char* getStringByKey(const char* key) const;
    // The same answer by walking the array on every call.
    const char* getStringByKeyLinear(const char* key) const;

    // The member name of a language index: 0 "en", 1 "zh-rCN", 9 "ja",
    // 21 "zh-rTW", 22 "th", anything else "en".
    static const char* languageCode(int language);
    // The script the label fonts prefer for `language` ("latin", "zh-Hans",
    // "zh-Hant", "ja", "th"): Japanese kanji drawn with Japanese glyph forms.
    static const char* languageScript(int language);

private:
    ReadJson() = default;
    const char* textOf(const rapidjson::Value& entry) const;

    rapidjson::Document document_;
    std::unordered_map<std::string, rapidjson::SizeType> index_;
};
