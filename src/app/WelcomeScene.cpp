#include "app/WelcomeScene.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/LoadingScene.h"
#include "collections/AchievementData.h"
#include "core/CalculateTimes.h"
#include "core/ConfigXml.h"
#include "core/GameData.h"
#include "core/PlatfromBridge.h"
#include "core/SaveKeys.h"
#include "engine/actions/Action.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "map/SettingSoundLayer.h"
#include "ui/ImageControl.h"
#include "ui/TextFormat.h"
#include "ui/Utils.h"

using namespace engine;

namespace {
// Atlas sets.
constexpr int kWelcomeSet = 0;
constexpr int kMoreGameSet = 1;
constexpr int kPublicUiSet = 24;
constexpr int kSettingSet = 25;

// Layout (design points unless said otherwise).
constexpr float kDesignWidth = 640;
const Vec2 kWelcomeImagePos(403, 505);
constexpr float kStoryInset = 50;           // from the visible top-left corner, in points
constexpr float kStartButtonX = 0.1937f;    // share of the visible top, right of the centre
constexpr float kStartButtonY = 0.1435f;    // share of the visible top
const Vec2 kMoreGamePos(580, 70);           // kept at its distance from the right edge
constexpr int kMoreGameMinSmallLevel = 4;   // the more-games button from stage 4 on
constexpr int kMoreGameLink = 10000;

// z-orders.
constexpr int kImageZ = 1;
constexpr int kLogoZ = 2;
constexpr int kStartAreaZ = 0;
constexpr int kMoreGameZ = 5;

// Start-button wiggle: angle and horizontal shift of each step.
struct WiggleStep {
    float angle, dx;
};
constexpr WiggleStep kWiggle[] = {{8, 2}, {-6, -4}, {4, 5}, {-2, -3}, {1, 1}, {0, -1}};
constexpr float kWiggleStepTime = 0.15f;
constexpr float kWiggleMoveShrink = 0.01f;  // each step's move is this much shorter
constexpr float kWigglePause = 2.0f;

// The older ingredient-upgrade keys cleared at start: 1..43 and 100..142.
constexpr int kOldIngredientKeys = 43;
constexpr int kOldIngredientSecondRange = 99;

constexpr int kAllLevels = 630;
constexpr const char* kButtonSound = "sound/buttondown.mp3";

Vec2 visibleCentre() {
    Director* d = Director::getInstance();
    return d->getVisibleOrigin() + Vec2(d->getVisibleSize().width / 2, d->getVisibleSize().height / 2);
}

}  // namespace

RefPtr<Scene> WelcomeScene::createScene() {
    auto scene = Scene::create();
    scene->addChild(create());
    return scene;
}

RefPtr<WelcomeScene> WelcomeScene::create() {
    RefPtr<WelcomeScene> layer(new WelcomeScene());
    if (!layer->init()) return nullptr;
    return layer;
}

bool WelcomeScene::init() {
    if (!Layer::init()) return false;
    GameData* data = GameData::getInstance();
    // Back from the level map with the back key: the map's music stops here.
    AudioEngine* audio = AudioEngine::getInstance();
    if (data->musicOn && audio->isBackgroundMusicPlaying()) audio->stopBackgroundMusic();
    // The packaged atlases are not encrypted, so there is no key to hand over.
    ImageControl::initImageResourse(kWelcomeSet);
    ImageControl::initImageResourse(kMoreGameSet);

    auto keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](KeyCode key, Event* event) { onKeyReleased(key, event); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);

    initSkin();
    addXml();
    return true;
}

void WelcomeScene::initSkin() {
    Director* d = Director::getInstance();
    auto bg = Utils::getInstance()->addSprite("welcome_bg.png", visibleCentre(), this, 0);
    bg->setScaleX(d->getVisibleSize().width / kDesignWidth);
    Utils::getInstance()->addSpriteFrame("welcome_image.png", Utils::getInstance()->setAbsolutePos(kWelcomeImagePos), this,
                                         kImageZ);
}

void WelcomeScene::addXml() {
    GameData* data = GameData::getInstance();
    data->loadSave();
    data->initFinishVec();

    // First start: the game starts in language 1.
    if (data->language == 0 && loadSaved(save_keys::kIsSetLanguage) == 0) {
        data->language = 1;
        ConfigXml::Batch batch;
        storeSaved(save_keys::kLanguage, 1);
        storeSaved(save_keys::kIsSetLanguage, 1);
    }

    // Saves from the older ingredient-upgrade scheme: clear it and give back
    // the stars spent on it, in one write.
    if (loadSaved(save_keys::kIngredient, 1) > 0 && data->usedStars > 0) {
        ConfigXml::Batch batch;
        for (int n = 1; n <= kOldIngredientKeys; ++n) {
            storeSavedAt(save_keys::kIngredient, 0, n);
            storeSavedAt(save_keys::kIngredient, 0, n + kOldIngredientSecondRange);
        }
        storeSaved(save_keys::kUseStar, 0);
        data->usedStars = 0;
    }

    // An unfinished save: no start button, no energy clock.
    if (loadSaved(save_keys::kEnd) != 1) return;

    data->saveReady = true;
    data->readPowerData();
    auto clock = CalculateTimes::create();
    clock->calculate();
    addChild(clock);
    initLogo();
    data->initAllStarVec(kAllLevels);
}

