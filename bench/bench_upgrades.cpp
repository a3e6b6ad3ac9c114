// The two upgrade screens for a player at level 600: opening each (built
// and its first frame stepped headless into a renderer that draws nothing),
// one kitchenware purchase, one ingredient level and the ingredient reset,
// beside one plain save write on the same save as the baseline.
//
// The save holds the stars and both awards of every stage up to level 600
// (5,400 values besides the defaults). Arg 0 keeps it on a disk-backed
// folder, where every write is flushed before it replaces the save; arg 1 on
// a memory folder, where the flush costs nothing.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "collections/AchievementData.h"
#include "core/ConfigXml.h"
#include "core/GameData.h"
#include "core/ReadJson.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItem.h"
#include "kitchen/UpgradeFoodLayer.h"
#include "kitchen/UpgradeFoodTableView.h"
#include "kitchen/UpgradeKitchenLayer.h"
#include "kitchen/UpgradeKitchenTableView.h"
#include "ui/ImageControl.h"

using namespace engine;

namespace {

constexpr int kLevel = 600;
const char* const kBases[] = {"/var/tmp", "/dev/shm"};

class Level600 {
public:
    explicit Level600(int base) {
        std::string templ = std::string(kBases[base]) + "/kelbo_bench_upgrades_XXXXXX";
        dir_ = mkdtemp(templ.data()) ? templ : std::filesystem::temp_directory_path().string();
        Director::reset();
        Director* d = Director::getInstance();
        view_ = GLView::create("bench");
        view_->setFrameSize(640, 1385);
        view_->setDesignResolutionSize(640, 1385, ResolutionPolicy::FIXED_HEIGHT);
        d->setOpenGLView(view_.get());
        d->setRenderer(&renderer_);
        FileUtils::getInstance()->setWritablePath(dir_);
        FileUtils::getInstance()->setSearchPaths({KELBO_RESOURCE_DIR});
        Clock::useVirtual(1797768000);
        ConfigXml::resetInstance();
        GameData::resetInstance();
        AchievementData::reset();
        ImageControl::reset();
        ReadJson::resetInstance();
        ReadJson::getInstance()->loadJsonResource("language_.json");
        writeSave();
        GameData* g = GameData::getInstance();
        g->maxLevel = kLevel;
        g->smallLevel = (kLevel - 1) * 3;
        g->initAllStarVec(630);
        g->cash = 1000000;
        g->money = 1000000000;
        AchievementData::getInstance()->aoAchievementInit();
        scene_ = Scene::create();
        d->runWithScene(scene_);
        d->mainLoop(0);
    }
    ~Level600() {
        scene_.reset();
        Director::reset();
        ConfigXml::resetInstance();
        GameData::resetInstance();
        AchievementData::reset();
        std::filesystem::remove_all(dir_);
    }
    Scene* scene() { return scene_.get(); }
    void frame() { Director::getInstance()->mainLoop(1.0f / 60); }

private:
    // Stars and both awards for every stage up to level 600, written through
    // one document edit instead of thousands of round trips.
    void writeSave() {
        ConfigXml::getProp("gMoney", "money");
        std::string text = FileUtils::getInstance()->getStringFromFile(ConfigXml::configPath());
        struct Group {
            std::string element, prefix, value;
        } groups[] = {{"<gLevelStar", "levelStar_", ConfigXml::save("3")},
                      {"<gAwardCash", "award_", ConfigXml::save("1")},
                      {"<gAwardPower", "award_", ConfigXml::save("2")}};
        for (const Group& g : groups) {
            std::string values;
            for (int level = 1; level < kLevel; ++level)
                for (int stage = 1; stage <= 3; ++stage)
                    values +=
                        " " + g.prefix + std::to_string(level) + "_" + std::to_string(stage) + "=\"" + g.value + "\"";
            text.insert(text.find(g.element) + g.element.size(), values);
        }
        // Every kitchenware owned.
        std::string kitchen = "<gUpgradeKitchen";
        for (int ware = 1; ware <= 13; ++ware)
            kitchen += " upgradeKitchen_" + std::to_string(ware) + "=\"" + ConfigXml::save("1") + "\"";
        const size_t from = text.find("<gUpgradeKitchen");
        text.replace(from, text.find("/>", from) - from, kitchen);
        FileUtils::getInstance()->writeStringToFile(text, ConfigXml::configPath());
        ConfigXml::resetInstance();
        ConfigXml::getProp("gMoney", "money");
    }

