// Guests: arrivals on free seats, the patience tick, seats freed again.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "shift/InGameScene.h"
#include "shift/InGameSceneInternal.h"

using namespace engine;
using namespace shiftui;

namespace {
constexpr float kBubbleY = 977;
constexpr float kBubbleGap = 6;   // design units between neighbouring bubbles
constexpr float kBubbleEdge = 4;  // and between the last one and the screen's edge
constexpr int kTutorialSeat = 2;
constexpr int kSnackTutorialAt = 36;

// A uniform index below n from the system generator.
size_t randomIndex(size_t n) { return size_t(double(std::rand()) / 2147483648.0 * double(n)); }

// Face by waiting time after a tick (-1: keep the current one).
int faceFor(int t) {
    static const int kContent[] = {57, 54, 51, 48, 45, 42};
    static const int kImpatient[] = {39, 36, 33, 30, 27, 24};
    static const int kAngry[] = {21, 18, 15, 12, 6, 3};
    for (int v : kContent)
        if (t == v) return GUEST_STATE_CONTENT;
    for (int v : kImpatient)
        if (t == v) return GUEST_STATE_IMPATIENT;
    for (int v : kAngry)
        if (t == v) return GUEST_STATE_ANGRY;
    return -1;
}
}  // namespace

float InGameScene::bubbleScale(float width) const {
    if (width <= 0) return 1;
    // The seats are evenly spaced; the lucky cat moves them all right.
    const float room = seatX[1] - seatX[0] - kBubbleGap;
    const float toEdge = visibleOrigin().x + visibleSize().width - kBubbleEdge - seatX[3];
    return std::max(0.1f, std::min({1.0f, room / width, 2 * toEdge / width}));
}

void InGameScene::markDishCooked(int dish) {
    // The saved state follows at the end of the shift, with the promotion
    // of every dish of the stage.
    for (New& n : GameData::getInstance()->dishStudyStates)
        if (n.dishId == dish && n.state == 4) n.state = 5;
    for (const auto& box : orderBoxes)
        if (box->getBoxNoodleType() == dish) box->removeNewBadge();
}

void InGameScene::createGuestOnce(float) {
    schedule([this](float dt) { createGuest(dt); }, GameData::getInstance()->guestInterval, "createGuest");
}

void InGameScene::createGuest(float) {
    GameData* gd = GameData::getInstance();
    if (guidePause || freeSeats.empty()) return;
    // Without a drink station there is no drink button to point at: the
    // drink tutorial is skipped rather than holding the shift for good.
    if (gd->guideStep == 18 && !hasTutorialTarget(drinkButtonTags())) gd->guideStep = 0;
    size_t pick = randomIndex(freeSeats.size());
    if (gd->guideStep == 11 || gd->guideStep == 18) {
        auto it = std::find(freeSeats.begin(), freeSeats.end(), kTutorialSeat);
        if (it == freeSeats.end()) return;
        pick = size_t(it - freeSeats.begin());
    }
    int seat = freeSeats[pick];
    if (seat < 1 || seat > 5 || seatX[seat - 1] <= 0) return;
    freeSeats.erase(freeSeats.begin() + long(pick));
    float x = seatX[seat - 1];

    int drink = gd->levelDrinks.empty() ? 0 : gd->levelDrinks[randomIndex(gd->levelDrinks.size())];
    int dish = gd->levelDishes.empty() ? 1001 : gd->levelDishes[randomIndex(gd->levelDishes.size())];
    int kind = gd->guestKinds.empty() ? 1 : gd->guestKinds[randomIndex(gd->guestKinds.size())];
    if (gd->guideStep == 11) {
        dish = 1001;
        drink = 0;
        kind = 1;
        guidePause = true;
        enableAllButtons(false);
        scheduleOnce([this](float dt) { guideStep(dt); }, 0.01f, "guide");
    } else if (gd->guideStep == 18) {
        dish = 1001;
        drink = drinkButtonTags().front();  // the first drink of the stage
        kind = 1;
        startTutorialStep(18, drinkButtonTags());
    }

    RefPtr<Guest> guest = Guest::createGuest(kind, isConveyorStage);
    guest->serial = ++nextGuestSerial;
    effect("sound/Customer Appears.mp3");
    guest->setPositionX(x);
    RefPtr<GuestMessageBox> box = GuestMessageBox::create();
    box->setTag(seat);
    if (gd->fullHeartActive) box->setFullHeart(true);
    box->createDrink(drink);
    box->createNoodle(dish);
    box->setPosition(x, kBubbleY);
    box->setScale(bubbleScale(box->getContentSize().width));
    guest->setGuestNoodleType(box->getBoxNoodleType());
    guest->setGuestDrinkType(box->getBoxDrinkType());
    guest->setOpacity(0);
    box->setOpacity(0);
    guest->runAction(FadeIn::create(0.2f));
    box->runAction(FadeIn::create(0.2f));
    addChild(guest.get(), 2, seat);
    addChild(box.get(), 6, seat);
    guests.push_back(guest);
    orderBoxes.push_back(box);
    guestsArrived += 1;
}

