// Headless frame step of a scene full of animated sprites: actions, timers,
// transforms and the draw traversal through the null renderer.

#include <benchmark/benchmark.h>

#include "engine/actions/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

static void BM_HeadlessFrameStep(benchmark::State& state) {
    const int n = int(state.range(0));
    Director::reset();
    Director* d = Director::getInstance();
    auto view = GLView::create("bench");
    view->setFrameSize(640, 1385);
    view->setDesignResolutionSize(640, 1385, ResolutionPolicy::FIXED_HEIGHT);
    d->setOpenGLView(view.get());
    NullRenderer renderer;
    d->setRenderer(&renderer);
    Image img;
    img.allocate(32, 32);
    auto tex = Texture2D::createWithImage("bench", img);
    auto scene = Scene::create();
    for (int i = 0; i < n; ++i) {
        auto s = Sprite::createWithTexture(tex.get());
        // Spreads the sprites over the design area: sprite 1000 lands at x = 360, y = 7000 % 1385
        // = 75.
        s->setPosition(float(i % 640), float((i * 7) % 1385));
        // The two moves cancel out each second, so sprites stay near their start however many
        // iterations run.
        s->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(0.5f, Vec2(10, 5)), MoveBy::create(0.5f, Vec2(-10, -5)), nullptr)));
        scene->addChild(s);
    }
    d->runWithScene(scene);
    // One untimed frame, so that first-frame work stays out of the measurement.
    d->mainLoop(1.0f / 60);
    for (auto _ : state) d->mainLoop(1.0f / 60);
    state.counters["sprites"] = n;
    // Inverted rate: elapsed time over sprites times iterations, in seconds. A 2 ms frame with
    // 10000 sprites gives 2e-7, which is 200 ns.
    state.counters["ns_per_sprite"] =
        benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // Both go while the local renderer, whose address the director was given, still exists.
    scene.reset();
    Director::reset();
}
BENCHMARK(BM_HeadlessFrameStep)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
    ->Repetitions(5)->ReportAggregatesOnly(true);
