// Start-up work from launch to the loading scene's push of the level map:
// the view, the welcome scene (save read or created, the state record
// filled, star tables built), the start tap, the loading scene's preloads
// of sounds and 27 atlas sets and its eight textures. The fixed waits of the
// loading scene (2 s before loading, 0.5 s before the push) are skipped by
// calling its steps directly; everything else runs as in the game.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/AppDelegate.h"
#include "app/LoadingScene.h"
#include "app/WelcomeScene.h"
#include "collections/AchievementData.h"
#include "core/ConfigXml.h"
#include "core/GameData.h"
#include "core/PlatfromBridge.h"
#include "core/ReadJson.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TextureCache.h"
#include "engine/render/null/NullRenderer.h"
#include "ui/ImageControl.h"
#include "ui/Utils.h"

using namespace engine;

namespace {

template <class T>
T* findIn(Node* root) {
    if (auto* t = dynamic_cast<T*>(root)) return t;
    for (const auto& c : root->getChildren())
        if (T* t = findIn<T>(c.get())) return t;
    return nullptr;
}

// Everything back to process start; the save directory is kept or emptied.
void coldStart(const std::string& dir, bool keepSave, NullRenderer& renderer) {
    ConfigXml::resetInstance();
    GameData::resetInstance();
    ReadJson::resetInstance();
    PlatfromBridge::resetInstance();
    AchievementData::reset();
    Utils::reset();
    ImageControl::reset();
    Director::reset();
    SpriteFrameCache::reset();
    TextureCache::reset();
    AudioEngine::reset();
    FileUtils::reset();
    if (!keepSave) std::filesystem::remove(dir + "/A_Kelbo_config.xml");
    FileUtils::getInstance()->setSearchPaths({KELBO_RESOURCE_DIR});
    FileUtils::getInstance()->setWritablePath(dir);
    Director::getInstance()->setRenderer(&renderer);
}

// Launch to push; false when a step did not happen.
bool launchToPush(AppDelegate& app) {
    Director* d = Director::getInstance();
    if (!app.applicationDidFinishLaunching()) return false;
    d->mainLoop(0);
    WelcomeScene* welcome = findIn<WelcomeScene>(d->getRunningScene());
    if (!welcome) return false;
    welcome->starCallback(nullptr);
    d->mainLoop(0);
    LoadingScene* loading = findIn<LoadingScene>(d->getRunningScene());
    if (!loading) return false;
    loading->addMaterial(0);
    for (int frames = 0; loading->getLoadedCount() < loading->getTextureCount(); ++frames) {
        if (frames > 10) return false;
        d->mainLoop(0);
    }
    loading->assetsLoaded(0);
    d->mainLoop(0);
    return d->getSceneStackSize() == 2;
}

void runStartup(benchmark::State& state, bool firstStart) {
    char templ[] = "/tmp/kelbo_bench_XXXXXX";
    if (!mkdtemp(templ)) {
        state.SkipWithError("no temporary directory");
        return;
    }
    std::string dir = templ;
    Clock::useVirtual(1767261600);
    NullRenderer renderer;
    AppDelegate app;
    // A save to start from when measuring a returning player.
    coldStart(dir, false, renderer);
    launchToPush(app);
    for (auto _ : state) {
        state.PauseTiming();
        coldStart(dir, !firstStart, renderer);
        state.ResumeTiming();
        if (!launchToPush(app)) {
            state.SkipWithError("start-up did not reach the push");
            break;
        }
    }
    coldStart(dir, false, renderer);
    Director::reset();
    std::filesystem::remove_all(dir);
    Clock::useSystem();
}

void BM_StartupFirstRun(benchmark::State& state) { runStartup(state, true); }
void BM_StartupReturningPlayer(benchmark::State& state) { runStartup(state, false); }

}  // namespace

BENCHMARK(BM_StartupFirstRun)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_StartupReturningPlayer)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
