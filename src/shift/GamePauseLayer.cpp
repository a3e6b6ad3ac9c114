/*
 * Builds the pop-up shown over a running shift and stops the director while it is up. init notes
 * the time, hands over to the base, and queues the freeze for after the slide-in. A tap on a
 * button goes through menuCallback, which brings the music back, closes the pop-up and then picks
 * a route by tag. Both ways out, outAction and onExit, meet in resumeGame, whose resumed flag lets
 * the unfreeze and the refill credit happen once.
 */
#include "shift/GamePauseLayer.h"

#include <cstdio>
#include <string>

#include "app/Routes.h"
#include "core/ConfigXml.h"
#include "core/GameData.h"
#include "core/SaveKeys.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "shift/InGameScene.h"
#include "ui/ActionUtil.h"
#include "ui/ImageControl.h"
#include "ui/TextFormat.h"
#include "ui/Utils.h"

using namespace engine;

namespace {

constexpr int kPauseAtlasSet = 62;

struct PauseButton {
    int tag;
    const char* button;
    const char* picture;  // may take the language index
    Vec2 pos;
};
const PauseButton kButtons[] = {
    {GamePauseLayer::kReplayTag, "pause_orange_btn.png", "pause_replay.png", {121, 744}},
    {GamePauseLayer::kMapTag, "pause_orange_btn.png", "pause_level.png", {253, 744}},
    {GamePauseLayer::kContinueTag, "pause_green_btn.png", "continue_%d.png", {320, 613}},
};

struct PauseSwitch {
    int tag;
    const char* onIcon;
    const char* offIcon;
    Vec2 pos;
};
const PauseSwitch kSwitches[] = {
    {GamePauseLayer::kMusicTag, "pause_music_1.png", "pause_music_0.png", {385, 744}},
    {GamePauseLayer::kEffectTag, "pause_effect_1.png", "pause_effect_0.png", {517, 744}},
};

// One state of a switch: the orange button with its icon centred on it.
RefPtr<MenuItemSprite> switchState(const char* icon) {
    auto normal = Sprite::createWithSpriteFrameName("pause_orange_btn.png");
    auto pressed = Sprite::createWithSpriteFrameName("pause_orange_btn.png");
    pressed->setColor(Utils::kPressedTint);
    // Each state gets an icon sprite of its own, since a node can have only one parent.
    for (Sprite* s : {normal.get(), pressed.get()}) {
        auto picture = Sprite::createWithSpriteFrameName(icon);
        picture->setPosition(s->getContentSize().width / 2, s->getContentSize().height / 2);
        s->addChild(picture);
    }
    return MenuItemSprite::create(normal, pressed);
}
}  // namespace

RefPtr<GamePauseLayer> GamePauseLayer::create() {
    return make<GamePauseLayer>();
}

GamePauseLayer::GamePauseLayer()
    : PopupLayer(PopupStyle().atlas({kPauseAtlasSet}).exitTopDown().topOvershoot(ORIENTATION_UP)) {}

bool GamePauseLayer::init() {
    // Taken before the slide-in starts: the span that updatePower credits runs from here to
    // resumeGame, not from the moment the director stops.
    pauseStart = Clock::now();
    if (!PopupLayer::init()) return false;
    scheduleOnce([this](float dt) { delayPause(dt); }, ActionUtil::iOutOrInTime, "delayPause");
    return true;
}

void GamePauseLayer::initSkin() {
    // Must be set before menuSkin and toggleSkin, which add their children to it. outAction later
    // walks the same children to find the menus.
    panelLayer = getTopLayer();
    auto* utils = Utils::getInstance();
    utils->addSpriteFrame("pause_background.png", utils->setAbsolutePos(320, 730), panelLayer, 0);
    utils->addSpriteFrame(formatText("pause_%d.png", GameData::getInstance()->language),
                          utils->setAbsolutePos(320, 870), panelLayer, 1);
    menuSkin();
    toggleSkin();
}

void GamePauseLayer::menuSkin() {
    auto* utils = Utils::getInstance();
    const int language = GameData::getInstance()->language;
    // The language goes to each picture name, but only the continue picture has a %d to take it:
    // language 2 gives continue_2.png, while the other two names come out unchanged.
    for (const auto& b : kButtons)
        utils->addMenuFrame(b.button, "", formatText(b.picture, language), [this](Ref* s) { menuCallback(s); }, b.tag,
                            utils->setAbsolutePos(b.pos.x, b.pos.y), panelLayer, 1);
}

