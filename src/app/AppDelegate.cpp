/*
 * Connects the application's life cycle with the Director, the saved game data and the music.
 * Launch prepares the view and the popup reopeners first, then runs a single starting scene. Going
 * to the background and coming back are a pair: one pauses and saves, the other resumes and reads
 * back, and both leave music and energy data alone until saveReady is set. Whether the player
 * paused a shift is read from layer tags in the running scene, so there is no separate flag to
 * keep in step.
 */
#include "app/AppDelegate.h"
#include "shift/DirectPlay.h"

#include "app/PopupRoutes.h"
#include "app/WelcomeScene.h"
#include "core/ConfigXml.h"
#include "core/GameData.h"
#include "core/PlatfromBridge.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "host/DesktopHost.h"
#include "shop/FreeLayer.h"
#include "shift/InGameScene.h"

using namespace engine;

namespace {
constexpr double kFrameInterval = 1.0 / 60;

// A shift the player paused: the shift layer is on the running scene and
// holds the pause layer.
bool shiftPausedByPlayer() {
    Scene* running = Director::getInstance()->getRunningScene();
    if (!running) return false;
    Node* shift = running->getChildByTag(AppDelegate::kShiftLayerTag);
    return shift && shift->getChildByTag(AppDelegate::kPauseLayerTag);
}
}  // namespace

AppDelegate::AppDelegate() {
    if (!PlatfromBridge::defaultHostFactory()) PlatfromBridge::setDefaultHostFactory(&DesktopHost::create);
    FreeLayer::installNoVideoNotice();
}

AppDelegate::~AppDelegate() {
    GameData::getInstance()->savePowerData();
}

void AppDelegate::initGLContextAttrs() {
    GLContextAttrs attrs;
    attrs.redBits = attrs.greenBits = attrs.blueBits = attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisamplingCount = 0;
    setGLContextAttrs(attrs);
}

// Read once, while launching, so the level and stage have to be set before
// applicationDidFinishLaunching runs.
int AppDelegate::playLevel = 0;
int AppDelegate::playStage = 0;
bool AppDelegate::restartRequested = false;

bool AppDelegate::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    // A view that is already set is kept. One must exist by the end of this line, because the
    // design size below is set through it.
    if (!director->getOpenGLView()) director->setOpenGLView(GLView::create(sAppName));
    setWindowIcon(kWindowIcon);
    director->setDisplayStats(false);
    director->setAnimationInterval(kFrameInterval);
    // The height stays at 1385 units and the width follows the window's shape: a 1080 x 1920
    // window shows about 779 units across.
    director->getOpenGLView()->setDesignResolutionSize(kDesignWidth, kDesignHeight, ResolutionPolicy::FIXED_HEIGHT);
    director->setContentScaleFactor(kDesignHeight / kDesignHeight);
    installPopupReopeners();
    RefPtr<Scene> play = playLevel > 0 ? DirectPlay::createScene(playLevel, playStage) : nullptr;
    // The welcome scene also serves when DirectPlay returns null. Its temporary reference lasts
    // until the call ends, so the raw pointer is valid throughout.
    director->runWithScene(play ? play.get() : WelcomeScene::createScene().get());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    Director* director = Director::getInstance();
    director->stopAnimation();
    GameData* data = GameData::getInstance();
    if (data->saveReady) {
        if (data->musicOn) AudioEngine::getInstance()->pauseBackgroundMusic();
        data->savePowerData();
    }
    director->pause();
}

void AppDelegate::applicationWillEnterForeground() {
    Director* director = Director::getInstance();
    if (!shiftPausedByPlayer()) director->resume();
    // Runs even when resume was skipped, so that frames are produced again and the pause screen
    // can be shown.
    director->startAnimation();
    GameData* data = GameData::getInstance();
    if (data->saveReady) {
        if (data->musicOn) AudioEngine::getInstance()->resumeBackgroundMusic();
        data->readPowerData();
    }
}

void AppDelegate::applicationDidLoseFocus() {
    Scene* running = Director::getInstance()->getRunningScene();
    // The cast gives null both for a missing child and for a layer of another type, so either case
    // is ignored.
    auto* shift = running ? dynamic_cast<InGameScene*>(running->getChildByTag(kShiftLayerTag)) : nullptr;
    if (shift) shift->pauseByPlayer();
}

void AppDelegate::onHostCommand(const std::string& json) { PlatfromBridge::deliverHostCommand(json); }

void AppDelegate::dumpState(rapidjson::Writer<rapidjson::StringBuffer>& w) { GameData::getInstance()->writeState(w); }
