#pragma once
// The order bubble over a guest: the ordered dish and drink pictures, five
// hearts that fall with the guest's patience, the red "hurry" overlay below
// 18 seconds and the full-heart icon during the full-heart bonus. Its tag is
// the seat number, the same as its guest's.

#include "engine/scene/Sprite.h"

class GuestMessageBox : public engine::Sprite {
public:
    static constexpr int kMaxWaitingTime = 60;

    static engine::RefPtr<GuestMessageBox> create();
    bool init() override;

    void createHeart();
    void createDrink(int drinkId);
    void createNoodle(int dishId);

    void setWaitingTime(int t) { waitingTime = t < kMaxWaitingTime ? t : kMaxWaitingTime; }
    int getWaitingTime() const { return waitingTime; }
    void setHeartNum(int n) { heartNum = n; }
    int getHeartNum() const { return heartNum; }
    void setIsEat(bool e) { isEat = e; }
    bool getIsEat() const { return isEat; }
    // Shows (true) or removes (false) the full-heart icon.
    void setFullHeart(bool on);
    bool getFullHeart() const { return fullHeart != nullptr; }

    // Fade the dish or drink picture to `opacity` (0 once that part is served).
    void setNoodleRight(uint8_t opacity);
    void setDrinkRight(uint8_t opacity);
    int getNoodleRight() const { return noodlePicture ? noodleOpacity : 0; }
    int getDrinkRight() const { return drinkPicture ? drinkOpacity : 0; }
    int getBoxDrinkType() const { return boxDrinkType; }
    int getBoxNoodleType() const { return boxNoodleType; }
    // The "new" badge of a learned dish not yet cooked; it goes once the
    // dish has been served in this shift.
    bool showsNewBadge() const { return newBadge != nullptr; }
    void removeNewBadge();

    void heartAction(engine::Sprite* sprite, bool lose);
    // Refresh the hearts and the red overlay after a patience tick.
    void waitting();
    // Restore the hearts and overlay for the current time (after a snack or
    // the full-heart bonus raised it).
    void eatSnacks();
    void fullHeartAction();

    // How many hearts are shown (not lost).
    int shownHearts() const;
    bool isRed() const { return red; }
    const char* getDescription() const override { return "GuestMessageBox"; }

private:
    void showRed(bool on);

    int waitingTime = kMaxWaitingTime;
    int heartNum = 5;
    int boxDrinkType = 0;
    int boxNoodleType = 0;
    bool isEat = false;
    bool red = false;
    engine::RefPtr<engine::Sprite> noodlePicture, drinkPicture, redBox, fullHeart, newBadge;
    uint8_t noodleOpacity = 255, drinkOpacity = 255;
    engine::RefPtr<engine::Sprite> heartBack[5], heartTop[5];
    bool heartLost[5] = {false, false, false, false, false};
};
