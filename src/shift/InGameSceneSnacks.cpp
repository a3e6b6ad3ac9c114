// Snacks: three on the shelf, one selected with the snack button and given
// to a waiting guest for more patience; a refill of three for 10 cash.

#include <algorithm>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "shift/InGameScene.h"
#include "shift/InGameSceneInternal.h"
#include "collections/AchievementData.h"
#include "core/ReadJson.h"
#include "ui/LabelTool.h"

using namespace engine;
using namespace shiftui;

namespace {
constexpr int kSnackCount = 3;
constexpr float kShelfX = 577, kShelfStep = 34, kShelfY = 663;
constexpr int kRefillPrice = 10;
constexpr int kCloseTag = 1, kBuyTag = 3;
}  // namespace

// Snacks are laid out from right to left: i = 0, 1, 2 gives x = 577, 543, 509. Each starts 30
// higher, transparent and stretched, then waits 0.1 s longer than the one before it, so they drop
// in one after another. New snacks are appended; nothing here clears snackList first.
void InGameScene::createSnacks() {
    for (int i = 0; i < kSnackCount; ++i) {
        RefPtr<Snacks> snack = Snacks::create();
        Vec2 p = absPos(kShelfX - kShelfStep * float(i), kShelfY);
        snack->setPosition(p.x, p.y + 30);
        snack->setOpacity(0);
        snack->setScale(0.8f, 1.2f);
        addChild(snack.get(), 22 + i, 703 - i);
        snack->runAction(Sequence::create(
            DelayTime::create(0.1f * float(i)).get(),
            Spawn::create(FadeIn::create(0.1f).get(), MoveBy::create(0.1f, Vec2(0, -30)).get(), nullptr).get(),
            ScaleTo::create(0.1f, 1.0f).get(), nullptr));
        // The last snack pushed is the leftmost, and tickSnack and giveSnack work from the back of
        // the list, so the shelf empties from left to right.
        snackList.push_back(snack);
    }
    effect("sound/ling_shi_die_luo.mp3");
}

// Works as a toggle: a first press puts the marker on the snack that would be given next, a second
// press takes it away. A non-null snackMarker is what giveSnack takes as "a snack is selected".
void InGameScene::tickSnack() {
    if (snackList.empty()) return;
    if (snackMarker) {
        snackMarker->removeFromParent();
        snackMarker.reset();
        return;
    }
    snackMarker = Sprite::createWithSpriteFrameName(fmt("tick_snack_0%d.png", GameData::getInstance()->snackShelfLevel));
    snackMarker->setPosition(snackList.back()->getPosition());
    addChild(snackMarker.get(), 25);
}

// Looks for the first guest whose own rectangle or message box contains the point. Until that
// guest is found and has a box, nothing is changed, so a tap elsewhere keeps both the selection
// and the snack.
void InGameScene::giveSnack(const Vec2& point) {
    if (!snackMarker || snackList.empty()) return;
    GuestMessageBox* box = nullptr;
    Guest* guest = nullptr;
    for (auto& g : guests) {
        // May be null; such a guest can still be hit by its own rectangle, but the check after the
        // loop then stops the gift.
        GuestMessageBox* b = boxFor(g.get());
        if (g->getBoundingBox().containsPoint(point) || (b && b->getBoundingBox().containsPoint(point))) {
            guest = g.get();
            box = b;
            break;
        }
    }
    if (!guest || !box) return;
    // The local reference keeps the sprite in hand while the member is cleared. Selection thus
    // ends at once, and the old marker flies to the guest and removes itself.
    RefPtr<Sprite> marker = snackMarker;
    snackMarker.reset();
    marker->runAction(Sequence::create(
        EaseSineIn::create(Spawn::create(MoveTo::create(0.3f, guest->getPosition()).get(), ScaleTo::create(0.3f, 0.3f).get(),
                                         FadeOut::create(0.3f).get(), nullptr).get()).get(),
        RemoveSelf::create().get(), nullptr));
    // Hold the snack before popping it: its level is still needed for the bonus, and its node is
    // removed further down.
    RefPtr<Snacks> snack = snackList.back();
    snackList.pop_back();
    effect("sound/audio_task_progress.mp3");
    box->setWaitingTime(box->getWaitingTime() + Snacks::bonusForLevel(snack->getLevel()));
    // The mood follows the waiting time after the bonus: 43 or more is content, 24 to 42
    // impatient, and below 24 the state stays as it was. An eating guest gains the time but keeps
    // its current action.
    if (!guest->getIsEating()) {
        int t = box->getWaitingTime();
        if (t >= 43)
            guest->guestAction(GUEST_STATE_CONTENT);
        else if (t >= 24)
            guest->guestAction(GUEST_STATE_IMPATIENT);
    }
    snack->removeFromParent();
    // Giving away the last snack makes the snack button visible again; buying a refill hides it.
    if (snackList.empty() && snackButton) snackButton->setOpacity(255);
}

