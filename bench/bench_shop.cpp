// The shop headless: opening it (the frame, both pages of packs and the
// tabs, then the first frame on screen) and switching its page with a tab,
// into a renderer that draws nothing. Opening the level panel on the same
// layer is measured in the same run as the baseline of a pop-up over the map.

#include <benchmark/benchmark.h>

#include "bench/support/MapBench.h"
#include "engine/render/null/NullRenderer.h"
#include "map/CheckedLayer.h"
#include "shop/StoreLayer.h"

using namespace engine;

namespace {

// A running scene with a bare map layer (tag 1000) for the pop-ups.
Layer* runMapLayer() {
    auto scene = Scene::create();
    auto layer = Layer::create();
    scene->addChild(layer, 0, LevelScene::kTag);
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->mainLoop(0);
    return layer.get();
}

void frame() {
    Director::getInstance()->mainLoop(1.0f / 60);
}

void BM_OpenShop(benchmark::State& state) {
    NullRenderer renderer;
    mapbench::setUpGame(&renderer, Size(720, 1600));
    Layer* map = runMapLayer();
    StoreLayer::openOn(map, 1)->removeFromParent();  // atlas and texts loaded once, as in play
    for (auto _ : state) {
        StoreLayer* store = StoreLayer::openOn(map, 1);
        frame();
        benchmark::DoNotOptimize(store);
        state.PauseTiming();
        store->removeFromParent();
        state.ResumeTiming();
    }
    mapbench::tearDownGame();
}
BENCHMARK(BM_OpenShop)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ShopSwitchPage(benchmark::State& state) {
    NullRenderer renderer;
    mapbench::setUpGame(&renderer, Size(720, 1600));
    StoreLayer* store = StoreLayer::openOn(runMapLayer(), 1);
    for (int i = 0; i < 30; ++i) frame();  // the entry is over
    int kind = 1;
    for (auto _ : state) {
        kind = 3 - kind;
        store->toggleCallback(store->getTab(kind));
        frame();
    }
    if (store->getShownPage() != kind) state.SkipWithError("the page did not switch");
    mapbench::tearDownGame();
}
BENCHMARK(BM_ShopSwitchPage)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_OpenLevelPanelBaseline(benchmark::State& state) {
    NullRenderer renderer;
    mapbench::setUpGame(&renderer, Size(720, 1600));
    Layer* map = runMapLayer();
    GameData::getInstance()->currentLevel = 1;
    { auto warm = CheckedLayer::create(); }
    for (auto _ : state) {
        auto panel = CheckedLayer::create();
        map->addChild(panel, 10, LevelScene::kPanelTag);
        frame();
        state.PauseTiming();
        panel->removeFromParent();
        state.ResumeTiming();
    }
    mapbench::tearDownGame();
}
BENCHMARK(BM_OpenLevelPanelBaseline)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
