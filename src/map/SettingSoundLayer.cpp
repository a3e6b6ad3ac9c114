/*
 * Lets the player switch music and effects, pick a language and reach the rating prompt.
 * initSkin() fills one panel with two groups of toggles, and each control finds its handler's
 * branch through its tag. Sound changes are applied and saved in the callback itself. A language
 * choice hides the panel behind a second layer, tip_, and is saved only when that prompt is
 * answered with yes, which also ends the running game.
 */
#include "map/SettingSoundLayer.h"

#include <cstdio>
#include <string>

#include "app/AppDelegate.h"
#include "core/ConfigXml.h"
#include "core/GameData.h"
#include "core/SaveKeys.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "shop/EstimateLayer.h"
#include "ui/ActionUtil.h"
#include "ui/TextFormat.h"
#include "ui/Utils.h"

using namespace engine;

// The order pairs up with kLanguagePos: entry i is drawn at position i. The values serve as toggle
// tags, as the saved setting and as numbers in picture names, so reordering must move whole
// entries.
const int SettingSoundLayer::kLanguages[5] = {1, 21, 9, 0, 22};

namespace {

// Panel layout, design points.
const Vec2 kBoxPos(320, 673);
constexpr float kSoundToggleY = 869;
constexpr float kSoundToggleXEarly[2] = {248, 392};  // music, effects while smallLevel <= 3
// Moved to the right to leave x 190 in the same row for the rating button, which appears from
// smallLevel 4 on.
constexpr float kSoundToggleXLater[2] = {320, 450};
constexpr int kRatingMinSmallLevel = 4;
const Vec2 kClosePos(579, 923);
const Vec2 kRatingPos(190, 869);
const Vec2 kLanguagePos[5] = {{177, 725}, {463, 725}, {177, 603}, {463, 603}, {177, 481}};

// Restart prompt, design points.
const Vec2 kTipBoxPos(320, 693);
const Vec2 kTipTextPos(320, 741);
const Vec2 kTipNoPos(205, 648);
const Vec2 kTipYesPos(435, 648);

constexpr int kBoxZ = 1;
constexpr int kButtonZ = 2;
constexpr int kTipZ = 2;
constexpr int kRatingPromptZ = 10;

constexpr float kMusicVolume = 0.8f;
constexpr const char* kBackgroundMusic = "sound/backgroundMusic.mp3";

// A round button background with an icon centred on it.
RefPtr<MenuItemSprite> iconButton(const std::string& icon) {
    // Each call builds a new pair of sprites, because the normal and the pressed state need nodes
    // of their own.
    auto make = [&](bool pressed) {
        auto bg = Sprite::createWithSpriteFrameName("btn_circle_small_1.png");
        auto img = Sprite::createWithSpriteFrameName(icon);
        img->setPosition(bg->getContentSize().width / 2, bg->getContentSize().height / 2);
        bg->addChild(img);
        if (pressed) {
            // Without the cascade the tint would colour the round background but not the icon,
            // which is its child.
            bg->setCascadeColorEnabled(true);
            bg->setColor(Utils::kPressedTint);
        }
        return bg;
    };
    return MenuItemSprite::create(make(false), make(true));
}

// A language icon, with the tick at its right edge when `ticked`.
RefPtr<MenuItemSprite> languageItem(int language, bool ticked) {
    auto icon = Sprite::createWithSpriteFrameName(formatText("language_icon_%d.png", language));
    if (ticked) {
        auto tick = Sprite::createWithSpriteFrameName("setting_tick.png");
        tick->setPosition(icon->getContentSize().width - tick->getContentSize().width / 2,
                          icon->getContentSize().height / 2);
        icon->addChild(tick);
    }
    return MenuItemSprite::create(icon, nullptr);
}
}  // namespace

SettingSoundLayer::SettingSoundLayer() : PopupLayer(PopupStyle().topOvershoot(ORIENTATION_UP)) {}

RefPtr<SettingSoundLayer> SettingSoundLayer::create() {
    return make<SettingSoundLayer>();
}

