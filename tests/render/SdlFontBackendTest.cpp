// Text through SDL_ttf: measure and render agree, wrapping in English,
// Chinese, Japanese and Thai, per-character fallback to the script's system
// font, the preferred script's system font, alignment and the font cache.

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/platform/desktop/SdlFontBackend.h"
#include "tests/render/RenderHarness.h"

using namespace engine;

namespace kelbotest {
namespace {

// Only whether stat succeeds counts, so a directory passes as well as a file.
bool fileExists(const std::string& p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0;
}

// The game's Latin TrueType font, or DejaVu Sans when resources are not built.
std::string latinTTF() {
    std::string p = std::string(KELBO_RESOURCE_DIR) + "/fonts/BRLNSDB.TTF";
    return fileExists(p) ? p : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

// Decodes UTF-8 so that line ends can be checked by code point. The lead byte gives the length and
// the first bits, and each further byte adds six. 寿 is E5 AF BF: E5 >> 4 is 14, so three bytes,
// and 5, then 0x16F, then 0x5BFF. Nothing is validated, so the input must be whole, well-formed
// UTF-8.
std::u32string toU32(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1f) : len == 3 ? (c & 0x0f) : (c & 0x07);
        for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + size_t(k)]) & 0x3f);
        out.push_back(cp);
        i += size_t(len);
    }
    return out;
}

// Going byte by byte is fine for UTF-8, since no byte of a multi-byte character equals an ASCII
// space.
std::string withoutSpaces(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != ' ') out.push_back(c);
    return out;
}

// Columns holding any coverage in rows [y0, y1).
void coverageColumns(const Image& img, int y0, int y1, int& minX, int& maxX) {
    // These starting values form an empty range: with no covered pixel, minX stays at the width
    // and maxX at -1, so callers must check maxX >= minX before using them.
    minX = img.width;
    maxX = -1;
    for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.pixel(x, y)[3] > 64) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
}

// Counts pixels by alpha alone: the index starts at the fourth byte of the first RGBA pixel and
// moves one pixel at a time.
size_t coverage(const Image& img) {
    size_t n = 0;
    for (size_t i = 3; i < img.rgba.size(); i += 4) n += img.rgba[i] > 64;
    return n;
}

// The tests here leave maxWidth at 0 for text that should not wrap.
TextStyle style(const std::string& fontFile, float size, float maxWidth = 0,
                TextHAlignment align = TextHAlignment::LEFT) {
    TextStyle s;
    s.fontFile = fontFile;
    s.fontSize = size;
    s.maxWidth = maxWidth;
    s.hAlign = align;
    return s;
}

// GoogleTest builds a new fixture for each test, so the preferred script set on fonts_ and the
// fonts it has opened start afresh every time.
class SdlFontBackendTest : public ::testing::Test {
protected:
    SdlFontBackend fonts_;
};

