// The achievement screen scrolling on the desktop GL renderer (needs an X
// display; run under Xvfb), at the window size the game opens: the wall time
// of a frame (the scroll step, the director's frame, glFinish and the swap)
// and its parts. Vsync is off: the swap never waits for the display.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/support/BenchWindow.h"
#include "bench/support/CollectionsBench.h"
#include "engine/platform/desktop/DesktopPlatform.h"
#include "engine/render/gl/GLRenderer.h"

using namespace engine;
using namespace collectionsbench;

namespace {

using SteadyClock = std::chrono::steady_clock;

double milliseconds(SteadyClock::time_point a, SteadyClock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}

void BM_AchievementScrollFrameGL(benchmark::State& state) {
    DesktopPlatform* win = kelbobench::benchWindow();
    if (!win) {
        state.SkipWithError("no GL window (needs an X display)");
        return;
    }
    setUpGame(win->getRenderer(), win->getFrameSize());
    win->getGLRenderer()->setFrameCapture(false);  // as the game played by hand
    AchievementLayer* screen = openScreen();
    Director* d = Director::getInstance();
    for (int i = 0; i < 30; ++i) d->mainLoop(1.0f / 60);
    Scroller scroller(screen);
    std::vector<double> cpu, driver, present;
    for (auto _ : state) {
        auto t0 = SteadyClock::now();
        scroller.step();
        d->mainLoop(1.0f / 60);
        auto t1 = SteadyClock::now();
        win->getGLRenderer()->gl().Finish();
        auto t2 = SteadyClock::now();
        win->present();
        auto t3 = SteadyClock::now();
        cpu.push_back(milliseconds(t0, t1));
        driver.push_back(milliseconds(t1, t2));
        present.push_back(milliseconds(t2, t3));
    }
    state.counters["cpu_ms"] = median(cpu);
    state.counters["driver_ms"] = median(driver);
    state.counters["present_ms"] = median(present);
    state.counters["draws"] = win->getRenderer()->getStats().drawCalls;
    int w = 0, h = 0;
    win->getDrawableSize(w, h);
    state.counters["width"] = w;
    state.counters["height"] = h;
    win->getGLRenderer()->setFrameCapture(true);
    tearDownGame();
}
BENCHMARK(BM_AchievementScrollFrameGL)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

}  // namespace