void InGameScene::waitingStep(float) {
    GameData* gd = GameData::getInstance();
    if (guidePause || gd->fullHeartActive || guests.empty()) return;
    bool oneLeft = false;
    // A snapshot: a guest that leaves during the tick changes the lists.
    std::vector<RefPtr<Guest>> seated = guests;
    for (const RefPtr<Guest>& guest : seated) {
        GuestMessageBox* box = boxFor(guest.get());
        if (!box || box->getIsEat()) continue;
        int t = box->getWaitingTime() - 1;
        if (t <= 0 && oneLeft) continue;  // at most one guest leaves per tick
        box->setWaitingTime(t);
        int hearts = int(std::ceil(double(std::max(t, 0)) / 12.0));
        box->setHeartNum(hearts);
        guest->setHeartNum(hearts);
        if (t > 0) {
            box->waitting();
            box->eatSnacks();
        }
        if (!guest->getIsEating()) {
            int face = faceFor(t);
            if (face >= 0) guest->guestAction(GUEST_STATE(face));
            if (t == kSnackTutorialAt && gd->snackShelfLevel > 0 && gd->snackGuidePending) {
                startTutorialStep(21, {kSnackTag});
            }
        }
        if (t <= 0) {
            oneLeft = true;
            freeSeatLater(guest->getPositionX());
            box->setFullHeart(false);
            if (hintBoxX == box->getPositionX()) closeHint();
            auto it = std::find(guests.begin(), guests.end(), guest);
            if (it != guests.end()) {
                guestStormsOff(guest.get());
                removeGuestAt(size_t(it - guests.begin()));
            }
        }
        if (guidePause) break;  // a tutorial step started: the shift holds
    }
}

void InGameScene::removeGuestAt(size_t index) {
    if (index >= guests.size()) return;
    RefPtr<Guest> guest = guests[index];
    RefPtr<GuestMessageBox> box = boxFor(guest.get());
    guests.erase(guests.begin() + long(index));
    if (box) {
        auto it = std::find(orderBoxes.begin(), orderBoxes.end(), box);
        if (it != orderBoxes.end()) orderBoxes.erase(it);
        box->removeFromParent();
    }
    guest->removeFromParent();
}

GuestMessageBox* InGameScene::boxFor(const Guest* guest) const {
    if (!guest) return nullptr;
    for (const auto& b : orderBoxes)
        if (b->getTag() == guest->getTag()) return b.get();
    return nullptr;
}

// Returns the seat at x to the free seats seatDelay seconds later.
void InGameScene::freeSeatLater(float x) {
    int seat = 0;
    for (int i = 0; i < 5; ++i)
        if (seatX[i] > 0 && std::fabs(seatX[i] - x) < 0.5f) seat = i + 1;
    if (seat == 0) return;
    float delay = GameData::getInstance()->seatDelay;
    std::string key = fmt("seat_%d", seat);
    switch (seat) {
    case 1: scheduleOnce([this](float dt) { seat_1Callback(dt); }, delay, key); break;
    case 2: scheduleOnce([this](float dt) { seat_2Callback(dt); }, delay, key); break;
    case 3: scheduleOnce([this](float dt) { seat_3Callback(dt); }, delay, key); break;
    case 4: scheduleOnce([this](float dt) { seat_4Callback(dt); }, delay, key); break;
    default: scheduleOnce([this](float dt) { seat_5Callback(dt); }, delay, key); break;
    }
}

// A seat is listed once however often it is returned.
static void returnSeat(std::vector<int>& seats, int n) {
    if (std::find(seats.begin(), seats.end(), n) == seats.end()) seats.push_back(n);
}
void InGameScene::seat_1Callback(float) { returnSeat(freeSeats, 1); }
void InGameScene::seat_2Callback(float) { returnSeat(freeSeats, 2); }
void InGameScene::seat_3Callback(float) { returnSeat(freeSeats, 3); }
void InGameScene::seat_4Callback(float) { returnSeat(freeSeats, 4); }
void InGameScene::seat_5Callback(float) { returnSeat(freeSeats, 5); }

Guest* InGameScene::guestBySerial(int serial) const {
    for (const auto& g : guests)
        if (g->serial == serial) return g.get();
    return nullptr;
}

// Timers hold the guest's serial, not the guest: a timer must not keep a
// node alive, and a guest that left meanwhile is simply not found.
void InGameScene::eatNoodleLater(Guest* guest) {
    int serial = guest->serial;
    scheduleOnce(
        [this, serial](float) {
            if (Guest* g = guestBySerial(serial)) {
                eatNoodle(g);
            } else if (!isConveyorStage && finishedDish && !dishReady && !stationWorking) {
                // The guest ran out of patience before eating: the served dish leaves the bench.
                finishedDish->removeFromParent();
                finishedDish.reset();
            }
        },
        0.3f, fmt("eat_%d", serial));
}

void InGameScene::guestWait(Guest* guest) {
    GuestMessageBox* box = boxFor(guest);
    if (!box || std::find(guests.begin(), guests.end(), RefPtr<Guest>(guest)) == guests.end()) return;
    int t = box->getWaitingTime();
    guest->guestAction(t >= 37 ? GUEST_STATE_CONTENT : t >= 18 ? GUEST_STATE_IMPATIENT : GUEST_STATE_ANGRY);
}