// Measures in design units, renders at a scale, then compares the two. Scales below and above 1
// are covered, as are explicit line breaks and wrapping.
TEST_F(SdlFontBackendTest, MeasureAndRenderAgreeOnSize) {
    struct Case {
        const char* text;
        std::string font;
        float size, maxWidth, scale;
    };
    const Case cases[] = {
        {"Kelbo sushi bar", latinTTF(), 25, 0, 1},
        {"Kelbo sushi bar", latinTTF(), 25, 0, 0.4996f},
        {"寿司店のシフト", "", 30, 0, 2},
        {"ร้านซูชิ", "", 28, 0, 1.5f},
        {"Two lines\nof text", latinTTF(), 20, 0, 1},
        {"A long sentence that has to wrap onto several lines", latinTTF(), 22, 180, 1},
        {"欢迎来到寿司店，今天的客人很多", "", 24, 120, 1.25f},
    };
    for (const Case& c : cases) {
        TextStyle s = style(c.font, c.size, c.maxWidth);
        TextLayout l = fonts_.measure(c.text, s);
        Image img;
        ASSERT_TRUE(fonts_.render(c.text, s, c.scale, img)) << c.text;
        // The picture holds the lines at the scaled design width, and grows
        // by the little the rounded pixel size adds rather than cut the last glyph.
        const int scaledWidth = int(std::ceil(l.size.width * c.scale - 1e-3f));
        // The 1e-3 taken off before rounding up absorbs float error: a product of 60.0001 gives
        // 60, not 61.
        EXPECT_GE(img.width, scaledWidth) << c.text;
        // A scaled width of 100 allows a picture up to 107 wide: 5 % for the rounded font size,
        // plus 2 pixels.
        EXPECT_LE(img.width, int(std::ceil(scaledWidth * 1.05f)) + 2) << c.text;
        // Only single-line text is measured again at the pixel size. With wrapping, the limit
        // would have to be scaled too, and the lines could break elsewhere.
        if (c.maxWidth == 0 && !strchr(c.text, '\n')) {
            // Size 25 at scale 0.4996 is 12.49, which rounds to 12 pixels.
            TextStyle atPixels = style(c.font, std::round(c.size * c.scale), 0);
            EXPECT_GE(float(img.width), fonts_.measure(c.text, atPixels).size.width) << c.text << ": last glyph cut off";
        }
        EXPECT_EQ(img.height, int(std::ceil(l.size.height * c.scale - 1e-3f))) << c.text;
        EXPECT_GT(coverage(img), size_t(20)) << c.text << ": glyphs drawn";
        EXPECT_EQ(l.lineCount, int(l.lines.size())) << c.text;
        EXPECT_GT(l.size.height, c.size * 0.9f * l.lineCount) << c.text << ": a line is about the font size tall";
        // White glyphs: colour comes from the label.
        for (size_t i = 0; i < img.rgba.size(); i += 4)
            if (img.rgba[i + 3]) {
                // 765 is 3 * 255, so the sum is reached only when all three channels are full.
                // Wholly transparent pixels are skipped, as their colour cannot show.
                ASSERT_EQ(img.rgba[i] + img.rgba[i + 1] + img.rgba[i + 2], 765) << c.text;
            }
    }
    Image none;
    // Empty text has nothing to draw, and render reports that by returning false.
    EXPECT_FALSE(fonts_.render("", style(latinTTF(), 20), 1, none));
}

TEST_F(SdlFontBackendTest, WrapsEnglishChineseJapaneseAndThaiWithinTheWidth) {
    struct Case {
        const char* name;
        std::string text;
        float maxWidth;
        bool spaces;  // breaks only at spaces
    };
    const Case cases[] = {
        {"English", "Serve the guests before their patience runs out and collect the coins", 200, true},
        {"Chinese", "在顾客失去耐心之前为他们上菜并收集他们留下的金币。", 150, false},
        {"Japanese", "お客さんの我慢がなくなる前に料理を出して、コインを集めましょう。", 150, false},
        {"Thai", "เสิร์ฟอาหารให้ลูกค้าก่อนที่พวกเขาจะหมดความอดทนและเก็บเหรียญที่พวกเขาทิ้งไว้", 160, false},
    };
    // Closing punctuation and the long-vowel mark, which East Asian line-breaking rules keep off
    // the start of a line.
    const std::u32string noLineStart = U"、。，！？）」ー";
    for (const Case& c : cases) {
        TextLayout l = fonts_.measure(c.text, style("", 24, c.maxWidth));
        // At least three lines are required, so that a line with a break on both sides is checked
        // too.
        ASSERT_GT(l.lineCount, 2) << c.name << " wraps";
        std::string joined;
        for (size_t i = 0; i < l.lines.size(); ++i) {
            const TextLine& line = l.lines[i];
            EXPECT_LE(line.width, c.maxWidth + 0.01f) << c.name << " line " << i << ": " << line.text;
            EXPECT_GT(line.width, 0) << c.name << " line " << i;
            std::u32string u = toU32(line.text);
            // Must stop the test here: front() and back() are undefined on an empty string.
            ASSERT_FALSE(u.empty());
            char32_t first = u.front(), last = u.back();
            EXPECT_EQ(noLineStart.find(first), std::u32string::npos) << c.name << ": line starts with " << line.text;
            // Thai clusters stay whole: no line starts with a mark or a
            // following vowel, and none ends with a leading vowel.
            bool mark = first == 0x0E31 || (first >= 0x0E34 && first <= 0x0E3A) || (first >= 0x0E47 && first <= 0x0E4E);
            // These vowels stand beside their consonant instead of above or below it, so the mark
            // ranges leave them out.
            bool following = first == 0x0E30 || first == 0x0E32 || first == 0x0E33;
            EXPECT_FALSE(mark || following) << c.name << ": line " << i << " starts inside a cluster";
            EXPECT_FALSE(last >= 0x0E40 && last <= 0x0E44) << c.name << ": line " << i << " ends with a leading vowel";
            if (i + 1 < l.lines.size()) {
                // Lines are filled: the next line's first character would not have fitted.
                TextLayout longer = fonts_.measure(line.text + l.lines[i + 1].text.substr(0, 3), style("", 24));
                // The 3 passed to substr counts bytes: one Chinese, Japanese or Thai character, or
                // three English letters. The bar is 60 % of the limit, 120 of 200 for English,
                // which leaves room for a long word that moved down whole.
                EXPECT_GT(longer.size.width, c.maxWidth * 0.6f) << c.name << ": line " << i << " is well filled";
            }
            joined += line.text;
            // The space at a break belongs to neither line, so it is put back before comparing
            // with the source text. The last line has no break after it.
            if (c.spaces && i + 1 < l.lines.size()) joined += " ";
        }
        EXPECT_EQ(joined, c.text) << c.name << ": lines hold the whole text";
        if (!c.spaces) {
            EXPECT_EQ(withoutSpaces(joined), withoutSpaces(c.text));
        }
        float widest = 0;
        for (auto& line : l.lines) widest = std::max(widest, line.width);
        // The block is as wide as its widest line, rounded up to a whole unit: 143.2 gives 144.
        EXPECT_FLOAT_EQ(l.size.width, std::ceil(widest)) << c.name;
    }
}

