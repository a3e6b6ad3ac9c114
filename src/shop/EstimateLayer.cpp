/*
 * Shows a box with two buttons that share one callback. The tag of the tapped button decides
 * whether the store link opens, and either choice closes the popup.
 */
#include "shop/EstimateLayer.h"

#include "core/GameData.h"
#include "core/PlatfromBridge.h"
#include "ui/ActionUtil.h"
#include "ui/ImageControl.h"
#include "ui/TextFormat.h"
#include "ui/Utils.h"

using namespace engine;

namespace {
constexpr int kEstimateSet = 61;
const Vec2 kBoxPos(320, 752);
const Vec2 kTitlePos(320, 816);
// The two buttons sit 109 units to either side of x 320. Each position also places the button's
// caption, so the two move together.
const Vec2 kNoThanksPos(211, 709);
const Vec2 kRatePos(429, 709);
// The captions are separate sprites and need a higher z than the buttons, which would otherwise be
// able to cover them.
constexpr int kBoxZ = 0, kTitleZ = 1, kButtonZ = 1, kNoCaptionZ = 2, kRateCaptionZ = 3;
}  // namespace

EstimateLayer::EstimateLayer() : PopupLayer(PopupStyle().enter(PopupEntry::kPop).atlas({kEstimateSet})) {}

RefPtr<EstimateLayer> EstimateLayer::create() {
    return make<EstimateLayer>();
}

void EstimateLayer::topSkin() {
    Layer* content = getTopLayer();
    Utils* u = Utils::getInstance();
    int language = GameData::getInstance()->language;
    auto onTap = [this](Ref* s) { menuCallback(s); };
    u->addSpriteFrame("estimateBox.png", u->setAbsolutePos(kBoxPos), content, kBoxZ);
    u->addSpriteFrame(formatText("evaluation_%d.png", language), u->setAbsolutePos(kTitlePos), content, kTitleZ);
    u->addMenuFrame("estimateNoBtn.png", "", "", onTap, kNoThanksTag, u->setAbsolutePos(kNoThanksPos), content,
                    kButtonZ);
    u->addSpriteFrame(formatText("estimate_no_thanks_%d.png", language), u->setAbsolutePos(kNoThanksPos), content,
                      kNoCaptionZ);
    u->addMenuFrame("estimateOkBtn.png", "", "", onTap, kRateTag, u->setAbsolutePos(kRatePos), content, kButtonZ);
    u->addSpriteFrame(formatText("estimate_to_evaluate_%d.png", language), u->setAbsolutePos(kRatePos), content,
                      kRateCaptionZ);
}

void EstimateLayer::menuCallback(Ref* sender) {
    playButtonSound();
    auto* item = dynamic_cast<Node*>(sender);
    // A sender that is not a node counts as a refusal: no link opens, but the layer still goes.
    // The removal stays last, as it may free this object.
    if (item && item->getTag() == kRateTag) PlatfromBridge::getInstance()->openUrl(kStoreLink);
    removeFromParent();
}
