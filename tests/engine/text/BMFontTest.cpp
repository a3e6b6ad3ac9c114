// Bitmap fonts: the .fnt parser on good and damaged text, loading through
// FileUtils with page textures, and bitmap-font labels (layout, glyph quads,
// fonts that cannot be used).

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/text/BMFontConfiguration.h"
#include "engine/text/Label.h"
#include "tests/support/EngineHarness.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Glyphs for "0", "1", "2" and a space, on one 64 x 32 page, with one kerning pair.
const char* kGoodFont =
    "info face=\"Comfortaa Bold\" size=32 bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
    "padding=0,0,0,0 spacing=2,2 outline=2\n"
    "common lineHeight=40 base=30 scaleW=64 scaleH=32 pages=1 packed=0\n"
    "page id=0 file=\"digits.png\"\n"
    "chars count=4\n"
    "char id=48 x=0 y=0 width=16 height=20 xoffset=1 yoffset=4 xadvance=18 page=0 chnl=15\n"
    "char id=49 x=16 y=0 width=10 height=20 xoffset=2 yoffset=4 xadvance=12 page=0 chnl=15\n"
    "char id=50 x=26 y=0 width=16 height=22 xoffset=0 yoffset=3 xadvance=17 page=0 chnl=15\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=9 page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=49 second=50 amount=-3\n";

// Changes the first match alone and returns the text unchanged when there is none. A pattern that
// no longer fits the font would silently turn a damaged case into a good one.
std::string replaced(std::string s, const std::string& from, const std::string& to) {
    size_t p = s.find(from);
    if (p != std::string::npos) s.replace(p, from.size(), to);
    return s;
}

TEST(BMFontParseTest, ReadsAGoodFont) {
    BMFontConfiguration f;
    std::string err;
    ASSERT_TRUE(BMFontConfiguration::parse(kGoodFont, f, &err)) << err;
    EXPECT_EQ(f.getLineHeight(), 40);
    EXPECT_EQ(f.getBase(), 30);
    EXPECT_EQ(f.getScaleW(), 64);
    EXPECT_EQ(f.getScaleH(), 32);
    EXPECT_EQ(f.getPageFiles(), std::vector<std::string>{"digits.png"});
    EXPECT_EQ(f.getCharCount(), 4u);
    const BMFontChar* two = f.getChar(U'2');
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->x, 26);
    EXPECT_EQ(two->width, 16);
    EXPECT_EQ(two->height, 22);
    EXPECT_EQ(two->yoffset, 3);
    EXPECT_EQ(two->xadvance, 17);
    // A character the font lacks gives null, so callers must check before reading its measures.
    EXPECT_EQ(f.getChar(U'7'), nullptr);
    EXPECT_EQ(f.getKerning(U'1', U'2'), -3);
    // Kerning depends on the order of the pair: "12" is tightened by 3, while "21" has no entry
    // and gets 0.
    EXPECT_EQ(f.getKerning(U'2', U'1'), 0);
}

// Each variation must still give all four characters. The kernings case takes out both the count
// and the pair line, and the last one drops the page field from the space's line, which then falls
// back to page 0.
TEST(BMFontParseTest, AcceptsHarmlessVariations) {
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"CRLF line ends", [] {
             std::string s = kGoodFont, out;
             // Each line feed becomes a carriage return and a line feed, and the other characters
             // are copied as they are.
             for (char c : s) out += (c == '\n') ? std::string("\r\n") : std::string(1, c);
             return out;
         }()},
        {"no kernings section", replaced(replaced(kGoodFont, "kernings count=1\n", ""), "kerning first=49 second=50 amount=-3\n", "")},
        {"unknown tag", std::string(kGoodFont) + "extra foo=1\n"},
        {"blank lines and tabs", replaced(kGoodFont, "chars count=4\n", "\n\tchars\tcount=4\n\n")},
        {"page defaulted", replaced(kGoodFont, "xadvance=9 page=0", "xadvance=9")},
    };
    for (const Case& c : cases) {
        BMFontConfiguration f;
        std::string err;
        EXPECT_TRUE(BMFontConfiguration::parse(c.text, f, &err)) << c.name << ": " << err;
        EXPECT_EQ(f.getCharCount(), 4u) << c.name;
    }
}

