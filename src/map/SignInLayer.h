#pragma once
// The daily sign-in: a calendar of the current month with one box per day.
// The n-th claim of a month pays box n (claims are counted, not dates);
// every seventh box pays more and the box of the month's last day pays the
// most. The screen collects today's reward by itself a second after it opens.
//
// Dates are compared as "date numbers": the decimal digits of the year count
// since 1900, the month (two digits) and the day (two digits).

#include <ctime>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "ui/PopupLayer.h"

class SignInLayer : public PopupLayer {
    friend class PopupLayer;  // make()

public:
    enum BoxKind { kNormalBox = 1, kWeekBox = 2, kLastDayBox = 3 };
    enum BoxState { kClaimed, kToday, kFuture };

    // Whether a claim is due today; also sets `nowDate` and starts a new day's
    // video count. Called by the level map each time it builds its display.
    static bool siginRedPoint();
    static int nowDate;
    static bool canSignIn;
    // Back to the state at start (for tests).
    static void resetStatics();

    // ---- calendar arithmetic
    static int dateNumber(const std::tm& t);
    static int monthOfDate(int dateNumber) { return (dateNumber % 10000) / 100; }
    // Days of month 1..12 in the year counted from 1900.
    static int daysInMonth(int month, int yearsSince1900);
    static BoxKind boxKind(int day, int days);
    // The cash box `box` (1-based) pays in a month of `days` days.
    static int boxAward(int box, int days);
    // The box the screen works on: the next claim when one is due (the count
    // restarts when the last claim was in another month), else the last one
    // claimed; past the month's end it wraps to 1.
    static int currentBoxFor(bool due, int lastDate, int dayCount, int today, int days);

    static constexpr int kPopupId = 70008;

    static engine::RefPtr<SignInLayer> create();
    bool init() override;
    // The title, the close button and the calendar.
    void initSkin() override;
    void createAllBox();
    engine::RefPtr<engine::Sprite> createBox(int dayIndex, BoxKind kind, BoxState state);
    void tickAction(float dt);
    void awardAction();
    void awardCallback();
    void menuCallback(engine::Ref* sender);

    int getDays() const { return days_; }
    int getMonth() const { return month_; }
    int getCurrentBox() const { return currentBox_; }
    const std::vector<engine::RefPtr<engine::Sprite>>& getBoxes() const { return boxes_; }
    engine::Menu* getCloseMenu() const { return closeMenu_.get(); }
    engine::Node* getPanel() const { return getTopLayer(); }
    const char* getDescription() const override { return "SignInLayer"; }

private:
    SignInLayer();

    int days_ = 30;
    int month_ = 1;
    int claimedThisMonth_ = 0;
    int currentBox_ = 1;
    engine::Layer* panel_ = nullptr;  // the top panel of the base
    std::vector<engine::RefPtr<engine::Sprite>> boxes_;
    engine::RefPtr<engine::Sprite> todayBox_;
    engine::RefPtr<engine::Sprite> todayTick_;
    engine::RefPtr<engine::Menu> closeMenu_;
};
