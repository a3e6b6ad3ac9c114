/*
 * Shows a question with two buttons and acts on the answer. topSkin() builds the box, the text and
 * both buttons, which share menuCallback() and differ only in their tags. The callback asks the
 * platform bridge for a video when the tag is kWatchTag, then removes the layer either way.
 */
#include "shop/RewardHintLayer.h"

#include "core/GameData.h"
#include "core/PlatfromBridge.h"
#include "ui/ImageControl.h"
#include "ui/TextFormat.h"
#include "ui/Utils.h"

using namespace engine;

namespace {
constexpr int kRewardSet = 67;
const Vec2 kBoxPos(320, 693);
const Vec2 kTextPos(320, 745);
const Vec2 kNoPos(200, 625);
const Vec2 kWatchPos(440, 625);
constexpr int kButtonZ = 2;
}  // namespace

RewardHintLayer::RewardHintLayer() : PopupLayer(PopupStyle().enter(PopupEntry::kNone).atlas({kRewardSet})) {}

RefPtr<RewardHintLayer> RewardHintLayer::create() {
    return make<RewardHintLayer>();
}

void RewardHintLayer::topSkin() {
    Layer* content = getTopLayer();
    Utils* u = Utils::getInstance();
    int language = GameData::getInstance()->language;
    auto onTap = [this](Ref* s) { menuCallback(s); };
    u->addSpriteFrame("language_box_tip.png", u->setAbsolutePos(kBoxPos), content, 0);
    u->addSpriteFrame(formatText("djggts_%d.png", language), u->setAbsolutePos(kTextPos), content, 1);
    u->addMenuFrame("setting_tip_no.png", "", formatText("djgg_no_%d.png", language), onTap, kNoTag, u->setAbsolutePos(kNoPos),
                    content, kButtonZ);
    u->addMenuFrame("setting_tip_ok.png", "", formatText("djgg_ok_%d.png", language), onTap, kWatchTag,
                    u->setAbsolutePos(kWatchPos), content, kButtonZ);
}

void RewardHintLayer::menuCallback(Ref* sender) {
    playButtonSound();
    auto* item = dynamic_cast<Node*>(sender);
    // A sender that is not a node counts as a refusal. The tag is read before the removal below,
    // which may destroy the button along with the layer.
    if (item && item->getTag() == kWatchTag) PlatfromBridge::getInstance()->showVideoAd();
    removeFromParent();
}
