// Save store and localised texts: one write followed by one read on a save
// of about 700 attributes, the ingredient reset (139 writes), and a text
// lookup in a file of 5,000 entries by index and by walking the array.
//
// Saves are measured on a disk-backed folder (every write is flushed to the
// disk before it replaces the save) and on a memory folder, where the flush
// costs nothing, to separate the file round trip from the disk.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/ConfigXml.h"
#include "core/GameData.h"
#include "core/ReadJson.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"

namespace {

const char* const kBases[] = {"/var/tmp", "/dev/shm"};

std::string freshDir(int base) {
    std::string templ = std::string(kBases[base]) + "/kelbo_bench_XXXXXX";
    if (!mkdtemp(templ.data())) templ = std::filesystem::temp_directory_path().string();
    return templ;
}

// A save with its defaults plus star and award values, about 700
// attributes, as after some eighty levels.
void prepareSave(const std::string& dir, int attributes) {
    engine::Clock::useVirtual(1797768000);
    engine::FileUtils::getInstance()->setWritablePath(dir);
    ConfigXml::resetInstance();
    ConfigXml::getProp("gMoney", "money");
    // Filled through one document edit, not 700 round trips.
    std::string text = engine::FileUtils::getInstance()->getStringFromFile(ConfigXml::configPath());
    // Stars and both awards for each stage, as the level result writes them.
    const char* const groups[][2] = {{"<gLevelStar", "levelStar_"}, {"<gAwardCash", "award_"}, {"<gAwardPower", "award_"}};
    const int stages = attributes / 3;
    for (const auto& g : groups) {
        std::string values;
        for (int i = 0; i < stages; ++i)
            values += " " + std::string(g[1]) + std::to_string(i / 3 + 1) + "_" + std::to_string(i % 3 + 1) + "=\"" +
                      ConfigXml::save("3") + "\"";
        const size_t at = text.find(g[0]);
        text.insert(at + std::string(g[0]).size(), values);
    }
    engine::FileUtils::getInstance()->writeStringToFile(text, ConfigXml::configPath());
    ConfigXml::resetInstance();
    ConfigXml::getProp("gMoney", "money");
}

void BM_SetPropThenGetProp(benchmark::State& state) {
    const std::string dir = freshDir(int(state.range(0)));
    prepareSave(dir, 700);
    int v = 0;
    for (auto _ : state) {
        ConfigXml::setProp("gMoney", "money", std::to_string(v++).c_str(), false);
        benchmark::DoNotOptimize(ConfigXml::getProp("gMoney", "money"));
    }
    state.SetLabel(std::string(kBases[state.range(0)]) + ", " + std::to_string(dynaConf.size()) + " values");
    ConfigXml::resetInstance();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SetPropThenGetProp)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_IngredientReset(benchmark::State& state) {
    const std::string dir = freshDir(int(state.range(0)));
    prepareSave(dir, 700);
    for (auto _ : state) {
        for (int n = 100; n <= 238; ++n)
            ConfigXml::setProp("gIngredients", ("ingredients_" + std::to_string(n)).c_str(), "0", false);
        benchmark::DoNotOptimize(ConfigXml::getProp("gIngredients", "ingredients_100"));
    }
    state.SetLabel(std::string(kBases[state.range(0)]) + ", 139 writes");
    ConfigXml::resetInstance();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_IngredientReset)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true);

std::string textsOf(int entries) {
    std::string json = "[\n";
    for (int i = 0; i < entries; ++i) {
        json += "{\"id\": \"key_" + std::to_string(i) + "\", \"en\": \"English " + std::to_string(i) +
                "\", \"zh-rCN\": \"中文\", \"ja\": \"日本語\", \"zh-rTW\": \"中文\", \"th\": \"ไทย\"}";
        json += i + 1 < entries ? ",\n" : "\n";
    }
    return json + "]\n";
}

// Arg 0: indexed, 1: walk. The key is the last entry (the walk's worst case).
void BM_GetStringByKey(benchmark::State& state) {
    ReadJson::resetInstance();
    GameData::getInstance()->language = 1;
    ReadJson* r = ReadJson::getInstance();
    r->loadJsonText(textsOf(5000));
    const std::string key = "key_4999";
    const bool walk = state.range(0) == 1;
    for (auto _ : state) benchmark::DoNotOptimize(walk ? r->getStringByKeyLinear(key.c_str()) : r->getStringByKey(key.c_str()));
    state.SetLabel(walk ? "walk" : "index");
    ReadJson::resetInstance();
}
BENCHMARK(BM_GetStringByKey)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
