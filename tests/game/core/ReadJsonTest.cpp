// Localised texts: language codes, first match wins, exact keys, missing and
// broken files, and the index agreeing with the walk over the array.

#include <rapidjson/document.h>

#include "SaveDirFixture.h"

namespace {

using kelbotest::SaveDirTest;

// Looks up localised texts by id and checks the choice of language, the matching rules and the
// handling of bad files. Texts come from a sample in memory, from files written to the test
// directory or from the packaged file, and are loaded into one shared reader. Lookups go through
// the index and through a plain walk over the array, which have to agree. The language is taken
// from the game record at each lookup, so tests change it there without loading again.
class ReadJsonTest : public SaveDirTest {
protected:
    // Replaces the contents of the shared reader, so texts from an earlier load are gone
    // afterwards.
    ReadJson* texts(const std::string& json) {
        ReadJson* r = ReadJson::getInstance();
        r->loadJsonText(json);
        return r;
    }
    // Both lookups, which must agree.
    static std::string both(ReadJson* r, const char* key) {
        const std::string indexed = r->getStringByKey(key);
        EXPECT_EQ(indexed, r->getStringByKeyLinear(key)) << key;
        return indexed;
    }
};

// Holds entries that a lookup must pass over, such as one without an id, a bare number and a
// numeric id, as well as repeated ids and repeated members.
const char* const kSample = R"([
  {"id": "hello", "en": "Hello", "zh-rCN": "你好", "ja": "こんにちは", "zh-rTW": "妳好", "th": "สวัสดี"},
  {"id": "hello", "en": "Second"},
  {"id": "Hello", "en": "Capital"},
  {"id": "enOnly", "en": "Only English"},
  {"en": "no id"},
  17,
  {"id": 5, "en": "numeric id"},
  {"id": "numberText", "en": 12},
  {"id": "dup", "en": "first member", "en": "second member"}
])";

struct LanguageCase {
    int language;
    const char* expected;
};

// Numbers without a language of their own, here 5, -1 and 2, fall back to English. The sample is
// loaded once, which shows that the choice is made at lookup.
TEST_F(ReadJsonTest, LanguageIndexChoosesTheMember) {
    const LanguageCase cases[] = {
        {0, "Hello"}, {1, "你好"}, {9, "こんにちは"}, {21, "妳好"}, {22, "สวัสดี"},
        {5, "Hello"}, {-1, "Hello"}, {2, "Hello"},
    };
    ReadJson* r = texts(kSample);
    for (const LanguageCase& c : cases) {
        GameData::getInstance()->language = c.language;
        EXPECT_EQ(both(r, "hello"), c.expected) << c.language;
    }
}

struct LookupCase {
    const char* key;
    int language;
    const char* expected;
};

// A missing translation gives an empty text and does not fall back to English: enOnly is empty in
// language 1, although its English text exists.
TEST_F(ReadJsonTest, LookupRules) {
    const LookupCase cases[] = {
        {"hello", 0, "Hello"},          // first of two entries with the same id
        {"Hello", 0, "Capital"},        // case matters
        {"HELLO", 0, ""},               // no such key
        {"hell", 0, ""},                // no prefix match
        {"enOnly", 1, ""},              // no text in this language
        {"enOnly", 0, "Only English"},
        {"5", 0, ""},                   // ids that are not strings are skipped
        {"numberText", 0, ""},          // texts that are not strings read empty
        {"dup", 0, "first member"},
        {"", 0, ""},
    };
    ReadJson* r = texts(kSample);
    for (const LookupCase& c : cases) {
        GameData::getInstance()->language = c.language;
        EXPECT_EQ(both(r, c.key), c.expected) << c.key;
    }
    EXPECT_STREQ(r->getStringByKey(nullptr), "");
}

// The files are an empty one, a cut-off array, an object, a bare string and a good array followed
// by extra text. Each must give empty texts.
TEST_F(ReadJsonTest, BrokenOrMissingFilesGiveEmptyTexts) {
    const char* files[] = {"", "[", "{\"id\": \"hello\", \"en\": \"x\"}", "\"hello\"", "[{\"id\":\"hello\",\"en\":\"x\"}] trailing"};
    for (const char* f : files) {
        ReadJson* r = texts(kSample);
        // Proves that the good sample was in place, so the empty result below means the failed
        // load cleared it.
        ASSERT_STREQ(r->getStringByKey("hello"), "Hello");
        r->loadJsonText(f);
        EXPECT_EQ(both(r, "hello"), "") << f;
    }
    ReadJson* r = ReadJson::getInstance();
    EXPECT_FALSE(r->loadJsonResource("no_such_language_file.json"));
    EXPECT_EQ(both(r, "hello"), "");
}

