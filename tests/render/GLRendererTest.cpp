// The GL renderer on its own: blending arithmetic, solid colour for a null
// texture, batching, texture upload / re-upload / release, the viewport
// with letterboxing, rectangle clips, and read-back orientation.

#include <cmath>

#include "engine/render/gl/GLRenderer.h"
#include "engine/scene/DrawUtil.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/render/RenderHarness.h"

using namespace engine;

namespace kelbotest {
namespace {

// Draws a rectangle in world coordinates straight through the renderer.
void rect(Renderer* r, Texture2D* tex, float x, float y, float w, float h, Color4B c,
          BlendMode blend = BlendMode::Alpha) {
    // The identity transform makes x, y, w and h plain world coordinates with y pointing up, and
    // the unit rectangle spans the whole texture, so a test only varies position, colour, texture
    // and blend.
    drawutil::drawQuad(r, tex, AffineTransform::IDENTITY, Rect(x, y, w, h), Rect(0, 0, 1, 1), false, false, c, blend);
}

// Asked of the Director on each call and not cached, because the design resolution can change: the
// letterboxing test sets its own.
Rect visibleRect() {
    Director* d = Director::getInstance();
    return Rect(d->getVisibleOrigin(), d->getVisibleSize());
}

// Compares red, green and blue only; a test that cares about alpha checks p[3] itself. The checks
// are EXPECTs, so a table-driven test goes on to its other cases after a mismatch, and what names
// the case that failed.
void expectPixel(const uint8_t* p, int r, int g, int b, int tolerance, const std::string& what) {
    EXPECT_NEAR(p[0], r, tolerance) << what << " red";
    EXPECT_NEAR(p[1], g, tolerance) << what << " green";
    EXPECT_NEAR(p[2], b, tolerance) << what << " blue";
}

class GLRendererTest : public RenderTest {};

TEST_F(GLRendererTest, BlendingOfStraightAlphaAndAdditive) {
    struct Case {
        const char* name;
        Color4B under;
        Color4B over;
        BlendMode blend;
        int r, g, b;
    };
    // Alpha cases expect over * a + under * (1 - a) with a = alpha / 255. For half red over blue a
    // is 128 / 255, which gives red 128 and leaves blue at 127. Additive cases expect over * a +
    // under, clamped at 255: 200 + 100 saturates to 255, while blue is 0 + 100 = 100.
    const Case cases[] = {
        {"half red over blue", {0, 0, 255, 255}, {255, 0, 0, 128}, BlendMode::Alpha, 128, 0, 127},
        {"opaque green over red", {255, 0, 0, 255}, {0, 255, 0, 255}, BlendMode::Alpha, 0, 255, 0},
        {"transparent over grey", {100, 100, 100, 255}, {255, 255, 255, 0}, BlendMode::Alpha, 100, 100, 100},
        {"quarter white over black", {0, 0, 0, 255}, {255, 255, 255, 64}, BlendMode::Alpha, 64, 64, 64},
        {"additive half red on blue", {0, 0, 200, 255}, {255, 0, 0, 128}, BlendMode::Additive, 128, 0, 200},
        {"additive saturates", {200, 200, 0, 255}, {100, 100, 100, 255}, BlendMode::Additive, 255, 255, 100},
    };
    Renderer* r = renderer();
    for (const Case& c : cases) {
        r->beginFrame(visibleRect(), Color4B(0, 0, 0, 255));
        // The lower quad covers 100..400 on both axes and the upper one 200..300. The probe at
        // (250, 250) therefore sees the blend, and the one at (150, 150) sees the lower colour
        // alone.
        rect(r, nullptr, 100, 100, 300, 300, c.under);
        rect(r, nullptr, 200, 200, 100, 100, c.over, c.blend);
        r->endFrame();
        Image img;
        ASSERT_TRUE(r->readFramePixels(img));
        expectPixel(pixelAt(img, 250, 250), c.r, c.g, c.b, 2, c.name);
        expectPixel(pixelAt(img, 150, 150), c.under.r, c.under.g, c.under.b, 1, std::string(c.name) + " (beneath)");
        // Alpha needs its own blend factors. If the colour factors were applied to it as well,
        // half red over an opaque quad would leave about 64 + 127 = 191 instead of 255.
        EXPECT_EQ(pixelAt(img, 250, 250)[3], 255) << c.name << ": the frame stays opaque";
    }
}

TEST_F(GLRendererTest, TexelTimesVertexColourAndTextureOrientation) {
    // A texture whose top row is red and bottom row is blue: v = 0 is the top.
    Image img;
    img.allocate(2, 2);
    uint8_t top[4] = {255, 0, 0, 255}, bottom[4] = {0, 0, 255, 255};
    for (int x = 0; x < 2; ++x) {
        std::copy(top, top + 4, img.pixel(x, 0));
        std::copy(bottom, bottom + 4, img.pixel(x, 1));
    }
    auto tex = Texture2D::createWithImage("rows", img);
    Renderer* r = renderer();
    r->beginFrame(visibleRect(), Color4B(0, 0, 0, 255));
    rect(r, tex.get(), 100, 100, 400, 400, Color4B(255, 255, 255, 255));
    rect(r, tex.get(), 100, 700, 400, 400, Color4B(128, 255, 255, 255));  // tint halves red
    r->endFrame();
    Image frame;
    ASSERT_TRUE(r->readFramePixels(frame));
    // The probes stay away from the middle of the quad, where filtering could mix the two rows.
    // This quad spans y 100..500, so y = 480 is v = 20 / 400 = 0.05 and y = 120 is v = 0.95. The
    // tinted quad spans 700..1100, so y = 1080 is again v = 0.05.
    expectPixel(pixelAt(frame, 300, 480), 255, 0, 0, 3, "top of the quad shows the texture's top row");
    expectPixel(pixelAt(frame, 300, 120), 0, 0, 255, 3, "bottom of the quad shows the bottom row");
    expectPixel(pixelAt(frame, 300, 1080), 128, 0, 0, 3, "vertex colour multiplies the texel");
    // Read-back is top row first: the first row is the top of the window.
    EXPECT_EQ(frame.width, kFrameW);
    EXPECT_EQ(frame.height, kFrameH);
}

TEST_F(GLRendererTest, NullTextureDrawsSolidVertexColours) {
    Renderer* r = renderer();
    r->beginFrame(visibleRect(), Color4B(10, 20, 30, 255));
    // Covers only the lower left part of the view, up to (320, 700), so one frame shows both the
    // solid colour and, at (500, 1000), the untouched clear colour.
    rect(r, nullptr, 0, 0, 320, 700, Color4B(200, 100, 50, 255));
    r->endFrame();
    Image img;
    ASSERT_TRUE(r->readFramePixels(img));
    expectPixel(pixelAt(img, 150, 300), 200, 100, 50, 1, "solid quad");
    expectPixel(pixelAt(img, 500, 1000), 10, 20, 30, 1, "clear colour");
}

// The expected counts rest on one rule: a quad may join an earlier batch of the same texture and
// blend mode only if it overlaps nothing drawn in between. Six alternating quads thus collapse
// into 2 draw calls side by side, but need all 6 when stacked, where moving any of them would
// change what ends up on top.
TEST_F(GLRendererTest, BatchesDrawsOfOneTextureAndBlendThatKeepTheirOrder) {
    auto atlas = Texture2D::createWithImage("atlas", solidImage(8, 8, 255, 255, 255, 255));
    auto other = Texture2D::createWithImage("other", solidImage(8, 8, 255, 0, 0, 255));
    struct Case {
        const char* name;
        // per quad: 0 atlas, 1 other, 2 no texture; negative: additive atlas
        std::vector<int> quads;
        bool stacked;  // all quads on one spot, else side by side
        int drawCalls;
    };
    const Case cases[] = {
        {"one atlas", std::vector<int>(200, 0), false, 1},
        {"two runs", {0, 0, 0, 1, 1, 1}, false, 2},
        {"alternating textures side by side", {0, 1, 0, 1, 0, 1}, false, 2},
        {"alternating textures stacked", {0, 1, 0, 1, 0, 1}, true, 6},
        {"solid quads between, side by side", {0, 2, 2, 0}, false, 2},
        {"solid quads between, stacked", {0, 2, 2, 0}, true, 3},
        {"blend change side by side", {0, 0, -1, -1, 0}, false, 2},
        {"blend change stacked", {0, 0, -1, -1, 0}, true, 3},
        {"nothing", {}, false, 0},
    };
    Renderer* r = renderer();
    for (const Case& c : cases) {
        r->beginFrame(visibleRect(), Color4B(0, 0, 0, 255));
        for (size_t i = 0; i < c.quads.size(); ++i) {
            int q = c.quads[i];
            // A value of -1 falls through to the atlas, so in the blend cases the texture stays
            // the same and only the blend mode can force a new draw call.
            Texture2D* t = q == 1 ? other.get() : q == 2 ? nullptr : atlas.get();
            // Side by side means 20 quads to a row at a pitch of 30, which leaves a gap of 10
            // between quads 20 wide. i / 20 is an integer division and gives the row: quad 199
            // lands at (570, 270).
            float x = c.stacked ? 100 : float(i % 20) * 30, y = c.stacked ? 100 : float(i / 20) * 30;
            rect(r, t, x, y, 20, 20, Color4B(255, 255, 255, 255), q < 0 ? BlendMode::Additive : BlendMode::Alpha);
        }
        r->endFrame();
        // The statistics cover one frame, not the renderer's lifetime: the empty case runs after
        // all the others and still expects 0 draw calls.
        RenderStats s = r->getStats();
        EXPECT_EQ(s.drawCalls, c.drawCalls) << c.name;
        // Two triangles per quad whatever the batching, so merging must neither drop nor repeat a
        // quad: 200 quads make 400 triangles in a single call.
        EXPECT_EQ(s.triangles, int(c.quads.size()) * 2) << c.name;
    }
}

TEST_F(GLRendererTest, DrawsMovedIntoAnEarlierBatchPaintAsInOrder) {
    // White and red quads alternate in a row, each red one overlapping the
    // white one before it: the white quads batch together, the red ones too,
    // and every red quad still covers the white beneath it. A white quad that
    // overlaps the red one before it may not join the first white batch.
    auto white = Texture2D::createWithImage("white", solidImage(8, 8, 255, 255, 255, 255));
    auto red = Texture2D::createWithImage("red", solidImage(8, 8, 255, 0, 0, 255));
    Renderer* r = renderer();
    r->beginFrame(visibleRect(), Color4B(0, 0, 0, 255));
    for (int i = 0; i < 5; ++i) {
        rect(r, white.get(), 100.0f * float(i), 100, 60, 60, Color4B::WHITE);
        // Each red quad covers the right half of its white one and ends at 100 * i + 90, which is
        // 10 short of the next white quad. That gap is what lets the next white quad move ahead of
        // this red one.
        rect(r, red.get(), 100.0f * float(i) + 30, 100, 60, 60, Color4B::WHITE);
    }
    rect(r, white.get(), 440, 100, 20, 20, Color4B::WHITE);  // over the last red quad
    r->endFrame();
    // One call for the five white quads, one for the five red ones and one for the last white
    // quad, which lies on the red quad at 430..490 and so has to be painted after it.
    EXPECT_EQ(r->getStats().drawCalls, 3);
    Image img;
    ASSERT_TRUE(r->readFramePixels(img));
    // Within each pair, offset 10 is white only, 45 lies in the overlap (30..60) and 75 is red
    // only. The fifth pair is left out because the extra white quad lies on it; the two probes
    // after the loop cover that spot.
    for (int i = 0; i < 4; ++i) {
        expectPixel(pixelAt(img, 100.0f * float(i) + 10, 130), 255, 255, 255, 1, "white alone");
        expectPixel(pixelAt(img, 100.0f * float(i) + 45, 130), 255, 0, 0, 1, "red over white");
        expectPixel(pixelAt(img, 100.0f * float(i) + 75, 130), 255, 0, 0, 1, "red alone");
    }
    expectPixel(pixelAt(img, 450, 110), 255, 255, 255, 1, "the last white quad over red");
    expectPixel(pixelAt(img, 450, 150), 255, 0, 0, 1, "red around it");
}

TEST_F(GLRendererTest, LargeBatchesSplitAtTheIndexLimit) {
    // 20000 quads are 80000 vertices: more than 16-bit indices reach.
    auto atlas = Texture2D::createWithImage("atlas", solidImage(4, 4, 0, 255, 0, 255));
    Renderer* r = renderer();
    r->beginFrame(visibleRect(), Color4B(0, 0, 0, 255));
    for (int i = 0; i < 20000; ++i) rect(r, atlas.get(), float(i % 600), float(i % 1300), 2, 2, Color4B::WHITE);
    rect(r, atlas.get(), 300, 600, 40, 40, Color4B::WHITE);
    r->endFrame();
    // 16-bit indices address 65536 vertices, or 16384 quads of four. The 20001 quads share one
    // texture and blend mode, so this limit is the only reason for a second call.
    EXPECT_EQ(r->getStats().drawCalls, 2);
    Image img;
    ASSERT_TRUE(r->readFramePixels(img));
    expectPixel(pixelAt(img, 320, 620), 0, 255, 0, 1, "quad after the split");
}

TEST_F(GLRendererTest, UploadsOnFirstUseReuploadsOnNewGenerationAndFreesOnDestroy) {
    GLRenderer* r = renderer();
    // Textures are counted relative to this value, so the test does not depend on how many the
    // renderer already holds.
    size_t before = r->getTextureCount();
    auto tex = Texture2D::createWithImage("changing", solidImage(4, 4, 255, 0, 0, 255));
    // Creating the texture uploads nothing: the handle stays 0 until the first draw needs it.
    EXPECT_EQ(tex->rendererHandle, 0u);

    // Draws exactly one frame filled with the texture, so getStats() afterwards tells what that
    // single draw cost. The read is checked with EXPECT because ASSERT returns without a value,
    // which a lambda returning a colour cannot do.
    auto frameColour = [&](Texture2D* t) {
        r->beginFrame(visibleRect(), Color4B(0, 0, 0, 255));
        rect(r, t, 0, 0, 640, 1385, Color4B::WHITE);
        r->endFrame();
        Image img;
        EXPECT_TRUE(r->readFramePixels(img));
        const uint8_t* p = pixelAt(img, 320, 700);
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    EXPECT_EQ(frameColour(tex.get()), Color4B(255, 0, 0, 255));
    EXPECT_NE(tex->rendererHandle, 0u);
    EXPECT_EQ(r->getTextureCount(), before + 1);
    EXPECT_EQ(r->getStats().textureUploads, 1);
    EXPECT_EQ(frameColour(tex.get()), Color4B(255, 0, 0, 255));
    EXPECT_EQ(r->getStats().textureUploads, 0) << "unchanged pixels stay on the GPU";

    tex->updateImage(solidImage(4, 4, 0, 0, 255, 255));
    EXPECT_EQ(frameColour(tex.get()), Color4B(0, 0, 255, 255)) << "new pixels after updateImage";
    EXPECT_EQ(r->getStats().textureUploads, 1);
    // Going from 4x4 to 16x2 changes the dimensions as well as the pixels, so the upload has to
    // respecify the texture's storage while keeping the same GL texture.
    tex->updateImage(solidImage(16, 2, 0, 255, 0, 255));
    EXPECT_EQ(frameColour(tex.get()), Color4B(0, 255, 0, 255)) << "new size after updateImage";
    EXPECT_EQ(r->getTextureCount(), before + 1) << "re-upload reuses the GL texture";

    tex.reset();
    EXPECT_EQ(r->getTextureCount(), before) << "the destroy hook frees the GL texture";
}

TEST_F(GLRendererTest, DamagedTextureDrawsNothing) {
    std::vector<uint8_t> png;
    ASSERT_TRUE(imagecodec::encodePNG(solidImage(8, 8, 255, 0, 0, 255), png));
    png.resize(png.size() / 2);  // header intact, pixel data cut short
    auto tex = Texture2D::createWithFileData("cut.png", png);
    // Creation has to succeed on the intact header alone, so that the broken pixel data is only
    // met when the texture is drawn.
    ASSERT_TRUE(tex);
    Renderer* r = renderer();
    r->beginFrame(visibleRect(), Color4B(0, 0, 0, 255));
    rect(r, tex.get(), 0, 0, 640, 1385, Color4B::WHITE);
    r->endFrame();
    Image img;
    ASSERT_TRUE(r->readFramePixels(img));
    expectPixel(pixelAt(img, 320, 700), 0, 0, 0, 0, "damaged texture");
    // A texture that fails to decode must not be treated like a null one: that would paint a solid
    // quad in the vertex colour, here white over the whole view.
    EXPECT_EQ(r->getStats().drawCalls, 0);
}

TEST_F(GLRendererTest, ViewportFollowsTheViewsLetterboxing) {
    // SHOW_ALL keeps the whole design visible: a design narrower than the
    // window gets bars left and right, a wider one bars above and below.
    struct Case {
        const char* name;
        float designW, designH;
    };
    const Case cases[] = {{"narrow design", 400, 1385}, {"wide design", 800, 1385}};
    for (const Case& c : cases) {
        view_->setDesignResolutionSize(c.designW, c.designH, ResolutionPolicy::SHOW_ALL);
        // The layer of the previous case has another width, so it is removed to leave only this
        // case's layer in the picture.
        scene()->removeAllChildren();
        auto layer = LayerColor::create(Color4B(255, 255, 255, 255), c.designW, c.designH);
        scene()->addChild(layer.get());
        Image img = drawFrame();
        ASSERT_FALSE(img.empty());
        // The smaller ratio is the largest scale at which the whole design still fits. The axis it
        // comes from has no margin, and the other axis splits what is left over equally between
        // its two bars.
        float scale = std::min(kFrameW / c.designW, kFrameH / c.designH);
        int left = int(std::lround((kFrameW - c.designW * scale) / 2));
        int top = int(std::lround((kFrameH - c.designH * scale) / 2));
        int cx = kFrameW / 2, cy = kFrameH / 2;
        // These probes use img.pixel with frame coordinates, counted from the top left, since the
        // bars lie outside the design. Red alone is enough to tell the white layer from the black
        // bars.
        EXPECT_EQ(img.pixel(cx, cy)[0], 255) << c.name << ": centre";
        if (left > 0) {
            // Probing 3 pixels to either side of the computed edge leaves room for rounding where
            // the bar meets the design.
            EXPECT_EQ(img.pixel(left - 3, cy)[0], 0) << c.name << ": bar on the left";
            EXPECT_EQ(img.pixel(left + 3, cy)[0], 255) << c.name << ": design from the bar's edge";
            EXPECT_EQ(img.pixel(kFrameW - left + 3, cy)[0], 0) << c.name << ": bar on the right";
            EXPECT_EQ(img.pixel(kFrameW - left - 3, cy)[0], 255) << c.name << ": design up to the right bar";
        }
        if (top > 0) {
            EXPECT_EQ(img.pixel(cx, top - 3)[0], 0) << c.name << ": bar above";
            EXPECT_EQ(img.pixel(cx, top + 3)[0], 255) << c.name << ": design below the top bar";
            EXPECT_EQ(img.pixel(cx, kFrameH - top + 3)[0], 0) << c.name << ": bar below";
        }
        // Without this check a case that fills the window exactly would skip both blocks above and
        // pass without testing anything. It also keeps the probes 3 pixels from an edge well
        // inside the bar.
        EXPECT_GT(std::max(left, top), 20) << c.name << ": the case must letterbox";
    }
}

TEST_F(GLRendererTest, RectangleClipsNestAndCombineWithTheStencil) {
    Renderer* r = renderer();
    const Color4B red(255, 0, 0, 255), green(0, 255, 0, 255), blue(0, 0, 255, 255);
    r->beginFrame(visibleRect(), Color4B(0, 0, 0, 255));
    // Red inside (100..400, 100..400).
    r->beginClipRect(Rect(100, 100, 300, 300));
    rect(r, nullptr, 0, 0, 640, 1385, red);
    // Green inside that and (300..600, 300..600): the overlap (300..400).
    r->beginClipRect(Rect(300, 300, 300, 300));
    // Each fill covers the whole view, so only the active clips decide where its colour shows. The
    // clips nest like a stack: the first endClipRect below restores the outer rectangle, the
    // second removes it.
    rect(r, nullptr, 0, 0, 640, 1385, green);
    r->endClipRect();
    r->endClipRect();
    // A stencil square (100..250, 700..850) inside a rectangle (200..500, 600..1000):
    // blue only where both hold.
    r->beginClipRect(Rect(200, 600, 300, 400));
    // The order matters: what is drawn between beginClipStencil and beginClipContent shapes the
    // mask, what follows up to endClip is limited by it, and the surrounding rectangle applies
    // throughout.
    r->beginClipStencil(1, false);
    rect(r, nullptr, 100, 700, 150, 150, Color4B::WHITE);
    r->beginClipContent();
    rect(r, nullptr, 0, 0, 640, 1385, blue);
    r->endClip();
    r->endClipRect();
    // After the clips end, drawing reaches everywhere again.
    rect(r, nullptr, 580, 1300, 40, 40, green);
    r->endFrame();
    // Nested rectangles count separately: the outer one, the inner one and the one around the
    // stencil make 3.
    EXPECT_EQ(r->getStats().rectClips, 3);
    EXPECT_EQ(r->getStats().stencilClips, 1);
    Image img;
    ASSERT_TRUE(r->readFramePixels(img));
    struct Probe {
        float x, y;
        int r, g, b;
        const char* what;
    };
    const Probe probes[] = {
        {150, 150, 255, 0, 0, "inside the outer rectangle"},
        {50, 150, 0, 0, 0, "left of it"},
        {150, 450, 0, 0, 0, "above it"},
        {350, 350, 0, 255, 0, "inside both rectangles"},
        {450, 450, 0, 0, 0, "inside the inner one only"},
        {225, 800, 0, 0, 255, "inside the rectangle and the stencil"},
        {150, 800, 0, 0, 0, "inside the stencil only"},
        {400, 800, 0, 0, 0, "inside the rectangle only"},
        {600, 1320, 0, 255, 0, "after the clips"},
    };
    // Probes are in design coordinates with y upwards, so y = 450 is above the rectangle that ends
    // at 400. The stencil and its rectangle share only x 200..250, which is why x = 225 is blue
    // while 150 and 400 stay black.
    for (const Probe& p : probes) expectPixel(pixelAt(img, p.x, p.y), p.r, p.g, p.b, 1, p.what);
}

TEST_F(GLRendererTest, RectangleClipPaintsTheSamePixelsAsAStencilClipOfIt) {
    // Edges between pixel centres and off the pixel grid (the frame is half the design's size).
    const Rect clips[] = {Rect(101.3f, 99.2f, 300.9f, 250.4f), Rect(0, 0, 640, 1385), Rect(-20, 1200.7f, 77.7f, 500)};
    Renderer* r = renderer();
    // A drawn quad paints the pixels whose centres it covers, and the rectangle clip has to round
    // its edges the same way. At half size the left edge 101.3 falls at 50.65, past the centre of
    // pixel 50, so painting must start at pixel 51; rounding outwards would add a column. The last
    // rectangle also reaches beyond the left and top edges of the view.
    for (const Rect& c : clips) {
        Image byStencil, byRect;
        r->beginFrame(visibleRect(), Color4B(0, 0, 0, 255));
        r->beginClipStencil(1, false);
        rect(r, nullptr, c.origin.x, c.origin.y, c.size.width, c.size.height, Color4B::WHITE);
        r->beginClipContent();
        rect(r, nullptr, 0, 0, 640, 1385, Color4B(255, 255, 0, 255));
        r->endClip();
        r->endFrame();
        ASSERT_TRUE(r->readFramePixels(byStencil));
        r->beginFrame(visibleRect(), Color4B(0, 0, 0, 255));
        r->beginClipRect(c);
        rect(r, nullptr, 0, 0, 640, 1385, Color4B(255, 255, 0, 255));
        r->endClipRect();
        r->endFrame();
        ASSERT_TRUE(r->readFramePixels(byRect));
        ImageDiff d = compareImages(byStencil, byRect, 0);
        EXPECT_TRUE(d.sizeMatches);
        // No tolerance here: one row or column too many or too few along an edge would already
        // show up as a full-strength difference.
        EXPECT_EQ(d.maxDiff, 0) << c.origin.x << "," << c.origin.y << " " << c.size.width << "x" << c.size.height;
    }
}

TEST_F(GLRendererTest, FrameStaysReadableAfterPresent) {
    Renderer* r = renderer();
    r->beginFrame(visibleRect(), Color4B(0, 0, 0, 255));
    rect(r, nullptr, 0, 0, 640, 1385, Color4B(0, 200, 0, 255));
    r->endFrame();
    // A swap generally leaves the back buffer's contents undefined, so the read-back must not
    // depend on them. Swapping twice also rules out a result that only holds until the buffers
    // have changed places once more.
    platform_->present();
    platform_->present();
    Image img;
    ASSERT_TRUE(r->readFramePixels(img));
    expectPixel(pixelAt(img, 320, 700), 0, 200, 0, 0, "frame after two swaps");
}

}  // namespace
}  // namespace kelbotest
