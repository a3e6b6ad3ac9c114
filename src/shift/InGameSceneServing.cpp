// Serving: the touch routing of the shift, dishes and drinks handed to
// guests, the payment and the coin piles guests leave.

#include <algorithm>
#include <cmath>

#include "collections/AchievementData.h"
#include "core/ContentTables.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "shift/InGameScene.h"
#include "shift/InGameSceneInternal.h"
#include "ui/ActionUtil.h"
#include "ui/EffectUtil.h"

using namespace engine;
using namespace shiftui;

namespace {
// Design units, which guestLeave turns into a screen height through absPos. A pile sits 25 units
// higher on a conveyor stage.
constexpr float kPileY = 782, kRaisedPileY = 807;
constexpr float kPileHop = 0.04f;  // of the visible height
constexpr int kTipFor5Hearts = 5, kTipFor4Hearts = 2;
constexpr int kUnhappyHearts = 2;
// Seconds between the starts of two hearts flying to the meter. With five hearts the last starts
// at 0.32 s and, after its 0.3 s flight, arrives at 0.62 s.
constexpr float kHeartFlightStep = 0.08f;
// Effects (they change nothing the shift counts).
constexpr int kEffectZ = 12;         // over the piles and their labels, under the pop-ups
constexpr float kPleasedHop = 22;    // points a served guest hops
constexpr int kPleasedZ = 5;         // hearts rise behind the bubbles (z 6), in front of the guests (z 2)
constexpr float kHeadShare = 0.42f;  // of the guest's height above its centre: where hearts rise

// Rounds up, so one heart covers 12 units of waiting time: 60 and 49 give 5, 48 gives 4, 1 gives
// 1, and zero or less gives 0. waitingStep uses the same formula and must stay in step with this
// one, or the hearts would jump when a guest finishes.
int heartsFor(int waitingTime) { return int(std::ceil(double(std::max(waitingTime, 0)) / 12.0)); }

// Dish ids start at 1001, which is row 0 of the table. An id outside the table gives kind 0
// instead of reading past its ends.
int dishKind(int dish) {
    int row = dish - 1001;
    return row >= 0 && row < ContentTables::kDishCount ? ContentTables::kDishTable[row][1] : 0;
}
}  // namespace

// The handlers all get the same point and none of them stops the next, so one touch may both
// collect a pile and serve a guest. Once the shift is over the touch is still claimed but does
// nothing.
bool InGameScene::onTouchBegan(Touch* touch, Event*) {
    if (shiftOver) return true;
    Vec2 p = convertToNodeSpace(touch->getLocation());
    touchCoin(p);
    touchBox(p);
    giveSnack(p);
    giveFoodAndDrink(p);
    return true;
}

// The seated guest (last seated first) whose picture or bubble holds the point.
int InGameScene::guestIndexAt(const Vec2& point) const {
    // Counts down with an unsigned index: the test runs before the decrement takes effect, so the
    // loop ends cleanly at 0 and is skipped for an empty list. The index returned holds only until
    // guests changes.
    for (size_t i = guests.size(); i-- > 0;) {
        const Guest* g = guests[i].get();
        GuestMessageBox* box = boxFor(g);
        if (g->getBoundingBox().containsPoint(point) || (box && box->getBoundingBox().containsPoint(point)))
            return int(i);
    }
    return -1;
}

