/*
 * Runs the daily sign-in: decides whether a claim is due, draws the month's boxes and pays today's
 * award. siginRedPoint() must run before create(), because it sets the statics nowDate and
 * canSignIn that the layer works from. When a claim is due the payment follows by itself: a timer
 * starts tickAction(), its animation calls awardAction(), and the flying cash calls
 * awardCallback() on landing. Only that last step saves the claim and enables the OK button.
 */
#include "map/SignInLayer.h"

#include "core/ConfigXml.h"
#include "core/ContentTables.h"
#include "core/GameData.h"
#include "core/SaveKeys.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/text/Label.h"
#include "ui/ActionUtil.h"
#include "ui/EffectUtil.h"
#include "ui/ImageControl.h"
#include "ui/TextFormat.h"
#include "ui/Utils.h"

using namespace engine;

int SignInLayer::nowDate = 0;
bool SignInLayer::canSignIn = false;

namespace {
constexpr int kSignInAtlasSet = 23;
constexpr int kMonthOf31 = 2, kMonthOf30 = 1;
constexpr int kWeek = 7;
constexpr int kMaxClaimsPerMonth = 31;

// Calendar layout: boxes run left to right from x 26 in rows 112 apart,
// overlapping by 4 points; a row ends where a centre would reach 569.
constexpr float kRowStartX = 26, kFirstRowY = 950, kRowStep = 112, kRowEndX = 569, kOverlap = 4;
constexpr float kTickDelay = 1.0f;
constexpr float kTickStartScale = 5;
constexpr float kCashFlightTime = 0.5f, kCashArrivalPause = 0.05f;
// The award's sparkles fly over both panels (z 1 and 2).
constexpr int kAwardEffectZ = 5;
constexpr int kAwardSparkles = 5;
constexpr float kTopBarCashX = 43, kTopBarCashY = 1340;
constexpr int kFutureOpacity = 90;

std::string number(int v) { return std::to_string(v); }

std::string languageFrame(const char* format) {
    return formatText(format, GameData::getInstance()->language);
}
}  // namespace

void SignInLayer::resetStatics() {
    nowDate = 0;
    canSignIn = false;
}

int SignInLayer::dateNumber(const std::tm& t) {
    // Month and day are padded to two digits, so later dates are always larger numbers and can be
    // compared directly. The year counts from 1900: 5 March 2024 gives "124", "03", "05", or
    // 1240305.
    return std::atoi(formatText("%d%02d%02d", t.tm_year, t.tm_mon + 1, t.tm_mday).c_str());
}

int SignInLayer::daysInMonth(int month, int yearsSince1900) {
    // Guards the table index below; a month outside 1 to 12 counts as 30 days.
    if (month < 1 || month > 12) return 30;
    int code = ContentTables::kSignInMonthCodes[month - 1][1];
    if (code == kMonthOf31) return 31;
    if (code == kMonthOf30) return 30;
    // 1900 is itself a multiple of four, so the count since 1900 has the same remainder as the
    // full year: 124 (2024) gives 29 days, 125 gives 28.
    return yearsSince1900 % 4 == 0 ? 29 : 28;
}

SignInLayer::BoxKind SignInLayer::boxKind(int day, int days) {
    // The last day is tested first because day 28 of a 28-day month is also a multiple of seven
    // and must still be the last-day box.
    if (day == days) return kLastDayBox;
    return day % kWeek == 0 ? kWeekBox : kNormalBox;
}

int SignInLayer::boxAward(int box, int days) {
    // The month's last box takes its own award instead of its row in the table, whatever its
    // number is. Other numbers outside 1 to 31 pay 0.
    if (box == days) return ContentTables::kSignInLastDayAward;
    if (box < 1 || box > 31) return 0;
    return ContentTables::kSignInAwards[box - 1][1];
}

// Boxes advance by claims, not by the calendar. With 5 claims this month and one due, the current
// box is 6, even on the 20th. If the last claim fell in another month, the count starts over and
// box 1 is due. With nothing due, the current box is the last one claimed. A result beyond the
// month's length goes back to 1.
int SignInLayer::currentBoxFor(bool due, int lastDate, int dayCount, int today, int days) {
    int box;
    if (due) {
        int claimed = monthOfDate(lastDate) == monthOfDate(today) ? dayCount : 0;
        box = claimed + 1;
    } else {
        box = dayCount;
    }
    return box > days ? 1 : box;
}

bool SignInLayer::siginRedPoint() {
    GameData* g = GameData::getInstance();
    nowDate = dateNumber(Clock::localTime(Clock::now()));
    int last = loadSaved(save_keys::kDate);
    g->videosToday = loadSaved(save_keys::kDateAdCount, 0, GameData::kFreeVideosPerDay);
    // A claim dated today, or later if the clock was set back, opens no new one, and canSignIn
    // keeps its value.
    if (last >= nowDate) return canSignIn;
    storeSaved(save_keys::kDateAdDate, nowDate);
    g->videosToday = 0;
    storeSaved(save_keys::kDateAdCount, 0);
    // The claim date isn't written here. It changes when the award is paid, so the day stays due
    // if the player leaves before that.
    canSignIn = true;
    return true;
}