void GamePauseLayer::toggleSkin() {
    auto* utils = Utils::getInstance();
    auto* game = GameData::getInstance();
    for (const auto& s : kSwitches) {
        // The order of the two states matters: index 0 is the on picture and index 1 the off one,
        // and toggleCallback reads the index back in the same sense.
        auto toggle = MenuItemToggle::createWithCallback([this](Ref* sender) { toggleCallback(sender); },
                                                         {switchState(s.onIcon), switchState(s.offIcon)});
        const bool on = s.tag == kMusicTag ? game->musicOn : game->effectsOn;
        toggle->setSelectedIndex(on ? 0 : 1);
        toggle->setTag(s.tag);
        auto menu = Menu::createWithItem(toggle);
        menu->setPosition(utils->setAbsolutePos(s.pos.x, s.pos.y));
        panelLayer->addChild(menu, 1, s.tag);
    }
}

void GamePauseLayer::delayPause(float) {
    if (resumed) return;
    Director::getInstance()->pause();
    auto* audio = AudioEngine::getInstance();
    audio->pauseAllEffects();
    // Music that is switched off or not playing is left as it is; menuCallback decides on its own
    // whether to resume the track or start it.
    if (GameData::getInstance()->musicOn && audio->isBackgroundMusicPlaying()) audio->pauseBackgroundMusic();
}

void GamePauseLayer::toggleCallback(Ref* sender) {
    auto* toggle = dynamic_cast<MenuItemToggle*>(sender);
    if (!toggle || isLeaving()) return;
    auto* game = GameData::getInstance();
    playButtonSound();
    // The index is taken as the state just chosen. Only the flag and the save change here; the
    // music itself follows when a button is tapped and menuCallback runs.
    const bool on = toggle->getSelectedIndex() == 0;
    if (toggle->getTag() == kMusicTag) {
        game->musicOn = on;
        // Saved the other way round from the flag: 0 stands for on and 1 for off, the same as the
        // toggle's index.
        storeSaved(save_keys::kMusic, on ? 0 : 1);
    } else {
        game->effectsOn = on;
        storeSaved(save_keys::kEffect, on ? 0 : 1);
    }
}

void GamePauseLayer::menuCallback(Ref* sender) {
    auto* item = dynamic_cast<Node*>(sender);
    if (!item || isLeaving()) return;
    auto* game = GameData::getInstance();
    playButtonSound();
    auto* audio = AudioEngine::getInstance();
    // Runs for all three buttons. A track the engine still reports as playing goes on where it
    // stopped; otherwise it starts from the beginning, which covers music that was off until it
    // was switched on in this pop-up.
    if (game->musicOn) {
        if (audio->isBackgroundMusicPlaying()) {
            audio->resumeBackgroundMusic();
        } else {
            audio->setBackgroundMusicVolume(0.8f);
            audio->playBackgroundMusic("sound/backgroundMusic.mp3", true);
        }
    }
    // An open tutorial step is abandoned. It may have started while this
    // screen slid in; the shift it held must not stay held without it.
    if (game->guideStep != 0) {
        game->guideStep = 0;
        if (InGameScene* shift = InGameScene::running()) shift->abandonGuide();
    }

    const int tag = item->getTag();
    // Continue has no branch below, because closing alone brings the shift back.
    close();
    if (tag == kMapTag) {
        routes::toMap();
    } else if (tag == kReplayTag) {
        // When spendPowerForPlay returns false there is no replay, and the player lands on the map
        // as with the map button.
        if (game->spendPowerForPlay())
            routes::replayStage();
        else
            routes::toMap();
    }
}

void GamePauseLayer::outAction() {
    // Disabled before the panel leaves, so that a second tap during the slide-out reaches no
    // button. Only direct children are searched, which is where toggleSkin puts its menus.
    for (const auto& child : panelLayer->getChildren())
        if (auto* menu = dynamic_cast<Menu*>(child.get())) menu->setEnabled(false);
    PopupLayer::outAction();
    resumeGame();
    GameData::getInstance()->stopAllEffect();
}

void GamePauseLayer::resumeGame() {
    // Leaving normally can come here twice, from outAction and then from onExit. Without this
    // return the same pause would be credited to the refill a second time.
    if (resumed) return;
    resumed = true;
    // A tap during the slide-in must not leave the director frozen later.
    unschedule("delayPause");
    Director::getInstance()->resume();
    updatePower();
}

void GamePauseLayer::updatePower() {
    pauseEnd = Clock::now();
    // A clock set back during the pause would make the difference negative and, as unsigned, huge;
    // such a pause counts as 0. From 1000 to 1090 the credit is 90 seconds.
    GameData::getInstance()->creditRefillSeconds(pauseEnd > pauseStart ? unsigned(pauseEnd - pauseStart) : 0);
}

void GamePauseLayer::onExit() {
    // Taken away while still frozen (the back key replaces the shift): the
    // next screen must not stay frozen, and the frozen time still counts.
    resumeGame();
    PopupLayer::onExit();
}
