// The level map scrolling on the desktop GL renderer (needs an X display;
// run under Xvfb): the frame time as the desktop loop runs a frame, split
// into its parts, at the window size the game opens and at two fixed sizes.
//
// A frame is the scroll step, the director's frame (timers, actions, scene
// traversal and the draw calls handed to the driver), glFinish (the driver
// finishing the frame: on a software driver the rasterisation) and the swap
// (under Xvfb a copy of the frame through the X server). Vsync is off: the
// swap never waits for the display.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "bench/support/MapBench.h"
#include "engine/platform/desktop/DesktopPlatform.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GLRenderer.h"
#include "engine/scene/Sprite.h"
#include "bench/support/BenchWindow.h"

using namespace engine;
using namespace mapbench;

namespace {

// ---------------------------------------------------------------- windows

DesktopPlatform* window(const Size& size, bool vsync = false) { return kelbobench::benchWindow(size, vsync); }

// ---------------------------------------------------------------- coverage

// Passes every call on to the GL renderer and adds up, per draw, the pixels
// its triangles cover inside the visible area: how many times over the
// frame is painted.
class CoverageRenderer : public Renderer {
public:
    struct Draw {
        std::string texture;
        int triangles = 0;
        double pixels = 0;
        bool stencil = false;
    };
    CoverageRenderer(Renderer* inner, int drawableW, int drawableH)
        : inner_(inner), drawableW_(drawableW), drawableH_(drawableH) {}

    void beginFrame(const Rect& visible, const Color4B& clear) override {
        visible_ = visible;
        draws_.clear();
        inner_->beginFrame(visible, clear);
    }
    void drawTriangles(Texture2D* texture, const Vertex* v, int vertexCount, const uint16_t* idx, int indexCount,
                       BlendMode blend) override {
        double area = 0;
        for (int i = 0; i + 2 < indexCount; i += 3) area += clippedArea(v[idx[i]], v[idx[i + 1]], v[idx[i + 2]]);
        double pixels = area * drawableW_ / visible_.size.width * drawableH_ / visible_.size.height;
        std::string name = texture ? texture->getName() : "(solid)";
        if (draws_.empty() || draws_.back().texture != name || draws_.back().stencil != stencil_)
            draws_.push_back(Draw{name, 0, 0, stencil_});
        draws_.back().triangles += indexCount / 3;
        draws_.back().pixels += pixels;
        inner_->drawTriangles(texture, v, vertexCount, idx, indexCount, blend);
    }
    void beginClipStencil(float threshold, bool inverted) override {
        stencil_ = true;
        inner_->beginClipStencil(threshold, inverted);
    }
    void beginClipContent() override {
        stencil_ = false;
        inner_->beginClipContent();
    }
    void endClip() override {
        stencil_ = false;
        inner_->endClip();
    }
    void beginClipRect(const Rect& rect) override { inner_->beginClipRect(rect); }
    void endClipRect() override { inner_->endClipRect(); }
    void endFrame() override { inner_->endFrame(); }
    RenderStats getStats() const override { return inner_->getStats(); }

