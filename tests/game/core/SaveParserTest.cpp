// The save's parser and printer: large groups parsed in parts give the same
// values, in the same order, as one tinyxml2 parse, and print back as the
// file; what tinyxml2 rejects is rejected; any other layout is parsed whole.

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/SaveParser.h"
#include "core/SavePrinter.h"

namespace {

using Values = std::vector<std::pair<std::string, std::string>>;  // "group::key", value

// A save in tinyxml2's own print with `counts[i]` attributes in group i.
std::string saveText(const std::vector<int>& counts, const char* oddValue = "v") {
    tinyxml2::XMLDocument doc;
    doc.InsertEndChild(doc.NewDeclaration("xml version=\"1.0\" encoding=\"UTF-8\""));
    tinyxml2::XMLElement* root = doc.NewElement("config");
    doc.InsertEndChild(root);
    for (size_t g = 0; g < counts.size(); ++g) {
        tinyxml2::XMLElement* e = doc.NewElement(("g" + std::to_string(g)).c_str());
        root->InsertEndChild(e);
        // Attribute i of group g is named levelStar_i_g, so no name repeats. Values cycle through
        // 0 to 3, except that index 7 gets oddValue; a group with fewer than eight attributes
        // therefore never shows it.
        for (int i = 0; i < counts[g]; ++i)
            e->SetAttribute(("levelStar_" + std::to_string(i) + "_" + std::to_string(g)).c_str(),
                            i == 7 ? oddValue : std::to_string(i % 4).c_str());
    }
    return SavePrinter::print(doc);
}

// Flattens the parts in order into one list. The name comes from the part's own element, so every
// part of a split group has to carry the group's name for the lists to match. An empty group adds
// nothing, so a lost one shows only in the number of groups.
Values valuesOf(const SaveGroups& groups) {
    Values v;
    for (const auto& parts : groups)
        for (const tinyxml2::XMLElement* part : parts)
            for (const tinyxml2::XMLAttribute* a = part->FirstAttribute(); a; a = a->Next())
                v.emplace_back(std::string(part->Name()) + "::" + a->Name(), a->Value());
    return v;
}

// The reference result: one tinyxml2 parse of the whole text. A document without a root element
// counts as not parsed and gives an empty list. The elements belong to the local doc, so the
// values are copied into strings before it goes away.
Values tinyxml2Values(const std::string& text, bool* parsed) {
    tinyxml2::XMLDocument doc;
    *parsed = doc.Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS && doc.RootElement();
    SaveGroups groups;
    if (*parsed) SaveParser::wholeGroups(doc, groups);
    return valuesOf(groups);
}

TEST(SaveParserTest, LargeGroupsAreParsedInPartsWithTheValuesOfOneParse) {
    // The counts sit around the part size of 32: 32 attributes still fit one part, 33 need a
    // second, and a group with none is there too.
    const std::string text = saveText({1, 1890, 0, 33, 32, 139}, "a&b<c>d\"e'f");
    SaveGroups groups;
    // The caller owns the returned document, hence the unique_ptr.
    std::unique_ptr<tinyxml2::XMLDocument> doc(SaveParser::parse(text, groups, nullptr));
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(groups.size(), 6u);
    // The division rounds up: (1890 + 31) / 32 is 60 parts and (139 + 31) / 32 is 5. The empty
    // group still has one part.
    const size_t expectedParts[] = {1, (1890 + 31) / 32, 1, 2, 1, (139 + 31) / 32};
    for (size_t g = 0; g < groups.size(); ++g) EXPECT_EQ(groups[g].size(), expectedParts[g]) << g;
    bool parsed = false;
    EXPECT_EQ(valuesOf(groups), tinyxml2Values(text, &parsed));
    EXPECT_TRUE(parsed);
    // Byte for byte the same text, so the cuts between parts must leave no trace in the file.
    EXPECT_EQ(SavePrinter::printGroups(*doc, groups), text);
}

// With 32 attributes to a part, key 1 lies in the first part and its copy, put in just before key
// 61, in the second. Neither part holds a duplicate by itself, so the parser has to compare keys
// across parts.
TEST(SaveParserTest, ADuplicateKeyInAnotherPartIsRejectedAsTinyxml2RejectsIt) {
    std::string text = saveText({100});
    // Key 1 again after key 60: another part than the first one.
    const std::string again = " levelStar_1_0=\"9\"";
    text.insert(text.find(" levelStar_61_0="), again);
    SaveGroups groups;
    std::string why;
    std::unique_ptr<tinyxml2::XMLDocument> doc(SaveParser::parse(text, groups, &why));
    EXPECT_EQ(doc, nullptr);
    EXPECT_NE(why.find("does not parse"), std::string::npos) << why;
    // Starts as true, so only a failed parse can make the last check pass.
    bool parsed = true;
    tinyxml2Values(text, &parsed);
    EXPECT_FALSE(parsed);
}

struct LayoutCase {
    const char* name;
    std::string text;
};

// Files not in tinyxml2's own print (other writers, hand edits) and damaged
// ones: whatever the parser does with them, the values are tinyxml2's.
TEST(SaveParserTest, OtherLayoutsGiveTinyxml2sValues) {
    // Both groups have more than 32 attributes, so in the unchanged layout each would be split.
    const std::string big = saveText({40, 40});
    // Replaces every occurrence and goes on searching behind the inserted text. Without that step,
    // turning "=" into " = " would find its own result again and never end.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = big;
        for (size_t at = t.find(from); at != std::string::npos; at = t.find(from, at + to.size()))
            t.replace(at, from.size(), to);
        return t;
    };
    // No case states whether it should parse; tinyxml2's own verdict on the same text decides that
    // below.
    const LayoutCase cases[] = {
        {"single quotes", replaced("\"", "'")},
        {"end tags", replaced("/>", "></g0>")},
        {"CRLF and tabs", replaced("\n    ", "\r\n\t")},
        {"spaces around =", replaced("=", " = ")},
        {"entity in a value", replaced("=\"1\"", "=\"&#x41;&amp;\"")},
        {"comment", replaced("<g1", "<!-- c --><g1")},
        {"text in a group", replaced("/>\n    <g1", ">t</g0>\n    <g1")},
        {"no declaration", big.substr(big.find("<config>"))},
        {"truncated in a value", big.substr(0, big.size() / 2)},
        {"truncated after the root", big.substr(0, big.size() - 3)},
        {"lt in a value", replaced("=\"2\"", "=\"<\"")},
        {"no space between attributes", replaced("\" levelStar_", "\"levelStar_")},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        SaveGroups groups;
        std::unique_ptr<tinyxml2::XMLDocument> doc(SaveParser::parse(c.text, groups, nullptr));
        bool parsed = false;
        const Values expected = tinyxml2Values(c.text, &parsed);
        // Acceptance has to agree first. Values are compared only for texts that parse, since a
        // rejected one has none.
        ASSERT_EQ(doc != nullptr, parsed);
        if (parsed) {
            EXPECT_EQ(valuesOf(groups), expected);
        }
    }
}

}  // namespace
