// The level map: building it (631 level buttons, 48 background tiles, the
// chapter lock and the decorations) headless, and the frame time while it
// scrolls, headless and with the desktop GL renderer (needs an X display;
// run under Xvfb).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "collections/AchievementData.h"
#include "collections/EncyclopediaTableView.h"
#include "core/ConfigXml.h"
#include "core/GameData.h"
#include "core/PlatfromBridge.h"
#include "core/ReadJson.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/scene/Scene.h"
#include "map/LevelScene.h"
#include "map/SignInLayer.h"
#include "ui/ImageControl.h"
#include "ui/Utils.h"
#if defined(KELBO_HAS_DESKTOP)
#include "engine/platform/desktop/DesktopPlatform.h"
#include "engine/render/gl/GLRenderer.h"
#endif

using namespace engine;

namespace {

// A player in the middle of the game: level 120 reached, the lock at 121.
constexpr int kFrontier = 120;
// Scroll speed while measuring frames: a brisk drag.
constexpr float kScrollPerFrame = 40;

std::string gSaveDir;

void setUpGame(Renderer* renderer, const Size& frame) {
    Director::reset();
    Director* d = Director::getInstance();
    static RefPtr<GLView> view;
    view = GLView::create("bench");
    view->setFrameSize(frame.width, frame.height);
    view->setDesignResolutionSize(640, 1385, ResolutionPolicy::FIXED_HEIGHT);
    d->setOpenGLView(view.get());
    d->setRenderer(renderer);
    if (gSaveDir.empty()) {
        char templ[] = "/tmp/kelbo_bench_map_XXXXXX";
        gSaveDir = mkdtemp(templ) ? templ : "/tmp";
    }
    FileUtils::getInstance()->setWritablePath(gSaveDir);
    FileUtils::getInstance()->setSearchPaths({KELBO_RESOURCE_DIR});
    Clock::useVirtual(1797768000);
    GameData* g = GameData::getInstance();
    g->maxLevel = kFrontier;
    g->lockLevel = kFrontier + 1;
    g->smallLevel = (kFrontier - 1) * 3;
    g->power = 10;
    g->powerMax = 18;
    g->initAllStarVec(630);
    for (int level = 1; level < kFrontier; ++level) g->levelStars[level - 1] = {3, 2, 1};
    g->totalStars = (kFrontier - 1) * 6;
    // What the loading scene leaves loaded, and the map's own sets.
    for (int set : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 25, 29})
        ImageControl::initImageResourse(set);
}

void tearDownGame() {
    Director::reset();
    SignInLayer::resetStatics();
}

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

// Scrolls the map up and down by kScrollPerFrame each frame.
class Scroller {
public:
    explicit Scroller(LevelScene* map) : map_(map) {}
    void step() {
        ScrollView* view = map_->getScrollView();
        Vec2 o = view->getContentOffset();
        Vec2 next(o.x, o.y + dir_ * kScrollPerFrame);
        view->setContentOffset(next);
        if (view->getContentOffset().y != next.y) dir_ = -dir_;
    }

private:
    LevelScene* map_;
    float dir_ = -1;
};

LevelScene* runMap() {
    auto scene = LevelScene::createScene();
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->mainLoop(0);
    return dynamic_cast<LevelScene*>(scene->getChildByTag(LevelScene::kTag));
}

void BM_MapScrollFrameHeadless(benchmark::State& state) {
    NullRenderer renderer;
    setUpGame(&renderer, Size(640, 1385));
    Scroller scroller(runMap());
    for (auto _ : state) {
        scroller.step();
        Director::getInstance()->mainLoop(1.0f / 60);
    }
    state.counters["draws"] = double(renderer.getStats().drawCalls);
    tearDownGame();
}
BENCHMARK(BM_MapScrollFrameHeadless)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

#if defined(KELBO_HAS_DESKTOP)
DesktopPlatform* mapWindow() {
    static std::unique_ptr<DesktopPlatform> p;
    static bool tried = false;
    if (!tried) {
        tried = true;
        auto made = std::make_unique<DesktopPlatform>();
        made->setVSync(false);
        if (made->createWindow("Kelbo level map", Size(), GLContextAttrs())) p = std::move(made);
        else std::fprintf(stderr, "bench_map: no GL window: %s\n", made->getError().c_str());
    }
    return p.get();
}

// One frame as the desktop loop runs it: timers and actions, the draw, the
// GPU finishing it, the swap.
void BM_MapScrollFrameGL(benchmark::State& state) {
    DesktopPlatform* window = mapWindow();
    if (!window) {
        state.SkipWithError("no GL window (needs an X display)");
        return;
    }
    setUpGame(window->getRenderer(), window->getFrameSize());
    Scroller scroller(runMap());
    for (int i = 0; i < 30; ++i) Director::getInstance()->mainLoop(1.0f / 60);
    for (auto _ : state) {
        scroller.step();
        Director::getInstance()->mainLoop(1.0f / 60);
        window->getGLRenderer()->gl().Finish();
        window->present();
    }
    state.counters["draws"] = double(window->getRenderer()->getStats().drawCalls);
    tearDownGame();
}
BENCHMARK(BM_MapScrollFrameGL)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
#endif

}  // namespace