// Hands over at most one thing per touch, the drink before the dish. A guest's dishState goes from
// 0 (open) to 1 (served) to 2 (eaten, set in eatNoodle), and drinkState from 0 to 2 (settled). The
// guest leaves only when both are at 2, whichever arrives last.
void InGameScene::giveFoodAndDrink(const Vec2& point) {
    GameData* gd = GameData::getInstance();
    int index = guestIndexAt(point);
    if (index < 0) return;
    RefPtr<Guest> guest = guests[size_t(index)];
    GuestMessageBox* box = boxFor(guest.get());
    if (!box) return;
    // An order without a drink counts as settled from the start. Without this, eatNoodle would
    // leave the guest waiting for a drink it never ordered.
    if (box->getBoxDrinkType() == 0) guest->drinkState = 2;

    if (heldDrink && guest->drinkState == 0 && guest->getDrinkType() == heldDrink->getTag()) {
        guest->drinkState = 2;
        guest->drinkPrice = heldDrinkPrice;
        heldDrinkPrice = 0;
        effect("sound/audio_task_progress.mp3");
        // The end of the drink tutorial: clearing guidePause lets createGuest and waitingStep run
        // again, and step 0 leaves no tutorial step active.
        if (gd->guideStep == 19 && guidePause && guideLayer) {
            guideLayer->removeFromParent();
            guideLayer.reset();
            guidePause = false;
            gd->guideStep = 0;
            enableAllButtons(true);
            buttonList.clear();
        }
        box->setDrinkRight(0);
        // While the dish is still open the hint stays, since the player may need it for the rest
        // of the order.
        if (guest->dishState >= 1 && hintBoxX == box->getPositionX()) closeHint();
        // The local reference takes over the cup for its flight. Clearing heldDrink at once means
        // the next touch cannot hand the same cup to another guest.
        RefPtr<Sprite> cup = heldDrink;
        heldDrink.reset();
        cup->runAction(Sequence::create(
            EaseSineIn::create(Spawn::create(MoveTo::create(0.3f, guest->getPosition()).get(), ScaleTo::create(0.3f, 0.3f).get(),
                                             FadeOut::create(0.3f).get(), nullptr).get()).get(),
            RemoveSelf::create().get(), nullptr));
        guestPleased(guest.get());
        // If the dish is only at state 1, nothing more is needed here: the pending eatNoodle finds
        // the drink settled and lets the guest leave.
        if (guest->dishState == 2) leavePaid(guest.get());
        return;
    }

    // Dishes on a conveyor stage are not served by this path. Elsewhere the dish must be ready,
    // match the order, and go to a guest that has none yet.
    if (isConveyorStage || !finishedDish || !dishReady || guest->dishState != 0 ||
        guest->getNeedType() != finishedDish->getFinishType())
        return;
    guest->dishState = 1;
    // finishedDish stays set while its picture moves to the guest; the cleared flag marks it as
    // given away. It cannot be served twice, and eatNoodle, or the timer in eatNoodleLater if the
    // guest has left, knows it may be removed.
    dishReady = false;
    guest->setNoodleIsOk(true);
    ActionUtil::giveAction(guest->getPosition(), finishedDish.get());
    guest->dishPrice = finishedDish->getPrice();
    if (plate) plate->runAction(FadeOut::create(gd->plateFadeTime));
    tableTop->setVisible(true);
    box->setNoodleRight(0);
    markDishCooked(guest->getNeedType());
    if (hintBoxX == box->getPositionX()) closeHint();
    if (gd->guideStep == 16 && guideLayer) {
        gd->guideStep = 17;
        scheduleOnce([this](float dt) { guideStep(dt); }, 0.01f, "guide");
    }
    if (smoke) smoke->removeFromParent();
    smoke.reset();
    guestPleased(guest.get());
    eatNoodleLater(guest.get());
}

// A guest whose dish and drink are both settled pays and leaves: its
// patience stops at once, so it cannot also run out while leaving.
void InGameScene::leavePaid(Guest* guest) {
    GuestMessageBox* box = boxFor(guest);
    if (!box) return;
    // waitingStep skips a guest whose box has this flag, which is what stops the patience.
    box->setIsEat(true);
    box->setFullHeart(false);
    // The hearts are fixed now, because guestLeave takes its score and the tip from the guest's
    // heart number 0.45 s later.
    int hearts = heartsFor(box->getWaitingTime());
    box->setHeartNum(hearts);
    guest->setHeartNum(hearts);
    guest->allNeedFinish();
    box->setVisible(false);
    guest->runAction(Sequence::create(FadeOut::create(0.3f).get(), DelayTime::create(0.15f).get(),
                                      CallFunc::create([this, guest] { guestLeave(guest); }).get(), nullptr));
}

