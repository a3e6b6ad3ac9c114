// The achievement screen headless: opening it (the sort of the 104
// achievements, the screen with the cards in view, its first frame) and the
// frame time while its table scrolls from top to bottom and back, into a
// renderer that draws nothing. The same scroll on the desktop GL renderer is
// in bench_render_collections.cpp.

#include <benchmark/benchmark.h>

#include "bench/support/CollectionsBench.h"
#include "engine/render/null/NullRenderer.h"

using namespace engine;

namespace {

using namespace collectionsbench;

void BM_OpenAchievementScreen(benchmark::State& state) {
    NullRenderer renderer;
    setUpGame(&renderer, Size(640, 1385));
    { openScreen()->removeFromParent(); }  // the atlas set and the fonts, loaded once
    for (auto _ : state) {
        AchievementLayer* screen = openScreen();
        Director::getInstance()->mainLoop(1.0f / 60);
        benchmark::DoNotOptimize(screen);
        state.PauseTiming();
        screen->removeFromParent();
        Director::getInstance()->mainLoop(0);
        state.ResumeTiming();
    }
    tearDownGame();
}
BENCHMARK(BM_OpenAchievementScreen)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_AchievementScrollFrameHeadless(benchmark::State& state) {
    NullRenderer renderer;
    setUpGame(&renderer, Size(640, 1385));
    AchievementLayer* screen = openScreen();
    for (int i = 0; i < 30; ++i) Director::getInstance()->mainLoop(1.0f / 60);  // the entry ends
    Scroller scroller(screen);
    for (auto _ : state) {
        scroller.step();
        Director::getInstance()->mainLoop(1.0f / 60);
    }
    state.counters["draws"] = double(renderer.getStats().drawCalls);
    tearDownGame();
}
BENCHMARK(BM_AchievementScrollFrameHeadless)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
