// TrueType and system-font labels with the headless metrics: sizes by
// script, wrapping, alignment, dimensions; when the text is rasterised; and
// how a rasterised label draws.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/HeadlessFontBackend.h"
#include "engine/text/Label.h"
#include "tests/support/EngineHarness.h"

using namespace engine;

namespace {

// Builds labels, then compares their sizes, line rectangles, raster counts and recorded draws with
// values worked out by hand. The layout tests read the getters straight after creation or a
// setter, with no frame run. The raster and drawing tests first install a backend that measures
// the same way but also fills an image, add the label to the scene and step, since rasterising
// happens during a frame. That backend writes its counts into the fixture, so teardown has to take
// it out before the fixture goes away.
constexpr float kLatin = HeadlessFontBackend::kLatinAdvance;
constexpr float kLine = HeadlessFontBackend::kLineHeight;

// Measures like the headless backend and "rasterises" to a solid block,
// counting both.
struct CountingBackend : HeadlessFontBackend {
    // The label code owns the backend once it is installed, so the counts live outside it, where
    // the test can still read them. Both targets must outlive the backend.
    int* measures;
    int* renders;
    CountingBackend(int* m, int* r) : measures(m), renders(r) {}
    TextLayout measure(const std::string& s, const TextStyle& st) override {
        ++*measures;
        return HeadlessFontBackend::measure(s, st);
    }
    bool render(const std::string& s, const TextStyle& st, float scale, Image& out) override {
        ++*renders;
        // The qualified call goes past the override above, so a raster does not also count as a
        // measurement.
        TextLayout l = HeadlessFontBackend::measure(s, st);
        // The casts drop the fraction: "a" at size 12 measures 6.6 by 14.4 and gives 6 by 14
        // pixels at scale 1. The lower bound of 1 keeps an empty or tiny block from asking for an
        // image with no pixels.
        out.allocate(std::max(1, int(l.size.width * scale)), std::max(1, int(l.size.height * scale)));
        // Alpha is the fourth byte of each pixel, so starting at 3 and stepping by 4 makes the
        // whole block opaque.
        for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
        return true;
    }
};

class LabelTest : public kelbotest::EngineHarness {
protected:
    void TearDown() override {
        // The backend is set through a static call and would outlast this fixture, leaving it with
        // pointers to dead counters when the next test measures a label.
        Label::setFontBackend(nullptr);
        EngineHarness::TearDown();
    }
    void installCountingBackend() {
        Label::setFontBackend(std::make_unique<CountingBackend>(&measures, &renders));
    }
    int measures = 0, renders = 0;
};

TEST_F(LabelTest, HeadlessSizesFollowTheScriptMetrics) {
    struct Case {
        const char* text;
        float size;
        float width;  // in units of the font size
        int lines;
    } cases[] = {
        {"Hello", 20, 5 * kLatin, 1},
        {"12:05", 30, 5 * kLatin, 1},
        {"\xe4\xbd\xa0\xe5\xa5\xbd", 24, 2 * HeadlessFontBackend::kCJKAdvance, 1},  // 你好
        // สวัสดี: four letters and two marks that take no room
        {"\xe0\xb8\xaa\xe0\xb8\xa7\xe0\xb8\xb1\xe0\xb8\xaa\xe0\xb8\x94\xe0\xb8\xb5", 20,
         4 * HeadlessFontBackend::kThaiAdvance, 1},
        {"ab\ncdef", 10, 4 * kLatin, 2},
        {"", 25, 0, 0},
    };
    for (const Case& c : cases) {
        auto l = Label::createWithSystemFont(c.text, "", c.size);
        // Widths scale with the font size: "Hello" at 20 is 5 * 0.55 * 20 = 55. With several lines
        // the widest one counts, so "ab\ncdef" at 10 is 4 characters, or 22, wide and 2 * 12 = 24
        // high.
        EXPECT_FLOAT_EQ(l->getContentSize().width, c.width * c.size) << c.text;
        EXPECT_FLOAT_EQ(l->getContentSize().height, c.lines * kLine * c.size) << c.text;
        // Empty text counts as no lines, not as one blank line, which is why its height is 0 as
        // well.
        EXPECT_EQ(l->getStringNumLines(), c.lines) << c.text;
        EXPECT_EQ(l->getString(), c.text);
    }
}

TEST_F(LabelTest, LabelDefaultsForTheAutomationDump) {
    auto l = Label::createWithSystemFont("Play", "", 30);
    EXPECT_EQ(l->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    EXPECT_STREQ(l->getDescription(), "Label");
    EXPECT_EQ(l->getLabelType(), Label::Type::SYSTEM_FONT);
    l->setString("Stop");
    EXPECT_EQ(l->getString(), "Stop");
}

TEST_F(LabelTest, WrapsAtTheWidthBetweenWords) {
    // 20-point Latin: 11 points a character.
    struct Case {
        const char* text;
        // The limit is inclusive: all 11 characters take 121 and stay on one line at 121. "aaa
        // bbb" takes 77, so it fits in 100 but not in 76, where each word gets its own line. At
        // 50, four characters (44) fit and a fifth (55) does not.
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"aaa bbb ccc", 100, {"aaa bbb", "ccc"}},
        {"aaa bbb ccc", 121, {"aaa bbb ccc"}},
        {"aaa bbb ccc", 76, {"aaa", "bbb", "ccc"}},
        {"abcdefghij", 50, {"abcd", "efgh", "ij"}},  // a word wider than the line breaks inside
        {"aa   bb", 30, {"aa", "bb"}},                // spaces at a break vanish
        {"one\ntwo three", 100, {"one", "two three"}},
        {"\xe4\xbd\xa0\xe5\xa5\xbd\xe4\xbd\xa0\xe5\xa5\xbd", 45, {"\xe4\xbd\xa0\xe5\xa5\xbd", "\xe4\xbd\xa0\xe5\xa5\xbd"}},
    };
    for (const Case& c : cases) {
        auto l = Label::createWithSystemFont(c.text, "", 20, Size(c.width, 0));
        std::vector<std::string> got;
        for (auto& line : l->getLines()) got.push_back(line.text);
        EXPECT_EQ(got, c.lines) << c.text << " @" << c.width;
        // A fixed width becomes the content width even when the lines are shorter; the height of 0
        // passed above leaves the height to the number of lines.
        EXPECT_FLOAT_EQ(l->getContentSize().width, c.width);
        EXPECT_FLOAT_EQ(l->getContentSize().height, c.lines.size() * kLine * 20);
        for (auto& line : l->getLines()) EXPECT_LE(line.rect.size.width, c.width + 1e-3f) << line.text;
    }
}

TEST_F(LabelTest, MaxLineWidthWrapsButKeepsTheTextsOwnWidth) {
    auto l = Label::createWithSystemFont("aaa bbb ccc", "", 20);
    l->setMaxLineWidth(100);
    EXPECT_EQ(l->getStringNumLines(), 2);
    // The limit decides where to break but does not become the size: the longer line, "aaa bbb",
    // gives 77 rather than 100.
    EXPECT_FLOAT_EQ(l->getContentSize().width, 7 * kLatin * 20);
}

TEST_F(LabelTest, LinesAreAlignedWithinTheWidth) {
    // Two lines of 7 and 3 characters (77 and 33 points) in a 120-point width.
    struct Case {
        TextHAlignment align;
        float x0, x1;
    } cases[] = {
        {TextHAlignment::LEFT, 0, 0},
        {TextHAlignment::CENTER, (120 - 77) / 2.0f, (120 - 33) / 2.0f},
        {TextHAlignment::RIGHT, 120 - 77, 120 - 33},
    };
    for (const Case& c : cases) {
        // The whole text needs 121, one more than the width, so it wraps after "bbb". Centring
        // leaves 43 / 2 = 21.5 before the first line and 87 / 2 = 43.5 before the second; right
        // alignment leaves the full 43 and 87.
        auto l = Label::createWithSystemFont("aaa bbb ccc", "", 20, Size(120, 0), c.align);
        ASSERT_EQ(l->getStringNumLines(), 2);
        EXPECT_NEAR(l->getLines()[0].rect.getMinX(), c.x0, 1e-3);
        EXPECT_NEAR(l->getLines()[1].rect.getMinX(), c.x1, 1e-3);
        EXPECT_NEAR(l->getLines()[0].rect.size.width, 77, 1e-3);
        // First line on top.
        EXPECT_GT(l->getLines()[0].rect.getMinY(), l->getLines()[1].rect.getMinY());
    }
}

TEST_F(LabelTest, TextBlockIsPlacedVerticallyWithinTheHeight) {
    // One 20-point line (24 high) in a 100-high box.
    struct Case {
        TextVAlignment align;
        // The expected top edge, measured upwards from the bottom of the box. Centred, the line
        // has (100 - 24) / 2 = 38 below it and so ends at 38 + 24 = 62.
        float top;
    } cases[] = {{TextVAlignment::TOP, 100}, {TextVAlignment::CENTER, 62}, {TextVAlignment::BOTTOM, 24}};
    for (const Case& c : cases) {
        auto l = Label::createWithSystemFont("abc", "", 20, Size(200, 100), TextHAlignment::LEFT, c.align);
        EXPECT_EQ(l->getContentSize(), Size(200, 100));
        ASSERT_EQ(l->getStringNumLines(), 1);
        EXPECT_NEAR(l->getLines()[0].rect.getMaxY(), c.top, 1e-3);
        EXPECT_NEAR(l->getLines()[0].rect.size.height, 24, 1e-3);
    }
}

TEST_F(LabelTest, ChangingLayoutPropertiesRemeasures) {
    auto l = Label::createWithSystemFont("abcd", "", 20);
    float w = l->getContentSize().width;
    l->setFontSize(40);
    // No frame runs in this test, so a getter must already give the new layout once the setter has
    // returned.
    EXPECT_FLOAT_EQ(l->getContentSize().width, 2 * w);
    // At size 40 a character is 22 wide, so a width of 30 holds one per line. Setting 0 again
    // lifts the limit.
    l->setDimensions(30, 0);
    EXPECT_GT(l->getStringNumLines(), 1);
    l->setDimensions(0, 0);
    EXPECT_EQ(l->getStringNumLines(), 1);
    l->setString("ab");
    // Two characters at size 40 are as wide as the original four at size 20: 44.
    EXPECT_FLOAT_EQ(l->getContentSize().width, w);
}

TEST_F(LabelTest, RasterisesOnlyWhenTheTextOrItsLayoutChanges) {
    installCountingBackend();
    auto l = Label::createWithSystemFont("Score", "", 24);
    l->setPosition(320, 700);
    scene()->addChild(l.get());
    step();
    EXPECT_EQ(renders, 1);
    step(5);
    EXPECT_EQ(renders, 1);

    struct Change {
        const char* what;
        void (*apply)(Label*);
        bool rerender;
    } changes[] = {
        {"same text", [](Label* x) { x->setString(x->getString()); }, false},
        {"colour", [](Label* x) { x->setColor(Color3B(10, 20, 30)); }, false},
        {"text colour", [](Label* x) { x->setTextColor(Color4B(1, 2, 3, 4)); }, false},
        {"opacity", [](Label* x) { x->setOpacity(50); }, false},
        {"position", [](Label* x) { x->setPosition(100, 100); }, false},
        {"shadow", [](Label* x) { x->enableShadow(); }, false},
        {"text", [](Label* x) { x->setString("Score 2"); }, true},
        {"size", [](Label* x) { x->setFontSize(30); }, true},
        {"dimensions", [](Label* x) { x->setDimensions(200, 80); }, true},
        {"alignment", [](Label* x) { x->setAlignment(TextHAlignment::RIGHT); }, true},
        {"font", [](Label* x) { x->setSystemFontName("Sans"); }, true},
    };
    for (const Change& c : changes) {
        // The counter keeps running and the changes pile up on one label, so each case is judged
        // by the difference.
        int before = renders;
        c.apply(l.get());
        // The second frame shows that a change costs a single raster, not one for every frame
        // after it.
        step(2);
        EXPECT_EQ(renders - before, c.rerender ? 1 : 0) << c.what;
    }
    // Several changes within one frame cost one rasterisation.
    int before = renders;
    l->setString("a");
    l->setString("b");
    l->setFontSize(12);
    step();
    EXPECT_EQ(renders - before, 1);
}

TEST_F(LabelTest, HiddenOrOffscreenLabelsAreNotRasterised) {
    installCountingBackend();
    auto l = Label::createWithSystemFont("Hidden", "", 24);
    l->setVisible(false);
    scene()->addChild(l.get());
    step(3);
    EXPECT_EQ(renders, 0);
    l->setVisible(true);
    // The label is visible from here on, so its position alone must keep it from being rasterised.
    l->setPosition(-5000, -5000);
    step();
    EXPECT_EQ(renders, 0);
}

TEST_F(LabelTest, RasterisedLabelDrawsItsTextureTintedByBothColours) {
    installCountingBackend();
    auto l = Label::createWithSystemFont("Tint", "", 20);
    l->setPosition(320, 700);
    l->setColor(Color3B(200, 100, 50));
    l->setTextColor(Color4B(255, 128, 255, 255));
    l->setOpacity(128);
    scene()->addChild(l.get());
    renderer_.setRecording(true);
    step();
    ASSERT_NE(l->getTexture(), nullptr);
    const NullRenderer::DrawRecord* text = nullptr;
    // The record is found by its texture. The pointer goes into the renderer's own list, so the
    // checks must finish before another frame is drawn.
    for (auto& r : renderer_.getRecords())
        if (r.texture == l->getTexture()) text = &r;
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->first.r, 200);
    // The two colours multiply per channel: green is 100 * 128 / 255 = 50 in whole numbers, while
    // a text colour of 255 leaves red at 200 and blue at 50.
    EXPECT_EQ(text->first.g, 100 * 128 / 255);
    EXPECT_EQ(text->first.b, 50);
    EXPECT_EQ(text->first.a, 128);
    // The quad's bottom-left corner is the block's, the label being anchored in the middle.
    Size s = l->getContentSize();
    // "Tint" is 44 by 24 at this size, which puts the corner at (298, 688).
    EXPECT_FLOAT_EQ(text->first.x, 320 - s.width / 2);
    EXPECT_FLOAT_EQ(text->first.y, 700 - s.height / 2);
}