// With no space to break at, the word must be split. Joining the lines with nothing between them
// also shows that no hyphen was added and no letter lost.
TEST_F(SdlFontBackendTest, LongWordBreaksBetweenCharacters) {
    TextLayout l = fonts_.measure("Supercalifragilisticexpialidocious", style(latinTTF(), 24, 100));
    ASSERT_GT(l.lineCount, 1);
    std::string joined;
    for (auto& line : l.lines) {
        EXPECT_LE(line.width, 100.01f) << line.text;
        joined += line.text;
    }
    EXPECT_EQ(joined, "Supercalifragilisticexpialidocious");
}

TEST_F(SdlFontBackendTest, MissingGlyphsFallBackToTheScriptsSystemFont) {
    // Chinese in a Latin TrueType font draws with the Chinese system font,
    // not with the font's missing-glyph boxes.
    const std::string text = "寿司店";
    // Chinese and Japanese share these code points, so the preference is fixed before measuring to
    // settle which system font is expected.
    fonts_.setPreferredScript("zh-Hans");
    TextLayout inLatin = fonts_.measure(text, style(latinTTF(), 32));
    SdlFontBackend::FontFace sc = fonts_.systemFace("zh-Hans");
    ASSERT_TRUE(sc.valid()) << "fonts-noto-cjk is needed";
    Image a, b;
    ASSERT_TRUE(fonts_.render(text, style(latinTTF(), 32), 1, a));
    ASSERT_TRUE(fonts_.render(text, style("", 32), 1, b));
    TextLayout inSystem = fonts_.measure(text, style("", 32));
    EXPECT_EQ(inLatin.size.width, inSystem.size.width);
    // The sizes must match before a pixel comparison says anything about the glyphs.
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    EXPECT_LT(compareImages(a, b, 0).badFraction, 0.001) << "same glyphs as the system font";

    // Thai in the Latin font likewise, mixed with Latin letters the font has.
    TextLayout mixed = fonts_.measure("Level ด่าน 5", style(latinTTF(), 28));
    Image m;
    ASSERT_TRUE(fonts_.render("Level ด่าน 5", style(latinTTF(), 28), 1, m));
    // Both spaces around the Thai word are kept, so the difference in width comes from the word
    // itself.
    TextLayout latinOnly = fonts_.measure("Level  5", style(latinTTF(), 28));
    EXPECT_GT(mixed.size.width, latinOnly.size.width + 20) << "the Thai word takes room";
}

