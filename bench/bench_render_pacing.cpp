// The idle level map under the real-time loop on a GL window (needs a
// display; Xvfb here): the process's CPU time per second of real time, all
// threads counted (the software GL driver's included), with vsync on, with
// vsync off, and with the window hidden, the application sent to the
// background as the desktop platform does when the window is minimised.
// Under Xvfb the swap never waits for a display, so with vsync on or off the
// loop's own pacing holds the map at 60 frames a second.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include "app/AppDelegate.h"
#include "bench/support/BenchWindow.h"
#include "bench/support/MapBench.h"
#include "engine/platform/RealTimeLoop.h"
#include "engine/platform/desktop/DesktopPlatform.h"
#include "engine/render/gl/GLRenderer.h"

using namespace engine;

namespace {

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// CPU seconds per real second over `seconds` of the loop, and the frames drawn.
struct Load {
    double cpuPerSecond = 0;
    double framesPerSecond = 0;
};
Load measure(RealTimeLoop& loop, double seconds) {
    for (double end = wallSeconds() + 0.3; wallSeconds() < end;) loop.runFrame();  // settle
    const uint64_t frames0 = loop.getFramesDrawn();
    const double cpu0 = cpuSeconds(), wall0 = wallSeconds();
    while (wallSeconds() - wall0 < seconds) loop.runFrame();
    const double wall = wallSeconds() - wall0;
    return {(cpuSeconds() - cpu0) / wall, double(loop.getFramesDrawn() - frames0) / wall};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

static void BM_IdleMapCpuVsyncAndHidden(benchmark::State& state) {
    DesktopPlatform* w = kelbobench::benchWindow();
    if (!w) {
        state.SkipWithError("no GL window");
        return;
    }
    w->getGLRenderer()->setFrameCapture(false);
    mapbench::setUpGame(w->getRenderer(), w->getFrameSize());
    mapbench::runMap();
    // Window events reach the application as the runner delivers them.
    AppDelegate app;
    RealTimeLoop loop(*w, [w, &app] {
        std::vector<PlatformEvent> events;
        w->pollEvents(events);
        for (const auto& e : events) {
            if (e.type == PlatformEvent::Type::EnterBackground) app.applicationDidEnterBackground();
            if (e.type == PlatformEvent::Type::EnterForeground) app.applicationWillEnterForeground();
        }
    });
    std::vector<double> on, off, hidden, fpsOn, fpsOff, fpsHidden;
    for (auto _ : state) {
        w->setVSync(true);
        Load a = measure(loop, 2);
        w->setVSync(false);
        Load b = measure(loop, 2);
        SDL_HideWindow(w->getWindow());
        Load c = measure(loop, 2);
        SDL_ShowWindow(w->getWindow());
        for (double end = wallSeconds() + 0.3; wallSeconds() < end;) loop.runFrame();
        on.push_back(a.cpuPerSecond);
        off.push_back(b.cpuPerSecond);
        hidden.push_back(c.cpuPerSecond);
        fpsOn.push_back(a.framesPerSecond);
        fpsOff.push_back(b.framesPerSecond);
        fpsHidden.push_back(c.framesPerSecond);
    }
    w->setVSync(false);
    state.counters["cpu_vsync_on"] = median(on);
    state.counters["cpu_vsync_off"] = median(off);
    state.counters["vsync_off_vs_on"] = median(on) > 0 ? median(off) / median(on) : 0;
    state.counters["cpu_hidden_pct_of_core"] = median(hidden) * 100;
    state.counters["fps_vsync_on"] = median(fpsOn);
    state.counters["fps_vsync_off"] = median(fpsOff);
    state.counters["fps_hidden"] = median(fpsHidden);
    mapbench::tearDownGame();
}
BENCHMARK(BM_IdleMapCpuVsyncAndHidden)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