void WelcomeScene::initLogo() {
    GameData* data = GameData::getInstance();
    Utils* u = Utils::getInstance();
    data->aspectFactor = u->getAspectRatioCount();
    float top = visibleTop();
    Vec2 origin = Director::getInstance()->getVisibleOrigin();

    auto story = Sprite::createWithSpriteFrameName(formatText("cooking_story_%d.png", data->language));
    story->setAnchorPoint(Vec2::ANCHOR_TOP_LEFT);
    story->setPosition(origin.x + kStoryInset, top - kStoryInset);
    // The picture hangs from the top-left corner; scaled to span the visible
    // width less the same inset on the right, it stands in the middle of
    // every window shape (it is drawn for the widest, so it only shrinks).
    float pictureWidth = story->getContentSize().width;
    if (pictureWidth > 0)
        story->setScale((Director::getInstance()->getVisibleSize().width - 2 * kStoryInset) / pictureWidth);
    addChild(story, kLogoZ);

    std::string startFrame = formatText("tap_to_star_%d.png", data->language);
    auto start = MenuItemSprite::create(Sprite::createWithSpriteFrameName(startFrame),
                                        Sprite::createWithSpriteFrameName(startFrame),
                                        [this](Ref* sender) { starCallback(sender); });
    start->setAnchorPoint(Vec2::ANCHOR_BOTTOM_RIGHT);
    start->setPosition(visibleCentre().x + kStartButtonX * top, kStartButtonY * top);
    auto startMenu = Menu::createWithItem(start);
    startMenu->setPosition(Vec2::ZERO);
    addChild(startMenu, kLogoZ);
    starAction(start);

    // A tap anywhere starts the game too.
    u->addSpriteMenu(Layer::create(), Layer::create(), [this](Ref* sender) { starCallback(sender); }, kStartAreaTag,
                     visibleCentre(), this, kStartAreaZ, 1.0f, 255, Vec2::ANCHOR_MIDDLE);

    if (data->smallLevel >= kMoreGameMinSmallLevel) {
        Vec2 pos = u->setAbsoluteRightPos(kMoreGamePos.x, kMoreGamePos.y);
        u->addMenuFrame("more_game_btn.png", "", "", [this](Ref* sender) { moreCallback(sender); }, 0, pos, this,
                        kMoreGameZ);
        if (data->language != 0)
            u->addSpriteFrame(formatText("more_game_img_%d.png", data->language), pos, this, kMoreGameZ + 1);
    }
}

void WelcomeScene::starAction(Node* button) {
    Vec2 start = button->getPosition();
    std::vector<RefPtr<FiniteTimeAction>> steps;
    int i = 0;
    for (const WiggleStep& w : kWiggle) {
        steps.push_back(Spawn::create(RotateTo::create(kWiggleStepTime, w.angle),
                                      MoveTo::create(kWiggleStepTime - kWiggleMoveShrink * i, start + Vec2(w.dx, 0)),
                                      nullptr));
        ++i;
    }
    steps.push_back(DelayTime::create(kWigglePause));
    std::vector<FiniteTimeAction*> raw;
    for (const auto& s : steps) raw.push_back(s.get());
    button->runAction(RepeatForever::create(Sequence::create(raw)));
}

void WelcomeScene::starCallback(Ref*) {
    GameData::getInstance()->playMyEffect(kButtonSound);
    ImageControl::removeImageResourseById(kMoreGameSet);
    // The title's pictures are a large atlas that nothing after this screen
    // shows; it is loaded again if the player comes back here.
    ImageControl::removeImageResourseById(kWelcomeSet);
    AchievementData::getInstance()->aoAchievementInit();
    Director::getInstance()->replaceScene(LoadingScene::createScene());
}

void WelcomeScene::moreCallback(Ref*) {
    GameData::getInstance()->playMyEffect(kButtonSound);
    PlatfromBridge::getInstance()->openUrl(kMoreGameLink);
}

void WelcomeScene::onKeyReleased(KeyCode key, Event*) {
    if (!isBackKey(key)) return;
    GameData::getInstance()->savePowerData();
    Director::getInstance()->end();
}

void WelcomeScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    if (loadSaved(save_keys::kIsSetLanguageSelf) != 0) return;
    ImageControl::initImageResourse(kSettingSet);
    ImageControl::initImageResourse(kPublicUiSet);
    addChild(SettingSoundLayer::create(), kSettingZOrder);
    storeSaved(save_keys::kIsSetLanguageSelf, 1);
}