    const std::vector<Draw>& draws() const { return draws_; }
    double paintedPixels(bool stencil) const {
        double sum = 0;
        for (const Draw& d : draws_)
            if (d.stencil == stencil) sum += d.pixels;
        return sum;
    }

private:
    // Area of a triangle clipped to the visible rectangle (Sutherland-Hodgman).
    double clippedArea(const Vertex& a, const Vertex& b, const Vertex& c) const {
        std::vector<Vec2> poly{{a.x, a.y}, {b.x, b.y}, {c.x, c.y}}, next;
        const float x0 = visible_.getMinX(), x1 = visible_.getMaxX(), y0 = visible_.getMinY(), y1 = visible_.getMaxY();
        for (int edge = 0; edge < 4 && !poly.empty(); ++edge) {
            auto inside = [&](const Vec2& p) {
                switch (edge) {
                    case 0:
                        return p.x >= x0;
                    case 1:
                        return p.x <= x1;
                    case 2:
                        return p.y >= y0;
                    default:
                        return p.y <= y1;
                }
            };
            auto cross = [&](const Vec2& p, const Vec2& q) {
                float t = edge == 0   ? (x0 - p.x) / (q.x - p.x)
                          : edge == 1 ? (x1 - p.x) / (q.x - p.x)
                          : edge == 2 ? (y0 - p.y) / (q.y - p.y)
                                      : (y1 - p.y) / (q.y - p.y);
                return Vec2(p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t);
            };
            next.clear();
            for (size_t i = 0; i < poly.size(); ++i) {
                const Vec2& p = poly[i];
                const Vec2& q = poly[(i + 1) % poly.size()];
                if (inside(q)) {
                    if (!inside(p)) next.push_back(cross(p, q));
                    next.push_back(q);
                } else if (inside(p)) {
                    next.push_back(cross(p, q));
                }
            }
            poly.swap(next);
        }
        double area = 0;
        for (size_t i = 0; i < poly.size(); ++i) {
            const Vec2& p = poly[i];
            const Vec2& q = poly[(i + 1) % poly.size()];
            area += double(p.x) * q.y - double(q.x) * p.y;
        }
        return std::abs(area) / 2;
    }

