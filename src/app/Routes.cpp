/*
 * Each route builds a new scene and has the Director replace the running one; none takes an
 * argument, so whatever selects the stage must be set beforehand.
 */
#include "app/Routes.h"

#include "app/WelcomeScene.h"
#include "engine/core/Director.h"
#include "map/LevelScene.h"
#include "shift/InGameScene.h"

namespace routes {

void toMap() {
    engine::Director::getInstance()->replaceScene(LevelScene::createScene());
}

void startStage() {
    engine::Director::getInstance()->replaceScene(InGameScene::createScene());
}

void replayStage() {
    startStage();
}

void toWelcome() {
    engine::Director::getInstance()->replaceScene(WelcomeScene::createScene());
}

}  // namespace routes