TEST_F(LabelTest, EffectsAddQuadsUnderTheText) {
    installCountingBackend();
    struct Case {
        const char* name;
        void (*apply)(Label*);
        int quads;
    } cases[] = {
        {"plain", [](Label*) {}, 1},
        {"shadow", [](Label* l) { l->enableShadow(Color4B(0, 0, 0, 255), Size(2, -2)); }, 2},
        {"outline", [](Label* l) { l->enableOutline(Color4B(255, 255, 255, 255), 2); }, 2},
        {"both", [](Label* l) {
             l->enableShadow();
             l->enableOutline(Color4B(0, 0, 0, 255), 1);
         }, 3},
        {"disabled", [](Label* l) {
             l->enableShadow();
             l->enableOutline(Color4B(0, 0, 0, 255), 1);
             l->disableEffect();
         }, 1},
    };
    renderer_.setRecording(true);
    for (const Case& c : cases) {
        auto s = Label::createWithSystemFont("88", "", 30);
        s->setPosition(320, 700);
        c.apply(s.get());
        scene()->addChild(s.get());
        step();
        int n = 0;
        for (auto& r : renderer_.getRecords())
            if (r.texture) ++n;
        EXPECT_EQ(n, c.quads) << c.name;
        // The text itself is drawn last, over its effects.
        ASSERT_FALSE(renderer_.getRecords().empty());
        EXPECT_EQ(renderer_.getRecords().back().texture, s->getTexture()) << c.name;
        // Without this the next case would count this label's quads too.
        s->removeFromParent();
    }
}

