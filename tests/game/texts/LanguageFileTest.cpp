// Checks of the packaged text file "language_.json" and the caption table
// against the key inventory written by tools/texts/generate.py.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "rapidjson/document.h"

namespace {

// Loads the language file, the caption table and the key inventory once for the whole suite, then
// checks them against each other. SetUpTestSuite() also turns the language file into a map from id
// to language to text, skipping malformed entries, so the structural tests read the raw document
// while the content tests use the map. The inventory groups keys into families, and each family
// states the format fields, width limit and distinctness its texts must keep. printfFields() and
// displayWidth() do the measuring. The order of this list does not matter to the checks, but its
// codes must match the member names in the JSON files.
const char* const kLanguages[] = {"en", "zh-rCN", "ja", "zh-rTW", "th"};

// The path is taken from the source root, and binary mode keeps the bytes unchanged, so parse
// error offsets match the file. A file that cannot be opened gives an empty string.
std::string readFile(const std::string& relative) {
    std::ifstream in(std::string(KELBO_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The conversion letters of a printf format, in order; "%%" is no field.
// Returns false on a '%' that does not start a valid conversion.
bool printfFields(const std::string& text, std::string* fields) {
    // Clears what the caller passed in. After a false result the string holds just the fields
    // found before the bad percent sign.
    fields->clear();
    const std::string flags = "-+ #0";
    const std::string conversions = "diouxXeEfFgGaAcspn";
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        size_t j = i + 1;
        if (j < text.size() && text[j] == '%') {
            // Moves onto the second percent sign, and the loop's own step then passes it, so
            // "100%% sure" yields no field.
            i = j;
            continue;
        }
        while (j < text.size() && flags.find(text[j]) != std::string::npos) ++j;
        while (j < text.size() && (isdigit(static_cast<unsigned char>(text[j])) || text[j] == '*')) ++j;
        if (j < text.size() && text[j] == '.') {
            ++j;
            while (j < text.size() && (isdigit(static_cast<unsigned char>(text[j])) || text[j] == '*')) ++j;
        }
        while (j < text.size() && std::string("hlLzjt").find(text[j]) != std::string::npos) ++j;
        // Covers both a text that ends inside a field and a letter that is no conversion: "50%!"
        // fails on the exclamation mark.
        if (j >= text.size() || conversions.find(text[j]) == std::string::npos) return false;
        // Flags, width, precision and length are dropped, so "%02d" and "%d" both count as "d",
        // and "%0.1f" counts as "f".
        fields->push_back(text[j]);
        i = j;
    }
    return true;
}

// Turns UTF-8 bytes into code points so that widths can be counted by character. The input is
// expected to be well-formed, as sequences are not validated.
std::vector<uint32_t> decodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The leading bits give the number of bytes that follow. The Thai letter E0 B8 81 has two:
        // the lead adds 0, B8 adds 0x38, 81 adds 0x01, and 0x38 shifted by six plus 1 is 0x0E01.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : 3;
        uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        // The bound on the string size keeps a sequence cut off at the end from reading past the
        // text.
        for (int k = 1; k <= extra && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// Width of a text on a label in units of a Latin letter: East Asian wide
// characters count two, Thai vowel and tone marks (drawn above or below the
// consonant) count nothing.
int displayWidth(const std::string& s) {
    int width = 0;
    for (uint32_t cp : decodeUtf8(s)) {
        // The skipped ranges leave out U+0E33, a vowel that takes up space of its own and so
        // counts one. A consonant with U+0E35 and U+0E48 above it has width 1.
        if (cp == 0x0E31 || (cp >= 0x0E34 && cp <= 0x0E3A) || (cp >= 0x0E47 && cp <= 0x0E4E)) continue;
        // Half-width katakana start at U+FF61, just past one of these ranges, and count one. Three
        // full-width kana, a space and a digit make 3 * 2 + 1 + 1 = 8.
        bool wide = (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0x303E) ||
                    (cp >= 0x3041 && cp <= 0x33FF) || (cp >= 0x3400 && cp <= 0x4DBF) ||
                    (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xA000 && cp <= 0xA4CF) ||
                    (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
                    (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
                    (cp >= 0xFFE0 && cp <= 0xFFE6);
        width += wide ? 2 : 1;
    }
    return width;
}

// Lets a number written with thousands separators match its plain digits: "1,000" becomes "1000".
std::string withoutCommas(std::string s) {
    std::string out;
    for (char c : s)
        if (c != ',') out += c;
    return out;
}

// The parsed files are static members, shared by all tests of the suite, so the files are read and
// parsed once rather than before each test.
class LanguageFileTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        languageText = new std::string(readFile("content/language_.json"));
        language = new rapidjson::Document();
        language->Parse(languageText->c_str());
        inventoryText = new std::string(readFile("tools/texts/text_keys.json"));
        inventory = new rapidjson::Document();
        inventory->Parse(inventoryText->c_str());
        captionsText = new std::string(readFile("content/captions.json"));
        captions = new rapidjson::Document();
        captions->Parse(captionsText->c_str());

        texts = new std::map<std::string, std::map<std::string, std::string>>();
        // A file that does not parse, or is no array, leaves the map empty instead of stopping the
        // setup; FilesParseWithRapidjson reports the parse error.
        if (!language->HasParseError() && language->IsArray()) {
            for (const auto& entry : language->GetArray()) {
                // Entries without a string id are passed over here, and
                // EveryEntryIsAnIdWithOneStringPerLanguage reports them.
                if (!entry.IsObject() || !entry.HasMember("id") || !entry["id"].IsString()) continue;
                // Entries with the same id share one row, where a later text replaces an earlier
                // one. Duplicates therefore cannot be seen in the map, and IdsAreUnique reads the
                // document instead.
                auto& row = (*texts)[entry["id"].GetString()];
                // A missing language gets no entry in the row, not an empty text, so the tests can
                // tell the two apart with find().
                for (const char* lang : kLanguages)
                    if (entry.HasMember(lang) && entry[lang].IsString()) row[lang] = entry[lang].GetString();
            }
        }
    }

    static void TearDownTestSuite() {
        delete texts;
        delete captions;
        delete captionsText;
        delete inventory;
        delete inventoryText;
        delete language;
        delete languageText;
    }

    // Needs an inventory that parsed to an object with this member, because rapidjson's operator[]
    // on a const value or document has no way to report a missing one.
    static const rapidjson::Value& families() { return (*inventory)["families"]; }

    static std::string* languageText;
    static rapidjson::Document* language;
    static std::string* inventoryText;
    static rapidjson::Document* inventory;
    static std::string* captionsText;
    static rapidjson::Document* captions;
    // Texts by id, then by language code.
    static std::map<std::string, std::map<std::string, std::string>>* texts;
};

// The pointers are null until SetUpTestSuite() fills them, so nothing is parsed during static
// initialisation.
std::string* LanguageFileTest::languageText = nullptr;
rapidjson::Document* LanguageFileTest::language = nullptr;
std::string* LanguageFileTest::inventoryText = nullptr;
rapidjson::Document* LanguageFileTest::inventory = nullptr;
std::string* LanguageFileTest::captionsText = nullptr;
rapidjson::Document* LanguageFileTest::captions = nullptr;
std::map<std::string, std::map<std::string, std::string>>* LanguageFileTest::texts = nullptr;

TEST_F(LanguageFileTest, FilesParseWithRapidjson) {
    // readFile() gives an empty string for a missing file, so this tells a missing file from one
    // with a syntax error.
    ASSERT_FALSE(languageText->empty()) << "content/language_.json is missing";
    EXPECT_FALSE(language->HasParseError()) << "offset " << language->GetErrorOffset();
    // ASSERT rather than EXPECT, because the next line reads members of the inventory.
    ASSERT_FALSE(inventory->HasParseError());
    ASSERT_TRUE(inventory->IsObject() && inventory->HasMember("families") && families().IsArray());
    EXPECT_FALSE(captions->HasParseError());
    EXPECT_TRUE(captions->IsObject());
}

TEST_F(LanguageFileTest, EveryEntryIsAnIdWithOneStringPerLanguage) {
    ASSERT_TRUE(language->IsArray());
    ASSERT_GT(language->Size(), 0u);
    for (const auto& entry : language->GetArray()) {
        ASSERT_TRUE(entry.IsObject());
        ASSERT_TRUE(entry.HasMember("id") && entry["id"].IsString());
        const std::string id = entry["id"].GetString();
        // Six members are the id and the five languages. Together with the loop below, the count
        // also rules out a sixth language or a misspelled extra member.
        EXPECT_EQ(entry.MemberCount(), 6u) << id << ": an id and exactly five languages";
        for (const char* lang : kLanguages)
            EXPECT_TRUE(entry.HasMember(lang) && entry[lang].IsString()) << id << " has no string " << lang;
    }
}

TEST_F(LanguageFileTest, IdsAreUnique) {
    ASSERT_TRUE(language->IsArray());
    std::set<std::string> seen;
    for (const auto& entry : language->GetArray()) {
        ASSERT_TRUE(entry.HasMember("id"));
        // insert() reports false in its second value when the id was already in the set.
        EXPECT_TRUE(seen.insert(entry["id"].GetString()).second) << "duplicate id " << entry["id"].GetString();
    }
}

TEST_F(LanguageFileTest, FileHoldsExactlyTheInventoryKeys) {
    std::set<std::string> wanted;
    // Collects the keys of all families into one set, so a key listed twice in the inventory
    // counts once.
    for (const auto& fam : families().GetArray())
        for (const auto& key : fam["keys"].GetArray()) wanted.insert(key.GetString());
    // Checks both directions: this loop finds keys the file lacks, the next one finds keys the
    // inventory does not know.
    for (const auto& key : wanted) EXPECT_TRUE(texts->count(key)) << "missing key " << key;
    for (const auto& row : *texts) EXPECT_TRUE(wanted.count(row.first)) << "key not in the inventory: " << row.first;
}

TEST_F(LanguageFileTest, EveryKeyHasATextInEveryLanguage) {
    for (const auto& fam : families().GetArray()) {
        for (const auto& key : fam["keys"].GetArray()) {
            auto row = texts->find(key.GetString());
            if (row == texts->end()) continue;  // reported by FileHoldsExactlyTheInventoryKeys
            for (const char* lang : kLanguages) {
                auto text = row->second.find(lang);
                ASSERT_NE(text, row->second.end()) << row->first << " " << lang;
                // A text of nothing but spaces, tabs or line breaks counts as empty.
                EXPECT_NE(text->second.find_first_not_of(" \t\n"), std::string::npos)
                    << row->first << " is empty in " << lang;
            }
        }
    }
}

TEST_F(LanguageFileTest, FormatFieldsAreTheSameInEveryLanguage) {
    for (const auto& fam : families().GetArray()) {
        // All keys of a family share one field string, such as "dd" for two integers. The order is
        // compared too, so a translation that swaps a text field and a number field fails.
        const std::string want = fam["fields"].GetString();
        for (const auto& key : fam["keys"].GetArray()) {
            auto row = texts->find(key.GetString());
            if (row == texts->end()) continue;
            for (const auto& text : row->second) {
                std::string got;
                ASSERT_TRUE(printfFields(text.second, &got))
                    << row->first << "/" << text.first << " has a stray '%': " << text.second;
                EXPECT_EQ(got, want) << row->first << "/" << text.first << ": " << text.second;
            }
        }
    }
}

TEST_F(LanguageFileTest, TextsFitTheirLabels) {
    for (const auto& fam : families().GetArray()) {
        // A family whose maxWidth is not an integer has no limit and is skipped.
        if (!fam["maxWidth"].IsInt()) continue;
        const int limit = fam["maxWidth"].GetInt();
        for (const auto& key : fam["keys"].GetArray()) {
            auto row = texts->find(key.GetString());
            if (row == texts->end()) continue;
            for (const auto& text : row->second)
                EXPECT_LE(displayWidth(text.second), limit) << row->first << "/" << text.first << ": " << text.second;
        }
    }
}

TEST_F(LanguageFileTest, NamesAreDistinctWithinALanguage) {
    for (const auto& fam : families().GetArray()) {
        // Families not marked distinct may repeat a text within a language.
        if (!fam["distinct"].GetBool()) continue;
        for (const char* lang : kLanguages) {
            // Names seen so far in this language, each with the key that had it first. A fresh map
            // per language lets the same name appear in two languages.
            std::map<std::string, std::string> owner;
            for (const auto& key : fam["keys"].GetArray()) {
                auto row = texts->find(key.GetString());
                if (row == texts->end()) continue;
                const std::string& name = row->second[lang];
                // emplace() keeps the first owner when the name is taken, so the message can name
                // both keys that share it.
                auto ins = owner.emplace(name, row->first);
                EXPECT_TRUE(ins.second) << lang << ": " << row->first << " and " << ins.first->second
                                        << " are both called " << name;
            }
        }
    }
}

TEST_F(LanguageFileTest, AchievementConditionsStateTheirTargets) {
    ASSERT_TRUE(inventory->HasMember("targets"));
    const auto& targets = (*inventory)["targets"];
    ASSERT_GT(targets.MemberCount(), 0u);
    for (const auto& t : targets.GetObject()) {
        auto row = texts->find(t.name.GetString());
        ASSERT_NE(row, texts->end()) << t.name.GetString();
        // The target is searched as plain digits after the commas are removed from the text, so a
        // target of 1000 is found in both "1,000" and "1000".
        const std::string number = std::to_string(t.value.GetInt());
        for (const auto& text : row->second)
            EXPECT_NE(withoutCommas(text.second).find(number), std::string::npos)
                << row->first << "/" << text.first << " does not say " << number << ": " << text.second;
    }
}

// Keys the screens look up, with the fields their callers format into them.
// Independent of the inventory, so that a family cut short there is caught.
TEST_F(LanguageFileTest, KeysTheScreensLookUpArePresent) {
    struct Case {
        const char* key;
        const char* fields;
    };
    // The second column is what printfFields() must return for the text: "dd" asks for two
    // integers, and an empty string for a text with no field at all.
    const Case cases[] = {
        {"bkfy_name_101", ""},     {"bkfy_name_305", ""},     {"bkfy_content_120", ""},
        {"bkfy_content_204", ""},  {"bkfy_tag_0", ""},        {"bkfy_tag_2", ""},
        {"bkfy_gain", ""},         {"cdfy_item_0", ""},       {"cdfy_item_2", ""},
        {"cdfy_type_1", ""},       {"cdfy_type_12", ""},      {"cdfy_ss_1001", ""},
        {"cdfy_ss_1390", ""},      {"cdfy_price", "d"},       {"cfsj_name_1_1", ""},
        {"cfsj_name_1_7", ""},     {"cfsj_name_3_7", ""},     {"cfsj_name_5_3", ""},
        {"cfsj_name_X_X", "d"},    {"cfsj_name_4_0", ""},     {"cfsj_name_13_0", ""},
        {"cfsj_intro_1", ""},      {"cfsj_intro_13", ""},     {"cjfy_name_1", ""},
        {"cjfy_name_104", ""},     {"cjfy_condition_1", ""},  {"cjfy_condition_104", ""},
        {"cjfy_award", ""},        {"czfy_item_1", ""},       {"czfy_item_2", ""},
        {"czfy_coin_x", "d"},      {"czfy_power_x", "d"},     {"qtfy_hintsTop0", ""},
        {"qtfy_hintsTop2", ""},    {"qtfy_hintsTop3", ""},    {"qtfy_lost_1", ""},
        {"qtfy_lost_5", ""},       {"qtfy_lost", ""},         {"qtfy_served", ""},
        {"qtfy_new_1", ""},        {"qtfy_new_3", ""},        {"qtfy_refill", ""},
        {"qtfy_lock_x", "dd"},     {"qtfy_lock_0", ""},       {"scfy_title", ""},
        {"scfy_explain", "s"},     {"scfy_intro101", ""},     {"scfy_intro237", ""},
        {"ydfy_guide_1", ""},      {"ydfy_guide_22", ""},     {"lock_1", ""},
        {"ts_1", ""},
    };
    for (const Case& c : cases) {
        auto row = texts->find(c.key);
        // Stops the test here, because the loop below reads through the row.
        ASSERT_NE(row, texts->end()) << c.key;
        for (const char* lang : kLanguages) {
            std::string got;
            ASSERT_TRUE(printfFields(row->second[lang], &got)) << c.key << "/" << lang;
            EXPECT_EQ(got, c.fields) << c.key << "/" << lang;
            EXPECT_FALSE(row->second[lang].empty()) << c.key << "/" << lang;
        }
    }
}

TEST_F(LanguageFileTest, FieldParserTellsFieldsFromLiterals) {
    struct Case {
        const char* text;
        bool valid;
        const char* fields;
    };
    const Case cases[] = {
        {"plain", true, ""},         {"%d of %d", true, "dd"}, {"100%% sure", true, ""},
        {"%0.1f s", true, "f"},      {"%s:%02d", true, "sd"},  {"50%!", false, ""},
        // A bare percent sign before a space and a letter is a conversion
        // ("% o" is octal), so it shows up as a field.
        {"5% off", true, "o"},
        {"ends with %", false, ""},  {"%u", true, "u"},
    };
    for (const Case& c : cases) {
        std::string got;
        EXPECT_EQ(printfFields(c.text, &got), c.valid) << c.text;
        // The fields are compared only for valid texts, since a failed parse may leave some of
        // them collected.
        if (c.valid) {
            EXPECT_EQ(got, c.fields) << c.text;
        }
    }
}

TEST_F(LanguageFileTest, EveryPictureWithWordsHasACaptionInEveryLanguage) {
    ASSERT_TRUE(captions->IsObject());
    const auto& formats = (*inventory)["captions"];
    ASSERT_GT(formats.Size(), 0u);
    for (const auto& f : formats.GetArray()) {
        const std::string fmt = f.GetString();
        // The ending is seven characters long. The size test keeps size() - 7 from wrapping round
        // on a shorter name, which is compared whole instead.
        EXPECT_EQ(fmt.size() > 7 ? fmt.substr(fmt.size() - 7) : fmt, "_%d.png") << fmt;
        // ASSERT, because the lookup on the next line needs the caption entry to exist.
        ASSERT_TRUE(captions->HasMember(f)) << "no caption for " << fmt;
        const auto& byLang = (*captions)[f];
        for (const char* lang : kLanguages) {
            ASSERT_TRUE(byLang.HasMember(lang) && byLang[lang].IsString()) << fmt << " " << lang;
            EXPECT_NE(std::string(byLang[lang].GetString()).find_first_not_of(" \n"), std::string::npos)
                << fmt << " is empty in " << lang;
        }
    }
}

TEST_F(LanguageFileTest, LanguagesSharingACaptionPictureShareItsWords) {
    // For each caption picture, the rules give every listed language the number of the file it
    // draws.
    const auto& rules = (*inventory)["captionIndexRules"];
    ASSERT_GT(rules.MemberCount(), 0u);
    for (const auto& rule : rules.GetObject()) {
        ASSERT_TRUE(captions->HasMember(rule.name)) << rule.name.GetString();
        const auto& byLang = (*captions)[rule.name];
        // The words by file number, started afresh for each picture, so the same number under two
        // pictures is not compared.
        std::map<int, std::string> byFile;
        for (const auto& lang : rule.value.GetObject()) {
            const std::string text = byLang[lang.name].GetString();
            // The first language with a file number sets its words, and emplace() leaves them in
            // place for later ones. If two languages both map to file 1, the second must have
            // exactly the text of the first.
            auto ins = byFile.emplace(lang.value.GetInt(), text);
            EXPECT_EQ(ins.first->second, text) << rule.name.GetString() << ": " << lang.name.GetString()
                                               << " would draw file " << lang.value.GetInt() << " differently";
        }
    }
}

}  // namespace