SignInLayer::SignInLayer()
    : PopupLayer(PopupStyle().id(SignInLayer::kPopupId).atlas({kSignInAtlasSet}).topOvershoot(ORIENTATION_UP)) {}

RefPtr<SignInLayer> SignInLayer::create() {
    return make<SignInLayer>();
}

bool SignInLayer::init() {
    // The members are worked out before PopupLayer::init() because the skin reads month_, days_
    // and currentBox_.
    std::tm today = Clock::localTime(Clock::now());
    month_ = today.tm_mon + 1;
    days_ = daysInMonth(month_, today.tm_year);
    int last = loadSaved(save_keys::kDate);
    int count = loadSaved(save_keys::kDayCount, 0, kMaxClaimsPerMonth);
    if (canSignIn) claimedThisMonth_ = monthOfDate(last) == monthOfDate(nowDate) ? count : 0;
    currentBox_ = currentBoxFor(canSignIn, last, count, nowDate, days_);
    return PopupLayer::init();
}

void SignInLayer::initSkin() {
    panel_ = getTopLayer();
    Utils* u = Utils::getInstance();
    auto bg = Sprite::createWithSpriteFrameName("signIn_bg.png");
    bg->setPosition(u->setAbsolutePos(320, 693));
    panel_->addChild(bg, 0);
    auto title = Sprite::createWithSpriteFrameName(languageFrame("signIn_byqdjl_%d.png"));
    title->setPosition(u->setAbsolutePos(360, 1132));
    panel_->addChild(title, 1);
    auto month = Label::createWithBMFont("numFont/qd_top_num.fnt", number(month_));
    // Anchored at its right edge, which meets the title's left edge, so a two-digit month grows to
    // the left and not into the title.
    month->setAnchorPoint(Vec2::ANCHOR_MIDDLE_RIGHT);
    month->setPosition(title->getPositionX() - title->getContentSize().width / 2, title->getPositionY());
    panel_->addChild(month, 1);
    auto subtitle = Sprite::createWithSpriteFrameName(languageFrame("signIn_lxqdjlgd_%d.png"));
    subtitle->setPosition(u->setAbsolutePos(320, 1041));
    panel_->addChild(subtitle, 1);

    closeMenu_ = u->addMenuFrame("signIn_btn_1.png", "", languageFrame("signIn_ok_%d.png"),
                                 [this](Ref* sender) { menuCallback(sender); }, 2, u->setAbsolutePos(320, 253),
                                 panel_, 2, 1.0f, Vec2::ANCHOR_MIDDLE);
    // While a claim is due the button stays disabled until awardCallback() has paid it.
    closeMenu_->setEnabled(!canSignIn);
    createAllBox();
}

void SignInLayer::createAllBox() {
    Utils* u = Utils::getInstance();
    boxes_.clear();
    float x = 0, y = kFirstRowY, previousWidth = 0;
    for (int f = 1; f <= days_; ++f) {
        BoxKind kind = boxKind(f, days_);
        BoxState state;
        // The current box counts as claimed when nothing is due, since currentBoxFor() then
        // returns the last box paid. So there is a kToday box only while canSignIn is set.
        if (f < currentBox_ || (f == currentBox_ && !canSignIn))
            state = kClaimed;
        else if (f == currentBox_)
            state = kToday;
        else
            state = kFuture;
        auto box = createBox(f - 1, kind, state);
        float w = box->getContentSize().width;
        // Neighbouring centres lie half of each box's width apart, less the overlap. With boxes 84
        // wide the first centre is 26 + 40 = 66 and the next ones follow every 80, up to 546. The
        // eighth would be at 626, past 569, so it starts the next row at 66, 112 lower.
        x = f == 1 ? kRowStartX + (w - kOverlap) / 2 : x + (previousWidth - kOverlap) / 2 + (w - kOverlap) / 2;
        if (x >= kRowEndX) {
            y -= kRowStep;
            x = (w - kOverlap) / 2 + kRowStartX;
        }
        previousWidth = w;
        box->setPosition(u->setAbsolutePos(x, y));
        // Today's box is raised above its neighbours because its tick starts at five times its
        // size and reaches over them.
        panel_->addChild(box, state == kToday ? 5 : 2);
        boxes_.push_back(box);
        if (state == kToday) todayBox_ = box;
    }
    // Scheduled even when nothing is due; tickAction() then finds no todayTick_ and returns.
    scheduleOnce([this](float dt) { tickAction(dt); }, kTickDelay, "tickAction");
}

