// Line breaking and UTF-8 handling used by every label.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/text/LineBreaker.h"

using namespace engine;

namespace {

// Every character one unit wide, so widths are character counts.
float unit(char32_t, char32_t c) { return LineBreaker::isCombiningMark(c) ? 0.0f : 1.0f; }

std::vector<std::string> breakAt(const std::string& text, float width) {
    std::vector<std::string> out;
    for (auto& l : LineBreaker::breakLines(LineBreaker::decodeUtf8(text), width, unit))
        out.push_back(LineBreaker::encodeUtf8(l.text));
    return out;
}

TEST(LineBreakerTest, BreaksLinesGreedilyAtTheRightPlaces) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"", 10, {}},
        {"one", 0, {"one"}},
        {"one two", 0, {"one two"}},
        {"one two", 7, {"one two"}},
        {"one two", 6, {"one", "two"}},
        {"one two", 3, {"one", "two"}},
        {"onetwo", 3, {"one", "two"}},
        {"a b c d e", 3, {"a b", "c d", "e"}},
        {"  indented", 20, {"  indented"}},
        {"x\n\ny", 5, {"x", "", "y"}},
        {"line\r\nnext", 0, {"line", "next"}},
        {"ab\xe4\xbd\xa0\xe5\xa5\xbd", 3, {"ab\xe4\xbd\xa0", "\xe5\xa5\xbd"}},  // CJK breaks after any character
        {"a\xe4\xbd\xa0 b", 2, {"a\xe4\xbd\xa0", "b"}},
    };
    for (const Case& c : cases) EXPECT_EQ(breakAt(c.text, c.width), c.lines) << c.text << " @" << c.width;
}

TEST(LineBreakerTest, WidthsLeaveOutTrailingSpacesAndIncludeKerning) {
    auto lines = LineBreaker::breakLines(U"ab   cd", 4, unit);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].width, 2);
    EXPECT_EQ(lines[1].width, 2);
    // A kerning pair changes the width, and only after its first character.
    auto kerned = [](char32_t prev, char32_t c) { return (prev == U'A' && c == U'V') ? 0.5f : 1.0f; };
    auto k = LineBreaker::breakLines(U"AVA", 0, kerned);
    ASSERT_EQ(k.size(), 1u);
    EXPECT_FLOAT_EQ(k[0].width, 2.5f);
}

TEST(LineBreakerTest, ThaiBreaksBetweenLettersButNeverBeforeAMark) {
    // ส ว ั ส ด ี: marks U+0E31 and U+0E35 stay with the letter before them.
    std::u32string thai = U"\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35";
    auto lines = LineBreaker::breakLines(thai, 2, unit);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, std::u32string(U"\u0E2A\u0E27\u0E31"));
    EXPECT_EQ(lines[1].text, std::u32string(U"\u0E2A\u0E14\u0E35"));
    for (auto& l : lines) EXPECT_EQ(l.width, 2);
}

TEST(LineBreakerTest, Utf8RoundTripsAndReplacesBadBytes) {
    std::string good = "A\xc3\xa9\xe4\xbd\xa0\xf0\x9f\x8d\xa3";  // A é 你 🍣
    EXPECT_EQ(LineBreaker::decodeUtf8(good), (std::u32string{U'A', 0xE9, 0x4F60, 0x1F363}));
    EXPECT_EQ(LineBreaker::encodeUtf8(LineBreaker::decodeUtf8(good)), good);
    struct Case {
        std::string bytes;
        size_t replacements;
    } cases[] = {
        {"\xff", 1}, {"\xc3", 1}, {"\xe4\xbd", 2}, {"\xc0\x80", 2}, {"\xed\xa0\x80", 3}, {"a\x80z", 1},
    };
    for (const Case& c : cases) {
        std::u32string d = LineBreaker::decodeUtf8(c.bytes);
        EXPECT_EQ(size_t(std::count(d.begin(), d.end(), char32_t(0xFFFD))), c.replacements);
    }
}

}  // namespace