// Runs 0.3 s after the dish was served. It clears the bench, marks the dish as eaten, and then
// either sends the guest off or lets it wait for its drink.
void InGameScene::eatNoodle(Guest* guest) {
    // Only a dish already given away is removed; one with dishReady set is still waiting for its
    // guest.
    if (!isConveyorStage && finishedDish && !dishReady && guest->dishState == 1) {
        finishedDish->removeFromParent();
        finishedDish.reset();
    }
    if (std::find(guests.begin(), guests.end(), RefPtr<Guest>(guest)) == guests.end()) return;
    GuestMessageBox* box = boxFor(guest);
    if (!box) return;
    if (guest->getNoodleIsOk() && guest->dishState == 1) {
        guest->dishState = 2;
        effect("sound/audio_task_progress.mp3");
    }
    if (guest->dishState != 2) return;
    if (guest->drinkState == 2) {
        box->setIsEat(true);
        guest->guestAction(GUEST_STATE_EAT_LEAVE);
        guest->setIsEating(true);
        int hearts = heartsFor(box->getWaitingTime());
        box->setHeartNum(hearts);
        guest->setHeartNum(hearts);
        box->setFullHeart(false);
        guest->allNeedFinish();
        // The box is hidden but stays in orderBoxes, so boxFor still finds it until guestLeave
        // removes it.
        box->setVisible(false);
        int serial = guest->serial;
        // The guest is looked up by serial, so if it is gone after 1.7 s the timer does nothing.
        scheduleOnce([this, serial](float) {
            if (Guest* g = guestBySerial(serial)) guestLeave(g);
        }, 1.7f, fmt("leave_%d", serial));
    } else {
        guest->guestAction(GUEST_STATE_EAT_WAIT);
        // This holds back the face changes in waitingStep, but the patience keeps running because
        // the box's own eat flag is not set. After 1.5 s guestWait picks the face that fits the
        // time left. If the drink comes sooner, leavePaid takes over.
        guest->setIsEating(true);
        int serial = guest->serial;
        scheduleOnce([this, serial](float) {
            if (Guest* g = guestBySerial(serial)) guestWait(g);
        }, 1.5f, fmt("wait_%d", serial));
    }
}

// Books a served guest: hearts, counters and goals first, then the coin pile, and last the removal
// of guest and box. The hearts must already be fixed by the caller. The seat is not freed here; it
// stays taken until touchCoin collects the pile.
void InGameScene::guestLeave(Guest* guest) {
    GameData* gd = GameData::getInstance();
    auto it = std::find(guests.begin(), guests.end(), RefPtr<Guest>(guest));
    if (it == guests.end()) return;  // already gone: nothing is counted twice
    // Removing the guest from the list and the scene could drop the last other references, and the
    // guest is still used until the end.
    RefPtr<Guest> keep(guest);
    GuestMessageBox* box = boxFor(guest);
    int hearts = guest->getHeartNum();
    heartsTotal += hearts;
    showCounters();
    if (guest->getDrinkType() != 0) drinkGuests += 1;
    servedKinds.push_back(guest->getGuestType());
    servedDishes.push_back({guest->getNeedType(), dishKind(guest->getNeedType())});
    // True only for the guest that crosses the goal. With a goal of 100, a total of 98 and 4
    // hearts, 102 reaches it and 98 did not, so the mark changes once.
    if (gd->levelStage == 2 && heartGoalMark && heartsTotal >= gd->heartGoal && heartsTotal - hearts < gd->heartGoal)
        heartGoalMark->setSpriteFrame("count_1.png");
    guestsServed += 1;
    showCounters();
    if (gd->levelStage == 3 && guestGoalMark && guestsServed == gd->guestGoal) guestGoalMark->setSpriteFrame("count_1.png");

    if (!gd->heartMeterLocked) {
        heartMeterCount += hearts;
        Vec2 target = heartMeter ? heartMeter->getParent()->convertToWorldSpace(Vec2(
                                       heartMeter->getPositionX() + heartMeterWidth / 2, heartMeter->getPositionY()))
                                 : Vec2(40, 1350);
        for (int j = 0; j < hearts; ++j) {
            RefPtr<Sprite> h = Sprite::createWithSpriteFrameName("upgrade_heart.png");
            h->setPosition(guest->getPosition());
            addChild(h.get(), 10);
            BezierConfig c;
            c.controlPoint_1 = guest->getPosition();
            // The second control point lies above the guest at the meter's height, so a heart
            // first rises and then swings sideways to the meter.
            c.controlPoint_2 = Vec2(guest->getPositionX(), target.y);
            c.endPosition = target;
            h->runAction(Sequence::create(DelayTime::create(float(j) * kHeartFlightStep).get(),
                                          BezierTo::create(0.3f, c).get(), RemoveSelf::create().get(), nullptr));
        }
        scheduleOnce([this](float dt) { heartMaskMove(dt); }, 0.2f, "heartMeterOnce");
    }

    RefPtr<Money> pile = Money::create();
    // The pile must keep the guest's x, because touchCoin finds the seat to free from it, and
    // freeSeatLater accepts less than 0.5 of difference.
    pile->setPosition(guest->getPositionX(), absPos(0, isConveyorStage ? kRaisedPileY : kPileY).y);
    pile->setScale(0.5f);
    pile->setOpacity(0);
    addChild(pile.get(), 10);
    pile->setTip(hearts == 5 ? kTipFor5Hearts : hearts == 4 ? kTipFor4Hearts : 0);
    // Two hearts or fewer means a waiting time of 24 or less; at 25 the guest still has three and
    // is not counted.
    if (hearts <= kUnhappyHearts) unhappyGuests += 1;
    if (gd->catTip != 0) pile->setCatTip(gd->catTip);
    float hop = kPileHop * visibleSize().height;
    pile->runAction(Sequence::create(Spawn::create(FadeIn::create(0.07f).get(), ScaleTo::create(0.07f, 1.0f).get(),
                                                   MoveBy::create(0.07f, Vec2(0, hop)).get(), nullptr).get(),
                                     MoveBy::create(0.07f, Vec2(0, -hop)).get(), nullptr));
    pile->setMoney(guest->payment);
    coinPiles.push_back(pile);

    if (box) {
        auto bit = std::find(orderBoxes.begin(), orderBoxes.end(), RefPtr<GuestMessageBox>(box));
        if (bit != orderBoxes.end()) orderBoxes.erase(bit);
        box->removeFromParent();
    }
    it = std::find(guests.begin(), guests.end(), keep);
    if (it != guests.end()) guests.erase(it);
    guest->removeFromParent();
}

