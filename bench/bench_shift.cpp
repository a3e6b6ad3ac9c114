// The shift headless: the frame step of a busy shift (four guests, the
// conveyor running with dishes, the full-heart bonus, a station working and
// a delivery under way), and a whole shift played from start to end by
// taps.

#include <benchmark/benchmark.h>

#include <random>

#include "bench/support/ShiftBench.h"

using namespace engine;
using kelbobench::ShiftBench;

namespace {

void BM_BusiestShiftFrame(benchmark::State& state) {
    ShiftBench b;
    InGameScene* s = b.open(60, 3);
    b.keepBusy();
    int frames = 0;
    for (auto _ : state) {
        b.step();
        if (++frames % 30 == 0) {
            state.PauseTiming();
            b.keepBusy();
            state.ResumeTiming();
        }
    }
    state.counters["guests"] = double(s->guests.size());
    state.counters["nodes"] = double(s->getChildrenCount());
}
BENCHMARK(BM_BusiestShiftFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same with the celebrations running as well: a coin burst and the
// hearts of every guest started every 30 frames (half a second), so a burst
// and its landing sparkles are always in flight.
void BM_BusiestShiftFrameWithEffects(benchmark::State& state) {
    ShiftBench b;
    InGameScene* s = b.open(60, 3);
    b.keepBusy();
    b.keepCelebrating();
    int frames = 0;
    for (auto _ : state) {
        b.step();
        if (++frames % 30 == 0) {
            state.PauseTiming();
            b.keepBusy();
            b.keepCelebrating();
            state.ResumeTiming();
        }
    }
    state.counters["guests"] = double(s->guests.size());
    state.counters["nodes"] = double(s->getChildrenCount());
}
BENCHMARK(BM_BusiestShiftFrameWithEffects)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One shift from the ready banner to its end, played by taps on guests,
// buttons and coin piles.
void BM_WholeShift(benchmark::State& state) {
    ShiftBench b;
    std::mt19937 rng(7);
    int served = 0;
    double gameSeconds = 0;
    for (auto _ : state) {
        InGameScene* s = b.open(5, 1);
        int frame = 0;
        for (; frame < 60 * 300 && !s->shiftOver; ++frame) {
            if (frame % 5 == 0) {
                GameData* gd = GameData::getInstance();
                if (!s->coinPiles.empty()) {
                    b.tapAt(s->coinPiles.front().get());
                } else if (s->dishReady && !s->guests.empty()) {
                    Guest* to = s->guests[rng() % s->guests.size()].get();
                    for (auto& g : s->guests)
                        if (g->dishState == 0 && g->getNeedType() == s->finishedDish->getFinishType()) to = g.get();
                    b.tapAt(to);
                    if (s->dishReady && s->finishedDish->getFinishType() == FoodFinish::kFailedDish)
                        b.tapItem(InGameScene::kRubbishTag);
                } else if (!s->finishedDish && s->tableItems.empty() && !s->guests.empty()) {
                    Guest* g = s->guests[rng() % s->guests.size()].get();
                    if (g->dishState == 0) {
                        const std::vector<int>& recipe = gd->recipes[size_t(g->getNeedType() - 1001)];
                        for (int id : recipe) b.tapItem(id);
                    }
                } else if (!s->finishedDish && !s->tableItems.empty()) {
                    b.tapItem(InGameScene::kRubbishTag);  // an ingredient ran out: start again
                } else if (s->heldDrink == nullptr && !s->guests.empty() && s->guests.front()->getDrinkType()) {
                    b.tapItem(s->guests.front()->getDrinkType());
                } else if (s->heldDrink && !s->guests.empty()) {
                    b.tapAt(s->guests.front().get());
                }
            }
            b.step();
        }
        served += s->guestsServed;
        gameSeconds += frame / 60.0;
    }
    state.counters["served"] = benchmark::Counter(served, benchmark::Counter::kAvgIterations);
    state.counters["game_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeShift)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