// Each case damages the good font in one place, so a rejection can be traced to that damage. For
// example, a glyph at x 56 and 16 wide would end at 72 on a page 64 wide, and 1114112 is one past
// the last Unicode code point, 1114111.
TEST(BMFontParseTest, RejectsDamagedFontsAndLeavesNothing) {
    std::string good = kGoodFont;
    struct Case {
        const char* name;
        // A std::string and not a C string, because the binary case contains zero bytes. It is
        // built with explicit lengths, since a zero byte would otherwise end the text early.
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"truncated before the chars", good.substr(0, good.find("chars"))},
        {"truncated inside a char line", good.substr(0, good.find("xadvance=12"))},
        {"truncated after a char line", good.substr(0, good.find("char id=50"))},
        {"truncated in the kernings", good.substr(0, good.find("kerning first"))},
        {"not a number", replaced(good, "width=16", "width=1x6")},
        {"empty number", replaced(good, "x=16", "x=")},
        {"negative size", replaced(good, "height=20", "height=-20")},
        {"glyph outside the page", replaced(good, "x=26 y=0 width=16", "x=56 y=0 width=16")},
        {"huge number", replaced(good, "xadvance=18", "xadvance=99999999999")},
        {"zero line height", replaced(good, "lineHeight=40", "lineHeight=0")},
        {"page not named", replaced(good, "page id=0 file=\"digits.png\"\n", "")},
        {"page file empty", replaced(good, "file=\"digits.png\"", "file=\"\"")},
        {"second page missing", replaced(good, "pages=1", "pages=2")},
        {"page id out of range", replaced(good, "page id=0", "page id=3")},
        {"char on a missing page", replaced(good, "xadvance=9 page=0", "xadvance=9 page=1")},
        {"unterminated quote", replaced(good, "file=\"digits.png\"", "file=\"digits.png")},
        {"stray word", replaced(good, "chars count=4", "chars count=4 oops")},
        {"no common line", replaced(good, "common lineHeight=40 base=30 scaleW=64 scaleH=32 pages=1 packed=0\n", "")},
        {"count too high", replaced(good, "chars count=4", "chars count=5")},
        {"duplicate char", replaced(good, "char id=49", "char id=48")},
        {"code point too large", replaced(good, "char id=32", "char id=1114112")},
        {"no characters", "common lineHeight=40 base=30 scaleW=64 scaleH=32 pages=1\npage id=0 file=\"a.png\"\nchars count=0\n"},
        {"binary junk", std::string("\x00\xff\x13", 3) + "common" + std::string("\x00=", 2)},
    };
    for (const Case& c : cases) {
        BMFontConfiguration f;
        std::string err;
        EXPECT_FALSE(BMFontConfiguration::parse(c.text, f, &err)) << c.name;
        // The reason must be filled in for each failure, since it is what a caller can report.
        EXPECT_FALSE(err.empty()) << c.name;
        EXPECT_TRUE(f.empty()) << c.name;
        // Much of the damage lies after the common line, when the line height of 40 may already
        // have been read. A failed parse must still leave 0 and no pages, not a half-filled font.
        EXPECT_EQ(f.getLineHeight(), 0) << c.name;
        EXPECT_TRUE(f.getPageFiles().empty()) << c.name;
    }
    // A failed parse also clears what an earlier good parse left in the object.
    BMFontConfiguration f;
    // The error argument can be left out when the reason is not wanted.
    ASSERT_TRUE(BMFontConfiguration::parse(good, f));
    EXPECT_FALSE(BMFontConfiguration::parse(cases[1].text, f));
    EXPECT_TRUE(f.empty());
}