// Collects at most one pile per touch, the newest one under the point, and is what frees a served
// guest's seat.
void InGameScene::touchCoin(const Vec2& point) {
    GameData* gd = GameData::getInstance();
    for (size_t i = coinPiles.size(); i-- > 0;) {
        RefPtr<Money> pile = coinPiles[i];
        if (!pile->getBoundingBox().containsPoint(point)) continue;
        // Taken off the list first, so a second touch during the flight cannot pay it out again.
        // The local reference keeps the pile usable below.
        coinPiles.erase(coinPiles.begin() + long(i));
        // Must come before moveAction, while the pile's x is still that of its seat.
        freeSeatLater(pile->getPositionX());
        effect("sound/pay_coin.mp3");
        Vec2 box = Money::cashRegister ? Money::cashRegister->getParent()->convertToWorldSpace(Money::cashRegister->getPosition())
                                       : Vec2(180, 1318);
        // A pile touched just after it appeared may still be hopping, and that movement would
        // compete with the flight to the register.
        pile->stopAllActions();
        pile->moveAction(box);
        int value = pile->getValue();
        creditCoins(value);
        coinsToRegister(pile.get(), value);
        scheduleOnce([this](float dt) { coinMaskMove(dt); }, 0.1f, "coinMask");
        float w = visibleSize().width;
        if (pile->getTip() != 0) {
            RefPtr<Label> tip = Label::createWithBMFont("numFont/green_num.fnt", fmt("+%d", pile->getTip()));
            tip->setPosition(pile->getPositionX() - 0.0312f * w, pile->getPositionY());
            // Starts invisible because collectMoneyAction waits before fading it in. The delays
            // stagger the labels: the amount first, the cat's tip 0.1 s later, the guest's tip 0.3
            // s later.
            tip->setOpacity(0);
            addChild(tip.get(), 11);
            collectMoneyAction(tip.get(), 0.3f, nullptr);
            AchievementData::getInstance()->countTipAdd(pile->getTip());
        }
        if (gd->catTip != 0) {
            effect("sound/mao_shou_qian.mp3");
            if (Node* cat = getChildByTag(kCatTag)) {
                float s = cat->getScale();
                cat->runAction(Sequence::create(ScaleTo::create(0.15f, 0.8f * s, 1.2f * s).get(),
                                                ScaleTo::create(0.15f, 1.15f * s, 0.85f * s).get(),
                                                ScaleTo::create(0.08f, 0.95f * s, 1.05f * s).get(),
                                                ScaleTo::create(0.08f, s).get(), nullptr));
                Rect r = cat->getBoundingBox();
                RefPtr<Label> plus = Label::createWithBMFont("numFont/green_num.fnt", fmt("+%d", gd->catTip));
                plus->setPosition(r.origin.x + r.size.width * 0.3f, r.origin.y + r.size.height);
                plus->setOpacity(0);
                addChild(plus.get(), 11);
                collectMoneyAction(plus.get(), 0.1f, nullptr);
                RefPtr<Sprite> coin = Sprite::createWithSpriteFrameName("money_01.png");
                coin->setScale(0.7f);
                coin->setPosition(plus->getPositionX() + 40, plus->getPositionY());
                coin->setOpacity(0);
                addChild(coin.get(), 11);
                collectMoneyAction(nullptr, 0.1f, coin.get());
            }
            AchievementData::getInstance()->countCatCointAdd(gd->catTip);
        }
        RefPtr<Label> amount = Label::createWithBMFont("numFont/orange_num.fnt", fmt("+%d", pile->getMoney()));
        amount->setPosition(pile->getPositionX() - 20, pile->getPositionY());
        amount->setOpacity(0);
        addChild(amount.get(), 11);
        collectMoneyAction(amount.get(), 0, nullptr);
        return;
    }
}

