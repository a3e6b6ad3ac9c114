// The loading scene: its pause, what it preloads, and the push of the next
// scene only after all eight textures have reported.

#include "app/LoadingScene.h"
#include "tests/game/ui/ScreenHarness.h"

using namespace engine;

namespace {

// Steps the loading scene through time and checks when it starts preloading, what is loaded by
// then and when the following scene takes over. The fixture plants a scene of its own in
// LoadingScene's static factory, so a test recognises the pushed scene by its pointer. Each test
// calls start(), steps time on, and reads the results from shared singletons and from the layer's
// count of texture reports.
class LoadingSceneTest : public kelbotest::ScreenHarness {
protected:
    void SetUp() override {
        ScreenHarness::SetUp();
        next_ = Scene::create();
        // The factory is static and the lambda captures this fixture, so TearDown has to clear it
        // before the fixture is destroyed.
        LoadingScene::setNextSceneFactory([this] { return next_; });
    }
    void TearDown() override {
        LoadingScene::setNextSceneFactory(nullptr);
        next_.reset();
        ScreenHarness::TearDown();
    }
    LoadingScene* start() {
        Director::getInstance()->replaceScene(LoadingScene::createScene());
        // The replaced scene becomes the running one on a frame, so the lookup below needs this
        // step first.
        step();
        return findFirst<LoadingScene>(Director::getInstance()->getRunningScene());
    }
    RefPtr<Scene> next_;
};

const char* const kPreloadedEffects[] = {
    "sound/buttondown.mp3",          "sound/stagelimitationwarning.mp3", "sound/destroy.mp3",
    "sound/audio_task_complete.mp3", "sound/dao_la_ji.mp3",              "sound/Customer Appears.mp3",
    "sound/pay_coin.mp3",            "sound/audio_task_progress.mp3",    "sound/target_board_gone.mp3",
    "sound/ling_shi_die_luo.mp3",    "sound/mao_shou_qian.mp3",          "sound/jin_bi_gun_dong.mp3",
    "sound/tong_guan_xing_xing.mp3", "sound/mian_deng_dai_ti_shi.mp3",   "sound/shi_bai.mp3",
    "sound/cai_pu.mp3",              "sound/phone_began.mp3",            "sound/phone_end.mp3",
    "sound/shou_yin.mp3",            "sound/csfzzzs_xxh.mp3",            "sound/cjtcts.mp3",
    "sound/dgz.mp3",                 "sound/scsj.mp3",                   "sound/xhxcs_djh.mp3",
};
// Sets 2 and 3 are left out on purpose: the first test expects 2 to be loaded before the pause
// ends, and 3 to stay unloaded after it.
const int kPreloadedSets[] = {1, 18, 24, 26, 30, 31, 32, 33, 39, 42, 44, 28, 43, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};

TEST_F(LoadingSceneTest, ShowsTheLogoOnWhiteAndWaitsTwoSecondsBeforeLoading) {
    LoadingScene* l = start();
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(ImageControl::isLoaded(2));
    auto logo = spritesShowing(l, "LoadingLogo.png");
    ASSERT_EQ(logo.size(), 1u);
    EXPECT_EQ(logo[0]->getPosition(), Utils::getInstance()->setAbsolutePos(320, 825));
    EXPECT_EQ(logo[0]->getLocalZOrder(), 1);
    auto* white = findFirst<LayerColor>(l);
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->getColor(), Color3B::WHITE);

    // The two waits bracket the pause: nothing is preloaded at 1.9 seconds, everything at 2.1.
    stepSeconds(1.9);
    EXPECT_FALSE(audio()->isMusicPreloaded("sound/backgroundMusic.mp3"));
    EXPECT_FALSE(ImageControl::isLoaded(18));
    stepSeconds(0.2);
    EXPECT_TRUE(audio()->isMusicPreloaded("sound/backgroundMusic.mp3"));
    for (const char* effect : kPreloadedEffects) EXPECT_TRUE(audio()->isEffectPreloaded(effect)) << effect;
    for (int set : kPreloadedSets) EXPECT_TRUE(ImageControl::isLoaded(set)) << set;
    EXPECT_FALSE(ImageControl::isLoaded(3));
    EXPECT_TRUE(FileUtils::getInstance()->getMissingResources().empty());
}

TEST_F(LoadingSceneTest, PushesTheNextSceneHalfASecondAfterTheLastTexture) {
    LoadingScene* l = start();
    RefPtr<Scene> loading = Director::getInstance()->getRunningScene();
    // Stops just short of the pause, then goes frame by frame to land on the very frame that
    // starts the loads. One frame later the count would already be 8 instead of 0.
    stepSeconds(1.9);
    while (!audio()->isMusicPreloaded("sound/backgroundMusic.mp3")) step();
    // The loads were started in this frame; they report on later ones.
    EXPECT_EQ(l->getLoadedCount(), 0);
    step();
    ASSERT_EQ(l->getLoadedCount(), 8);
    for (const char* t : {"levelBg_1.png", "levelBg_6.png", "LoadingLogo.png", "welcome_bg.png"})
        EXPECT_NE(TextureCache::getInstance()->getTextureForKey(t), nullptr) << t;
    // Brackets the half second after the last report: still the loading scene at 0.45, the next
    // one at 0.55.
    stepSeconds(0.45);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), loading.get());
    stepSeconds(0.1);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), next_.get());
    // A push: the loading scene stays below.
    EXPECT_EQ(Director::getInstance()->getSceneStackSize(), 2u);
}

TEST_F(LoadingSceneTest, SevenReportsAreNotEnough) {
    LoadingScene* l = start();
    RefPtr<Scene> loading = Director::getInstance()->getRunningScene();
    // Reports are made by hand while the two-second pause still runs. The whole test steps about
    // 1.55 seconds, so no real texture load adds to the count.
    for (int i = 0; i < 7; ++i) l->pvrPlistImageAsyncCallback(nullptr);
    stepSeconds(1.0);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), loading.get());
    l->pvrPlistImageAsyncCallback(nullptr);  // a failed load counts too
    stepSeconds(0.55);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), next_.get());
}

}  // namespace

// A page still downloading its resources: the preloading waits for the last
// of them, then runs as usual and nothing is missing.
TEST_F(LoadingSceneTest, WaitsForResourcesStillArrivingBeforeLoading) {
    FileUtils::getInstance()->setResourcesArriving(3);
    LoadingScene* l = start();
    RefPtr<Scene> loading = Director::getInstance()->getRunningScene();
    // Five seconds is well past the usual pause, so only the three outstanding resources can be
    // holding the preloading back.
    stepSeconds(5);
    EXPECT_FALSE(audio()->isMusicPreloaded("sound/backgroundMusic.mp3"));
    EXPECT_FALSE(ImageControl::isLoaded(18));
    FileUtils::getInstance()->setResourcesArriving(1);
    stepSeconds(1);
    EXPECT_FALSE(ImageControl::isLoaded(18));
    FileUtils::getInstance()->setResourcesArriving(0);
    // Arrival is polled, so the preloading may start up to one interval after the count reaches
    // zero; the 0.05 is margin.
    stepSeconds(LoadingScene::kArrivalPoll + 0.05f);
    EXPECT_TRUE(audio()->isMusicPreloaded("sound/backgroundMusic.mp3"));
    for (int set : kPreloadedSets) EXPECT_TRUE(ImageControl::isLoaded(set)) << set;
    stepSeconds(0.1);
    EXPECT_EQ(l->getLoadedCount(), 8);
    stepSeconds(0.6);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), next_.get());
    EXPECT_TRUE(FileUtils::getInstance()->getMissingResources().empty());
}
