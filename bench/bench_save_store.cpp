// The save store on the save of a player who has played all 630 levels
// (bench/support/FullSave.h), each figure against its baseline measured side
// by side in the same loop, so that a busy machine moves both alike:
// - one setProp against writing the same bytes to a temporary file, fsync and
//   rename (and the same with the directory synced, as the store does);
// - getProp;
// - loading the full save into the store, against one tinyxml2 parse of it;
// - the ingredient reset's shape, 139 keys in one batch, against one setProp;
// - a returning player's start-up with the full save and with a fresh one,
//   against one tinyxml2 parse of the full save;
// - one shift and its result with the full save and with a small one that
//   differs from it only in the other stages' stars and awards, against the
//   same parse.
// Medians of the samples are reported as counters, in milliseconds or
// microseconds as their names say; `ratio` is the figure the goal is set on.
// Saves sit on a disk-backed folder (/var/tmp) unless the argument is 1
// (/dev/shm, where a flush costs nothing).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <tinyxml2.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/support/FullSave.h"
#include "bench/support/ShiftBench.h"
#include "bench/support/StartupBench.h"
#include "engine/core/Clock.h"
#include "shift/ClosingLayer.h"

using namespace engine;

namespace {

const char* const kBases[] = {"/var/tmp", "/dev/shm"};

struct ScratchDir {
    std::string path;
    explicit ScratchDir(int base) {
        std::string templ = std::string(kBases[base]) + "/kelbo_bench_XXXXXX";
        if (!mkdtemp(templ.data())) templ = std::filesystem::temp_directory_path().string();
        path = templ;
    }
    ~ScratchDir() { std::filesystem::remove_all(path); }
};

using Clock_ = std::chrono::steady_clock;

double cpuNowMs() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Wall time of f() in milliseconds; its processor time in *cpuMs if given.
template <class F>
double timeMs(F f, double* cpuMs = nullptr) {
    const double c0 = cpuNowMs();
    const auto t0 = Clock_::now();
    f();
    if (cpuMs) *cpuMs = cpuNowMs() - c0;
    return std::chrono::duration<double, std::milli>(Clock_::now() - t0).count();
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Writes `data` to a temporary sibling of `path`, fsyncs and renames it.
bool rawReplace(const std::string& path, const std::string& data, bool syncDirectory) {
    const std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = ::write(fd, data.data(), data.size()) == ssize_t(data.size()) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(tmp.c_str(), path.c_str()) == 0;
    if (ok && syncDirectory) {
        int dfd = ::open(std::filesystem::path(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    }
    return ok;
}

void useDir(const std::string& dir) {
    Clock::useVirtual(1797768000);
    FileUtils::getInstance()->setWritablePath(dir);
}

double parseOnceMs(const std::string& text) {
    return timeMs([&] {
        tinyxml2::XMLDocument doc;
        doc.Parse(text.data(), text.size());
        benchmark::DoNotOptimize(doc.RootElement());
    });
}

// setProp on the full save against writing its bytes (+ fsync + rename).
void BM_SaveFullSetPropVsRawWrite(benchmark::State& state) {
    ScratchDir dir(int(state.range(0)));
    useDir(dir.path);
    const std::string text = fullsave::writeFullSave();
    const std::string raw = dir.path + "/raw.xml";
    std::vector<double> store, plain, plainDir;
    int v = 0;
    for (auto _ : state) {
        store.push_back(
            timeMs([&] { ConfigXml::setProp("gMoney", "money", std::to_string(1000 + v++).c_str(), false); }));
        plain.push_back(timeMs([&] { rawReplace(raw, text, false); }));
        plainDir.push_back(timeMs([&] { rawReplace(raw, text, true); }));
    }
    state.counters["setProp_ms"] = median(store);
    state.counters["raw_ms"] = median(plain);
    state.counters["rawDirSync_ms"] = median(plainDir);
    state.counters["ratio"] = median(store) / median(plain);
    state.counters["ratioDirSync"] = median(store) / median(plainDir);
    state.counters["KB"] = double(text.size()) / 1024;
    state.SetLabel(kBases[state.range(0)]);
    ConfigXml::resetInstance();
}
BENCHMARK(BM_SaveFullSetPropVsRawWrite)->Arg(0)->Arg(1)->Iterations(200)->Unit(benchmark::kMillisecond);

// getProp of a star value on the full save; the keys vary over all stages.
void BM_SaveFullGetProp(benchmark::State& state) {
    ScratchDir dir(1);
    useDir(dir.path);
    fullsave::writeFullSave();
    std::vector<std::string> keys;
    std::mt19937 rng(5);
    for (int i = 0; i < 4096; ++i)
        keys.push_back("levelStar_" + std::to_string(1 + rng() % 630) + "_" + std::to_string(1 + rng() % 3));
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(ConfigXml::getProp("gLevelStar", keys[i++ & 4095].c_str()));
    state.counters["values"] = double(dynaConf.size());
    ConfigXml::resetInstance();
}
BENCHMARK(BM_SaveFullGetProp)->Unit(benchmark::kNanosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Loading the full save into the store (read, parse in parts, the map of
// values, the check that it prints back as the file) against one tinyxml2
// parse of it, which is quadratic in a group's attribute count.
void BM_SaveFullLoadVsParse(benchmark::State& state) {
    ScratchDir dir(1);
    useDir(dir.path);
    const std::string text = fullsave::writeFullSave();
    std::vector<double> load, parse;
    for (auto _ : state) {
        ConfigXml::resetInstance();
        load.push_back(timeMs([&] { benchmark::DoNotOptimize(ConfigXml::getProp("gEnd", "end")); }));
        parse.push_back(parseOnceMs(text));
    }
    state.counters["load_ms"] = median(load);
    state.counters["parse_ms"] = median(parse);
    state.counters["ratio"] = median(load) / median(parse);
    ConfigXml::resetInstance();
}
BENCHMARK(BM_SaveFullLoadVsParse)->Iterations(20)->Unit(benchmark::kMillisecond);

// The ingredient reset's shape: 139 keys in one batch, against one setProp.
void BM_SaveFullBatchVsSetProp(benchmark::State& state) {
    ScratchDir dir(int(state.range(0)));
    useDir(dir.path);
    fullsave::writeFullSave();
    std::vector<std::string> keys;
    for (int n = 100; n <= 238; ++n) keys.push_back("ingredients_" + std::to_string(n));
    std::vector<double> batch, single;
    int v = 0;
    for (auto _ : state) {
        ++v;
        batch.push_back(timeMs([&] {
            ConfigXml::Batch b;
            for (const std::string& k : keys)
                ConfigXml::setProp("gIngredients", k.c_str(), std::to_string(v % 7).c_str(), false);
        }));
        single.push_back(timeMs([&] { ConfigXml::setProp("gMoney", "money", std::to_string(v).c_str(), false); }));
    }
    state.counters["batch139_ms"] = median(batch);
    state.counters["setProp_ms"] = median(single);
    state.counters["ratio"] = median(batch) / median(single);
    state.SetLabel(kBases[state.range(0)]);
    ConfigXml::resetInstance();
}
BENCHMARK(BM_SaveFullBatchVsSetProp)->Arg(0)->Arg(1)->Iterations(40)->Unit(benchmark::kMillisecond);

// A returning player's start-up, launch to the push of the level map without
// the fixed waits, with the full and with a fresh save, against one parse.
void BM_SaveFullStartupVsParse(benchmark::State& state) {
    ScratchDir fullDir(0), freshDir(0);
    NullRenderer renderer;
    AppDelegate app;
    startupbench::coldStart(fullDir.path, true, renderer);
    useDir(fullDir.path);
    const std::string fullText = fullsave::writeFullSave();
    startupbench::coldStart(freshDir.path, true, renderer);
    useDir(freshDir.path);
    const std::string freshText = fullsave::writeFreshSave();
    auto run = [&](const std::string& dir, const std::string& text, std::vector<double>& cpu) {
        startupbench::coldStart(dir, true, renderer);
        FileUtils::getInstance()->writeStringToFile(text, dir + "/A_Kelbo_config.xml");
        bool ok = true;
        double cpuMs = 0;
        const double ms = timeMs([&] { ok = startupbench::launchToPush(app); }, &cpuMs);
        if (!ok) state.SkipWithError("start-up did not reach the push");
        cpu.push_back(cpuMs);
        return ms;
    };
    std::vector<double> full, fresh, parse, fullCpu, freshCpu;
    for (auto _ : state) {
        full.push_back(run(fullDir.path, fullText, fullCpu));
        fresh.push_back(run(freshDir.path, freshText, freshCpu));
        parse.push_back(parseOnceMs(fullText));
    }
    state.counters["full_ms"] = median(full);
    state.counters["fresh_ms"] = median(fresh);
    state.counters["parse_ms"] = median(parse);
    state.counters["ratio"] = (median(full) - median(fresh)) / median(parse);
    // The same in processor time, which the flushes of a busy disk do not move.
    state.counters["ratioCpu"] = (median(fullCpu) - median(freshCpu)) / median(parse);
    startupbench::coldStart(freshDir.path, true, renderer);
    Director::reset();
    Clock::useSystem();
}
BENCHMARK(BM_SaveFullStartupVsParse)->Iterations(15)->Unit(benchmark::kMillisecond);

// One shift played by taps from its start to its end, and its result until
// the count-up has finished, with the full and with a fresh save loaded,
// against one parse of the full save.
double playShiftAndResult(kelbobench::ShiftBench& b, std::mt19937& rng, int* writes, std::vector<double>& cpu) {
    b.prepare();
    // As after start-up: the energy clock may save, the achievements count.
    GameData* gd = GameData::getInstance();
    gd->money = ConfigXml::getProp("gMoney", "money");
    gd->power = ConfigXml::getProp("gPower", "power");
    gd->powerMax = ConfigXml::getProp("gPowerMax", "powerMax");
    gd->saveReady = true;
    gd->initAllStarVec(630);
    AchievementData::getInstance()->aoAchievementInit();
    const int before = ConfigXml::fileWrites();
    double cpuMs = 0;
    const double ms = timeMs(
        [&] {
            InGameScene* s = b.start(5, 1);
            for (int frame = 0; frame < 60 * 300 && !s->shiftOver; ++frame) {
                if (frame % 5 == 0) {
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
                        if (g->dishState == 0)
                            for (int id : gd->recipes[size_t(g->getNeedType() - 1001)]) b.tapItem(id);
                    } else if (!s->finishedDish && !s->tableItems.empty()) {
                        b.tapItem(InGameScene::kRubbishTag);
                    } else if (s->heldDrink == nullptr && !s->guests.empty() && s->guests.front()->getDrinkType()) {
                        b.tapItem(s->guests.front()->getDrinkType());
                    } else if (s->heldDrink && !s->guests.empty()) {
                        b.tapAt(s->guests.front().get());
                    }
                }
                b.step();
            }
            ClosingLayer* result = nullptr;
            for (int frame = 0; frame < 60 * 60; ++frame) {
                if (!result) result = startupbench::findIn<ClosingLayer>(Director::getInstance()->getRunningScene());
                if (result && result->isCountFinished()) break;
                b.step();
            }
        },
        &cpuMs);
    cpu.push_back(cpuMs);
    *writes = ConfigXml::fileWrites() - before;
    return ms;
}

void BM_SaveFullShiftVsParse(benchmark::State& state) {
    kelbobench::ShiftBench b;
    const std::string dir = b.dir;
    const std::string save = dir + "/A_Kelbo_config.xml";
    const std::string fullText = fullsave::writeFullSave();
    // The shift reads and writes the same on both: the small save holds every
    // value of the full one except the stars and awards of the other stages.
    const std::string freshText =
        fullsave::writeFreshSave(fullText, [](const std::string& group, const std::string& key) {
            const bool perStage = group == "gLevelStar" || group == "gAwardCash" || group == "gAwardPower";
            return !perStage || (key.size() > 4 && key.compare(key.size() - 4, 4, "_5_1") == 0);
        });
    std::vector<double> full, fresh, parse, fullCpu, freshCpu;
    int fullWrites = 0, freshWrites = 0, served = 0;
    for (auto _ : state) {
        std::mt19937 rngFull(7), rngFresh(7);
        ConfigXml::resetInstance();
        FileUtils::getInstance()->writeStringToFile(fullText, save);
        full.push_back(playShiftAndResult(b, rngFull, &fullWrites, fullCpu));
        served = b.shift ? b.shift->guestsServed : 0;
        ConfigXml::resetInstance();
        FileUtils::getInstance()->writeStringToFile(freshText, save);
        fresh.push_back(playShiftAndResult(b, rngFresh, &freshWrites, freshCpu));
        parse.push_back(parseOnceMs(fullText));
    }
    state.counters["full_ms"] = median(full);
    state.counters["small_ms"] = median(fresh);
    state.counters["parse_ms"] = median(parse);
    state.counters["ratio"] = (median(full) - median(fresh)) / median(parse);
    state.counters["ratioCpu"] = (median(fullCpu) - median(freshCpu)) / median(parse);
    state.counters["writes_full"] = fullWrites;
    state.counters["writes_small"] = freshWrites;
    state.counters["served"] = served;
}
BENCHMARK(BM_SaveFullShiftVsParse)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
