/*
 * Lays out the pop-up around the kitchenware list and passes the pop-up's own steps on to it.
 * bottomSkin creates the list and the close menu, which inAction, outAction and closeCallback then
 * use without a null check, so it has to run before them. Purchases happen inside the list; this
 * class only refreshes the red dot once the pop-up has closed.
 */
#include "kitchen/UpgradeKitchenLayer.h"

#include "core/GameData.h"
#include "kitchen/UpgradeKitchenTableView.h"
#include "map/LevelAddButton.h"
#include "ui/TextFormat.h"
#include "ui/Utils.h"

using namespace engine;

namespace {
// ---- top part
const Vec2 kHeaderAt(309, 1082);
const Vec2 kTitleAt(320, 1087);
// ---- bottom part
const Vec2 kPanelAt(320, 625);
const Vec2 kCloseAt(604, 1001);
const Vec2 kOverlayAt(320, 627);
// The overlay is drawn over the list, and the close button over both, so neither can cover it.
constexpr int kListZ = 1, kOverlayZ = 2, kCloseZ = 3;

PopupStyle kitchenStyle() {
    PopupStyle style;
    style.popupId = UpgradeKitchenLayer::kPopupId;
    style.atlasSets = {UpgradeKitchenLayer::kAtlasSet, UpgradeKitchenLayer::kWarePictureSet};
    return style;
}
}  // namespace

UpgradeKitchenLayer::UpgradeKitchenLayer() : PopupLayer(kitchenStyle()) {}

RefPtr<UpgradeKitchenLayer> UpgradeKitchenLayer::create() {
    RefPtr<UpgradeKitchenLayer> l(new UpgradeKitchenLayer());
    if (!l->init()) return nullptr;
    return l;
}

void UpgradeKitchenLayer::topSkin() {
    Utils* u = Utils::getInstance();
    u->addSpriteFrame("baike_taitou.png", u->setAbsolutePos(kHeaderAt), getTopLayer(), 0);
    u->addSpriteFrame(formatText("upgrade_kitchen_%d.png", GameData::getInstance()->language),
                      u->setAbsolutePos(kTitleAt), getTopLayer(), 1);
}

void UpgradeKitchenLayer::bottomSkin() {
    Utils* u = Utils::getInstance();
    Layer* bottom = getBottomLayer();
    u->addSpriteFrame("cfsj_bg.png", u->setAbsolutePos(kPanelAt), bottom, 0);
    closeMenu_ = u->addMenuFrame(
        "close_btn.png", "", "", [this](Ref* s) { closeCallback(s); }, 0, PopupLayer::closeButtonPos(kCloseAt), bottom,
        kCloseZ);
    list_ = UpgradeKitchenTableView::create();
    bottom->addChild(list_, kListZ, kListTag);
    u->addSpriteFrame("cfsj_touming.png", u->setAbsolutePos(kOverlayAt), bottom, kOverlayZ);
}

void UpgradeKitchenLayer::inAction() {
    PopupLayer::inAction();
    list_->cellBoxAction(true);
}

void UpgradeKitchenLayer::outAction() {
    PopupLayer::outAction();
    list_->cellBoxAction(false);
}

void UpgradeKitchenLayer::closeCallback(Ref*) {
    playButtonSound();
    // Disabled before close(), so a second tap during the closing cannot start another one.
    closeMenu_->setEnabled(false);
    close();
}

// The rule is evaluated once and both the flag and the button get that result, so they agree after
// any purchases made here.
void UpgradeKitchenLayer::closed() {
    GameData* g = GameData::getInstance();
    g->redKitchenUpgrade = g->upgradeRedPoint();
    LevelAddButton::showRedPoint(getParent(), LevelAddButton::kKitchenUpgrade, g->redKitchenUpgrade);
}
