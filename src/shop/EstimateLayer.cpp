#include "shop/EstimateLayer.h"

#include "core/GameData.h"
#include "core/PlatfromBridge.h"
#include "shop/PopupSupport.h"
#include "ui/ActionUtil.h"
#include "ui/ImageControl.h"
#include "ui/Utils.h"

using namespace engine;

namespace {
constexpr int kEstimateSet = 61;
const Vec2 kBoxPos(320, 752);
const Vec2 kTitlePos(320, 816);
const Vec2 kNoThanksPos(211, 709);
const Vec2 kRatePos(429, 709);
constexpr int kBoxZ = 0, kTitleZ = 1, kButtonZ = 1, kNoCaptionZ = 2, kRateCaptionZ = 3;
}  // namespace

RefPtr<EstimateLayer> EstimateLayer::create() {
    RefPtr<EstimateLayer> layer(new EstimateLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

bool EstimateLayer::init() {
    if (!Layer::init()) return false;
    ImageControl::initImageResourse(kEstimateSet);
    swallow_ = popup_support::swallowTouches(this);
    addChild(LayerColor::create(Color4B(0, 0, 0, popup_support::kBackdropOpacity)), 0);
    content_ = Layer::create();
    addChild(content_, 1);

    Utils* u = Utils::getInstance();
    int language = GameData::getInstance()->language;
    auto onTap = [this](Ref* s) { menuCallback(s); };
    u->addSpriteFrame("estimateBox.png", u->setAbsolutePos(kBoxPos), content_, kBoxZ);
    u->addSpriteFrame(formatText("evaluation_%d.png", language), u->setAbsolutePos(kTitlePos), content_, kTitleZ);
    u->addMenuFrame("estimateNoBtn.png", "", "", onTap, kNoThanksTag, u->setAbsolutePos(kNoThanksPos), content_, kButtonZ);
    u->addSpriteFrame(formatText("estimate_no_thanks_%d.png", language), u->setAbsolutePos(kNoThanksPos), content_,
                      kNoCaptionZ);
    u->addMenuFrame("estimateOkBtn.png", "", "", onTap, kRateTag, u->setAbsolutePos(kRatePos), content_, kButtonZ);
    u->addSpriteFrame(formatText("estimate_to_evaluate_%d.png", language), u->setAbsolutePos(kRatePos), content_,
                      kRateCaptionZ);
    ActionUtil::layerAction(content_);
    return true;
}

void EstimateLayer::menuCallback(Ref* sender) {
    GameData::getInstance()->playMyEffect(popup_support::kButtonSound);
    auto* item = dynamic_cast<Node*>(sender);
    if (item && item->getTag() == kRateTag) PlatfromBridge::getInstance()->openUrl(kStoreLink);
    removeFromParent();
}
