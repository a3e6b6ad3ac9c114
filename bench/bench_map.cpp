// The level map headless: building it (631 level buttons, 48 background
// tiles, the chapter lock and the decorations) and the frame time while it
// scrolls into a renderer that draws nothing (the scene traversal alone).
// The same scroll on the desktop GL renderer is in bench_render_map.cpp.

#include <benchmark/benchmark.h>

#include "bench/support/MapBench.h"
#include "engine/render/null/NullRenderer.h"

using namespace engine;

namespace {

using namespace mapbench;

void BM_BuildLevelMap(benchmark::State& state) {
    NullRenderer renderer;
    setUpGame(&renderer, Size(640, 1385));
    { auto warm = LevelScene::createScene(); }
    for (auto _ : state) {
        auto scene = LevelScene::createScene();
        benchmark::DoNotOptimize(scene.get());
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    tearDownGame();
}
BENCHMARK(BM_BuildLevelMap)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_MapScrollFrameHeadless(benchmark::State& state) {
    NullRenderer renderer;
    setUpGame(&renderer, Size(640, 1385));
    Scroller scroller(runMap());
    for (auto _ : state) {
        scroller.step();
        Director::getInstance()->mainLoop(1.0f / 60);
    }
    if (!mapIsAlone()) state.SkipWithError("a pop-up opened over the map");
    state.counters["draws"] = double(renderer.getStats().drawCalls);
    tearDownGame();
}
BENCHMARK(BM_MapScrollFrameHeadless)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