// dayIndex counts from 0, while the award and the printed day use dayIndex + 1.
RefPtr<Sprite> SignInLayer::createBox(int dayIndex, BoxKind kind, BoxState state) {
    const bool future = state == kFuture;
    const int picture = kind == kLastDayBox ? 2 : 1;
    auto box =
        Sprite::createWithSpriteFrameName(formatText(future ? "signIn_box_%d_0.png" : "signIn_box_%d.png", picture));
    box->setCascadeOpacityEnabled(true);
    const Size s = box->getContentSize();

    if (!future) {
        auto tick = Sprite::createWithSpriteFrameName("signIn_tick.png");
        tick->setPosition(0.5f * s.width, 0.3f * s.height);
        box->addChild(tick, 1);
        if (state == kToday) {
            // Today's tick is there from the start but invisible, and is remembered so that
            // tickAction() can bring it in.
            tick->setOpacity(0);
            todayTick_ = tick;
        }
    }

    // The box shows what it pays: the month's last box pays the big amount.
    const std::string amount = number(boxAward(dayIndex + 1, days_));
    RefPtr<Label> label;
    if (kind == kLastDayBox) {
        label = Label::createWithBMFont(future ? "numFont/signIn_num_b_0.fnt" : "numFont/signIn_num_b.fnt", amount);
        label->setPosition(0.75f * s.width, 0.32f * s.height);
    } else {
        label = Label::createWithBMFont(future ? "numFont/signIn_num_s_0.fnt" : "numFont/signIn_num_s.fnt", amount);
        label->setPosition(0.5f * s.width, 0.5f * s.height);
    }
    box->addChild(label, 2);

    auto icon = Sprite::createWithSpriteFrameName(formatText("signIn_cash_%d.png", int(kind)));
    if (kind == kLastDayBox)
        icon->setPosition(0.35f * s.width, 0.35f * s.height);
    else
        icon->setPosition(0.5f * s.width, 0.27f * s.height);
    // The box and the number have separate pictures for future days. The cash icon has one picture
    // for all states, so it is dimmed instead.
    icon->setOpacity(future ? kFutureOpacity : 255);
    box->addChild(icon, 1);

    auto day = Label::createWithBMFont("numFont/signIn_num_d.fnt", number(dayIndex + 1));
    day->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
    day->setPosition(12, 0.78f * s.height);
    box->addChild(day, 2);
    return box;
}

void SignInLayer::tickAction(float) {
    if (!todayTick_) return;
    GameData::getInstance()->playMyEffect("sound/cjtcts.mp3", false);
    todayTick_->setScale(kTickStartScale);
    // The fade and the scaling run side by side and the award waits for the longer one: 0.2 + 0.1
    // = 0.3 seconds. Counted from the skin's creation, payment comes after about 1 + 0.3 + 0.5 +
    // 0.05 = 1.85 seconds.
    todayTick_->runAction(Sequence::create(
        Spawn::create(FadeIn::create(0.1f), Sequence::create(ScaleTo::create(0.2f, 0.8f), ScaleTo::create(0.1f, 1.0f))),
        CallFunc::create([this] { awardAction(); })));
}

void SignInLayer::awardAction() {
    GameData* g = GameData::getInstance();
    auto cash = Sprite::createWithSpriteFrameName("signIn_cash_1.png");
    cash->setPosition(todayBox_->getPosition());
    panel_->addChild(cash, 10);
    Vec2 target = Utils::getInstance()->setAbsoluteLeftPos(kTopBarCashX, kTopBarCashY - g->aspectFactor);
    // The award is paid on landing, after a short pause, and then the sprite removes itself. The
    // sprite is a child of panel_, so target is a point in the panel's coordinates.
    cash->runAction(Sequence::create(MoveTo::create(kCashFlightTime, target), DelayTime::create(kCashArrivalPause),
                                     CallFunc::create([this] { awardCallback(); }), RemoveSelf::create()));
    // A flash at the box and a stream of sparkles along with the cash, over
    // the panels; they only show the flight.
    const Vec2 from = convertToNodeSpace(panel_->convertToWorldSpace(todayBox_->getPosition()));
    const Vec2 to = convertToNodeSpace(panel_->convertToWorldSpace(target));
    EffectUtil::flash(this, from, kAwardEffectZ, 170, Color3B(150, 220, 255));
    EffectUtil::sparkles(this, from, kAwardEffectZ, 6, 60);
    EffectUtil::coinBurst(this, from, to, kAwardSparkles, kAwardEffectZ, nullptr, EffectUtil::kSparkFrame);
}

void SignInLayer::awardCallback() {
    // A second call pays nothing, because the flag is cleared once the first award is recorded.
    if (!canSignIn) return;
    GameData* g = GameData::getInstance();
    {
        // The award and the record of the claim in one write: a kill between
        // them left the day paid but due again.
        ConfigXml::Batch batch;
        // The cash has to be raised before saveData() so that the new amount is the one saved.
        g->cash += boxAward(currentBox_, days_);
        g->saveData(GAME_DATA_CASH);
        // Records the day for which the claim was offered, not the clock's present day, so a
        // pop-up left open past midnight doesn't use up the next day's claim.
        storeSaved(save_keys::kDate, nowDate);
        // The box number becomes the count of claims: after box 6 it is 6, and the next due day of
        // the same month gets box 7.
        storeSaved(save_keys::kDayCount, currentBox_);
    }
    canSignIn = false;
    closeMenu_->setEnabled(true);
    g->playMyEffect("sound/shou_yin.mp3", false);
}

void SignInLayer::menuCallback(Ref*) {
    playButtonSound();
    close();
}