// Builds the refill dialog unless one is open. snackDialog doubles as the "open" flag, so whoever
// closes the dialog must also reset it.
void InGameScene::addSnacksSkin() {
    if (snackDialog) return;
    GameData* gd = GameData::getInstance();
    snackDialog = Layer::create();
    addChild(snackDialog.get(), 10);
    RefPtr<Sprite> box = Sprite::createWithSpriteFrameName("addSnackBox.png");
    box->setPosition(absPos(507, 700));
    snackDialog->addChild(box.get());
    RefPtr<Sprite> shelf = Sprite::createWithSpriteFrameName(fmt("upgrade_5_%d.png", gd->snackShelfLevel));
    shelf->setPosition(absPos(435, 689));
    snackDialog->addChild(shelf.get(), 1);
    // Both buttons share this handler, which tells them apart by tag.
    auto cb = [this](Ref* sender) { addSnacksCallback(sender); };
    Utils::getInstance()->addMenuFrame("addCloseBtn.png", "", "", cb, kCloseTag, absPos(611, 747), snackDialog.get(), 2);
    Utils::getInstance()->addMenuFrame("addSnackBtn.png", "", "", cb, kBuyTag, absPos(548, 685), snackDialog.get(), 2);
    RefPtr<Sprite> cashIcon = Sprite::createWithSpriteFrameName("addSnackCashImg.png");
    cashIcon->setPosition(absPos(568, 685));
    snackDialog->addChild(cashIcon.get(), 3);
    std::string font = gd->language == 0 ? "fonts/BRLNSDB.TTF" : "";
    LabelTool::Label3D(ReadJson::getInstance()->getStringByKey("qtfy_refill"), font, 20, absPos(518, 687), snackDialog.get(), 3,
                       Vec2::ANCHOR_MIDDLE, Color3B(127, 127, 127), Color3B::WHITE);
    LabelTool::Label3D(fmt("%d", kRefillPrice), font, 20, absPos(600, 687), snackDialog.get(), 3, Vec2::ANCHOR_MIDDLE,
                       Color3B(127, 127, 127), Color3B::WHITE);
    // The amount is read once, here. It needs no update after a purchase because buying closes the
    // dialog.
    RefPtr<Label> cash = LabelTool::mLabel(fmt("%d", gd->cash), "", 20, absPos(530, 747), Color3B(138, 56, 2));
    snackDialog->addChild(cash.get(), 3);
}

void InGameScene::addSnacksCallback(Ref* button) {
    auto* node = dynamic_cast<Node*>(button);
    if (!node) return;
    GameData* gd = GameData::getInstance();
    effect("sound/buttondown.mp3");
    if (node->getTag() == kCloseTag) {
        if (snackDialog) snackDialog->removeFromParent();
        snackDialog.reset();
        return;
    }
    // Exactly 10 cash is enough and leaves 0. With 9 the press makes its sound and the dialog
    // stays open.
    if (node->getTag() != kBuyTag || gd->cash < kRefillPrice) return;
    // The price is taken and saved before the snacks are created.
    gd->cash -= kRefillPrice;
    gd->saveData(GAME_DATA_CASH);
    AchievementData::getInstance()->countCashUse(kRefillPrice);
    if (snackButton) snackButton->setOpacity(0);
    createSnacks();
    if (snackDialog) snackDialog->removeFromParent();
    snackDialog.reset();
    AchievementData::getInstance()->achievementCount(89, 1, false);
}
