/*
 * Opens one hidden window for the whole process and gives each test a new director, view and scene
 * drawing into it. A test fills the scene, draws a frame and gets the pixels back as an image,
 * which it probes at design points or compares with a stored picture. The comparison first
 * measures the differences, then judges them against fixed limits. Without a window the tests are
 * skipped, and the reason is kept for the message.
 */
#include "tests/render/RenderHarness.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

// The rendering tests talk to a real X display and Mesa's GL. When several of
// them run at once, LeakSanitizer's exit check crashes while it stops the
// driver's threads (its tracer takes a segmentation fault), failing a test
// that passed. Leaks of our own code are checked by the headless tests, which
// run the same engine code; AddressSanitizer's memory checks stay on here.
extern "C" int __lsan_is_turned_off() { return 1; }

namespace kelbotest {
namespace {

// Written only during the first sharedPlatform() call and kept afterwards, so every skipped test
// can report the same reason.
std::string gPlatformError;

bool updatingGoldens() {
    const char* v = std::getenv("KELBO_UPDATE_GOLDEN");
    // Only the exact value 1 turns rewriting on; 0, true or an empty value leave the goldens
    // alone.
    return v && std::string(v) == "1";
}

// Per-channel difference a pixel may have without counting as different
// (drivers round blending and filtering differently).
constexpr int kPixelTolerance = 12;
// Share of pixels allowed to differ by more, and the mean difference allowed.
constexpr double kMaxBadFraction = 0.004;
// Catches a faint shift of the whole picture that the pixel count misses: if every channel is off
// by 2, no pixel exceeds 12, yet the mean of 2 fails.
constexpr double kMaxMeanDiff = 1.5;

}  // namespace

// The window lives until the process ends and is never torn down: closing
// it would unload the GL driver before the leak checker can name it.
engine::DesktopPlatform* sharedPlatform() {
    static engine::DesktopPlatform* platform = nullptr;
    // Kept apart from the pointer so that a failed attempt is not repeated: later calls return
    // null at once.
    static bool tried = false;
    if (!tried) {
        tried = true;
        if (!std::getenv("DISPLAY")) {
            gPlatformError = "no X display (run under xvfb-run or scripts/test)";
            return nullptr;
        }
        auto p = std::make_unique<engine::DesktopPlatform>();
        p->setHiddenWindow(true);
        p->setVSync(false);
        if (!p->createWindow("Kelbo render tests", engine::Size(kFrameW, kFrameH), engine::GLContextAttrs())) {
            // The text is copied before the return destroys p and the platform with it.
            gPlatformError = p->getError();
            return nullptr;
        }
        platform = p.release();
    }
    return platform;
}

const std::string& sharedPlatformError() { return gPlatformError; }

bool loadPNG(const std::string& path, engine::Image& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return engine::imagecodec::decodePNG(data, out);
}

ImageDiff compareImages(const engine::Image& a, const engine::Image& b, int tolerance) {
    ImageDiff d;
    d.width = a.width;
    d.height = a.height;
    d.sizeMatches = a.width == b.width && a.height == b.height;
    // On a size mismatch the differences stay 0, which looks like a perfect match, so callers must
    // test sizeMatches first. Two empty images of equal size also stop here, before the divisions
    // by the buffer size.
    if (!d.sizeMatches || a.empty()) return d;
    size_t bad = 0;
    double sum = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 4; ++c) {
            int diff = std::abs(int(a.rgba[i + size_t(c)]) - int(b.rgba[i + size_t(c)]));
            // A pixel counts as bad once, by its worst channel, while the sum takes all four.
            // Differences of 20, 0, 0 and 4 at tolerance 12 give one bad pixel and add 24 to the
            // sum.
            worst = std::max(worst, diff);
            sum += diff;
        }
        d.maxDiff = std::max(d.maxDiff, worst);
        if (worst > tolerance) ++bad;
    }
    d.meanAbsDiff = sum / double(a.rgba.size());
    d.badFraction = double(bad) / double(a.rgba.size() / 4);
    return d;
}

::testing::AssertionResult matchesGolden(const std::string& name, const engine::Image& img) {
    std::string golden = std::string(KELBO_SOURCE_DIR) + "/tests/render/golden/" + name + ".png";
    // Comes before the update branch, so an empty frame cannot overwrite a golden.
    if (img.empty()) return ::testing::AssertionFailure() << "nothing was drawn for " << name;
    if (updatingGoldens()) {
        if (!engine::imagecodec::savePNG(img, golden))
            return ::testing::AssertionFailure() << "cannot write " << golden;
        std::printf("[golden] wrote %s\n", golden.c_str());
        return ::testing::AssertionSuccess();
    }
    engine::Image expected;
    if (!loadPNG(golden, expected))
        return ::testing::AssertionFailure() << "missing golden " << golden << " (KELBO_UPDATE_GOLDEN=1 writes it)";
    ImageDiff d = compareImages(img, expected, kPixelTolerance);
    if (d.sizeMatches && d.badFraction <= kMaxBadFraction && d.meanAbsDiff <= kMaxMeanDiff)
        return ::testing::AssertionSuccess();
    std::string dir = std::string(KELBO_BINARY_DIR) + "/render-failures";
    // The result is ignored because the folder may remain from an earlier failure.
    mkdir(dir.c_str(), 0755);
    engine::imagecodec::savePNG(img, dir + "/" + name + ".png");
    // One index walks both buffers below, which needs equal sizes.
    if (d.sizeMatches) {
        engine::Image diff;
        diff.allocate(img.width, img.height);
        for (size_t i = 0; i < img.rgba.size(); i += 4) {
            int worst = 0;
            for (int c = 0; c < 4; ++c)
                worst = std::max(worst, std::abs(int(img.rgba[i + size_t(c)]) - int(expected.rgba[i + size_t(c)])));
            // Four times brighter so that small errors can be seen: 12 becomes 48. Without the
            // cap, a difference of 64 would give 256 and wrap to 0 in the byte.
            diff.rgba[i] = uint8_t(std::min(255, worst * 4));
            diff.rgba[i + 3] = 255;
        }
        engine::imagecodec::savePNG(diff, dir + "/" + name + ".diff.png");
    }
    return ::testing::AssertionFailure() << name << ": size " << img.width << "x" << img.height << " vs golden "
                                         << expected.width << "x" << expected.height << ", mean difference "
                                         << d.meanAbsDiff << ", " << d.badFraction * 100 << " % pixels off by more than "
                                         << kPixelTolerance << " (largest " << d.maxDiff << "); see " << dir;
}

