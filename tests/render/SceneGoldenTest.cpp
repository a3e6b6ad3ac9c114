// Scenes built from engine nodes, drawn through the director and the GL
// renderer, compared with golden images; pixel probes pin down what each
// picture must show so that a wrong golden cannot pass unnoticed.

#include "engine/scene/ClippingNode.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/render/RenderHarness.h"

using namespace engine;

namespace kelbotest {
namespace {

class SceneGoldenTest : public RenderTest {
protected:
    void background(Color4B c = Color4B(40, 44, 52, 255)) {
        auto bg = LayerColor::create(c, 640, 1385);
        scene()->addChild(bg.get(), -10);
    }
    RefPtr<Sprite> sprite(Texture2D* t, float x, float y, Node* parent = nullptr) {
        auto s = Sprite::createWithTexture(t);
        s->setPosition(x, y);
        (parent ? parent : static_cast<Node*>(scene()))->addChild(s.get());
        return s;
    }
    static void expectColour(const uint8_t* p, int r, int g, int b, const std::string& what, int tol = 6) {
        EXPECT_NEAR(p[0], r, tol) << what;
        EXPECT_NEAR(p[1], g, tol) << what;
        EXPECT_NEAR(p[2], b, tol) << what;
    }
};

TEST_F(SceneGoldenTest, NestedRotationScaleAndFlips) {
    background();
    auto quad = Texture2D::createWithImage("quadrants", quadrantImage(120, 120));
    // Top row: as is, flipped X, flipped Y, flipped both.
    auto plain = sprite(quad.get(), 100, 1200);
    auto fx = sprite(quad.get(), 250, 1200);
    fx->setFlippedX(true);
    auto fy = sprite(quad.get(), 400, 1200);
    fy->setFlippedY(true);
    auto fxy = sprite(quad.get(), 550, 1200);
    fxy->setFlippedX(true);
    fxy->setFlippedY(true);

    // A parent turned 30 degrees and squashed, holding a child turned back
    // and stretched, holding a grandchild.
    auto parent = Node::create();
    parent->setPosition(320, 750);
    parent->setRotation(30);
    parent->setScale(1.5f, 0.7f);
    scene()->addChild(parent.get());
    auto a = sprite(quad.get(), 0, 0, parent.get());
    auto child = sprite(quad.get(), 120, 0, a.get());
    child->setRotation(-45);
    child->setScale(0.5f, 1.2f);
    auto grandchild = sprite(quad.get(), 0, 200, child.get());
    grandchild->setScale(0.4f);

    // Scale -1 mirrors like a flip.
    auto mirrored = sprite(quad.get(), 320, 300);
    mirrored->setScale(-1.0f, 1.5f);

    Image img = drawFrame();
    EXPECT_TRUE(matchesGolden("nested_rotation_scale_flips", img));
    // Quadrant colours where they belong: top-left red on the plain sprite,
    // top-left green when flipped in X, yellow when flipped in Y, blue both.
    expectColour(pixelAt(img, 100 - 30, 1200 + 30), 230, 40, 40, "plain top-left is red");
    expectColour(pixelAt(img, 250 - 30, 1200 + 30), 40, 200, 60, "flipped X top-left is green");
    expectColour(pixelAt(img, 400 - 30, 1200 + 30), 240, 220, 40, "flipped Y top-left is yellow");
    expectColour(pixelAt(img, 550 - 30, 1200 + 30), 40, 80, 230, "flipped both top-left is blue");
    expectColour(pixelAt(img, 320 - 45, 300 + 45), 40, 200, 60, "scale -1 in X mirrors");
    // The parent's transform moves its child: world position of the child's centre.
    Vec2 c = child->convertToWorldSpaceAR(Vec2::ZERO);
    const uint8_t* p = pixelAt(img, c.x, c.y);
    EXPECT_GT(int(p[0]) + p[1] + p[2], 200) << "the nested child is drawn at its world position";
}

TEST_F(SceneGoldenTest, TintAndCascadingOpacity) {
    background(Color4B(0, 0, 0, 255));
    auto white = Texture2D::createWithImage("white", solidImage(100, 100, 255, 255, 255, 255));
    auto disc = Texture2D::createWithImage("disc", discImage(160));

    // Tinted sprites: pure colour multiplies the white texture.
    const Color3B tints[] = {Color3B(255, 0, 0), Color3B(0, 255, 0), Color3B(0, 0, 255), Color3B(255, 128, 0)};
    for (int i = 0; i < 4; ++i) sprite(white.get(), 110 + i * 140.0f, 1200)->setColor(tints[i]);

    // A parent at half opacity with cascading: children show at half.
    auto parent = Node::create();
    parent->setPosition(0, 0);
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    scene()->addChild(parent.get());
    auto half = sprite(white.get(), 160, 900, parent.get());
    parent->setOpacity(128);
    parent->setColor(Color3B(255, 255, 0));
    // The child's own opacity multiplies with the parent's.
    auto quarter = sprite(white.get(), 480, 900, parent.get());
    quarter->setOpacity(128);
    // A parent without cascading leaves its child alone.
    auto plainParent = Node::create();
    plainParent->setOpacity(60);
    scene()->addChild(plainParent.get());
    sprite(white.get(), 320, 700, plainParent.get());

    // Soft discs: straight alpha blended over each other, then additive light.
    auto d1 = sprite(disc.get(), 220, 380);
    d1->setColor(Color3B(255, 60, 60));
    auto d2 = sprite(disc.get(), 300, 380);
    d2->setColor(Color3B(60, 60, 255));
    auto d3 = sprite(disc.get(), 420, 300);
    d3->setColor(Color3B(0, 255, 0));
    d3->setBlendMode(BlendMode::Additive);
    auto d4 = sprite(disc.get(), 480, 300);
    d4->setColor(Color3B(255, 0, 0));
    d4->setBlendMode(BlendMode::Additive);

    Image img = drawFrame();
    EXPECT_TRUE(matchesGolden("tint_cascading_opacity", img));
    expectColour(pixelAt(img, 110, 1200), 255, 0, 0, "red tint");
    expectColour(pixelAt(img, 530, 1200), 255, 128, 0, "orange tint");
    expectColour(pixelAt(img, 160, 900), 128, 128, 0, "half opacity, yellow cascade");
    expectColour(pixelAt(img, 480, 900), 64, 64, 0, "quarter: own opacity times the parent's");
    expectColour(pixelAt(img, 320, 700), 255, 255, 255, "no cascade: child opaque");
    expectColour(pixelAt(img, 450, 300), 255, 255, 0, "additive green and red make yellow", 10);
}

TEST_F(SceneGoldenTest, ClippingWithAlphaThresholdNestedAndInverted) {
    background();
    auto quad = Texture2D::createWithImage("quadrants", quadrantImage(200, 200));
    auto disc = Texture2D::createWithImage("disc", discImage(200));

    // 1. A disc stencil with threshold 0.5 cuts a round window into the picture.
    auto stencil1 = Sprite::createWithTexture(disc.get());
    auto clip1 = ClippingNode::create(stencil1.get());
    clip1->setAlphaThreshold(0.5f);
    clip1->setPosition(170, 1150);
    scene()->addChild(clip1.get());
    sprite(quad.get(), 0, 0, clip1.get());

    // 2. The same, inverted: the picture with a round hole.
    auto stencil2 = Sprite::createWithTexture(disc.get());
    auto clip2 = ClippingNode::create(stencil2.get());
    clip2->setAlphaThreshold(0.5f);
    clip2->setInverted(true);
    clip2->setPosition(470, 1150);
    scene()->addChild(clip2.get());
    sprite(quad.get(), 0, 0, clip2.get());

    // 3. Threshold 1: the stencil sprite's whole rectangle counts.
    auto stencil3 = Sprite::createWithTexture(disc.get());
    stencil3->setScale(0.7f);
    auto clip3 = ClippingNode::create(stencil3.get());
    clip3->setPosition(170, 800);
    scene()->addChild(clip3.get());
    sprite(quad.get(), 0, 0, clip3.get());

    // 4. Nested: a rectangle stencil (the right half) inside a disc clip.
    auto stencil4 = Sprite::createWithTexture(disc.get());
    auto outer = ClippingNode::create(stencil4.get());
    outer->setAlphaThreshold(0.5f);
    outer->setPosition(470, 800);
    scene()->addChild(outer.get());
    auto bar = LayerColor::create(Color4B(255, 255, 255, 255), 100, 240);
    bar->setPosition(0, -120);
    auto inner = ClippingNode::create(bar.get());
    outer->addChild(inner.get());
    sprite(quad.get(), 0, 0, inner.get());

    // 5. Clipped content next to unclipped drawing: clipping must end with its node.
    sprite(quad.get(), 320, 420)->setScale(0.5f);

    Image img = drawFrame();
    EXPECT_TRUE(matchesGolden("clipping_threshold_nested_inverted", img));
    const int bgR = 40, bgG = 44, bgB = 52;
    // 1: inside the disc the picture, at the square's corner (outside the disc) the background.
    expectColour(pixelAt(img, 170 - 40, 1150 + 40), 230, 40, 40, "1: inside the disc");
    expectColour(pixelAt(img, 170 - 90, 1150 + 90), bgR, bgG, bgB, "1: corner outside the disc");
    // Alpha 0.25 ring (radius 0.85): below the threshold, so not shown.
    expectColour(pixelAt(img, 170 - 85, 1150), bgR, bgG, bgB, "1: faint edge below the threshold");
    // 2: inverted.
    expectColour(pixelAt(img, 470 - 40, 1150 + 40), bgR, bgG, bgB, "2: hole in the middle");
    expectColour(pixelAt(img, 470 - 90, 1150 + 90), 230, 40, 40, "2: corner shown");
    // 3: threshold 1 keeps the stencil's whole (scaled) rectangle, even its transparent corners.
    expectColour(pixelAt(img, 170 - 65, 800 + 65), 230, 40, 40, "3: transparent corner of the stencil counts");
    expectColour(pixelAt(img, 170 - 85, 800 + 85), bgR, bgG, bgB, "3: outside the stencil rectangle");
    // 4: right half of the disc only.
    expectColour(pixelAt(img, 470 + 40, 800 + 40), 40, 200, 60, "4: right half inside the disc");
    expectColour(pixelAt(img, 470 - 40, 800 + 40), bgR, bgG, bgB, "4: left half cut by the inner clip");
    expectColour(pixelAt(img, 470 + 90, 800 + 90), bgR, bgG, bgB, "4: corner cut by the outer clip");
    // 5: unclipped sprite draws whole; stencil geometry itself never shows.
    expectColour(pixelAt(img, 320 - 45, 420 + 45), 230, 40, 40, "5: unclipped after the clips");
    EXPECT_EQ(renderer()->getStats().triangles > 0, true);
}

TEST_F(SceneGoldenTest, ProgressBarAt37PercentAndRadial) {
    background();
    auto barTex = Texture2D::createWithImage("bar", quadrantImage(400, 60));
    auto barSprite = Sprite::createWithTexture(barTex.get());
    auto bar = ProgressTimer::create(barSprite.get());
    bar->setType(ProgressTimer::Type::BAR);
    bar->setMidpoint(Vec2(0, 0.5f));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(37);
    bar->setPosition(320, 1000);
    scene()->addChild(bar.get());

    auto radialTex = Texture2D::createWithImage("radial", quadrantImage(240, 240));
    auto radial = ProgressTimer::create(Sprite::createWithTexture(radialTex.get()).get());
    radial->setType(ProgressTimer::Type::RADIAL);
    radial->setPercentage(37);
    radial->setPosition(320, 550);
    scene()->addChild(radial.get());

    Image img = drawFrame();
    EXPECT_TRUE(matchesGolden("progress_bar_37_radial_37", img));
    const int bgR = 40, bgG = 44, bgB = 52;
    // The bar spans x 120..520: 37 % ends at x 268.
    expectColour(pixelAt(img, 120 + 0.30f * 400, 1010), 230, 40, 40, "bar: filled at 30 %");
    expectColour(pixelAt(img, 120 + 0.44f * 400, 1010), bgR, bgG, bgB, "bar: empty at 44 %");
    // Radial from twelve o'clock clockwise: 37 % covers the top-right quarter
    // and part of the bottom-right, not the left half.
    expectColour(pixelAt(img, 320 + 60, 550 + 60), 40, 200, 60, "radial: top-right filled");
    expectColour(pixelAt(img, 320 + 80, 550 - 20), 40, 80, 230, "radial: just past three o'clock filled");
    expectColour(pixelAt(img, 320 - 60, 550 + 60), bgR, bgG, bgB, "radial: top-left empty");
    expectColour(pixelAt(img, 320 - 10, 550 - 80), bgR, bgG, bgB, "radial: six o'clock empty");
}

}  // namespace
}  // namespace kelbotest
