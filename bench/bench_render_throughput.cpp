// Sprite throughput on the desktop renderer: N sprites from one atlas move
// every frame (bouncing inside the visible area) and are drawn, first through
// the engine (sprite positions set on the nodes, the director's scene visit,
// the GL renderer), then through a minimal hand-written GL batcher that draws
// the same quads from the same positions with one buffer upload per 16384
// quads: the practical limit of the machine. Both run in the same window in
// the same run with vsync off; a frame is update + draw + glFinish + swap.
//
// BM_EngineSprites / BM_MinimalBatcher report the median frame time and
// frames per second for each N; BM_PairedEngineVsBatcher draws both in turn
// (frame by frame, so a busy machine slows both alike) and reports the
// engine's share of the batcher's throughput; BM_LargestNAt60fps searches
// for the largest N that each path draws at 60 frames per second and their
// ratio; BM_EngineVisitOnly is the scene-graph part alone, per sprite.
//
// Needs an X display (xvfb-run -a -s "-screen 0 1280x1024x24").

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/Director.h"
#include "bench/support/BenchWindow.h"
#include "engine/platform/desktop/DesktopPlatform.h"
#include "engine/render/gl/GLRenderer.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

constexpr int kAtlasSize = 256, kFrameSize = 64, kFramesPerRow = kAtlasSize / kFrameSize;
// Sprite size on screen in design units; the benchmarks with a second
// argument use tiny sprites to take fill rate out and show per-sprite costs.
float gSpriteSize = 32;
constexpr float kDesignH = 1385;

// ---------------------------------------------------------------- shared window

DesktopPlatform* platform() { return kelbobench::benchWindow(); }

RefPtr<Texture2D> atlas() {
    static RefPtr<Texture2D> t;
    if (!t) {
        Image img;
        img.allocate(kAtlasSize, kAtlasSize);
        for (int y = 0; y < kAtlasSize; ++y)
            for (int x = 0; x < kAtlasSize; ++x) {
                int fx = x % kFrameSize, fy = y % kFrameSize, cell = (y / kFrameSize) * kFramesPerRow + x / kFrameSize;
                float d = std::hypot(fx - 31.5f, fy - 31.5f) / 32;
                uint8_t* p = img.pixel(x, y);
                p[0] = uint8_t(80 + cell * 10);
                p[1] = uint8_t(255 - cell * 12);
                p[2] = uint8_t(60 + (cell * 37) % 190);
                p[3] = d < 0.9f ? 255 : d < 1 ? uint8_t((1 - d) * 2550) : 0;
            }
        t = Texture2D::createWithImage("bench atlas", img);
    }
    return t;
}

Rect frameRect(int i) {
    int cell = i % (kFramesPerRow * kFramesPerRow);
    return Rect(float((cell % kFramesPerRow) * kFrameSize), float((cell / kFramesPerRow) * kFrameSize),
                float(kFrameSize), float(kFrameSize));
}

// Bouncing positions, identical for both paths.
struct Mover {
    std::vector<Vec2> pos, vel;
    float w = 640, h = kDesignH;
    void init(int n, float width) {
        w = width;
        pos.resize(size_t(n));
        vel.resize(size_t(n));
        uint32_t seed = 12345;
        auto rnd = [&seed]() {
            seed = seed * 1664525u + 1013904223u;
            return float(seed >> 8) / float(1 << 24);
        };
        for (int i = 0; i < n; ++i) {
            pos[size_t(i)] = Vec2(rnd() * w, rnd() * h);
            vel[size_t(i)] = Vec2((rnd() - 0.5f) * 8, (rnd() - 0.5f) * 8);
        }
    }
    void step() {
        for (size_t i = 0; i < pos.size(); ++i) {
            Vec2& p = pos[i];
            Vec2& v = vel[i];
            p += v;
            if (p.x < 0 || p.x > w) v.x = -v.x;
            if (p.y < 0 || p.y > h) v.y = -v.y;
        }
    }
};

