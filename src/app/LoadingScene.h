#pragma once
// LoadingScene: a white screen with the logo. After a short pause it
// preloads the music, the effects and the atlas sets the game needs, loads
// eight textures asynchronously, and half a second after the last of them
// has arrived pushes the level map (the loading scene stays below it).
// Where the resources are still arriving (a browser page downloading them
// in the background), the preloading waits until they are all there.

#include <functional>

#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"

class LoadingScene : public engine::Layer {
public:
    static engine::RefPtr<engine::Scene> createScene();
    static engine::RefPtr<LoadingScene> create();
    bool init() override;

    void addMaterial(float dt);
    // One texture finished (or failed: it counts the same).
    void pvrPlistImageAsyncCallback(engine::Texture2D* texture);
    void assetsLoaded(float dt);

    int getTextureCount() const { return textureCount_; }
    int getLoadedCount() const { return loadedCount_; }

    // What assetsLoaded pushes: the level map unless replaced (tests).
    using SceneFactory = std::function<engine::RefPtr<engine::Scene>()>;
    static void setNextSceneFactory(SceneFactory factory);
    static engine::RefPtr<engine::Scene> createNextScene();

    const char* getDescription() const override { return "LoadingScene"; }

    static constexpr float kMaterialDelay = 2.0f;
    static constexpr float kPushDelay = 0.5f;
    // How often the preloading looks again while resources are arriving.
    static constexpr float kArrivalPoll = 0.1f;

private:
    int textureCount_ = 8;
    int loadedCount_ = 0;
};