// Labels with fonts written to a temporary resource folder.
class BMFontLabelTest : public kelbotest::EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        // The font cache is static and outlasts a single test. Without the purge, a font cached
        // under the same name by an earlier test could be used in place of the file written below.
        BMFontConfiguration::purgeCache();
        // The process id and the test name keep test runs going on at the same time out of each
        // other's folders.
        dir_ = fs::temp_directory_path() / ("kelbo_bmfont_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_ / "numFont");
        // Names such as "numFont/digits.fnt" are looked up below this folder, so the path ends in
        // a slash.
        FileUtils::getInstance()->setSearchPaths({dir_.string() + "/"});
        writeFile("numFont/digits.fnt", kGoodFont);
        Image page;
        // The same size as scaleW and scaleH in the font, so the glyph rectangles fit the real
        // image.
        page.allocate(64, 32);
        std::vector<uint8_t> png;
        // A fatal failure here makes GoogleTest skip the test body, so no test runs with half of
        // its files.
        ASSERT_TRUE(imagecodec::encodePNG(page, png));
        // Built from the byte range, because PNG data contains zero bytes that would cut a C
        // string short.
        writeFile("numFont/digits.png", std::string(png.begin(), png.end()));
    }
    void TearDown() override {
        // Cached fonts are dropped while the harness is still up, so none is carried past it.
        BMFontConfiguration::purgeCache();
        EngineHarness::TearDown();
        std::error_code ec;
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail the test.
        fs::remove_all(dir_, ec);
    }
    void writeFile(const std::string& name, const std::string& data) {
        // The temporary stream is closed at the end of the statement, so the data is in the file
        // when the call returns. Binary mode keeps line ends and PNG bytes as they are.
        std::ofstream(dir_ / name, std::ios::binary) << data;
    }
    // Matches the start only, because a malformed font's record goes on after the name with more
    // text. A record shorter than the prefix simply does not match.
    bool missingStartsWith(const std::string& prefix) const {
        for (auto& m : FileUtils::getInstance()->getMissingResources())
            if (m.compare(0, prefix.size(), prefix) == 0) return true;
        return false;
    }
    // The textured quads drawn in one frame.
    std::vector<NullRenderer::DrawRecord> drawnQuads() {
        renderer_.setRecording(true);
        // Each call runs one more frame, so changes made to a label since the last call show up in
        // the result.
        step();
        std::vector<NullRenderer::DrawRecord> out;
        for (auto& r : renderer_.getRecords())
            if (r.texture) out.push_back(r);
        // The records are copied out, so the list does not change when a later frame is drawn.
        return out;
    }
    fs::path dir_;
};