void SettingSoundLayer::initSkin() {
    // Both builders below add to panel_, so it has to be set first.
    panel_ = getTopLayer();
    soundSkin();
    languageToggle();
}

void SettingSoundLayer::soundSkin() {
    Utils* u = Utils::getInstance();
    GameData* data = GameData::getInstance();
    u->addSpriteFrame("soundBox.png", u->setAbsolutePos(kBoxPos), panel_, kBoxZ);

    // This test and the one for the rating button must change together: at 3 the toggles stand at
    // 248 and 392 without the button, at 4 they stand at 320 and 450 beside it.
    const float* xs = data->smallLevel <= 3 ? kSoundToggleXEarly : kSoundToggleXLater;
    auto sounds = Menu::create();
    sounds->setPosition(Vec2::ZERO);
    sounds->setCascadeOpacityEnabled(true);
    const struct {
        int tag;
        const char* on;
        const char* off;
        bool isOn;
    } toggles[] = {{kMusicTag, "musicImg_small_1.png", "musicImg_small_2.png", data->musicOn},
                   {kEffectsTag, "effectImg_small_1.png", "effectImg_small_2.png", data->effectsOn}};
    for (int i = 0; i < 2; ++i) {
        // Item 0 is the "on" picture and item 1 the "off" one. toggleCallback() relies on this
        // order when it reads index 1 as off.
        auto toggle = MenuItemToggle::createWithCallback([this](Ref* s) { toggleCallback(s); },
                                                         {iconButton(toggles[i].on), iconButton(toggles[i].off)});
        toggle->setTag(toggles[i].tag);
        toggle->setSelectedIndex(toggles[i].isOn ? 0 : 1);
        toggle->setPosition(u->setAbsolutePos(xs[i], kSoundToggleY));
        sounds->addChild(toggle);
    }
    panel_->addChild(sounds, kButtonZ);

    // The close and rating buttons share closeCallback(), which tells them apart by tag.
    u->addMenuFrame("close_btn.png", "", "", [this](Ref* s) { closeCallback(s); }, kCloseTag, u->setAbsolutePos(kClosePos),
                    panel_, kButtonZ);
    if (data->smallLevel >= kRatingMinSmallLevel)
        u->addMenuFrame("btn_circle_small_1.png", "", "setting_pj.png", [this](Ref* s) { closeCallback(s); }, kRatingTag,
                        u->setAbsolutePos(kRatingPos), panel_, kButtonZ);
}

void SettingSoundLayer::languageToggle() {
    Utils* u = Utils::getInstance();
    int current = GameData::getInstance()->language;
    auto menu = Menu::create();
    menu->setPosition(Vec2::ZERO);
    menu->setCascadeOpacityEnabled(true);
    for (int i = 0; i < 5; ++i) {
        int language = kLanguages[i];
        auto toggle = MenuItemToggle::createWithCallback([this](Ref* s) { languageCallback(s); },
                                                         {languageItem(language, false), languageItem(language, true)});
        toggle->setTag(language);
        // Index 1 is the ticked picture. If the current language isn't among the five, no toggle
        // starts ticked.
        toggle->setSelectedIndex(language == current ? 1 : 0);
        toggle->setPosition(u->setAbsolutePos(kLanguagePos[i]));
        menu->addChild(toggle);
        // Kept so that languageCallback() can reset the other toggles. The list is only appended
        // to, so this method is meant to run once per layer.
        languages_.push_back(toggle);
    }
    panel_->addChild(menu, kButtonZ);
}