// Animates one node, the sprite if both are given, and does nothing if both are null. The node
// must already be in place, since the end point is taken from its position now: it rises 83, then
// 17 more while fading, and is removed after 0.9 s plus the delay.
void InGameScene::collectMoneyAction(Label* label, float delay, Sprite* sprite) {
    Node* node = sprite ? static_cast<Node*>(sprite) : static_cast<Node*>(label);
    if (!node) return;
    Vec2 start = node->getPosition();
    node->runAction(Sequence::create(
        DelayTime::create(0.2f + delay).get(),
        Spawn::create(FadeIn::create(0.5f).get(), MoveBy::create(0.5f, Vec2(0, 83)).get(), nullptr).get(),
        Spawn::create(FadeOut::create(0.2f).get(), MoveTo::create(0.2f, Vec2(start.x, start.y + 100)).get(), nullptr).get(),
        RemoveSelf::create().get(), nullptr));
}

void InGameScene::guestPleased(Guest* guest) {
    if (!guest) return;
    const Vec2 head(guest->getPositionX(), guest->getPositionY() + kHeadShare * guest->getContentSize().height);
    // restY is passed instead of the present y, as the guest may still be in the middle of an
    // earlier hop.
    EffectUtil::hop(guest, kPleasedHop, guest->restY());
    EffectUtil::heartsUp(this, head, kPleasedZ, 3);
}

void InGameScene::guestStormsOff(Guest* guest) {
    if (!guest) return;
    // The guest itself leaves at once as before; a copy of its picture shakes and fades where it sat.
    RefPtr<Sprite> copy = Sprite::create();
    copy->setSpriteFrame(guest->getSpriteFrame());
    copy->setName(EffectUtil::kEffectName);
    copy->setPosition(guest->getPositionX(), guest->restY());
    // The guest may still be fading in, and the copy should not look more solid than the guest
    // did.
    copy->setOpacity(guest->getOpacity());
    addChild(copy.get(), guest->getLocalZOrder());
    EffectUtil::shake(copy.get(), 7);
    copy->runAction(Sequence::create(DelayTime::create(0.2f).get(), FadeOut::create(0.35f).get(),
                                     RemoveSelf::create().get(), nullptr));
    EffectUtil::angryPuff(
        this, Vec2(guest->getPositionX(), guest->restY() + kHeadShare * guest->getContentSize().height), kEffectZ);
}

// Lets the coin label count up as the coins land, although the whole value is credited at once.
// Without a register on screen it returns early and leaves coinsLanding alone, so the label shows
// the full sum straight away.
void InGameScene::coinsToRegister(Money* pile, int value) {
    Sprite* box = Money::cashRegister.get();
    if (!box || !box->getParent()) return;
    // The burst is added to this scene, so it needs the scene's own coordinates, not world ones.
    const Vec2 to = convertToNodeSpace(box->getParent()->convertToWorldSpace(box->getPosition()));
    const int count = EffectUtil::coinsFor(value);
    // Held back before the burst starts, so that each landing coin has something to take its share
    // from.
    coinsLanding += value;
    EffectUtil::coinBurst(this, pile->getPosition(), to, count, kEffectZ, [this, value, count](int k) {
        // The count goes down even after the shift is over; only the label is then left alone. The
        // lower limit of 0 keeps the label from showing more than the real coins.
        coinsLanding = std::max(0, coinsLanding - EffectUtil::shareOf(value, k, count));
        if (!shiftOver && coinLabel) coinLabel->setString(fmt("%d", shownShiftCoins()));
    });
}

// The real coins less those still in flight: with 112 coins and 12 in the air it gives 100, and
// 112 once they have landed.
int InGameScene::shownShiftCoins() const {
    return GameData::getInstance()->shiftCoins - coinsLanding;
}

void InGameScene::updataUserData(float) {
    int coins = GameData::getInstance()->shiftCoins;
    coinLabel->setString(fmt("%d", shownShiftCoins()));
    // Coins spent on deliveries take the bar (and perhaps a star) back.
    if (lastCoinBarValue >= 0 && coins < lastCoinBarValue) coinMaskMove(0);
}
