#pragma once
// One guest at a counter seat: its order (dish and optional drink), what it
// has been served, its hearts and the payment it leaves. The guest's face
// changes with its patience through the frame animations of guestAction.

#include "engine/scene/Sprite.h"

// Animations of Guest::guestAction.
enum GUEST_STATE {
    GUEST_STATE_CONTENT = 0,
    GUEST_STATE_IMPATIENT = 1,
    GUEST_STATE_ANGRY = 2,
    GUEST_STATE_EAT_LEAVE = 3,  // eats, then fades out
    GUEST_STATE_EAT_WAIT = 4,   // eats and still waits for the drink
};

class Guest : public engine::Sprite {
public:
    // A guest of kind 1..7; `raised` (1 in the conveyor stage) seats it higher.
    static engine::RefPtr<Guest> createGuest(int kind, int raised);

    void guestAction(GUEST_STATE state);
    // Computes `payment` once dish and drink are both settled (states 2).
    void allNeedFinish();

    // Rounding of payments: fractions above 0.45 go up.
    static int roundPrice(float v);
    // Coins a guest of `kind` with `hearts` leaves for a dish and a drink.
    static int paymentFor(float dishPrice, float drinkPrice, int hearts, int kind);
    // Extra coins by guest kind 1..7.
    static int kindBonus(int kind);

    void setGuestNoodleType(int dish) { needType = dish; }
    int getNeedType() const { return needType; }
    void setGuestDrinkType(int drink) { drinkType = drink; }
    int getDrinkType() const { return drinkType; }
    void setHeartNum(int n) { heartNum = n; }
    int getHeartNum() const { return heartNum; }
    int getGuestType() const { return guestKind; }
    void setIsEating(bool e) { isEating = e; }
    bool getIsEating() const { return isEating; }
    void setNoodleIsOk(bool ok) { noodleIsOk = ok; }
    bool getNoodleIsOk() const { return noodleIsOk; }

    // The y the guest sits at (a hop lands back on it).
    float restY() const { return seatY; }
    const char* getDescription() const override { return "Guest"; }

    float dishPrice = 0;
    float drinkPrice = 0;
    int payment = 0;
    int dishState = 0;   // 0 awaited, 1 handed over, 2 eaten
    int drinkState = 0;  // 0 awaited, 2 served or none ordered
    int guestKind = 1;
    int needType = 0;
    int drinkType = 0;
    int heartNum = 5;
    bool noodleIsOk = false;
    bool isEating = false;
    // Tells guests apart in timers that outlive one.
    int serial = 0;
    float seatY = 0;
};
