#pragma once
// Start-up as the benchmarks run it: everything back to process start, then
// launch to the loading scene's push of the level map. The fixed waits of the
// loading scene (2 s before loading, 0.5 s before the push) are skipped by
// calling its steps directly; everything else runs as in the game.

#include <filesystem>
#include <string>

#include "app/AppDelegate.h"
#include "app/LoadingScene.h"
#include "app/WelcomeScene.h"
#include "collections/AchievementData.h"
#include "core/ConfigXml.h"
#include "core/GameData.h"
#include "core/PlatfromBridge.h"
#include "core/ReadJson.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TextureCache.h"
#include "engine/render/null/NullRenderer.h"
#include "ui/ImageControl.h"
#include "ui/Utils.h"

namespace startupbench {

template <class T>
T* findIn(engine::Node* root) {
    if (auto* t = dynamic_cast<T*>(root)) return t;
    for (const auto& c : root->getChildren())
        if (T* t = findIn<T>(c.get())) return t;
    return nullptr;
}

// Everything back to process start; the save directory is kept or emptied.
inline void coldStart(const std::string& dir, bool keepSave, engine::NullRenderer& renderer) {
    using namespace engine;
    ConfigXml::resetInstance();
    GameData::resetInstance();
    ReadJson::resetInstance();
    PlatfromBridge::resetInstance();
    AchievementData::reset();
    Utils::reset();
    ImageControl::reset();
    Director::reset();
    SpriteFrameCache::reset();
    TextureCache::reset();
    AudioEngine::reset();
    FileUtils::reset();
    if (!keepSave) {
        std::filesystem::remove(dir + "/A_Kelbo_config.xml");
        std::filesystem::remove(dir + "/A_Kelbo_config.xml.bak");
    }
    FileUtils::getInstance()->setSearchPaths({KELBO_RESOURCE_DIR});
    FileUtils::getInstance()->setWritablePath(dir);
    Director::getInstance()->setRenderer(&renderer);
}

// Launch to push; false when a step did not happen.
inline bool launchToPush(AppDelegate& app) {
    using namespace engine;
    Director* d = Director::getInstance();
    if (!app.applicationDidFinishLaunching()) return false;
    d->mainLoop(0);
    WelcomeScene* welcome = findIn<WelcomeScene>(d->getRunningScene());
    if (!welcome) return false;
    welcome->starCallback(nullptr);
    d->mainLoop(0);
    LoadingScene* loading = findIn<LoadingScene>(d->getRunningScene());
    if (!loading) return false;
    loading->addMaterial(0);
    for (int frames = 0; loading->getLoadedCount() < loading->getTextureCount(); ++frames) {
        if (frames > 10) return false;
        d->mainLoop(0);
    }
    loading->assetsLoaded(0);
    d->mainLoop(0);
    return d->getSceneStackSize() == 2;
}

}  // namespace startupbench
