// Building a running scene of animated sprites against tearing it down: the
// scene is replaced and its sprites leave the scene, stop their actions and
// are destroyed. Both are timed in the same iteration, so the ratio compares
// like with like; a teardown that grows faster than the build (a list
// scanned again for each node that leaves) shows as a ratio that grows
// with the sprite count.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

double secondsSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

static void BM_TearDownAnimatedSpritesVsBuild(benchmark::State& state) {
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
    d->runWithScene(Scene::create());
    d->mainLoop(1.0f / 60);
    std::vector<double> builds, teardowns;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        {
            auto scene = Scene::create();
            for (int i = 0; i < n; ++i) {
                auto s = Sprite::createWithTexture(tex.get());
                s->setPosition(float(i % 640), float((i * 7) % 1385));
                s->runAction(RepeatForever::create(
                    Sequence::create(MoveBy::create(0.5f, Vec2(10, 5)), MoveBy::create(0.5f, Vec2(-10, -5)), nullptr)));
                scene->addChild(s);
            }
            d->replaceScene(scene);
        }
        d->mainLoop(1.0f / 60);  // the scene comes in and runs its first frame
        builds.push_back(secondsSince(t0));
        auto t1 = std::chrono::steady_clock::now();
        d->replaceScene(Scene::create());
        d->mainLoop(1.0f / 60);  // the sprites' scene leaves and is destroyed
        teardowns.push_back(secondsSince(t1));
    }
    const double build = median(builds), teardown = median(teardowns);
    state.counters["sprites"] = n;
    state.counters["build_ms"] = build * 1e3;
    state.counters["teardown_ms"] = teardown * 1e3;
    state.counters["teardown_vs_build"] = build > 0 ? teardown / build : 0;
    Director::reset();
}
BENCHMARK(BM_TearDownAnimatedSpritesVsBuild)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
