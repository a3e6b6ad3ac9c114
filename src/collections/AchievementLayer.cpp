/*
 * Fills the pop-up frame of PopupLayer with the achievement title, background, table and close
 * button. The style given to the base constructor carries the pop-up id and atlas set; the top and
 * bottom skins then add the pictures to the base's two layers. The table and close button are
 * created in bottomSkin, so it has to run before the entry and exit animations or the close
 * callback use them.
 */
#include "collections/AchievementLayer.h"

#include <algorithm>

#include "collections/AchievementData.h"
#include "core/GameData.h"
#include "engine/core/Director.h"
#include "engine/core/SpriteFrameCache.h"
#include "ui/TextFormat.h"
#include "ui/Utils.h"

using namespace engine;

namespace {
constexpr int kAtlasSet = 40;  // "chengjiu"

const Vec2 kHeaderPos(309, 1082);
const Vec2 kTitlePos(320, 1087);
const Vec2 kBgPos(320, 625);
const Vec2 kClosePos(604, 1001);
const Vec2 kFramePos(320, 627);

// Built by a free function because the base constructor needs the finished style before any member
// of this class exists.
PopupStyle achievementStyle() {
    PopupStyle s;
    s.popupId = AchievementLayer::kPopupId;
    s.atlasSets = {kAtlasSet};
    return s;
}

Vec2 at(const Vec2& design) {
    return Utils::getInstance()->setAbsolutePos(design);
}

}  // namespace

AchievementLayer::AchievementLayer() : PopupLayer(achievementStyle()) {}

RefPtr<AchievementLayer> AchievementLayer::create() {
    RefPtr<AchievementLayer> l(new AchievementLayer());
    if (!l->init()) return nullptr;
    return l;
}

void AchievementLayer::topSkin() {
    Utils* u = Utils::getInstance();
    u->addSpriteFrame("baike_taitou.png", at(kHeaderPos), getTopLayer(), 0);
    u->addSpriteFrame(formatText("achievement_%d.png", GameData::getInstance()->language), at(kTitlePos), getTopLayer(),
                      1);
}

void AchievementLayer::bottomSkin() {
    Utils* u = Utils::getInstance();
    Layer* bottom = getBottomLayer();
    u->addSpriteFrame("chengjiu_bg.png", at(kBgPos), bottom, 0);
    // Bottom layer stacking: background 0, table 1, frame 2 over the table's edges, close button 3
    // on top.
    closeMenu_ = u->addMenuFrame(
        "close_btn.png", "", "", [this](Ref* s) { menuCallback(s); }, kCloseTag, PopupLayer::closeButtonPos(kClosePos), bottom, 3);
    table_ = AchievementTableView::create();
    bottom->addChild(table_, 1, kTableTag);
    u->addSpriteFrame("chengjiu_touming.png", at(kFramePos), bottom, 2);
}

// The base moves the pop-up in, and the table's cells get their own animation alongside; outAction
// mirrors this with false.
void AchievementLayer::inAction() {
    PopupLayer::inAction();
    table_->cellBoxAction(true);
}

void AchievementLayer::outAction() {
    PopupLayer::outAction();
    table_->cellBoxAction(false);
}

void AchievementLayer::menuCallback(Ref*) {
    // Further taps while the pop-up is already leaving are dropped, so close is not started twice
    // from here.
    if (isLeaving()) return;
    playButtonSound();
    closeMenu_->setEnabled(false);
    close();
}

void AchievementLayer::closed() {
    // Claims made while the screen was open may have used up the last completed achievement, so
    // the flag is worked out again from the list.
    GameData::getInstance()->redAchievement = AchievementData::getInstance()->achievementRedPoint();
}
