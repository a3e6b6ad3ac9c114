#pragma once
// A shift on the headless director: a temporary save directory, the
// generated resources, a virtual clock, every game singleton fresh, the
// picture sets of start-up loaded, and helpers to play through taps.

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "core/ConfigXml.h"
#include "core/GameData.h"
#include "core/ReadJson.h"
#include "engine/core/Clock.h"
#include "engine/core/SilentAudioBackend.h"
#include "shift/InGameScene.h"
#include "tests/support/EngineHarness.h"
#include "ui/ImageControl.h"
#include "ui/Utils.h"

namespace kelbotest {

class ShiftTest : public EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        char templ[] = "/tmp/kelbo_shift_XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        dir_ = templ;
        engine::FileUtils::getInstance()->setWritablePath(dir_);
        engine::FileUtils::getInstance()->setSearchPaths({KELBO_RESOURCE_DIR});
        engine::Clock::useVirtual(1797768000);
        resetGame();
        ConfigXml::getProp("gEnd", "end");  // the save is created with its defaults first
        GameData* gd = GameData::getInstance();
        gd->effectsOn = true;
        gd->maxLevel = 630;
        gd->totalStars = 1;
        // The sets the loading scene loads (dishes, buttons, kitchenware).
        for (int set : {1, 18, 24, 26, 30, 31, 32, 33, 39, 42, 44, 28, 43}) ImageControl::initImageResourse(set);
    }
    void TearDown() override {
        scene_.reset();
        shift_.reset();
        EngineHarness::TearDown();
        resetGame();
        std::filesystem::remove_all(dir_);
    }
    static void resetGame() {
        ConfigXml::resetInstance();
        GameData::resetInstance();
        ReadJson::resetInstance();
        Utils::reset();
        ImageControl::reset();
        InGameScene::mFoodBtnList.clear();
        InGameScene::backToMap = nullptr;
    }

    static void setKitchen(int ware, int level) {
        ConfigXml::setProp("gUpgradeKitchen", ("upgradeKitchen_" + std::to_string(ware)).c_str(),
                           std::to_string(level).c_str(), false);
    }

    // Builds the shift of level/stage and runs it as the running scene.
    InGameScene* open(int level, int stage) {
        GameData* gd = GameData::getInstance();
        gd->currentLevel = level;
        gd->levelStage = stage;
        gd->drinkAndGuestList(level, stage);
        engine::RefPtr<engine::Scene> scene = InGameScene::createScene();
        shift_ = static_cast<InGameScene*>(scene->getChildByTag(InGameScene::kLayerTag));
        engine::Director::getInstance()->replaceScene(scene.get());
        scene_ = scene;
        step(2);
        return shift_.get();
    }
    // Steps until play has started (touch listener, clock and arrivals).
    void startPlay() {
        for (int i = 0; i < 600 && !shift_->isScheduled("clock"); ++i) step();
        ASSERT_TRUE(shift_->isScheduled("clock"));
    }
    void stepUntil(const std::function<bool()>& done, double maxSeconds) {
        for (int i = 0; i < int(maxSeconds * 60) && !done(); ++i) step();
    }
    void tapNode(engine::Node* n) {
        engine::Vec2 p = n->getParent()->convertToWorldSpace(n->getPosition());
        tap(p.x, p.y);
    }
    // Taps a food button or station by item id; false when there is none.
    bool tapItemIf(int item) {
        for (auto& m : shift_->buttonList)
            if (m->getTag() == item && !m->getChildren().empty()) {
                tapNode(m->getChildren().front().get());
                return true;
            }
        return false;
    }
    void tapItem(int item) {
        if (!tapItemIf(item)) ADD_FAILURE() << "no button " << item;
    }
    size_t effectCount(const std::string& name) {
        auto* b = engine::AudioEngine::getInstance()->getSilentBackend();
        return b ? size_t(b->countPlayed(name)) : 0;
    }

    std::string dir_;
    engine::RefPtr<InGameScene> shift_;
};

}  // namespace kelbotest
