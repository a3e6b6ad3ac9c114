// The busiest shift (level 60 stage 3: four guests, the conveyor running with
// dishes, the full-heart bonus, a station working, a delivery under way) drawn
// by the OpenGL renderer into a real window, frame by frame: the director's
// step with its draw submission, the wait for the GPU to finish the frame, and
// the buffer swap, also with the celebrations running. Needs a display (Xvfb
// in CI and here).

#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/support/BenchWindow.h"
#include "bench/support/ShiftBench.h"
#include "engine/platform/desktop/DesktopPlatform.h"
#include "engine/render/gl/GLRenderer.h"

using namespace engine;
using kelbobench::ShiftBench;

namespace {

double ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void runBusiestShiftFrameGL(benchmark::State& state, bool celebrating) {
    DesktopPlatform* w = kelbobench::benchWindow();
    if (!w) {
        state.SkipWithError("no GL window");
        return;
    }
    // As the game runs when played by hand: no copy of each frame kept.
    w->getGLRenderer()->setFrameCapture(false);
    ShiftBench b(w->getRenderer(), w->getFrameSize());
    b.open(60, 3);
    b.keepBusy();
    if (celebrating) b.keepCelebrating();
    const GLFunctions& gl = w->getGLRenderer()->gl();
    double step = 0, finish = 0, swap = 0;
    int frames = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        b.step();
        auto t1 = std::chrono::steady_clock::now();
        gl.Finish();
        auto t2 = std::chrono::steady_clock::now();
        w->present();
        auto t3 = std::chrono::steady_clock::now();
        step += ms(t1 - t0);
        finish += ms(t2 - t1);
        swap += ms(t3 - t2);
        if (++frames % 30 == 0) {
            state.PauseTiming();
            b.keepBusy();
            if (celebrating) b.keepCelebrating();
            state.ResumeTiming();
        }
    }
    state.counters["step_ms"] = step / frames;
    state.counters["gpu_ms"] = finish / frames;
    state.counters["swap_ms"] = swap / frames;
    state.counters["width"] = w->getFrameSize().width;
    state.counters["height"] = w->getFrameSize().height;
}
void BM_BusiestShiftFrameGL(benchmark::State& state) {
    runBusiestShiftFrameGL(state, false);
}
BENCHMARK(BM_BusiestShiftFrameGL)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same with a coin burst and every guest's hearts started every 30 frames.
void BM_BusiestShiftFrameWithEffectsGL(benchmark::State& state) {
    runBusiestShiftFrameGL(state, true);
}
BENCHMARK(BM_BusiestShiftFrameWithEffectsGL)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