TEST_F(SdlFontBackendTest, PreferredScriptPicksTheSystemFont) {
    struct Case {
        const char* script;
        const char* fileHas;
    };
    const Case cases[] = {{"latin", "DejaVuSans"}, {"zh-Hans", "NotoSansCJK"}, {"zh-Hant", "NotoSansCJK"},
                          {"ja", "NotoSansCJK"}, {"th", "tlwg"}};
    for (const Case& c : cases) {
        SdlFontBackend::FontFace f = fonts_.systemFace(c.script);
        EXPECT_NE(f.path.find(c.fileHas), std::string::npos) << c.script << ": " << f.path;
    }
    // The Chinese and Japanese faces all match the same file name above, so the face index is what
    // tells them apart.
    EXPECT_NE(fonts_.systemFace("zh-Hans").index, fonts_.systemFace("ja").index);
    EXPECT_NE(fonts_.systemFace("zh-Hans").index, fonts_.systemFace("zh-Hant").index);

    // 骨 is drawn differently in Chinese and Japanese: the preference shows.
    Image zh, ja;
    // The character and style stay the same for both renders. Only the preference changes, and it
    // has to be set before each one.
    fonts_.setPreferredScript("zh-Hans");
    ASSERT_TRUE(fonts_.render("骨", style("", 64), 1, zh));
    fonts_.setPreferredScript("ja");
    ASSERT_TRUE(fonts_.render("骨", style("", 64), 1, ja));
    ImageDiff d = compareImages(zh, ja, 64);
    // Differing picture sizes already prove different glyphs, so the pixel fraction matters only
    // when the sizes match.
    EXPECT_TRUE(!d.sizeMatches || d.badFraction > 0.01) << "the Japanese form differs from the Chinese one";
    fonts_.setPreferredScript("latin");
}

TEST_F(SdlFontBackendTest, LinesAlignInsideTheBlock) {
    struct Case {
        TextHAlignment align;
        const char* name;
    };
    const Case cases[] = {
        {TextHAlignment::LEFT, "left"}, {TextHAlignment::CENTER, "centre"}, {TextHAlignment::RIGHT, "right"}};
    for (const Case& c : cases) {
        TextStyle s = style(latinTTF(), 30, 0, c.align);
        TextLayout l = fonts_.measure("ab\nmuch longer line", s);
        // The checks below read lines[0] and take the upper half of the picture as the first line,
        // which holds only for two lines.
        ASSERT_EQ(l.lineCount, 2);
        Image img;
        ASSERT_TRUE(fonts_.render("ab\nmuch longer line", s, 1, img));
        int minX, maxX;
        // Only the upper half is scanned, because the longer second line would hide where the
        // short one starts.
        coverageColumns(img, 0, img.height / 2, minX, maxX);
        ASSERT_GE(maxX, minX) << c.name;
        float shortW = l.lines[0].width;
        float slack = float(img.width) - shortW;
        // With a picture 200 wide and a short line of 30, the slack is 170, so the line should
        // start at 0, 85 or 170.
        float expectedLeft = c.align == TextHAlignment::LEFT ? 0 : c.align == TextHAlignment::CENTER ? slack / 2 : slack;
        // The 4 pixels allow for the blank margin a glyph has at its left and for rounding.
        EXPECT_NEAR(minX, expectedLeft, 4) << c.name;
    }
}

TEST_F(SdlFontBackendTest, FontsAreOpenedOncePerFileAndSize) {
    fonts_.measure("hello", style(latinTTF(), 20));
    // The count is taken after a first use and compared relatively, so the test does not depend on
    // how many fonts one measure opens.
    size_t n = fonts_.getOpenFontCount();
    fonts_.measure("hello again", style(latinTTF(), 20));
    Image img;
    // Scale 1 keeps the pixel size at 20, so rendering can share the font that measuring opened.
    fonts_.render("hello", style(latinTTF(), 20), 1, img);
    EXPECT_EQ(fonts_.getOpenFontCount(), n);
    fonts_.measure("hello", style(latinTTF(), 21));
    EXPECT_EQ(fonts_.getOpenFontCount(), n + 1);
}

}  // namespace
}  // namespace kelbotest
