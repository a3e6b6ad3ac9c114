/*
 * Animates a guest and works out what it pays. Each call of guestAction replaces the face or
 * eating animation that is running, so one of them plays at a time. The payment grows with the
 * prices and the hearts left, and allNeedFinish fills it in only once dishState and drinkState
 * have both reached 2.
 */
#include "shift/Guest.h"

#include <cmath>
#include <vector>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animation.h"
#include "engine/core/SpriteFrameCache.h"
#include "ui/TextFormat.h"

using namespace engine;

namespace {
constexpr float kSeatY = 750;
constexpr float kRaisedSeatY = 776;
constexpr int kKindBonus[8] = {0, 0, 0, 2, 2, 3, 5, 5};  // by kind 1..7
constexpr float kFaceFrameTime = 0.1125f;
constexpr float kEatFrameTime = 0.1f;
// Lets guestAction stop its own animation and leave the guest's other actions running.
constexpr int kActionTag = 31;

std::string guestFrame(int kind, int frame) {
    return formatText("guest_%d_%d.png", kind, frame);
}

RefPtr<Animate> guestAnimate(int kind, const std::vector<int>& frames, float delay, unsigned loops) {
    std::vector<SpriteFrame*> list;
    for (int f : frames)
        if (SpriteFrame* sf = SpriteFrameCache::getInstance()->getSpriteFrameByName(guestFrame(kind, f)))
            list.push_back(sf);
    return Animate::create(Animation::createWithSpriteFrames(list, delay, loops).get());
}
}  // namespace

RefPtr<Guest> Guest::createGuest(int kind, int raised) {
    RefPtr<Guest> g = makeRef<Guest>();
    g->init();
    g->guestKind = kind;
    g->setSpriteFrame(guestFrame(kind, 1));
    // The height is known only after the frame is set. Half of it is added so that the bottom edge
    // rests on the seat line: a picture 200 high sits at 850, or 876 when raised.
    g->seatY = g->getContentSize().height / 2 + (raised == 1 ? kRaisedSeatY : kSeatY);
    g->setPositionY(g->seatY);
    return g;
}

void Guest::guestAction(GUEST_STATE state) {
    stopActionByTag(kActionTag);
    RefPtr<Action> action;
    switch (state) {
    case GUEST_STATE_CONTENT: action = guestAnimate(guestKind, {1, 2, 3, 1}, kFaceFrameTime, 1); break;
    case GUEST_STATE_IMPATIENT: action = guestAnimate(guestKind, {4, 5, 6, 4}, kFaceFrameTime, 1); break;
    case GUEST_STATE_ANGRY: action = guestAnimate(guestKind, {7, 8, 9, 7}, kFaceFrameTime, 1); break;
    // Eight frames of 0.1 s played twice take 1.6 s, and the fade brings the whole to 2 s.
    case GUEST_STATE_EAT_LEAVE:
        action = Sequence::create(guestAnimate(guestKind, {10, 11, 12, 13, 14, 15, 16, 17}, kEatFrameTime, 2).get(),
                                  FadeOut::create(0.4f).get(), nullptr);
        break;
    case GUEST_STATE_EAT_WAIT:
        action = guestAnimate(guestKind, {10, 11, 12, 13, 14, 15, 16, 17}, kEatFrameTime, 2);
        break;
    }
    if (!action) return;
    action->setTag(kActionTag);
    runAction(action.get());
}

int Guest::roundPrice(float v) {
    float whole = std::floor(v);
    // 12.5 less 0.45 is above 12 and gives 13; 12.4 gives 12, and whole numbers stay as they are.
    return int(v - 0.45f > whole ? whole + 1 : whole);
}

int Guest::kindBonus(int kind) { return kind >= 1 && kind <= 7 ? kKindBonus[kind] : 0; }

int Guest::paymentFor(float dishPrice, float drinkPrice, int hearts, int kind) {
    // Five hearts pay the full price and none pays half. Dish 12.5, drink 3, three hearts and kind
    // 5: (13 + 3) / 10 * 8 = 12.8, rounded to 13, plus 3 makes 16.
    float base = (float(roundPrice(dishPrice)) + drinkPrice) / 10.0f * float(hearts + 5);
    return roundPrice(base) + kindBonus(kind);
}

void Guest::allNeedFinish() {
    if (dishState != 2 || drinkState != 2) return;
    payment = paymentFor(dishPrice, drinkPrice, heartNum, guestKind);
}