// The first entry is sound, yet it must not be kept: a file that is refused gives no texts at all.
TEST_F(ReadJsonTest, DeeplyNestedFileGivesEmptyTextsWithoutACrash) {
    // 200,000 brackets overflowed the stack of the recursive parser.
    const std::string deep =
        "[{\"id\":\"hello\",\"en\":\"x\"}," + std::string(200000, '[') + std::string(200000, ']') + "]";
    ReadJson* r = texts(kSample);
    std::string error;
    EXPECT_FALSE(r->loadJsonText(deep, &error));
    EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
    EXPECT_EQ(both(r, "hello"), "");
}

// The file's contents and the start of the entry expected in the list of missing resources.
struct DamagedFileCase {
    const char* name;
    std::string text;
    const char* reason;
};

TEST_F(ReadJsonTest, DamagedFileIsListedAmongTheMissingResourcesWithItsReason) {
    const DamagedFileCase cases[] = {
        {"truncated", std::string(kSample).substr(0, 120), "language_test.json (not valid JSON ("},
        {"not an array", "{\"id\": \"hello\"}", "language_test.json (not an array of texts)"},
        {"empty", "", "language_test.json (not valid JSON ("},
        {"nested too deep", std::string(40, '[') + std::string(40, ']'), "language_test.json (nested deeper than"},
    };
    ReadJson* r = ReadJson::getInstance();
    auto* files = engine::FileUtils::getInstance();
    // Leaves the test directory as the one place to search, so the packaged files cannot be picked
    // up.
    files->setSearchPaths({dir_});
    for (const DamagedFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        files->clearMissingResources();
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before it is loaded.
        std::ofstream(dir_ + "/language_test.json", std::ios::trunc | std::ios::binary) << c.text;
        r->loadJsonResource("language_test.json");
        EXPECT_EQ(both(r, "hello"), "");
        // Exactly one entry, even after the lookups above, so a lookup must not report the file a
        // second time.
        ASSERT_EQ(files->getMissingResources().size(), 1u);
        // Searching backwards from position 0 tests whether the entry starts with the reason. The
        // parser's own detail after it is left open.
        EXPECT_EQ(files->getMissingResources()[0].rfind(c.reason, 0), 0u) << files->getMissingResources()[0];
    }
    // A good file lists nothing.
    files->clearMissingResources();
    std::ofstream(dir_ + "/language_test.json", std::ios::trunc | std::ios::binary) << kSample;
    EXPECT_TRUE(r->loadJsonResource("language_test.json"));
    EXPECT_TRUE(files->getMissingResources().empty());
}

// No load is called before the first lookup, so the reader has to fetch the packaged file by
// itself. The test parses the same file separately as its reference.
TEST_F(ReadJsonTest, PackagedFileLoadsOnFirstUseAndTheIndexMatchesTheWalk) {
    ReadJson* r = ReadJson::getInstance();
    const std::string text =
        engine::FileUtils::getInstance()->getStringFromFile(engine::FileUtils::getInstance()->fullPathForFilename("language_.json"));
    ASSERT_FALSE(text.empty());
    rapidjson::Document doc;
    doc.Parse(text.c_str());
    ASSERT_TRUE(doc.IsArray());
    EXPECT_STRNE(r->getStringByKey("cfsj_name_X_X"), "");
    const int languages[] = {0, 1, 9, 21, 22};
    for (int language : languages) {
        GameData::getInstance()->language = language;
        for (const auto& entry : doc.GetArray()) {
            const char* id = entry["id"].GetString();
            ASSERT_STREQ(r->getStringByKey(id), r->getStringByKeyLinear(id)) << id;
            // Needs each entry to have a string in all five languages, since rapidjson asserts on
            // a missing member. As the first match wins, entries that share an id must also share
            // their texts.
            ASSERT_STREQ(r->getStringByKey(id), entry[ReadJson::languageCode(language)].GetString()) << id;
        }
    }
}

}  // namespace