void finishAndPresent() {
    platform()->getGLRenderer()->gl().Finish();
    platform()->present();
}

// ---------------------------------------------------------------- engine path

class EngineScene {
public:
    explicit EngineScene(int n, bool capture = false) {
        Director::reset();
        Director* d = Director::getInstance();
        view_ = GLView::create("bench");
        Size frame = platform()->getFrameSize();
        view_->setFrameSize(frame.width, frame.height);
        view_->setDesignResolutionSize(640, kDesignH, ResolutionPolicy::FIXED_HEIGHT);
        d->setOpenGLView(view_.get());
        d->setRenderer(platform()->getRenderer());
        platform()->getGLRenderer()->setFrameCapture(capture);
        scene_ = Scene::create();
        mover_.init(n, d->getVisibleSize().width);
        // The atlas's frames are shared by the sprites, as the frame cache shares them.
        std::vector<RefPtr<SpriteFrame>> frames;
        for (int i = 0; i < kFramesPerRow * kFramesPerRow; ++i)
            frames.push_back(SpriteFrame::create(atlas().get(), frameRect(i)));
        for (int i = 0; i < n; ++i) {
            auto s = Sprite::createWithSpriteFrame(frames[size_t(i) % frames.size()].get());
            s->setScale(gSpriteSize / kFrameSize);
            s->setPosition(mover_.pos[size_t(i)]);
            scene_->addChild(s.get());
            sprites_.push_back(s.get());
        }
        d->runWithScene(scene_.get());
        d->mainLoop(0);
    }
    ~EngineScene() {
        sprites_.clear();
        scene_.reset();
        Director::reset();
        platform()->getGLRenderer()->setFrameCapture(true);
    }
    void moveAndVisit() {
        mover_.step();
        for (size_t i = 0; i < sprites_.size(); ++i) sprites_[i]->setPosition(mover_.pos[i]);
        Director::getInstance()->drawScene();
    }
    void frame() {
        moveAndVisit();
        finishAndPresent();
    }
    RenderStats stats() const { return platform()->getRenderer()->getStats(); }

private:
    RefPtr<GLView> view_;
    RefPtr<Scene> scene_;
    std::vector<Sprite*> sprites_;
    Mover mover_;
};

// The engine as configured by default: a copy of each frame kept for screenshots.
class EngineSceneWithCapture : public EngineScene {
public:
    explicit EngineSceneWithCapture(int n) : EngineScene(n, true) {}
};

// ---------------------------------------------------------------- minimal batcher