    Renderer* inner_;
    int drawableW_, drawableH_;
    bool stencil_ = false;
    std::vector<Draw> draws_;
};

// ---------------------------------------------------------------- timing

using SteadyClock = std::chrono::steady_clock;

double seconds(SteadyClock::time_point a, SteadyClock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// Passes every call on and adds up the wall time spent inside the renderer,
// by kind of call.
class TimingRenderer : public Renderer {
public:
    explicit TimingRenderer(Renderer* inner) : inner_(inner) {}
    double begin = 0, draw = 0, clip = 0, end = 0;
    void reset() { begin = draw = clip = end = 0; }

    void beginFrame(const Rect& visible, const Color4B& clear) override {
        visible_ = visible;
        auto t = SteadyClock::now();
        inner_->beginFrame(visible, clear);
        begin += seconds(t, SteadyClock::now());
    }
    void drawTriangles(Texture2D* texture, const Vertex* v, int vertexCount, const uint16_t* idx, int indexCount,
                       BlendMode blend) override {
        auto t = SteadyClock::now();
        inner_->drawTriangles(texture, v, vertexCount, idx, indexCount, blend);
        draw += seconds(t, SteadyClock::now());
    }
    void beginClipStencil(float threshold, bool inverted) override {
        auto t = SteadyClock::now();
        inner_->beginClipStencil(threshold, inverted);
        clip += seconds(t, SteadyClock::now());
    }
    void beginClipContent() override {
        auto t = SteadyClock::now();
        inner_->beginClipContent();
        clip += seconds(t, SteadyClock::now());
    }
    void endClip() override {
        auto t = SteadyClock::now();
        inner_->endClip();
        clip += seconds(t, SteadyClock::now());
    }
    void beginClipRect(const Rect& rect) override {
        auto t = SteadyClock::now();
        inner_->beginClipRect(rect);
        clip += seconds(t, SteadyClock::now());
    }
    void endClipRect() override {
        auto t = SteadyClock::now();
        inner_->endClipRect();
        clip += seconds(t, SteadyClock::now());
    }
    void endFrame() override {
        auto t = SteadyClock::now();
        inner_->endFrame();
        end += seconds(t, SteadyClock::now());
    }
    RenderStats getStats() const override { return inner_->getStats(); }

private:
    Renderer* inner_;
};

// ---------------------------------------------------------------- frames

double median(std::vector<double> t) {
    if (t.empty()) return 0;
    std::nth_element(t.begin(), t.begin() + long(t.size() / 2), t.end());
    return t[t.size() / 2];
}

Size windowArg(const benchmark::State& state) {
    return state.range(0) > 0 ? Size(float(state.range(0)), float(state.range(1))) : Size();
}

// One frame as the desktop loop runs it, timed in its three parts.
struct FrameParts {
    std::vector<double> cpu, driver, present;
    template <class Step>
    void run(DesktopPlatform* win, Step&& step) {
        auto t0 = SteadyClock::now();
        step();
        Director::getInstance()->mainLoop(1.0f / 60);
        auto t1 = SteadyClock::now();
        win->getGLRenderer()->gl().Finish();
        auto t2 = SteadyClock::now();
        win->present();
        auto t3 = SteadyClock::now();
        cpu.push_back(seconds(t0, t1));
        driver.push_back(seconds(t1, t2));
        present.push_back(seconds(t2, t3));
    }
    void report(benchmark::State& state) const {
        state.counters["cpu_ms"] = median(cpu) * 1000;
        state.counters["driver_ms"] = median(driver) * 1000;
        state.counters["present_ms"] = median(present) * 1000;
    }
};

void reportSize(benchmark::State& state, DesktopPlatform* win) {
    int w = 0, h = 0;
    win->getDrawableSize(w, h);
    state.counters["width"] = w;
    state.counters["height"] = h;
}

// The scrolling map frame by frame: the wall time per frame (the iteration
// time) and the medians of its parts, the renderer's statistics, and from
// frames drawn after the timed ones through a timing and a coverage
// renderer, where the director's frame goes and how often the window's
// pixels are painted over.
//
// Counters: cpu_ms = director's frame (timers, actions, traversal, draw
// submission, and on endFrame the frame copy when capture is on); of it
// scene_ms outside the renderer, submit_ms inside beginFrame and the draw
// and clip calls, end_ms inside endFrame. driver_ms = glFinish; present_ms =
// the swap. overdraw = painted pixels / window pixels for visible draws,
// stencil = the same for stencil geometry; uploads_per_frame = textures sent
// to the GPU per frame (text whose pixels changed). KELBO_BENCH_DRAWS=1 prints the
// frame's draws with their textures and pixels.
void BM_MapScrollFrameGL(benchmark::State& state) {
    DesktopPlatform* win = window(windowArg(state));
    if (!win) {
        state.SkipWithError("no GL window (needs an X display)");
        return;
    }
    setUpGame(win->getRenderer(), win->getFrameSize());
    win->getGLRenderer()->setFrameCapture(state.range(2) != 0);
    Scroller scroller(runMap());
    Director* d = Director::getInstance();
    auto scroll = [&scroller] { scroller.step(); };
    FrameParts warm, parts;
    for (int i = 0; i < 30; ++i) warm.run(win, scroll);
    int uploads = 0;
    for (auto _ : state) {
        parts.run(win, scroll);
        uploads += win->getRenderer()->getStats().textureUploads;
    }
    if (!mapIsAlone()) state.SkipWithError("a pop-up opened over the map");
    parts.report(state);
    RenderStats stats = win->getRenderer()->getStats();
    state.counters["uploads_per_frame"] = double(uploads) / double(std::max<size_t>(parts.cpu.size(), 1));

    TimingRenderer timing(win->getRenderer());
    d->setRenderer(&timing);
    std::vector<double> scene, submit, end;
    for (int i = 0; i < 60; ++i) {
        timing.reset();
        auto t0 = SteadyClock::now();
        scroller.step();
        d->mainLoop(1.0f / 60);
        double all = seconds(t0, SteadyClock::now());
        scene.push_back(all - timing.begin - timing.draw - timing.clip - timing.end);
        submit.push_back(timing.begin + timing.draw + timing.clip);
        end.push_back(timing.end);
        win->getGLRenderer()->gl().Finish();
        win->present();
    }
    state.counters["scene_ms"] = median(scene) * 1000;
    state.counters["submit_ms"] = median(submit) * 1000;
    state.counters["end_ms"] = median(end) * 1000;

    int dw = 0, dh = 0;
    win->getDrawableSize(dw, dh);
    CoverageRenderer coverage(win->getRenderer(), dw, dh);
    d->setRenderer(&coverage);
    d->mainLoop(1.0f / 60);
    win->present();
    if (std::getenv("KELBO_BENCH_DRAWS")) {
        std::fprintf(stderr, "%dx%d frame: %d draw calls, %d triangles, %d texture switches\n", dw, dh, stats.drawCalls,
                     stats.triangles, stats.textureSwitches);
        for (const auto& dr : coverage.draws())
            std::fprintf(stderr, "  %s%-40s %5d tris %8.0f px (%.2f screens)\n", dr.stencil ? "[stencil] " : "",
                         dr.texture.c_str(), dr.triangles, dr.pixels, dr.pixels / (double(dw) * dh));
    }
    state.counters["draws"] = stats.drawCalls;
    state.counters["tex_switches"] = stats.textureSwitches;
    state.counters["triangles"] = stats.triangles;
    state.counters["overdraw"] = coverage.paintedPixels(false) / (double(dw) * dh);
    state.counters["stencil"] = coverage.paintedPixels(true) / (double(dw) * dh);
    reportSize(state, win);
    d->setRenderer(win->getRenderer());
    win->getGLRenderer()->setFrameCapture(true);
    tearDownGame();
}

// What painting the screen costs on this driver: N full-screen layers of a
// map tile (the same atlas, filtering and blending as the map) over the
// clear, then glFinish and the swap. N = 0 is the least any frame costs at
// this size; the step from N to N + 1 is the price of one more screen of
// pixels.
void BM_FullScreenLayersGL(benchmark::State& state) {
    DesktopPlatform* win = window(Size(), state.range(2) != 0);
    if (!win) {
        state.SkipWithError("no GL window (needs an X display)");
        return;
    }
    setUpGame(win->getRenderer(), win->getFrameSize());
    win->getGLRenderer()->setFrameCapture(state.range(1) != 0);
    Director* d = Director::getInstance();
    auto scene = Scene::create();
    const Vec2 origin = d->getVisibleOrigin();
    const Size visible = d->getVisibleSize();
    for (int i = 0; i < state.range(0); ++i) {
        auto tile = Sprite::createWithSpriteFrameName("level_background0.png");
        tile->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        tile->setPosition(origin);
        tile->setScaleX(visible.width / tile->getContentSize().width);
        tile->setScaleY(visible.height / tile->getContentSize().height);
        scene->addChild(tile);
    }
    d->runWithScene(scene);
    auto nothing = [] {};
    FrameParts warm, parts;
    for (int i = 0; i < 10; ++i) warm.run(win, nothing);
    for (auto _ : state) parts.run(win, nothing);
    parts.report(state);
    reportSize(state, win);
    win->getGLRenderer()->setFrameCapture(true);
    window(Size(), false);
    tearDownGame();
}

}  // namespace

// {layers, frame capture, vsync}: the layers without capture, then the empty
// frame with capture, and with vsync asked for (Xvfb has no display refresh
// to wait for, so the swap should cost the same).
BENCHMARK(BM_FullScreenLayersGL)
    ->Args({0, 0, 0})
    ->Args({1, 0, 0})
    ->Args({2, 0, 0})
    ->Args({4, 0, 0})
    ->Args({0, 1, 0})
    ->Args({0, 0, 1})
    ->ArgNames({"layers", "capture", "vsync"})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

// {window width, height, frame capture}: 0 x 0 is the size the game opens by
// default. The game played by hand keeps no frame copy; scripted runs
// (screenshots) do, as every run did before.
BENCHMARK(BM_MapScrollFrameGL)
    ->Args({0, 0, 0})
    ->Args({0, 0, 1})
    ->Args({540, 1168, 0})
    ->Args({540, 1168, 1})
    ->Args({640, 1385, 0})
    ->Args({640, 1385, 1})
    ->ArgNames({"w", "h", "capture"})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();
