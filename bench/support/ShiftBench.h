#pragma once
// A shift set up for benchmarks on the director: any level and stage with the
// kitchen bought, tapped like a player, and kept at its busiest (four guests,
// the conveyor running with dishes, the full-heart bonus, a station working
// and a delivery under way).

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "collections/AchievementData.h"
#include "core/ConfigXml.h"
#include "core/GameData.h"
#include "core/ReadJson.h"
#include "engine/core/ArmatureDataManager.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TextureCache.h"
#include "engine/render/null/NullRenderer.h"
#include "shift/InGameScene.h"
#include "shift/Money.h"
#include "ui/EffectUtil.h"
#include "ui/ImageControl.h"
#include "ui/Utils.h"

namespace kelbobench {

using namespace engine;

struct ShiftBench {
    NullRenderer nullRenderer;
    RefPtr<GLView> view;
    std::string dir;
    RefPtr<InGameScene> shift;

    // Draws with `renderer` into a frame of `frame` window pixels (the null
    // renderer at the design size when none is given).
    explicit ShiftBench(Renderer* renderer = nullptr, Size frame = Size(640, 1385)) {
        Director::reset();
        SpriteFrameCache::reset();
        TextureCache::reset();
        FileUtils::reset();
        ArmatureDataManager::reset();
        AudioEngine::reset();
        char templ[] = "/tmp/kelbo_bench_XXXXXX";
        dir = mkdtemp(templ);
        FileUtils::getInstance()->setWritablePath(dir);
        FileUtils::getInstance()->setSearchPaths({KELBO_RESOURCE_DIR});
        Clock::useVirtual(1797768000);
        Director* d = Director::getInstance();
        view = GLView::create("bench");
        view->setFrameSize(frame.width, frame.height);
        view->setDesignResolutionSize(640, 1385, ResolutionPolicy::FIXED_HEIGHT);
        d->setOpenGLView(view.get());
        d->setRenderer(renderer ? renderer : &nullRenderer);
        d->runWithScene(Scene::create().get());
        d->mainLoop(0);
    }
    ~ShiftBench() {
        shift.reset();
        Director::reset();
        resetGame();
        std::filesystem::remove_all(dir);
    }
    static void resetGame() {
        ConfigXml::resetInstance();
        GameData::resetInstance();
        ReadJson::resetInstance();
        Utils::reset();
        ImageControl::reset();
        AchievementData::reset();
        InGameScene::mFoodBtnList.clear();
    }
    static void setKitchen(int ware, int level) {
        ConfigXml::setProp("gUpgradeKitchen", ("upgradeKitchen_" + std::to_string(ware)).c_str(),
                           std::to_string(level).c_str(), false);
    }
    void step() { Director::getInstance()->mainLoop(1.0f / 60); }
    void tapAt(Node* n) {
        Vec2 p = n->getParent()->convertToWorldSpace(n->getPosition());
        EventDispatcher* e = Director::getInstance()->getEventDispatcher();
        e->dispatchTouch(TouchPhase::BEGAN, 0, p);
        e->dispatchTouch(TouchPhase::ENDED, 0, p);
    }
    InGameScene* open(int level, int stage) {
        prepare();
        return start(level, stage);
    }
    // The game back at its first use with the save in `dir` loaded and the
    // kitchen bought.
    void prepare() {
        resetGame();
        ConfigXml::getProp("gEnd", "end");
        for (int ware = 1; ware <= 13; ++ware) setKitchen(ware, ware == 4 || ware == 5 || ware == 6 ? 2 : 1);
    }
    // Opens the shift of a level and stage on the prepared game.
    InGameScene* start(int level, int stage) {
        GameData* gd = GameData::getInstance();
        gd->effectsOn = true;
        gd->maxLevel = 630;
        gd->totalStars = 3;
        for (int set : {1, 18, 24, 26, 30, 31, 32, 33, 39, 42, 44, 28, 43}) ImageControl::initImageResourse(set);
        gd->currentLevel = level;
        gd->levelStage = stage;
        gd->drinkAndGuestList(level, stage);
        RefPtr<Scene> scene = InGameScene::createScene();
        shift = static_cast<InGameScene*>(scene->getChildByTag(InGameScene::kLayerTag));
        Director::getInstance()->replaceScene(scene.get());
        for (int i = 0; i < 600 && !shift->isScheduled("clock"); ++i) step();
        return shift.get();
    }
    void tapItem(int item) {
        for (auto& m : shift->buttonList)
            if (m->getTag() == item && !m->getChildren().empty()) tapAt(m->getChildren().front().get());
    }
    // Keeps the shift at its busiest: every seat taken, the bonus running,
    // dishes riding the conveyor, a station working, a delivery under way.
    void keepBusy() {
        InGameScene* s = shift.get();
        GameData* gd = GameData::getInstance();
        while (!s->freeSeats.empty()) s->createGuest(0);
        if (!gd->fullHeartActive) {
            s->heartMeterCount = 50;
            s->heartMaskMove(0);
        }
        while (s->conveyorDishes.size() < 4) {
            RefPtr<FoodFinish> dish = FoodFinish::create();
            dish->createNoodle(9999);  // no guest takes it
            dish->setScale(0.5f);
            dish->setPosition(float(s->conveyorDishes.size()) * -130.0f, 721);
            s->addChild(dish.get(), 3);
            s->conveyorDishes.push_back(dish);
        }
        if (!s->finishedDish) {
            tapItem(100);
            tapItem(gd->levelIngredients.front());
            tapItem(gd->levelKitchenware.front());
        } else if (s->dishReady) {
            tapItem(InGameScene::kRubbishTag);
        }
        for (auto& b : InGameScene::mFoodBtnList)
            if (b->isIdle() && b->getTag() != 100) {
                b->createClip();
                break;
            }
    }
    // Keeps the celebrations going on top of keepBusy: a large pile of coins
    // collected (its burst flies to the coin box while the counter ticks) and
    // every seated guest's pleased hearts.
    void keepCelebrating() {
        InGameScene* s = shift.get();
        RefPtr<Money> pile = Money::create();
        pile->setMoney(90);
        pile->setPosition(s->seatX[0], 782);
        s->addChild(pile.get(), 10);
        s->coinPiles.push_back(pile);
        tapAt(pile.get());
        for (auto& g : s->guests) EffectUtil::heartsUp(s, g->getPosition(), 5, 3);
    }
};

}  // namespace kelbobench