// The least a GL program must do to draw these quads: one shader, one
// streamed vertex buffer, a fixed index buffer, one draw per 16384 quads.
class MinimalBatcher {
public:
    explicit MinimalBatcher(int n) : gl_(platform()->getGLRenderer()->gl()) {
        Size frame = platform()->getFrameSize();
        platform()->getDrawableSize(drawW_, drawH_);
        visibleW_ = frame.width * kDesignH / frame.height;
        mover_.init(n, visibleW_);
        program_ = build();
        gl_.GenBuffers(1, &vbo_);
        gl_.GenBuffers(1, &ibo_);
        std::vector<uint16_t> idx(size_t(kQuadsPerDraw) * 6);
        for (int q = 0; q < kQuadsPerDraw; ++q) {
            uint16_t b = uint16_t(q * 4);
            uint16_t* o = &idx[size_t(q) * 6];
            o[0] = b; o[1] = uint16_t(b + 1); o[2] = uint16_t(b + 2);
            o[3] = uint16_t(b + 2); o[4] = uint16_t(b + 1); o[5] = uint16_t(b + 3);
        }
        gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * 2), idx.data(), GL_STATIC_DRAW);
        // The atlas as uploaded by the engine's renderer (same GL texture).
        Renderer* r = platform()->getRenderer();
        r->beginFrame(Rect(0, 0, 1, 1), Color4B(0, 0, 0, 255));
        Vertex v[3] = {};
        uint16_t i3[3] = {0, 1, 2};
        r->drawTriangles(atlas().get(), v, 3, i3, 3, BlendMode::Alpha);
        r->endFrame();
        texture_ = GLuint(atlas()->rendererHandle & 0xffffffffu);
        verts_.resize(size_t(n) * 4);
        uvs_.resize(size_t(n) * 4);
        for (int i = 0; i < n; ++i) {
            Rect f = frameRect(i);
            float l = f.getMinX() / kAtlasSize, rr = f.getMaxX() / kAtlasSize;
            float t = f.getMinY() / kAtlasSize, b = f.getMaxY() / kAtlasSize;
            float* u = &uvs_[size_t(i) * 4].x;
            // bl, br, tl, tr
            u[0] = l; u[1] = b; u[2] = rr; u[3] = b; u[4] = l; u[5] = t; u[6] = rr; u[7] = t;
        }
    }
    ~MinimalBatcher() {
        gl_.DeleteBuffers(1, &vbo_);
        gl_.DeleteBuffers(1, &ibo_);
        gl_.DeleteProgram(program_);
    }
    void frame() {
        mover_.step();
        const float h = gSpriteSize / 2;
        for (size_t i = 0; i < mover_.pos.size(); ++i) {
            Vec2 p = mover_.pos[i];
            const Vec2* uv = &uvs_[i * 4];
            Vertex* v = &verts_[i * 4];
            v[0] = Vertex{p.x - h, p.y - h, uv[0].x, uv[0].y, 255, 255, 255, 255};
            v[1] = Vertex{p.x + h, p.y - h, uv[1].x, uv[1].y, 255, 255, 255, 255};
            v[2] = Vertex{p.x - h, p.y + h, uv[2].x, uv[2].y, 255, 255, 255, 255};
            v[3] = Vertex{p.x + h, p.y + h, uv[3].x, uv[3].y, 255, 255, 255, 255};
        }
        gl_.Viewport(0, 0, drawW_, drawH_);
        gl_.Disable(GL_STENCIL_TEST);
        gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        gl_.ClearColor(0, 0, 0, 1);
        gl_.Clear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        gl_.UseProgram(program_);
        gl_.Uniform4f(transformLoc_, 2 / visibleW_, 2 / kDesignH, -1, -1);
        gl_.Enable(GL_BLEND);
        gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        gl_.ActiveTexture(GL_TEXTURE0);
        gl_.BindTexture(GL_TEXTURE_2D, texture_);
        gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_);
        gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        gl_.EnableVertexAttribArray(0);
        gl_.EnableVertexAttribArray(1);
        gl_.EnableVertexAttribArray(2);
        gl_.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(0));
        gl_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(8));
        gl_.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<const void*>(16));
        size_t quads = mover_.pos.size();
        for (size_t first = 0; first < quads; first += kQuadsPerDraw) {
            size_t count = std::min<size_t>(kQuadsPerDraw, quads - first);
            gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(count * 4 * sizeof(Vertex)), &verts_[first * 4],
                           GL_STREAM_DRAW);
            gl_.DrawElements(GL_TRIANGLES, GLsizei(count * 6), GL_UNSIGNED_SHORT, nullptr);
        }
        finishAndPresent();
    }