engine::Image solidImage(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    engine::Image img;
    img.allocate(w, h);
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        img.rgba[i] = r;
        img.rgba[i + 1] = g;
        img.rgba[i + 2] = b;
        img.rgba[i + 3] = a;
    }
    return img;
}

engine::Image quadrantImage(int w, int h) {
    engine::Image img;
    img.allocate(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img.pixel(x, y);
            // The border wins over the quadrants. At width 120 it takes columns 0, 1, 118 and 119;
            // an image 4 pixels wide or less is all white.
            bool border = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
            bool right = x >= w / 2, bottom = y >= h / 2;
            uint8_t c[3] = {255, 255, 255};
            if (!border) {
                if (!right && !bottom) c[0] = 230, c[1] = 40, c[2] = 40;    // red, top-left
                if (right && !bottom) c[0] = 40, c[1] = 200, c[2] = 60;     // green, top-right
                if (right && bottom) c[0] = 40, c[1] = 80, c[2] = 230;      // blue, bottom-right
                if (!right && bottom) c[0] = 240, c[1] = 220, c[2] = 40;    // yellow, bottom-left
            }
            p[0] = c[0];
            p[1] = c[1];
            p[2] = c[2];
            p[3] = 255;
        }
    return img;
}

engine::Image discImage(int size) {
    engine::Image img;
    img.allocate(size, size);
    float r = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measured from pixel centres, as a share of the radius, which keeps the disc
            // symmetric: at size 160 the middle columns 79 and 80 lie 0.5 either side of the
            // centre.
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            // Alpha falls in a straight line from 0.6 to 1.0 of the radius: 0.8 gives 0.5 and 0.9
            // gives 0.25.
            float a = d <= 0.6f ? 1.0f : d >= 1.0f ? 0.0f : (1.0f - d) / 0.4f;
            uint8_t* p = img.pixel(x, y);
            // White even where alpha is 0, so filtering at the rim mixes in no dark colour.
            p[0] = p[1] = p[2] = 255;
            p[3] = uint8_t(std::lround(a * 255));
        }
    return img;
}

void RenderTest::SetUp() {
    platform_ = sharedPlatform();
    // The skip leaves only this function, with view_ and scene_ still null. A derived SetUp must
    // check IsSkipped() before it uses scene().
    if (!platform_) GTEST_SKIP() << "no GL window: " << sharedPlatformError();
    engine::Director::reset();
    engine::SpriteFrameCache::reset();
    engine::TextureCache::reset();
    // Fetched after the resets, so the pointer belongs to this test's director and not to the
    // previous one.
    engine::Director* d = engine::Director::getInstance();
    view_ = engine::GLView::create("render test");
    engine::Size frame = platform_->getFrameSize();
    view_->setFrameSize(frame.width, frame.height);
    view_->setDesignResolutionSize(640, 1385, engine::ResolutionPolicy::FIXED_HEIGHT);
    d->setOpenGLView(view_.get());
    d->setRenderer(platform_->getRenderer());
    scene_ = engine::Scene::create();
    d->runWithScene(scene_.get());
}

void RenderTest::TearDown() {
    // TearDown runs even after a skipped SetUp, when nothing was created.
    if (!platform_) return;
    // The scene goes before the director and caches, and the view last, after the director that
    // was given it. The shared window stays open for the next test.
    scene_.reset();
    engine::Director::reset();
    engine::SpriteFrameCache::reset();
    engine::TextureCache::reset();
    view_.reset();
}

engine::Image RenderTest::drawFrame() {
    engine::Director::getInstance()->mainLoop(0);
    platform_->present();
    engine::Image img;
    // EXPECT, because a fatal ASSERT cannot be used in a function that returns a value. The test
    // goes on after a failed read.
    EXPECT_TRUE(renderer()->readFramePixels(img));
    return img;
}

const uint8_t* RenderTest::pixelAt(const engine::Image& img, float designX, float designY) const {
    engine::Vec2 w = view_->designToWindow(engine::Vec2(designX, designY));
    engine::Size frame = view_->getFrameSize();
    // Scales from window units to image pixels, which may differ: with a frame 320 wide and an
    // image 640 wide, 100 becomes column 200. Points outside the picture read the nearest edge
    // pixel. The result points into img, so the image must outlive it.
    int x = std::clamp(int(w.x * img.width / frame.width), 0, img.width - 1);
    int y = std::clamp(int(w.y * img.height / frame.height), 0, img.height - 1);
    return img.pixel(x, y);
}

}  // namespace kelbotest

// The D-Bus library SDL opens and Mesa's software driver keep allocations for
// the life of the process; the leak checker of sanitizer builds is told so.
extern "C" const char* __lsan_default_suppressions() {
    // One rule per line, matched as part of a name, so libLLVM also covers library names with a
    // version suffix.
    return "leak:libdbus-1.so\nleak:swrast_dri.so\nleak:libGLX_mesa.so\nleak:libLLVM\n";
}
