/*
 * Shows a logo on white while sounds, atlases and large textures load, then pushes the scene that
 * follows. The work is a chain of scheduled steps: init schedules addMaterial, which waits until
 * no resources are arriving, preloads the sounds and atlas sets and requests the textures. Their
 * call-backs share one counter, and the one that completes it schedules assetsLoaded. The next
 * scene comes from a replaceable factory, with LevelScene as the default.
 */
#include "app/LoadingScene.h"

#include "engine/core/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/TextureCache.h"
#include "map/LevelScene.h"
#include "ui/ImageControl.h"
#include "ui/Utils.h"

using namespace engine;

namespace {
// Loaded by init itself, before the logo is added, which is why it is absent from kPreloadSets.
constexpr int kLoadingSet = 2;
const Vec2 kLogoPos(320, 825);
constexpr int kLogoZ = 1;

constexpr const char* kBackgroundMusic = "sound/backgroundMusic.mp3";
constexpr const char* kEffects[] = {
    "sound/buttondown.mp3",           "sound/stagelimitationwarning.mp3", "sound/destroy.mp3",
    "sound/audio_task_complete.mp3",  "sound/dao_la_ji.mp3",              "sound/Customer Appears.mp3",
    "sound/pay_coin.mp3",             "sound/audio_task_progress.mp3",    "sound/target_board_gone.mp3",
    "sound/ling_shi_die_luo.mp3",     "sound/mao_shou_qian.mp3",          "sound/jin_bi_gun_dong.mp3",
    "sound/tong_guan_xing_xing.mp3",  "sound/mian_deng_dai_ti_shi.mp3",   "sound/shi_bai.mp3",
    "sound/cai_pu.mp3",               "sound/phone_began.mp3",            "sound/phone_end.mp3",
    "sound/shou_yin.mp3",             "sound/csfzzzs_xxh.mp3",            "sound/cjtcts.mp3",
    "sound/dgz.mp3",                  "sound/scsj.mp3",                   "sound/xhxcs_djh.mp3",
};
// The atlas sets the map and the first screens need, in loading order.
constexpr int kPreloadSets[] = {1, 18, 24, 26, 30, 31, 32, 33, 39, 42, 44, 28, 43,
                                4, 5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17};
// Each entry leads to one counted call-back, so textureCount_ has to equal the length of this
// list, now 8. A larger value would never be reached and the game would stay on this screen; a
// smaller one would move on too early.
constexpr const char* kAsyncTextures[] = {"levelBg_1.png", "levelBg_2.png", "levelBg_3.png", "levelBg_4.png",
                                          "levelBg_5.png", "levelBg_6.png", "LoadingLogo.png", "welcome_bg.png"};

LoadingScene::SceneFactory& nextSceneFactory() {
    // Built on first use, so a factory can be installed at any time, even during static
    // initialisation. The reference returned lets the setter assign to it.
    static LoadingScene::SceneFactory factory;
    return factory;
}
}  // namespace

// Passing an empty factory brings back the default scene.
void LoadingScene::setNextSceneFactory(SceneFactory factory) { nextSceneFactory() = std::move(factory); }

RefPtr<Scene> LoadingScene::createNextScene() {
    if (nextSceneFactory()) return nextSceneFactory()();
    return LevelScene::createScene();
}

RefPtr<Scene> LoadingScene::createScene() {
    auto scene = Scene::create();
    scene->addChild(create());
    return scene;
}

RefPtr<LoadingScene> LoadingScene::create() {
    RefPtr<LoadingScene> layer(new LoadingScene());
    if (!layer->init()) return nullptr;
    return layer;
}

bool LoadingScene::init() {
    if (!Layer::init()) return false;
    ImageControl::initImageResourse(kLoadingSet);
    addChild(LayerColor::create(Color4B::WHITE));
    Utils::getInstance()->addSprite("LoadingLogo.png", Utils::getInstance()->setAbsolutePos(kLogoPos), this, kLogoZ,
                                    1.0f);
    // Loading starts from a scheduled call rather than here, so that init can return and the logo
    // can appear before the heavy work.
    scheduleOnce([this](float dt) { addMaterial(dt); }, kMaterialDelay, "addMaterial");
    return true;
}

void LoadingScene::addMaterial(float) {
    if (FileUtils::getInstance()->getResourcesArriving() > 0) {
        // A one-shot timer has to be set again for each poll. Returning before any preload means
        // that the loading below runs once, after the last resource has arrived.
        scheduleOnce([this](float dt) { addMaterial(dt); }, kArrivalPoll, "addMaterial");
        return;
    }
    AudioEngine* audio = AudioEngine::getInstance();
    audio->preloadBackgroundMusic(kBackgroundMusic);
    for (const char* effect : kEffects) audio->preloadEffect(effect);
    for (int set : kPreloadSets) ImageControl::initImageResourse(set);
    // Each call-back keeps the scene alive until it has counted.
    RefPtr<LoadingScene> self(this);
    for (const char* file : kAsyncTextures)
        TextureCache::getInstance()->addImageAsync(file, [self](Texture2D* t) { self->pvrPlistImageAsyncCallback(t); });
}

void LoadingScene::pvrPlistImageAsyncCallback(Texture2D*) {
    // The texture is not looked at, so a call-back counts whatever it delivers, even null.
    ++loadedCount_;
    // Testing for equality schedules the step once: with 8 textures the first seven calls just
    // count and the eighth moves on.
    if (loadedCount_ == textureCount_)
        scheduleOnce([this](float dt) { assetsLoaded(dt); }, kPushDelay, "assetsLoaded");
}

// Pushing leaves this scene on the Director's stack beneath the new one instead of replacing it.
void LoadingScene::assetsLoaded(float) { Director::getInstance()->pushScene(createNextScene()); }