private:
    static constexpr int kQuadsPerDraw = 16384;
    GLuint build() {
        const char* vs = "attribute vec2 a_position; attribute vec2 a_texCoord; attribute vec4 a_color;\n"
                         "uniform vec4 u_transform; varying vec2 v_texCoord; varying vec4 v_color;\n"
                         "void main() { gl_Position = vec4(a_position * u_transform.xy + u_transform.zw, 0.0, 1.0);\n"
                         "  v_texCoord = a_texCoord; v_color = a_color; }\n";
        const char* fs = "uniform sampler2D u_texture; varying vec2 v_texCoord; varying vec4 v_color;\n"
                         "void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * v_color; }\n";
        bool es = platform()->isGLES();
        const char* version = es ? "#version 100\nprecision mediump float;\n" : "#version 120\n";
        auto compile = [&](GLenum type, const char* src) {
            GLuint s = gl_.CreateShader(type);
            const char* parts[2] = {version, src};
            gl_.ShaderSource(s, 2, parts, nullptr);
            gl_.CompileShader(s);
            return s;
        };
        GLuint p = gl_.CreateProgram();
        GLuint v = compile(GL_VERTEX_SHADER, vs), f = compile(GL_FRAGMENT_SHADER, fs);
        gl_.AttachShader(p, v);
        gl_.AttachShader(p, f);
        gl_.BindAttribLocation(p, 0, "a_position");
        gl_.BindAttribLocation(p, 1, "a_texCoord");
        gl_.BindAttribLocation(p, 2, "a_color");
        gl_.LinkProgram(p);
        gl_.DeleteShader(v);
        gl_.DeleteShader(f);
        transformLoc_ = gl_.GetUniformLocation(p, "u_transform");
        gl_.UseProgram(p);
        gl_.Uniform1i(gl_.GetUniformLocation(p, "u_texture"), 0);
        return p;
    }

    const GLFunctions& gl_;
    GLuint program_ = 0, vbo_ = 0, ibo_ = 0, texture_ = 0;
    GLint transformLoc_ = -1;
    int drawW_ = 0, drawH_ = 0;
    float visibleW_ = 640;
    Mover mover_;
    std::vector<Vertex> verts_;
    std::vector<Vec2> uvs_;
};

// ---------------------------------------------------------------- measurement

double median(std::vector<double> t) {
    std::nth_element(t.begin(), t.begin() + t.size() / 2, t.end());
    return t[t.size() / 2];
}

template <class Path>
double timeFrame(Path& p) {
    auto a = std::chrono::steady_clock::now();
    p.frame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
}

// Median frame times of two paths drawing N sprites, frames taken in turn so
// that a busy machine slows both alike.
template <class A, class B>
std::pair<double, double> pairedMedians(int n, int frames) {
    A a(n);
    B b(n);
    for (int i = 0; i < 3; ++i) {  // warm up: uploads, first buffers
        a.frame();
        b.frame();
    }
    std::vector<double> ta, tb;
    for (int i = 0; i < frames; ++i) {
        ta.push_back(timeFrame(a));
        tb.push_back(timeFrame(b));
    }
    return {median(ta), median(tb)};
}

