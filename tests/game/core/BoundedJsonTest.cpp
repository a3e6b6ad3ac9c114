// JSON from outside the program: deep nesting and oversized texts are
// refused without touching the stack, ordinary documents parse as before.

#include <gtest/gtest.h>

#include <string>

#include "core/BoundedJson.h"

namespace {

// Writes all opening marks and then all closing ones, so nested(2) gives [[]] and the depth equals
// the number of pairs.
std::string nested(int depth, const char* open = "[", const char* close = "]") {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
}

// For depth 2 this gives {"a":{"a":1}}. The number in the middle adds no level, which is why
// nestedObjects(16) still fits a limit of 16.
std::string nestedObjects(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += "{\"a\":";
    s += "1";
    for (int i = 0; i < depth; ++i) s += "}";
    return s;
}

struct ParseCase {
    const char* name;
    std::string text;
    bool parses;
    const char* errorPart;  // part of the error text when it does not parse
};

TEST(BoundedJson, DeeplyNestedTextIsRefusedWithoutOverflowingTheStack) {
    // The limits are 1048576 bytes and 16 levels. The size case puts two brackets around that many
    // spaces and so is two bytes over.
    const BoundedJson::Limits limits{1 << 20, 16};
    // Byte positions in errors count from 0: in "{} x" the stray x is at byte 3.
    const ParseCase cases[] = {
        {"200000 nested arrays", nested(200000), false, "nested deeper than 16 levels"},
        {"200000 unclosed arrays", std::string(200000, '['), false, "nested deeper"},
        {"100000 nested objects", nestedObjects(100000), false, "nested deeper"},
        {"at the depth limit", nested(16), true, ""},
        {"one past the limit", nested(17), false, "nested deeper"},
        {"objects at the limit", nestedObjects(16), true, ""},
        {"a command", "{\"cmd\":\"videoCallback\"}", true, ""},
        {"a scalar root", "17", true, ""},
        {"not JSON", "{\"cmd\":", false, "not valid JSON"},
        {"trailing text", "{} x", false, "at byte 3"},
        {"empty", "", false, "not valid JSON"},
        {"over the size limit", "[" + std::string(1 << 20, ' ') + "]", false, "larger than 1048576 bytes"},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        rapidjson::Document doc;
        // The document and the error text start with old content, so the checks below prove that
        // parse replaces both: success empties the error, and failure leaves the document null.
        doc.SetObject();
        std::string error = "stale";
        EXPECT_EQ(BoundedJson::parse(c.text, doc, limits, &error), c.parses);
        if (c.parses) {
            EXPECT_TRUE(error.empty()) << error;
            EXPECT_FALSE(doc.IsNull());
        } else {
            EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
            EXPECT_TRUE(doc.IsNull());
        }
    }
}

TEST(BoundedJson, ParsedDocumentHoldsTheValues) {
    rapidjson::Document doc;
    ASSERT_TRUE(BoundedJson::parse(R"([{"id":"a","en":"A \u00e9"},{"n":-5,"x":2.5,"t":true,"z":null}])", doc,
                                   BoundedJson::kLanguageFile));
    ASSERT_TRUE(doc.IsArray());
    ASSERT_EQ(doc.Size(), 2u);
    EXPECT_STREQ(doc[0]["en"].GetString(), "A \xc3\xa9");
    EXPECT_EQ(doc[1]["n"].GetInt(), -5);
    EXPECT_DOUBLE_EQ(doc[1]["x"].GetDouble(), 2.5);
    EXPECT_TRUE(doc[1]["t"].GetBool());
    EXPECT_TRUE(doc[1]["z"].IsNull());
    // A text with an embedded zero byte is read to its given length.
    const char withZero[] = "{\"cmd\":\"a\\u0000b\"}";
    // The length leaves out the literal's closing zero. The same document is used again, and its
    // earlier array gives way to the new object.
    ASSERT_TRUE(BoundedJson::parse(withZero, sizeof(withZero) - 1, doc, BoundedJson::kHostCommand));
    // The escape decodes to one zero character, so the length is 3: a, zero, b. A length taken
    // with strlen would stop at 1.
    EXPECT_EQ(doc["cmd"].GetStringLength(), 3u);
}

}  // namespace