    std::string dir_;
    NullRenderer renderer_;
    RefPtr<GLView> view_;
    RefPtr<Scene> scene_;
};

template <class Screen>
void openScreen(benchmark::State& state) {
    Level600 game(int(state.range(0)));
    { auto warm = Screen::create(); }
    for (auto _ : state) {
        auto screen = Screen::create();
        game.scene()->addChild(screen, 10);
        game.frame();
        state.PauseTiming();
        screen->removeFromParent();
        game.frame();
        state.ResumeTiming();
    }
    state.SetLabel(kBases[state.range(0)]);
}

void BM_OpenKitchenUpgrades(benchmark::State& state) {
    openScreen<UpgradeKitchenLayer>(state);
}
BENCHMARK(BM_OpenKitchenUpgrades)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_OpenIngredientUpgrades(benchmark::State& state) {
    openScreen<UpgradeFoodLayer>(state);
}
BENCHMARK(BM_OpenIngredientUpgrades)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The baseline: one ordinary write of the save.
void BM_OneSaveWriteLevel600(benchmark::State& state) {
    Level600 game(int(state.range(0)));
    int v = 0;
    for (auto _ : state) ConfigXml::setProp("gMoney", "money", std::to_string(v++).c_str(), false);
    state.SetLabel(kBases[state.range(0)]);
}
BENCHMARK(BM_OneSaveWriteLevel600)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// One press of the lucky cat's upgrade button on the open screen (level 1 to
// 2, with its achievement already counted so that each press is alike).
void BM_KitchenPurchase(benchmark::State& state) {
    Level600 game(int(state.range(0)));
    AchievementData::getInstance()->achievementCount(78, 1, false);
    auto screen = UpgradeKitchenLayer::create();
    game.scene()->addChild(screen, 10);
    game.frame();
    auto probe = MenuItem::create();  // the button's tag is the kitchenware number
    probe->setTag(4);
    for (auto _ : state) {
        state.PauseTiming();
        ConfigXml::setProp("gUpgradeKitchen", "upgradeKitchen_4", "1", false);
        GameData::getInstance()->initUpgradeList();
        state.ResumeTiming();
        screen->getTableView()->menuCallback(probe.get());
    }
    if (ConfigXml::getProp("gUpgradeKitchen", "upgradeKitchen_4") != 2) state.SkipWithError("no purchase");
    state.SetLabel(kBases[state.range(0)]);
}
BENCHMARK(BM_KitchenPurchase)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// One ingredient level (0 to 1, 3 stars) bought on the open screen.
void BM_IngredientUpgrade(benchmark::State& state) {
    Level600 game(int(state.range(0)));
    GameData::getInstance()->usedStars = 0;
    auto screen = UpgradeFoodLayer::create();
    game.scene()->addChild(screen, 10);
    game.frame();
    for (auto _ : state) {
        state.PauseTiming();
        ConfigXml::setProp("gIngredients", "ingredients_101", "0", false);
        GameData::getInstance()->usedStars = 0;
        state.ResumeTiming();
        UpgradeFoodTableView::spendStars(101, 3);
    }
    if (ConfigXml::getProp("gIngredients", "ingredients_101") != 1) state.SkipWithError("no upgrade");
    state.SetLabel(kBases[state.range(0)]);
}
BENCHMARK(BM_IngredientUpgrade)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The reset's writes: 138 ingredient levels and the spent stars.
void BM_IngredientResetLevel600(benchmark::State& state) {
    Level600 game(int(state.range(0)));
    for (auto _ : state) UpgradeFoodLayer::resetIngredientLevels();
    state.SetLabel(std::string(kBases[state.range(0)]) + ", 139 writes");
}
BENCHMARK(BM_IngredientResetLevel600)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
