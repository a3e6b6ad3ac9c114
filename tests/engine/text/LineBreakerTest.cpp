// Line breaking and UTF-8 handling used by every label.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/text/LineBreaker.h"
#include "engine/text/ThaiWordBreaker.h"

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

TEST(LineBreakerTest, ChineseAndJapaneseLinesKeepTheirPunctuationRules) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        // 。 and ， may not start a line: the character before them moves down too.
        {"你好世界。再见", 4, {"你好世", "界。再见"}},
        {"一二三，四五", 3, {"一二", "三，四", "五"}},
        // Small kana and the prolonged-sound mark stay with the kana before them.
        {"カレーライス", 2, {"カ", "レー", "ライ", "ス"}},
        {"あいっと", 2, {"あ", "いっ", "と"}},
        // An opening bracket may not end a line.
        {"寿司「鮭」です", 3, {"寿司", "「鮭」", "です"}},
        // A closing bracket and a stop after it stay together.
        {"「はい」。次", 4, {"「は", "い」。次"}},
        // Latin punctuation after CJK follows the same rule.
        {"中文!好", 2, {"中", "文!", "好"}},
    };
    for (const Case& c : cases) EXPECT_EQ(breakAt(c.text, c.width), c.lines) << c.text << " @" << c.width;
}

TEST(LineBreakerTest, PunctuationRulesGiveWayOnlyWhenNothingElseFits) {
    // No allowed break fits: the line breaks between characters all the same,
    // at a place the rules allow when there is one.
    EXPECT_EQ(breakAt("。。。。", 2), (std::vector<std::string>{"。。", "。。"}));
    // A no-break space holds its neighbours together.
    EXPECT_EQ(breakAt("x a b", 4), (std::vector<std::string>{"x a", "b"}));
    EXPECT_EQ(breakAt("x a\xc2\xa0"
                      "b",
                      4),
              (std::vector<std::string>{"x",
                                        "a\xc2\xa0"
                                        "b"}));
}

// A Thai word breaker that splits where the test says, to check the line
// breaker uses its boundaries and nothing else inside Thai.
class FixedThaiBreaker : public ThaiWordBreaker {
public:
    explicit FixedThaiBreaker(std::vector<size_t> at) : at_(std::move(at)) {}
    std::vector<size_t> wordBoundaries(const std::u32string& run) override {
        runs.push_back(run);
        std::vector<size_t> out;
        for (size_t k : at_)
            if (k < run.size()) out.push_back(k);
        return out;
    }
    const char* name() const override { return "fixed"; }
    std::vector<std::u32string> runs;

private:
    std::vector<size_t> at_;
};

class ThaiLineBreakerTest : public ::testing::Test {
protected:
    void TearDown() override { LineBreaker::setThaiWordBreaker(nullptr); }
};

TEST_F(ThaiLineBreakerTest, ThaiBreaksOnlyAtTheWordBreakersBoundaries) {
    // ข้าว|ปั้น|หน้า|ปลา: boundaries after 4, 8 and 12 code points.
    const std::u32string text =
        U"\u0E02\u0E49\u0E32\u0E27\u0E1B\u0E31\u0E49\u0E19\u0E2B\u0E19\u0E49\u0E32\u0E1B\u0E25\u0E32";
    auto owned = std::make_unique<FixedThaiBreaker>(std::vector<size_t>{4, 8, 12});
    FixedThaiBreaker* breaker = owned.get();
    LineBreaker::setThaiWordBreaker(std::move(owned));
    // The words are 3, 2, 3 and 3 wide (marks take no room).
    struct Case {
        float width;
        std::vector<size_t> starts;
    } cases[] = {{0, {0}}, {6, {0, 8}}, {4, {0, 4, 8, 12}}, {9, {0, 12}}};
    for (const Case& c : cases) {
        auto lines = LineBreaker::breakLines(text, c.width, unit);
        std::vector<size_t> starts;
        for (auto& l : lines) starts.push_back(l.begin);
        EXPECT_EQ(starts, c.starts) << "@" << c.width;
        for (auto& l : lines) EXPECT_LE(l.width, c.width > 0 ? c.width : 99) << "@" << c.width;
    }
    ASSERT_FALSE(breaker->runs.empty());
    EXPECT_EQ(breaker->runs.back(), text) << "the breaker sees the whole run";
    // Spaces separate runs; Thai next to digits is one run for the breaker.
    breaker->runs.clear();
    LineBreaker::breakLines(U"\u0E01\u0E02 12\u0E04", 2, unit);
    EXPECT_EQ(breaker->runs, (std::vector<std::u32string>{U"\u0E01\u0E02", U"12\u0E04"}));
}

TEST_F(ThaiLineBreakerTest, AThaiWordWiderThanTheLineBreaksBetweenClusters) {
    LineBreaker::setThaiWordBreaker(std::make_unique<FixedThaiBreaker>(std::vector<size_t>{}));
    // ส ว ั ส ด ี: marks U+0E31 and U+0E35 stay with the letter before them;
    // เ (a leading vowel) stays with the consonant after it.
    auto lines = LineBreaker::breakLines(U"\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35", 2, unit);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, std::u32string(U"\u0E2A\u0E27\u0E31"));
    EXPECT_EQ(lines[1].text, std::u32string(U"\u0E2A\u0E14\u0E35"));
    // ก|เขา: the cluster เขา is wider than the line and stays whole.
    auto leading = LineBreaker::breakLines(U"\u0E01\u0E40\u0E02\u0E32", 1, unit);
    ASSERT_EQ(leading.size(), 2u);
    EXPECT_EQ(leading[1].text, std::u32string(U"\u0E40\u0E02\u0E32"));
}

TEST_F(ThaiLineBreakerTest, TheFallbackBreaksAtClustersAndLibThaiAtWords) {
    const std::u32string text =
        U"\u0E02\u0E49\u0E32\u0E27\u0E1B\u0E31\u0E49\u0E19\u0E2B\u0E19\u0E49\u0E32\u0E1B\u0E25\u0E32";
    ClusterThaiWordBreaker clusters;
    // ข้ า ว ปั้ น ห น้ า ป ล า: no boundary before a mark or a following vowel (า).
    EXPECT_EQ(clusters.wordBoundaries(text), (std::vector<size_t>{3, 4, 7, 8, 9, 12, 13}));
    EXPECT_EQ(clusters.wordBoundaries(U"\u0E01"
                                      U"12"),
              (std::vector<size_t>{1}));
    std::unique_ptr<ThaiWordBreaker> libthai = ThaiWordBreaker::createLibThai();
#ifdef KELBO_HAS_LIBTHAI
    ASSERT_NE(libthai, nullptr) << "libthai's dictionary (libthai-data) is missing";
    EXPECT_STREQ(LineBreaker::thaiWordBreaker().name(), "libthai");
    EXPECT_EQ(libthai->wordBoundaries(text), (std::vector<size_t>{4, 8, 12}));
    EXPECT_TRUE(libthai->wordBoundaries(U"\u0E01").empty());
#else
    EXPECT_EQ(libthai, nullptr);
    EXPECT_STREQ(LineBreaker::thaiWordBreaker().name(), "clusters");
#endif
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