TEST_F(LabelTest, MissingTrueTypeFontIsRecordedAndShowsNothing) {
    installCountingBackend();
    auto l = Label::createWithTTF("Hello", "fonts/NoSuchFont.ttf", 25);
    EXPECT_EQ(l->getLabelType(), Label::Type::TTF);
    EXPECT_EQ(l->getString(), "Hello");
    // The label is still created and keeps its string, but with no font it takes up no room.
    EXPECT_EQ(l->getContentSize(), Size::ZERO);
    auto& missing = FileUtils::getInstance()->getMissingResources();
    EXPECT_NE(std::find(missing.begin(), missing.end(), "fonts/NoSuchFont.ttf"), missing.end());
    scene()->addChild(l.get());
    step();
    EXPECT_EQ(renders, 0);
    EXPECT_EQ(l->getTexture(), nullptr);
}

TEST_F(LabelTest, HeadlessLabelsDrawNothing) {
    auto l = Label::createWithSystemFont("Nothing to see", "", 20);
    scene()->addChild(l.get());
    renderer_.setRecording(true);
    step();
    // The counting backend is not installed here: the text is measured, so the label has a width,
    // but no image comes of it and the frame records no draw.
    EXPECT_TRUE(renderer_.getRecords().empty());
    EXPECT_EQ(l->getTexture(), nullptr);
    EXPECT_GT(l->getContentSize().width, 0);
}

}  // namespace