TEST_F(BMFontLabelTest, LaysOutWithAdvancesAndKerning) {
    struct Case {
        const char* text;
        // Widths are sums of advances plus kerning: "12" is 12 - 3 + 17 = 26. A character without
        // a glyph adds nothing, so "0x0" is 18 + 18 = 36.
        float width;
    } cases[] = {
        {"0", 18}, {"10", 12 + 18}, {"12", 12 - 3 + 17}, {"2 1", 17 + 9 + 12}, {"", 0}, {"0x0", 36},  // x has no glyph
    };
    for (const Case& c : cases) {
        auto l = Label::createWithBMFont("numFont/digits.fnt", c.text);
        ASSERT_NE(l->getBMFont(), nullptr);
        EXPECT_EQ(l->getLabelType(), Label::Type::BMFONT);
        EXPECT_FLOAT_EQ(l->getContentSize().width, c.width) << c.text;
        // One line is as high as the font's line height, 40, whatever glyphs it holds. The empty
        // string has no line and so no height.
        EXPECT_FLOAT_EQ(l->getContentSize().height, *c.text ? 40 : 0) << c.text;
        EXPECT_EQ(l->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    }
}

TEST_F(BMFontLabelTest, DrawsOneQuadPerVisibleGlyphFromThePage) {
    auto l = Label::createWithBMFont("numFont/digits.fnt", "1 02");
    l->setPosition(300, 500);
    scene()->addChild(l.get());
    auto quads = drawnQuads();
    ASSERT_EQ(quads.size(), 3u);  // the space draws nothing
    // The font names its page "digits.png", but the cache key includes the folder, since pages are
    // looked up beside the .fnt file.
    Texture2D* page = TextureCache::getInstance()->getTextureForKey("numFont/digits.png");
    ASSERT_NE(page, nullptr);
    for (auto& q : quads) EXPECT_EQ(q.texture, page);
    // The first glyph ("1"): pen at the label's left edge, 4 below the line's top, 20 high.
    Size s = l->getContentSize();
    // The text is 12 + 9 + 18 + 17 = 56 wide and 40 high around (300, 500), so left is 272 and top
    // is 520. The first vertex is then at (274, 496).
    float left = 300 - s.width / 2, top = 500 + s.height / 2;
    EXPECT_FLOAT_EQ(quads[0].first.x, left + 2);
    EXPECT_FLOAT_EQ(quads[0].first.y, top - 4 - 20);
    // Its texture coordinates are the glyph's rectangle in the page (bottom-left corner first).
    EXPECT_FLOAT_EQ(quads[0].first.u, 16.0f / 64);
    // Glyph rectangles count y downwards from the page's top, so the glyph's bottom edge, and with
    // it v, is at 0 + 20 of 32 rows.
    EXPECT_FLOAT_EQ(quads[0].first.v, 20.0f / 32);
    // Colour and opacity tint the glyphs.
    l->setColor(Color3B(10, 200, 30));
    l->setOpacity(90);
    // The glyphs were already laid out and drawn once, so this checks that a later colour change
    // reaches them without setting the text again.
    quads = drawnQuads();
    ASSERT_FALSE(quads.empty());
    EXPECT_EQ(quads[0].first.r, 10);
    EXPECT_EQ(quads[0].first.g, 200);
    EXPECT_EQ(quads[0].first.a, 90);
}

TEST_F(BMFontLabelTest, WrapsAndAlignsLines) {
    // "10 10 10": each "10" is 30 wide, a space 9.
    struct Case {
        TextHAlignment align;
        // The second line is 30 wide in a block 69 wide, leaving 39 to share out: 0 on the left,
        // 19.5 when centred, 39 when aligned right.
        float secondLineX;
    } cases[] = {{TextHAlignment::LEFT, 0}, {TextHAlignment::CENTER, (69 - 30) / 2.0f}, {TextHAlignment::RIGHT, 69 - 30}};
    for (const Case& c : cases) {
        // Two groups need 30 + 9 + 30 = 69 and fit the limit of 70. A third would need 108, so it
        // moves to a second line.
        auto l = Label::createWithBMFont("numFont/digits.fnt", "10 10 10", c.align, 70);
        ASSERT_EQ(l->getStringNumLines(), 2);
        // The space at the break belongs to neither line, which is why the first line is 69 wide
        // and not 78.
        EXPECT_EQ(l->getLines()[0].text, "10 10");
        EXPECT_EQ(l->getLines()[1].text, "10");
        EXPECT_FLOAT_EQ(l->getContentSize().width, 69);
        EXPECT_FLOAT_EQ(l->getContentSize().height, 80);
        EXPECT_FLOAT_EQ(l->getLines()[1].rect.getMinX(), c.secondLineX);
        // y grows upwards, so the last line sits at 0 and the first one above it at 40.
        EXPECT_FLOAT_EQ(l->getLines()[1].rect.getMinY(), 0);
    }
}

TEST_F(BMFontLabelTest, UnusableFontsGiveAnEmptyLabelAndARecord) {
    std::string good = kGoodFont;
    struct Case {
        const char* name;
        const char* file;
        std::string content;  // empty: do not write the file
        // Names the file at fault. For a good font with a missing page that is the page image, not
        // the font, while a font that cannot be parsed is recorded with "(malformed" after its
        // name.
        std::string recorded;
    } cases[] = {
        {"missing file", "numFont/none.fnt", "", "numFont/none.fnt"},
        {"truncated", "numFont/cut.fnt", good.substr(0, good.size() / 2), "numFont/cut.fnt (malformed"},
        {"bad number", "numFont/bad.fnt", replaced(good, "lineHeight=40", "lineHeight=forty"), "numFont/bad.fnt (malformed"},
        {"page image missing", "numFont/nopage.fnt", replaced(good, "digits.png", "gone.png"), "numFont/gone.png"},
        {"page not an image", "numFont/badpage.fnt", replaced(good, "digits.png", "badpage.fnt"), "numFont/badpage.fnt"},
    };
    for (const Case& c : cases) {
        if (!c.content.empty()) writeFile(c.file, c.content);
        auto l = Label::createWithBMFont(c.file, "120");
        // A label is returned even when its font cannot be used. It keeps its text, has no size
        // and draws nothing, so callers can place it like any other.
        EXPECT_EQ(l->getBMFont(), nullptr) << c.name;
        EXPECT_EQ(l->getString(), "120") << c.name;
        EXPECT_EQ(l->getContentSize(), Size::ZERO) << c.name;
        EXPECT_TRUE(missingStartsWith(c.recorded)) << c.name;
        l->setPosition(300, 300);
        scene()->addChild(l.get());
        EXPECT_TRUE(drawnQuads().empty()) << c.name;
        l->setString("2");  // still nothing, still no crash
        EXPECT_TRUE(drawnQuads().empty()) << c.name;
        // Takes the label off the scene so that the next case's frame draws its own label alone.
        l->removeFromParent();
    }
}

TEST_F(BMFontLabelTest, SwitchingFontsAtRunTime) {
    auto l = Label::createWithBMFont("numFont/digits.fnt", "0");
    // A failed switch also drops the old font: the label shrinks to nothing and does not keep
    // showing the digits it had.
    EXPECT_FALSE(l->setBMFontFilePath("numFont/none.fnt"));
    EXPECT_EQ(l->getContentSize(), Size::ZERO);
    EXPECT_TRUE(l->setBMFontFilePath("numFont/digits.fnt"));
    // The text "0" survived the failed switch, so setting a good font lays it out again at width
    // 18 without another setString.
    EXPECT_FLOAT_EQ(l->getContentSize().width, 18);
}

}  // namespace
