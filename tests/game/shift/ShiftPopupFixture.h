#pragma once
// A running shift on the headless director, for the pop-ups that open over
// it, with helpers to reach its parts.

#include "engine/core/Director.h"
#include "shift/InGameScene.h"
#include "tests/game/collections/GameSceneFixture.h"

namespace kelbotest {

class ShiftPopupTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        for (int set : {30, 31, 32, 33, 39, 62, 63, 64, 65, 48}) ImageControl::initImageResourse(set);
        InGameScene::backToMap = [this] { ++mapRequests; };
    }
    void TearDown() override {
        InGameScene::backToMap = nullptr;
        InGameScene::mFoodBtnList.clear();
        GameSceneTest::TearDown();
    }
    // Replaces the running scene with a shift of that level and stage.
    InGameScene* openShift(int level, int stage) {
        auto* game = GameData::getInstance();
        game->currentLevel = level;
        game->levelStage = stage;
        game->drinkAndGuestList(level, stage);
        engine::Director::getInstance()->replaceScene(InGameScene::createScene());
        step(2);
        return shift();
    }
    InGameScene* shift() {
        auto* s = engine::Director::getInstance()->getRunningScene();
        return s ? dynamic_cast<InGameScene*>(s->getChildByTag(InGameScene::kLayerTag)) : nullptr;
    }
    engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }

    int mapRequests = 0;
};

}  // namespace kelbotest
