#pragma once
// Test support for rendering under a (virtual) X display: one hidden desktop
// window with its GL renderer for the whole test binary, a fresh director
// per test with the design resolution of the game, helpers that draw one
// frame and read it back, and golden-image comparison with a tolerance.
//
// KELBO_UPDATE_GOLDEN=1 rewrites the golden images from what is drawn now
// (look at every one of them before committing). A failed comparison leaves
// the drawn image and a difference picture in the build folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TextureCache.h"
#include "engine/platform/desktop/DesktopPlatform.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"

namespace kelbotest {

// The window of the render tests: the design's portrait shape at half size.
constexpr int kFrameW = 320, kFrameH = 692;

engine::DesktopPlatform* sharedPlatform();
// Why the shared window could not be opened ("" when it is open).
const std::string& sharedPlatformError();

struct ImageDiff {
    int width = 0, height = 0;
    bool sizeMatches = false;
    double meanAbsDiff = 0;    // over all channels, 0..255
    double badFraction = 0;    // pixels whose largest channel difference exceeds the tolerance
    int maxDiff = 0;
};
ImageDiff compareImages(const engine::Image& a, const engine::Image& b, int tolerance);

// Compares `img` with tests/render/golden/NAME.png (or rewrites it).
::testing::AssertionResult matchesGolden(const std::string& name, const engine::Image& img);

bool loadPNG(const std::string& path, engine::Image& out);

// Image helpers for building test textures.
engine::Image solidImage(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
// Four coloured quadrants (red, green, blue, yellow from top-left, clockwise)
// with a white border: shows orientation and flips at a glance.
engine::Image quadrantImage(int w, int h);
// White disc, fully opaque to 60 % of the radius, fading to transparent at the edge.
engine::Image discImage(int size);

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Steps one frame through the director and reads it back.
    engine::Image drawFrame();
    engine::GLRenderer* renderer() { return platform_->getGLRenderer(); }
    engine::Scene* scene() { return scene_.get(); }
    // The pixel of the frame at a design point (y up).
    const uint8_t* pixelAt(const engine::Image& img, float designX, float designY) const;

    engine::DesktopPlatform* platform_ = nullptr;
    engine::RefPtr<engine::GLView> view_;
    engine::RefPtr<engine::Scene> scene_;
};

}  // namespace kelbotest
