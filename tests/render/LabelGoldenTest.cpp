// Labels drawn with the SDL_ttf backend and the GL renderer: English in the
// game's TrueType font, Chinese, Japanese and Thai system-font labels that
// wrap, a Latin TrueType label holding Chinese (fallback), and a bitmap-font
// number. Compared with golden images; probes check where ink must and must
// not be.

#include <memory>

#include "engine/core/FileUtils.h"
#include "engine/platform/desktop/SdlFontBackend.h"
#include "engine/text/Label.h"
#include "tests/render/RenderHarness.h"

using namespace engine;

namespace kelbotest {
namespace {

class LabelGoldenTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped()) return;
        FileUtils::getInstance()->setSearchPaths({KELBO_RESOURCE_DIR});
        auto backend = std::make_unique<SdlFontBackend>();
        backend_ = backend.get();
        Label::setFontBackend(std::move(backend));
        auto bg = LayerColor::create(Color4B(250, 244, 230, 255), 640, 1385);
        scene()->addChild(bg.get(), -10);
    }
    void TearDown() override {
        Label::setFontBackend(nullptr);
        FileUtils::reset();
        RenderTest::TearDown();
    }
    // Dark ink in the label's box: how many of its pixels are darker than the paper.
    int inkIn(const Image& img, const Label* label) const {
        Rect box = label->getWorldBoundingBox();
        int n = 0;
        for (float y = box.getMinY(); y < box.getMaxY(); y += 2)
            for (float x = box.getMinX(); x < box.getMaxX(); x += 2)
                if (pixelAt(img, x, y)[0] < 160) ++n;
        return n;
    }
    SdlFontBackend* backend_ = nullptr;
};

TEST_F(LabelGoldenTest, LanguagesWrapAndFallBack) {
    struct Case {
        const char* golden;
        const char* script;
        const char* title;      // one line, TrueType when `ttf`
        bool ttf;
        const char* paragraph;  // wraps in a 420-point box
    };
    const Case cases[] = {
        {"label_english", "latin", "Level 12 - 3", true,
         "Serve every guest before their patience runs out, then collect the coins they leave."},
        {"label_chinese", "zh-Hans", "第十二关", false, "在顾客失去耐心之前为每位客人上菜，然后收集他们留下的金币。"},
        {"label_japanese", "ja", "レベル十二", false,
         "お客さんの我慢がなくなる前に料理を出して、残したコインを集めましょう。"},
        {"label_thai", "th", "ด่านที่ 12", false,
         "เสิร์ฟอาหารให้ลูกค้าทุกคนก่อนที่พวกเขาจะหมดความอดทนแล้วเก็บเหรียญที่พวกเขาทิ้งไว้"},
    };
    for (const Case& c : cases) {
        scene()->removeChildByTag(1);
        auto root = Node::create();
        root->setTag(1);
        scene()->addChild(root.get());
        backend_->setPreferredScript(c.script);

        auto title = c.ttf ? Label::createWithTTF(c.title, "fonts/BRLNSDB.TTF", 48)
                           : Label::createWithSystemFont(c.title, "", 48);
        title->setPosition(320, 1200);
        title->setTextColor(Color4B(154, 62, 1, 255));
        root->addChild(title.get());

        auto para = Label::createWithSystemFont(c.paragraph, "", 30, Size(420, 0), TextHAlignment::CENTER);
        para->setPosition(320, 850);
        para->setColor(Color3B(60, 40, 20));
        root->addChild(para.get());

        // The game's Latin TrueType font given Chinese text falls back to the system font.
        auto mixed = Label::createWithTTF("Cash 现金 100", "fonts/BRLNSDB.TTF", 36);
        mixed->setPosition(320, 500);
        mixed->setTextColor(Color4B(20, 20, 120, 255));
        root->addChild(mixed.get());

        auto number = Label::createWithBMFont("numFont/yellow_num.fnt", "1234567890");
        number->setPosition(320, 300);
        root->addChild(number.get());

        Image img = drawFrame();
        EXPECT_TRUE(matchesGolden(c.golden, img)) << c.golden;
        EXPECT_GE(para->getStringNumLines(), 3) << c.golden << ": the paragraph wraps";
        EXPECT_LE(para->getContentSize().width, 420.01f) << c.golden;
        EXPECT_GT(inkIn(img, title.get()), 40) << c.golden << ": title drawn";
        EXPECT_GT(inkIn(img, para.get()), 200) << c.golden << ": paragraph drawn";
        EXPECT_GT(inkIn(img, mixed.get()), 40) << c.golden << ": mixed label drawn";
        // Paper outside the labels stays clean.
        const uint8_t* p = pixelAt(img, 30, 650);
        EXPECT_GT(p[0], 240) << c.golden;
        // The bitmap-font number draws its glyph quads from the page texture.
        EXPECT_GT(number->getContentSize().width, 50) << c.golden;
    }
}

}  // namespace
}  // namespace kelbotest
