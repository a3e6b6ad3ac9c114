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

#include "bench/support/StartupBench.h"
#include "engine/core/Clock.h"

using namespace engine;
using startupbench::coldStart;
using startupbench::launchToPush;

namespace {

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

void BM_StartupFirstRun(benchmark::State& state) {
    runStartup(state, true);
}
void BM_StartupReturningPlayer(benchmark::State& state) {
    runStartup(state, false);
}

}  // namespace

BENCHMARK(BM_StartupFirstRun)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StartupReturningPlayer)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
