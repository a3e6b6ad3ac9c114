// The level map's background tiles, taken from the generated atlas and drawn
// stacked edge to edge and magnified by the GL renderer with its linear
// filtering: where two tiles meet the picture goes on, with no dark line
// from texels outside the frames.

#include <cmath>

#include "engine/core/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "tests/render/RenderHarness.h"

using namespace engine;

namespace kelbotest {
namespace {

class MapTileSeamTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped()) return;
        FileUtils::getInstance()->setSearchPaths({KELBO_RESOURCE_DIR});
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("pvr/level_bg_1.plist"));
        auto bg = LayerColor::create(Color4B(0, 0, 0, 255), 640, 1385);
        scene()->addChild(bg.get(), -10);
    }
    void TearDown() override {
        FileUtils::reset();
        RenderTest::TearDown();
    }
    static int brightness(const uint8_t* p) { return p[0] + p[1] + p[2]; }
};

TEST_F(MapTileSeamTest, DarkLineBetweenMapTiles) {
    auto* cache = SpriteFrameCache::getInstance();
    SpriteFrame* first = cache->getSpriteFrameByName("level_background0.png");
    ASSERT_NE(first, nullptr);
    const float tileH = first->getOriginalSize().height;
    // Tiles 0 and 1 stacked as the map stacks them, in a node that magnifies
    // them (the test window shows the design at half size).
    auto strip = Node::create();
    const float scale = 2.6f;
    strip->setScale(scale);
    scene()->addChild(strip.get());
    for (int i = 0; i < 2; ++i) {
        auto tile = Sprite::createWithSpriteFrameName("level_background" + std::to_string(i) + ".png");
        ASSERT_NE(tile, nullptr);
        tile->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        tile->setPosition(0, (i - 1) * tileH);
        strip->addChild(tile.get());
    }
    // The seam lands at several places within a window pixel.
    const float designPerPixel = 1385.0f / float(view_->getFrameSize().height);
    for (float part : {0.0f, 0.25f, 0.5f, 0.75f}) {
        SCOPED_TRACE(part);
        const float seamY = 692 + part * designPerPixel;
        strip->setPosition(0, seamY);
        Image img = drawFrame();
        ASSERT_FALSE(img.empty());
        const int seamRow =
            int(std::lround(view_->designToWindow(Vec2(0, seamY)).y * img.height / view_->getFrameSize().height));
        // A column shows the line when a pixel at the seam is clearly darker
        // than the picture a few pixels above and below it.
        int darkColumns = 0;
        for (int x = 0; x < img.width; ++x) {
            const int above = brightness(img.pixel(x, seamRow - 4));
            const int below = brightness(img.pixel(x, seamRow + 4));
            for (int row = seamRow - 2; row <= seamRow + 2; ++row) {
                if (brightness(img.pixel(x, row)) < 0.88 * std::min(above, below)) {
                    ++darkColumns;
                    break;
                }
            }
        }
        EXPECT_LT(darkColumns, img.width / 10) << "of " << img.width << " columns show a dark line at the seam";
    }
}

}  // namespace
}  // namespace kelbotest
