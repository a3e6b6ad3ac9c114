/*
 * Builds the offer of extra seconds for cash and reports the player's choice to the running shift.
 * topSkin lays out the panel, the balance and the two options, then calls menuSkin for the
 * buttons. All buttons end in menuCallback, which either refuses for lack of cash and leaves the
 * offer open, or closes it and calls the shift's addTimeFunc with true for a purchase and false
 * for a refusal.
 */
#include "shift/AddTime.h"

#include <cstdio>
#include <string>

#include "core/GameData.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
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

constexpr int kAddTimeAtlasSet = 64;
const Color3B kCashColor(174, 101, 39);
const char* const kFont = "fonts/BRLNSDB.TTF";

// Seconds added to the clock; the restart takes one off at once.
constexpr int kShortSeconds = 11;
// With the second lost at the restart, 11 leaves the 10 seconds on offer and 19 leaves 18.
constexpr int kLongSeconds = 19;

// One column of the offer; the tag links its picture and caption to the price and seconds that
// menuCallback picks.
struct Option {
    int tag;
    const char* picture;
    const char* caption;  // takes 1 for languages 1 and 21, else 0
    float x;
};
const Option kOptions[] = {
    {AddTime::kShortTag, "add_time_10.png", "second_10_%d.png", 192},
    {AddTime::kLongTag, "add_time_18.png", "second_18_%d.png", 448},
};
constexpr float kPictureY = 725, kCaptionY = 630, kButtonY = 530;

// "add_time_btn.png" with the cash icon and the price on it.
RefPtr<Sprite> buyImage(int price, bool pressed) {
    auto button = Sprite::createWithSpriteFrameName("add_time_btn.png");
    const Size size = button->getContentSize();
    auto icon = Sprite::createWithSpriteFrameName("add_time_cash.png");
    icon->setPosition(0.3f * size.width, 0.5f * size.height);
    button->addChild(icon);
    auto label = Label::createWithTTF(formatText("%d", price), kFont, 45, Size::ZERO, TextHAlignment::CENTER);
    label->setPosition(0.65f * size.width, 0.55f * size.height);
    button->addChild(label);
    // The icon and the price are children of the button, so the tint must cascade or they would
    // stay bright on a pressed button.
    if (pressed) {
        button->setCascadeColorEnabled(true);
        button->setColor(Utils::kPressedTint);
    }
    return button;
}
}  // namespace

AddTime::AddTime() : PopupLayer(PopupStyle().atlas({kAddTimeAtlasSet}).exitTopDown().topOvershoot(ORIENTATION_UP)) {}

RefPtr<AddTime> AddTime::create() {
    return make<AddTime>();
}

void AddTime::topSkin() {
    panelLayer = getTopLayer();
    auto* utils = Utils::getInstance();
    const int language = GameData::getInstance()->language;
    utils->addSpriteFrame("add_time_bg.png", utils->setAbsolutePos(320, 756), panelLayer, 0);
    utils->addSpriteFrame(formatText("not_complete_%d.png", language), utils->setAbsolutePos(320, 997), panelLayer, 1);
    utils->addSpriteFrame(formatText("need_time_%d.png", language), utils->setAbsolutePos(320, 941), panelLayer, 1);

    auto cashIcon = utils->addSpriteFrame("add_time_cash.png", utils->setAbsolutePos(122, 870), panelLayer, 2, 0.95f);
    auto cashLabel = Label::createWithTTF(formatText("%d", GameData::getInstance()->cash), kFont, 35);
    cashLabel->setColor(kCashColor);
    cashLabel->setAnchorPoint(Vec2(0, 0.5f));
    // The label is anchored at its left middle, so it starts at the icon's right edge and grows to
    // the right however many digits the balance has.
    cashLabel->setPosition(cashIcon->getPositionX() + cashIcon->getBoundingBox().size.width / 2,
                           cashIcon->getPositionY());
    panelLayer->addChild(cashLabel, 3);

    const int captionNumber = (language == 1 || language == 21) ? 1 : 0;
    for (const auto& o : kOptions) {
        utils->addSpriteFrame(o.picture, utils->setAbsolutePos(o.x, kPictureY), panelLayer, 2);
        utils->addSpriteFrame(formatText(o.caption, captionNumber), utils->setAbsolutePos(o.x, kCaptionY), panelLayer, 2);
    }
    menuSkin();
}

void AddTime::menuSkin() {
    auto* utils = Utils::getInstance();
    for (const auto& o : kOptions) {
        // The same fields are read again when the button is tapped, so the price shown is the
        // price charged.
        const int price = o.tag == kShortTag ? shortPrice : longPrice;
        utils->addSpriteMenu(buyImage(price, false), buyImage(price, true), [this](Ref* s) { menuCallback(s); },
                             o.tag, utils->setAbsolutePos(o.x, kButtonY), panelLayer, 1);
    }
    utils->addMenuFrame("close_btn.png", "", "", [this](Ref* s) { menuCallback(s); }, kCloseTag,
                        utils->setAbsolutePos(564, 1032), panelLayer, 2);
}

void AddTime::menuCallback(Ref* sender) {
    auto* item = dynamic_cast<Node*>(sender);
    // A tap that arrives while the pop-up is leaving is dropped, so one offer cannot be bought or
    // answered twice.
    if (!item || isLeaving()) return;
    InGameScene* shift = InGameScene::running();
    if (!shift) return;
    auto* game = GameData::getInstance();
    const int tag = item->getTag();
    if (tag == kShortTag || tag == kLongTag) {
        const int price = tag == kShortTag ? shortPrice : longPrice;
        // Too little cash changes nothing and keeps the offer open; a balance equal to the price
        // is enough.
        if (game->cash < price) {
            playWarningSound();
            return;
        }
        playButtonSound();
        game->spendCash(price, false);
        // The seconds must be on the clock before addTimeFunc(true) restarts the shift below. With
        // 4 seconds left, the short option makes it 15.
        shift->clockSeconds += tag == kShortTag ? kShortSeconds : kLongSeconds;
        leave();
        shift->addTimeFunc(true);
    } else {
        playButtonSound();
        leave();
        shift->addTimeFunc(false);
    }
}

// Turns off the panel's menus before closing, so that no further button reacts during the exit.
void AddTime::leave() {
    for (const auto& child : panelLayer->getChildren())
        if (auto* menu = dynamic_cast<Menu*>(child.get())) menu->setEnabled(false);
    close();
}