void SettingSoundLayer::toggleCallback(Ref* sender) {
    auto* toggle = dynamic_cast<MenuItemToggle*>(sender);
    if (!toggle) return;
    GameData* data = GameData::getInstance();
    AudioEngine* audio = AudioEngine::getInstance();
    // The index is taken as the new state, after the tap has switched the toggle.
    bool off = toggle->getSelectedIndex() == 1;
    if (toggle->getTag() == kMusicTag) {
        data->musicOn = !off;
        // The saved value is the reverse of the flag in GameData: 1 means off and 0 means on. The
        // effects setting below is stored the same way.
        storeSaved(save_keys::kMusic, off ? 1 : 0);
        if (off) {
            if (audio->isBackgroundMusicPlaying()) audio->stopBackgroundMusic();
        } else if (!audio->isBackgroundMusicPlaying()) {
            audio->playBackgroundMusic(kBackgroundMusic, true);
            // The volume is set only when the track is started here; music that is already playing
            // is just resumed.
            audio->setBackgroundMusicVolume(kMusicVolume);
        } else {
            audio->resumeBackgroundMusic();
        }
    } else if (toggle->getTag() == kEffectsTag) {
        data->effectsOn = !off;
        storeSaved(save_keys::kEffect, off ? 1 : 0);
    }
    // The click comes after the flags are updated, so it is requested with the new setting in
    // place.
    playButtonSound();
}

void SettingSoundLayer::languageCallback(Ref* sender) {
    playButtonSound();
    auto* chosen = dynamic_cast<MenuItemToggle*>(sender);
    if (!chosen) return;
    // Sets every toggle, the chosen one included. A tap on a language that was already ticked may
    // have switched its picture to unticked, and this puts the tick back, so exactly one remains.
    for (const auto& toggle : languages_) toggle->setSelectedIndex(toggle.get() == chosen ? 1 : 0);
    createTip(chosen->getTag());
}

void SettingSoundLayer::createTip(int language) {
    chosenLanguage_ = language;
    // The prompt is added to this layer and not to panel_, since a child of a hidden node wouldn't
    // be drawn.
    panel_->setVisible(false);
    Utils* u = Utils::getInstance();
    tip_ = Layer::create();
    u->addSpriteFrame("language_box_tip.png", u->setAbsolutePos(kTipBoxPos), tip_, 0);
    // The prompt's pictures follow the language just chosen, not the one the game is running in.
    u->addSpriteFrame(formatText("yyszcqts_%d.png", language), u->setAbsolutePos(kTipTextPos), tip_, 1);
    auto onTip = [this](Ref* s) { tipCallback(s); };
    // The tags 0 and 1 need to differ only within the prompt. Tag 1 is also kMusicTag, but those
    // toggles report to another callback.
    u->addMenuFrame("setting_tip_no.png", "", formatText("setting_no_%d.png", language), onTip, kTipNoTag,
                    u->setAbsolutePos(kTipNoPos), tip_, kButtonZ);
    u->addMenuFrame("setting_tip_ok.png", "", formatText("setting_ok_%d.png", language), onTip, kTipYesTag,
                    u->setAbsolutePos(kTipYesPos), tip_, kButtonZ);
    addChild(tip_, kTipZ);
}

void SettingSoundLayer::tipCallback(Ref* sender) {
    GameData* data = GameData::getInstance();
    playButtonSound();
    auto* item = dynamic_cast<Node*>(sender);
    if (item && item->getTag() == kTipYesTag) {
        // The choice and the power data are stored, and the restart flag raised, before end() is
        // called, because that shuts the game down. GameData's language stays as it is, so the
        // running game doesn't change language halfway.
        storeSaved(save_keys::kLanguage, chosenLanguage_);
        data->savePowerData();
        AppDelegate::restartRequested = true;
        Director::getInstance()->end();
        return;
    }
    if (tip_) {
        tip_->removeFromParent();
        // Letting go of the reference makes getTipLayer() return null again while no prompt is
        // open.
        tip_.reset();
    }
    panel_->setVisible(true);
}

void SettingSoundLayer::closeCallback(Ref* sender) {
    playButtonSound();
    auto* item = dynamic_cast<Node*>(sender);
    if (item && item->getTag() == kRatingTag) {
        addChild(EstimateLayer::create(), kRatingPromptZ);
        // The settings stay open under the rating prompt; only the close button goes on to
        // close().
        return;
    }
    close();
}