template <class Path>
void runFrames(benchmark::State& state) {
    if (!platform()) {
        state.SkipWithError("no GL window (needs an X display)");
        return;
    }
    int n = int(state.range(0));
    gSpriteSize = state.range(1) > 0 ? float(state.range(1)) : 32;
    Path path(n);
    for (int i = 0; i < 3; ++i) path.frame();
    for (auto _ : state) path.frame();
    state.counters["sprites"] = n;
    state.counters["sprite_size"] = gSpriteSize;
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["sprites_per_s"] =
        benchmark::Counter(double(n) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_EngineSprites(benchmark::State& state) {
    runFrames<EngineScene>(state);
    if (platform()) state.counters["draw_calls"] = platform()->getRenderer()->getStats().drawCalls;
}
void BM_MinimalBatcher(benchmark::State& state) { runFrames<MinimalBatcher>(state); }

// Both paths at N, frames in turn: the throughput ratio at equal load.
void BM_PairedEngineVsBatcher(benchmark::State& state) {
    if (!platform()) {
        state.SkipWithError("no GL window (needs an X display)");
        return;
    }
    int n = int(state.range(0));
    gSpriteSize = state.range(1) > 0 ? float(state.range(1)) : 32;
    std::pair<double, double> m;
    for (auto _ : state) m = pairedMedians<EngineScene, MinimalBatcher>(n, 61);
    state.counters["engine_ms"] = m.first * 1000;
    state.counters["batcher_ms"] = m.second * 1000;
    state.counters["engine_share"] = m.second / m.first;  // engine throughput / batcher throughput
    gSpriteSize = 32;
}

// The engine's share alone: moving the sprites and the scene visit into a
// renderer that draws nothing, per sprite.
void BM_EngineVisitOnly(benchmark::State& state) {
    if (!platform()) {
        state.SkipWithError("no GL window (needs an X display)");
        return;
    }
    int n = int(state.range(0));
    gSpriteSize = 32;
    EngineScene scene(n);
    NullRenderer null;
    Director::getInstance()->setRenderer(&null);
    for (auto _ : state) scene.moveAndVisit();
    Director::getInstance()->setRenderer(platform()->getRenderer());
    state.counters["ns_per_sprite"] =
        benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The largest N whose median frame fits in 1/60 s, for the engine (first)
// or the batcher (second), each measured in turn with the other.
int largestNAt60(bool engine, int frames) {
    const double budget = 1.0 / 60;
    auto fits = [&](int n) {
        auto m = pairedMedians<EngineScene, MinimalBatcher>(n, frames);
        return (engine ? m.first : m.second) <= budget;
    };
    int lo = 0, hi = 1000;
    // Grow until a frame takes longer than the budget, then bisect to 1 %.
    while (hi < 2000000 && fits(hi)) {
        lo = hi;
        hi *= 2;
    }
    while (hi - lo > std::max(100, lo / 100)) {
        int mid = (lo + hi) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

void BM_LargestNAt60fps(benchmark::State& state) {
    if (!platform()) {
        state.SkipWithError("no GL window (needs an X display)");
        return;
    }
    int engineN = 0, batcherN = 0;
    gSpriteSize = 32;
    for (auto _ : state) {
        engineN = largestNAt60(true, 61);
        batcherN = largestNAt60(false, 61);
    }
    state.counters["engine_max_n"] = engineN;
    state.counters["batcher_max_n"] = batcherN;
    state.counters["ratio"] = batcherN > 0 ? double(engineN) / batcherN : 0;
    int n = std::min(engineN, batcherN);
    if (n > 0) {
        auto m = pairedMedians<EngineScene, MinimalBatcher>(n, 121);
        auto c = pairedMedians<EngineSceneWithCapture, MinimalBatcher>(n, 121);
        state.counters["at_n_engine_ms"] = m.first * 1000;
        state.counters["at_n_batcher_ms"] = m.second * 1000;
        state.counters["at_n_time_ratio"] = m.second / m.first;
        state.counters["at_n_capture_cost_ms"] = (c.first - c.second) * 1000 - (m.first - m.second) * 1000;
    }
    std::fprintf(stderr, "largest N at 60 fps: engine %d, minimal batcher %d, ratio %.3f (%s)\n", engineN, batcherN,
                batcherN > 0 ? double(engineN) / batcherN : 0.0, platform()->getGLDescription().c_str());
}

}  // namespace

// {sprites, size}: 32-unit sprites as in the game, then 2-unit ones.
#define KELBO_SPRITE_ARGS ->Args({1000, 32})->Args({10000, 32})->Args({30000, 32})->Args({100000, 32}) \
    ->Args({10000, 2})->Args({100000, 2})
BENCHMARK(BM_EngineSprites) KELBO_SPRITE_ARGS->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true)->UseRealTime();
BENCHMARK(BM_MinimalBatcher) KELBO_SPRITE_ARGS->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true)->UseRealTime();
BENCHMARK(BM_PairedEngineVsBatcher) KELBO_SPRITE_ARGS->Unit(benchmark::kMillisecond)->Iterations(1)
    ->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();
BENCHMARK(BM_EngineVisitOnly)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LargestNAt60fps)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
