// The run of a shift: the pre-shift find, the ready/start banner, the clock,
// the coin bar and its stars, the heart meter and the full-heart bonus, the
// in-shift tutorial steps, the top buttons, the back key and the end.

#include <algorithm>
#include <cstdlib>

#include "app/Routes.h"
#include "collections/AchievementData.h"
#include "core/ConfigXml.h"
#include "core/SaveKeys.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/KeyCode.h"
#include "shift/AddTime.h"
#include "shift/ClosingLayer.h"
#include "shift/GamePauseLayer.h"
#include "shift/InGameScene.h"
#include "shift/InGameSceneInternal.h"
#include "shift/NewGuideLayer.h"
#include "shift/PhoneLayer.h"
#include "shift/ReadyLayer.h"
#include "ui/ActionUtil.h"
#include "ui/EffectUtil.h"

using namespace engine;
using namespace shiftui;

namespace {
// Fractions of the coin goal at which the stars light, compared with >= in coinMaskMove. With a
// goal of 1000 coins the first star needs 358 coins (357 gives 0.357, just short of 0.3571), the
// second 563 and the third 954, so the third lights a little before the bar is full.
constexpr float kStarAt[3] = {0.3571f, 0.5621f, 0.9534f};
// The lottery list is padded with nullptr to at least this size. It has to stay above 100, because
// the draw in delayReday reads an index from 0 to 99 without checking the size.
constexpr int kLotterySize = 101;
constexpr int kFullHeartSteps = 40;     // the meter drains in 40 steps
constexpr float kFullHeartStep = 0.25f;  // seconds a step
constexpr int kFullHeartPatience = 60;
constexpr float kPauseRetry = 0.1f;  // seconds between looks for a closed pause screen

// The show of the full-heart bonus: a big heart pops in under the top bar,
// flies into the meter and bursts there; the meter glows while the bonus runs.
constexpr const char* kFullHeartSound = "sound/full_heart.mp3";
const Color3B kHeartPink(255, 110, 150);
constexpr int kHeartShowZ = 12;
constexpr int kHeartGlowZ = 6;
constexpr float kHeartShowDrop = 190;  // points under the meter where the big heart pops
// These add up to 0.92 s, the moment the heart bursts in the meter and the glow starts. The meter
// begins to drain 1 s after the show starts, so a longer sum would let the draining begin before
// the heart has arrived.
constexpr float kHeartPopTime = 0.18f, kHeartSettleTime = 0.1f, kHeartHold = 0.32f, kHeartFlyTime = 0.32f;
constexpr float kHeartGlowPulse = 0.4f;
// The flash of a coin-bar star lighting up, in points.
constexpr float kBarStarFlash = 90;
}  // namespace

void InGameScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    scheduleOnce([this](float dt) { delayReday(dt); }, 0.1f, "delayReday");
}

void InGameScene::onExit() {
    // The register pointer is shared, so it is cleared only while it still points to a child of
    // this layer. A register that belongs to another parent is left alone.
    if (Money::cashRegister && Money::cashRegister->getParent() == this) Money::cashRegister = nullptr;
    if (touchListener) Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener.get());
    if (keyListener) Director::getInstance()->getEventDispatcher()->removeEventListener(keyListener.get());
    Layer::onExit();
}

// The pause screen freezes the game only once it has slid in; a pop-up a
// timer opens in that moment would lie over it and, frozen, could never be
// closed. Such a pop-up waits until the pause screen is gone.
bool InGameScene::waitForPause(const std::function<void(float)>& callback, const std::string& key) {
    if (!getChildByTag(kPauseTag)) return false;
    // The retry runs the caller itself again under the caller's own key, and the caller repeats
    // this check first. The wait therefore goes on in rounds of 0.1 s while the pause screen is
    // up. A caller must return at once when it gets true, or its work would be done twice.
    scheduleOnce(callback, kPauseRetry, key);
    return true;
}

// Draws the find of the shift by lottery. Each eligible find is put in the list once per point of
// weight, the rest is filled with blanks, the list is shuffled and one entry is read. A find opens
// the intro and play waits for startGame; a blank goes straight on to the ready banner.
void InGameScene::delayReday(float) {
    if (waitForPause([this](float dt) { delayReday(dt); }, "delayReday")) return;
    GameData* gd = GameData::getInstance();
    // Numbers the stages in one row, three to a level: level 2, stage 1 gives (2 - 1) * 3 + 1 = 4.
    // The range firstStage to lastStage of a find is given in these numbers, both ends included.
    int s = (gd->currentLevel - 1) * 3 + gd->levelStage;
    std::vector<const Encyclopedia*> lottery;
    for (const Encyclopedia& e : gd->encyclopediaFinds)
        if (e.weight > 0 && e.available && e.firstStage <= s && s <= e.lastStage)
            for (int i = 0; i < e.weight; ++i) lottery.push_back(&e);
    while (int(lottery.size()) < kLotterySize) lottery.push_back(nullptr);
    // A shuffle from the end down. The padding above guarantees a list that is not empty, so
    // size() - 1 cannot wrap around.
    for (size_t i = lottery.size() - 1; i > 0; --i) {
        // Dividing by 2^31 keeps the quotient below 1, so j never exceeds i. With i = 100 and a
        // quotient of 0.5 the product is 50.5 and j becomes 50.
        size_t j = size_t(double(std::rand()) / 2147483648.0 * double(i + 1));
        std::swap(lottery[i], lottery[j]);
    }
    const Encyclopedia* find = lottery[size_t(double(std::rand()) / 2147483648.0 * 100.0)];
    if (find) {
        openCoinLedger(find->coinBonus);
        // The heart bonus goes into two counts. heartsTotal is what the shift is judged by at the
        // end, while heartMeterCount only fills the meter and goes back to 0 after a full-heart
        // bonus.
        heartsTotal = find->heartBonus;
        heartMeterCount = find->heartBonus;
        RefPtr<ReadyLayer> intro = ReadyLayer::create();
        intro->initSkin(find->id, find->coinBonus, find->heartBonus, find->stars);
        addChild(intro.get(), 50);
        return;  // play starts when the intro calls startGame
    }
    prioityDelay();
    scheduleOnce([this](float dt) { readyActionCall(dt); }, 0.5f, "ready");
}

// The way on for a shift that opened with a find. It makes the same two calls as the end of
// delayReday, so a change to the start of play has to go into both.
void InGameScene::startGame() {
    prioityDelay();
    scheduleOnce([this](float dt) { readyActionCall(dt); }, 0.5f, "ready");
}

void InGameScene::prioityDelay() {
    GameData* gd = GameData::getInstance();
    if (heartsTotal != 0) showCounters();
    if (gd->shiftCoins != 0) coinLabel->setString(fmt("%d", gd->shiftCoins));
}

void InGameScene::readyActionCall(float) {
    RefPtr<Sprite> ready = Sprite::createWithSpriteFrameName("ready.png");
    ready->setPosition(absPos(320, 1034));
    ready->setOpacity(0);
    addChild(ready.get(), 30);
    ready->runAction(Sequence::create(
        Spawn::create(FadeIn::create(0.3f).get(), MoveTo::create(0.3f, absPos(320, 863)).get(), nullptr).get(),
        DelayTime::create(0.1f).get(), RemoveSelf::create().get(), nullptr));
    RefPtr<Sprite> start = Sprite::createWithSpriteFrameName("start.png");
    start->setPosition(absPos(320, 863));
    start->setScale(0.8f);
    start->setOpacity(0);
    addChild(start.get(), 29);
    // The wait of 0.4 s matches the 0.3 s move and 0.1 s hold of the ready banner, so start fades
    // in as ready goes. Play begins 0.4 + 0.3 + 0.1 = 0.8 s after this call, when the sequence
    // reaches gameStep.
    start->runAction(Sequence::create(
        DelayTime::create(0.4f).get(),
        Spawn::create(FadeIn::create(0.3f).get(), ScaleTo::create(0.3f, 1.0f).get(), nullptr).get(),
        DelayTime::create(0.1f).get(), CallFuncN::create([this](Node* n) { gameStep(n); }).get(),
        RemoveSelf::create().get(), nullptr));
}

void InGameScene::gameStep(Node*) {
    GameData* gd = GameData::getInstance();
    // The listener is made once, so a further call cannot register a second one and handle each
    // touch twice. onExit takes it out of the dispatcher again.
    if (!touchListener) {
        touchListener = EventListenerTouchOneByOne::create();
        touchListener->setSwallowTouches(true);
        touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener.get(), this);
    }
    // The timers are stopped elsewhere by these key strings: playTimeOver ends "clock",
    // "firstGuest" and "arrivals", and closingCallback ends "coinLabel". A key renamed here has to
    // be renamed there too, or its timer keeps running.
    schedule([this](float dt) { playTimeOver(dt); }, 1.0f, "clock");
    scheduleOnce([this](float dt) { tableCanPutOn(dt); }, gd->plateFadeTime, "plate");
    schedule([this](float dt) { waitingStep(dt); }, 1.0f, "patience");
    schedule([this](float dt) { updataUserData(dt); }, 0.1f, "coinLabel");
    scheduleOnce([this](float dt) { createGuest(dt); }, 1.0f, "firstGuest");
    scheduleOnce([this](float dt) { createGuestOnce(dt); }, 1.0f, "arrivals");
}

// One tick of the shift clock. The end takes two ticks: the one that reaches 0:00 sets timeUp, and
// the next one shows the closed banner, stops the arrivals and starts timeOverCallback. While a
// tutorial step holds guidePause, neither the countdown nor the closing moves on.
void InGameScene::playTimeOver(float) {
    if (guidePause) return;
    if (timeUp) {
        Size vs = visibleSize();
        Vec2 vo = visibleOrigin();
        RefPtr<Sprite> closed = Sprite::createWithSpriteFrameName("closed.png");
        closed->setPosition(vo.x + 0.5f * vs.width, vo.y + 0.8f * vs.height);
        closed->setOpacity(0);
        addChild(closed.get(), 30);
        closed->runAction(Sequence::create(
            Spawn::create(FadeIn::create(0.45f).get(),
                          MoveTo::create(0.45f, Vec2(vo.x + 0.5f * vs.width, vo.y + 0.65f * vs.height)).get(), nullptr).get(),
            DelayTime::create(0.3f).get(), RemoveSelf::create().get(), nullptr));
        unschedule("clock");
        unschedule("createGuest");
        unschedule("firstGuest");
        unschedule("arrivals");
        schedule([this](float dt) { timeOverCallback(dt); }, 0.5f, "timeOver");
        // The flag has done its work once closing has begun. Clearing it also lets pauseByPlayer
        // open the pause screen again while the last guests are still being served.
        timeUp = false;
        return;
    }
    // Has to be read before the decrement, as it decides whether a minute is borrowed. From 1:00
    // the seconds drop to -1 and are then set to 59 with minutes 0, giving 0:59. From 0:00 the
    // clock stays at 0:00 and timeUp is set below.
    bool wasZero = clockSeconds == 0;
    clockSeconds -= 1;
    if (wasZero) {
        if (clockMinutes > 0) {
            clockMinutes -= 1;
            clockSeconds = 59;
        } else {
            clockMinutes = 0;
            clockSeconds = 0;
        }
    }
    clockLabel->setString(fmt("%d:%02d", clockMinutes, clockSeconds));
    if (clockMinutes == 0 && clockSeconds == 0) timeUp = true;
}

// All three goals must be met: at least one coin star, the hearts and the served guests.
// timeOverCallback and closingCallback both ask here, so the lost banner and the offer of extra
// time follow the same rule.
static bool shiftPassed(int stars, int hearts, int served) {
    GameData* gd = GameData::getInstance();
    return stars >= 1 && hearts >= gd->heartGoal && served >= gd->guestGoal;
}

void InGameScene::timeOverCallback(float) {
    // Runs every 0.5 s until the last guest has left and the last coin pile is gone, so that coins
    // still lying about can count towards the stars read below.
    if (!guests.empty() || !coinPiles.empty()) return;
    int stars = litStars();
    if (addTimeUsed < 1 && !shiftPassed(stars, heartsTotal, guestsServed)) {
        RefPtr<Sprite> lost = Sprite::createWithSpriteFrameName("you_lost.png");
        lost->setPosition(absPos(320, 1034));
        lost->setOpacity(0);
        addChild(lost.get(), 30);
        lost->runAction(Sequence::create(
            Spawn::create(FadeIn::create(0.45f).get(), MoveTo::create(0.45f, absPos(320, 863)).get(), nullptr).get(),
            DelayTime::create(0.3f).get(), RemoveSelf::create().get(), nullptr));
    }
    unschedule("timeOver");
    scheduleOnce([this](float dt) { closingCallback(dt); }, 0.5f, "closing");
}

// Ends the shift in one of two ways. The first time the goals are not met it offers extra time and
// returns, and addTimeFunc carries on from there. Otherwise it books the achievements, saves,
// freezes the figures and opens the result.
void InGameScene::closingCallback(float) {
    if (waitForPause([this](float dt) { closingCallback(dt); }, "closing")) return;
    GameData* gd = GameData::getInstance();
    int stars = litStars();
    AchievementData* ad = AchievementData::getInstance();
    if (addTimeUsed < 1 && !shiftPassed(stars, heartsTotal, guestsServed)) {
        // Counted when the offer is made, not when it is accepted. After a refusal the clock leads
        // back here, finds 1 and goes on to the result instead of offering again.
        addTimeUsed += 1;
        RefPtr<AddTime> offer = AddTime::create();
        addChild(offer.get(), 30);
        return;
    }
    // Counted once the shift really ends, so that a shift given extra time
    // does not count twice. The shift's counts and energy go to the save in
    // one write.
    ConfigXml::beginBatch();
    // delayAction sets failStreak to -1 on the first dish that succeeds and does not count up from
    // there, so reaching 10 means ten failed dishes without a good one before, between or after
    // them.
    if (guestsServed == 0 && failStreak >= 10) ad->achievementCount(87, 1, false);
    if (unhappyGuests == guestsServed) ad->achievementCount(88, 1, false);
    for (int dish : gd->levelDishes)
        for (auto& tab : gd->menuLists)
            for (FoodMenu& m : tab)
                if (m.dishId == dish && m.state == 4) {
                    m.state = 5;
                    storeSavedAt(save_keys::kStudyState, 5, dish);
                }
    unschedule("conveyor");
    ad->countHeartAdd(heartsTotal);
    if (drinkGuests > 0) ad->countDrinkSever(drinkGuests);
    for (size_t i = 0; i < servedKinds.size(); ++i) {
        ad->countGuestServeOnly(servedKinds[i], 1);
        // The two lists share their index, but servedDishes may be the shorter one, hence the
        // check before it is read.
        if (i < servedDishes.size()) ad->countFinishFood(servedDishes[i].first, 1, servedDishes[i].second);
    }
    gd->savePowerData();
    // Closes the batch opened above. Nothing between the two calls returns early, and it should
    // stay that way so that the batch is not left open.
    ConfigXml::endBatch();
    // From here on btnCallback, foodCallback, drinkCallback and pauseByPlayer refuse input, so
    // nothing under the result panel can change the figures.
    shiftOver = true;
    finalStars = stars;
    // The result takes the shift's coins (shiftCoins back to 0) and clears
    // the heart flags; the coin bar, its stars and the heart meter under the
    // panel keep the shift's final figures.
    for (const char* refresh : {"coinLabel", "heartMeter", "fullHeartOver"}) unschedule(refresh);
    // The counter shows the shift's final coins even while the last burst flies.
    coinsLanding = 0;
    if (coinLabel) coinLabel->setString(fmt("%d", gd->shiftCoins));
    endFullHeartGlow();
    auto result = ClosingLayer::create();
    Node* host = getScene() ? static_cast<Node*>(getScene()) : this;
    host->addChild(result, ClosingLayer::kZOrder);
    // The last figure is the number of guests who came but were not served: 12 arrived and 9
    // served gives 3.
    result->initSkin(stars, heartsTotal, guestsServed, guestsArrived - guestsServed);
}

// Carries on after the offer of extra time. A refusal restarts the clock at 0.2 s a tick; standing
// at 0:00, it needs one tick to set timeUp and one to close, then timeOverCallback and
// closingCallback run again.
void InGameScene::addTimeFunc(bool accepted) {
    timeUp = false;
    if (!accepted) {
        schedule([this](float dt) { playTimeOver(dt); }, 0.2f, "clock");
        return;
    }
    schedule([this](float dt) { playTimeOver(dt); }, 1.0f, "clock");
    scheduleOnce([this](float dt) { createGuest(dt); }, 1.0f, "firstGuest");
    scheduleOnce([this](float dt) { createGuestOnce(dt); }, 1.0f, "arrivals");
    // Ticks at once, so the label does not wait a second for the new time. This method adds no
    // time itself: clockMinutes and clockSeconds must hold it before the call, as a tick at 0:00
    // would set timeUp again.
    playTimeOver(0);
}

// Brings the coin bar, its stars and the goal mark in line with shiftCoins. The cover moves right
// with the share earned: 300 coins of a goal of 600 move it half of coinBarWidth, which lights the
// first star (0.5 is above 0.3571) but not the second. A goal of 0 leaves the bar empty.
void InGameScene::coinMaskMove(float) {
    GameData* gd = GameData::getInstance();
    lastCoinBarValue = gd->shiftCoins;
    float fill = gd->coinGoal > 0 ? float(gd->shiftCoins) / float(gd->coinGoal) : 0;
    fill = std::min(std::max(fill, 0.0f), 1.0f);
    if (coinCover) coinCover->setPositionX(coinCoverStartX + coinBarWidth * fill);
    for (int i = 0; i < 3; ++i) {
        if (fill >= kStarAt[i]) {
            // A star that is already lit is skipped, so its pop, burst and sound play once and do
            // not start over on each refresh.
            if (isStarLit(i)) continue;
            starBottom[i]->setVisible(false);
            starTop[i]->stopAllActions();
            starTop[i]->setOpacity(255);
            starTop[i]->setScale(1);
            starTop[i]->runAction(Sequence::create(DelayTime::create(0.4f).get(), ScaleTo::create(0.1f, 0.5f).get(),
                                                   ScaleTo::create(0.1f, 2.0f).get(), ScaleTo::create(0.07f, 1.1f).get(),
                                                   nullptr));
            RefPtr<Sprite> burst = Sprite::createWithSpriteFrameName("game_star_1.png");
            burst->setPosition(starTop[i]->getPosition());
            starTop[i]->getParent()->addChild(burst.get(), 6);
            starAction(burst.get());
            EffectUtil::flash(starTop[i]->getParent(), starTop[i]->getPosition(), 5, kBarStarFlash,
                              Color3B(255, 230, 140), 0.4f);
            if (i == 0 && !coinGoalLit) {
                coinGoalLit = true;
                coinGoalMark->setSpriteFrame("count_1.png");
            }
        } else {
            // The coins can also fall back below a mark. The pop may still be running then and
            // would overwrite the scale of 1 set here, so it is stopped first.
            starTop[i]->stopAllActions();
            starTop[i]->setOpacity(0);
            starTop[i]->setScale(1);
            starBottom[i]->setVisible(true);
            starBottom[i]->setOpacity(255);
            if (i == 0 && coinGoalLit) {
                coinGoalLit = false;
                coinGoalMark->setSpriteFrame("count_0.png");
            }
        }
    }
}

void InGameScene::starAction(Sprite* sprite) {
    effect("sound/tong_guan_xing_xing.mp3");
    sprite->runAction(Sequence::create(frameAnimate("game_star_%d.png", 1, 14, 0.045f).get(), RemoveSelf::create().get(), nullptr));
}

// Moves the meter cover with the hearts collected, 20 of 50 giving 0.4 of the width, and starts
// the full-heart bonus once the meter is full. The timer then stays off until fullHeartOver has
// drained the meter and schedules it again.
void InGameScene::heartMaskMove(float) {
    GameData* gd = GameData::getInstance();
    if (gd->heartMeterLocked) return;
    int size = gd->heartMeterSize > 0 ? gd->heartMeterSize : 50;
    float fill = std::min(float(heartMeterCount) / float(size), 1.0f);
    if (heartCover) heartCover->setPositionX(heartCoverStartX + heartMeterWidth * fill);
    if (heartMeterCount < size) return;
    unschedule("heartMeter");
    gd->fullHeartActive = true;
    // Both this method and fullHeartOver move the cover. The lock makes this one return early
    // during the bonus, so it cannot push the draining cover back to full.
    gd->heartMeterLocked = true;
    for (auto& guest : guests) {
        GuestMessageBox* box = boxFor(guest.get());
        if (!box) continue;
        box->setWaitingTime(box->getWaitingTime() + kFullHeartPatience);
        box->setHeartNum(5);
        box->eatSnacks();
        box->setFullHeart(true);
        if (!guest->getIsEating()) guest->guestAction(GUEST_STATE_CONTENT);
        guest->setHeartNum(5);
    }
    fullHeartEvent();
    // The bonus lasts about 11 s: this 1 s wait and then 40 steps of 0.25 s.
    scheduleOnce([this](float dt) { fullHeartDelay(dt); }, 1.0f, "fullHeartDelay");
}

Vec2 InGameScene::heartMeterCentre() const {
    if (!heartMeter || !heartMeter->getParent()) return convertToNodeSpace(Vec2(40, 1350));
    // The meter's x is treated as its left edge, so half the width is added to reach the middle.
    // The point goes through world space because the meter may sit under another parent than this
    // layer.
    return convertToNodeSpace(heartMeter->getParent()->convertToWorldSpace(
        Vec2(heartMeter->getPositionX() + heartMeterWidth / 2, heartMeter->getPositionY())));
}

void InGameScene::fullHeartEvent() {
    ++fullHeartEvents;
    effect(kFullHeartSound);
    const Vec2 meter = heartMeterCentre();
    // Keeps the big heart at least 130 points from the left edge of the visible area. With the
    // edge at 0 and the meter centre at 90, the heart pops at 130.
    const Vec2 stage(std::max(meter.x, visibleOrigin().x + 130), meter.y - kHeartShowDrop);
    EffectUtil::flash(this, stage, kHeartShowZ, 380, kHeartPink);
    EffectUtil::ring(this, stage, kHeartShowZ, 260, kHeartPink);
    EffectUtil::ring(this, stage, kHeartShowZ, 200, Color3B(255, 255, 255), 0.12f);
    EffectUtil::sparkles(this, stage, kHeartShowZ, 10, 120);
    EffectUtil::heartRing(this, stage, kHeartShowZ, 10, 130);
    RefPtr<Sprite> heart = Sprite::createWithSpriteFrameName(EffectUtil::kBigHeartFrame);
    heart->setName(EffectUtil::kEffectName);
    heart->setPosition(stage);
    heart->setScale(0.2f);
    addChild(heart.get(), kHeartShowZ + 1);
    heart->runAction(Sequence::create(
        EaseOut::create(ScaleTo::create(kHeartPopTime, 1.6f).get(), 2.0f), ScaleTo::create(kHeartSettleTime, 1.25f),
        DelayTime::create(kHeartHold),
        EaseSineIn::create(
            Spawn::create(MoveTo::create(kHeartFlyTime, meter), ScaleTo::create(kHeartFlyTime, 0.35f), nullptr).get()),
        CallFunc::create([this, meter] {
            EffectUtil::flash(this, meter, kHeartShowZ, 170, kHeartPink);
            EffectUtil::ring(this, meter, kHeartShowZ, 150, kHeartPink);
            EffectUtil::heartRing(this, meter, kHeartShowZ, 8, 70);
        }),
        RemoveSelf::create(), nullptr));

    // A glow left from an earlier bonus is faded out first. Overwriting the pointer alone would
    // leave that sprite pulsing on the layer with nothing to end it.
    endFullHeartGlow();
    heartGlow = Sprite::createWithSpriteFrameName(EffectUtil::kGlowFrame);
    heartGlow->setName(EffectUtil::kEffectName);
    heartGlow->setBlendMode(BlendMode::Additive);
    heartGlow->setColor(kHeartPink);
    heartGlow->setPosition(meter);
    heartGlow->setScale((heartMeterWidth + 50) / 96.0f, 0.9f);
    heartGlow->setOpacity(0);
    addChild(heartGlow.get(), kHeartGlowZ);
    heartGlow->runAction(Sequence::create(
        DelayTime::create(kHeartPopTime + kHeartSettleTime + kHeartHold + kHeartFlyTime),
        CallFuncN::create([](Node* n) {
            n->runAction(RepeatForever::create(
                Sequence::create(FadeTo::create(kHeartGlowPulse, 210), FadeTo::create(kHeartGlowPulse, 70), nullptr)
                    .get()));
        }),
        nullptr));
}

void InGameScene::endFullHeartGlow() {
    if (!heartGlow) return;
    // The pulse also sets the opacity and would fight the fade. The layer keeps the sprite until
    // RemoveSelf, so the pointer can be dropped right away and a second call does nothing.
    heartGlow->stopAllActions();
    heartGlow->runAction(Sequence::create(FadeOut::create(0.25f), RemoveSelf::create(), nullptr));
    heartGlow.reset();
}

void InGameScene::fullHeartDelay(float) {
    schedule([this](float dt) { fullHeartOver(dt); }, kFullHeartStep, "fullHeartOver");
}

// Drains the meter one step a call. With a width of 200 the cover goes back 5 points every 0.25 s,
// and the method returns until the start is reached. Only then does it end the bonus for the
// guests and release the meter.
void InGameScene::fullHeartOver(float) {
    GameData* gd = GameData::getInstance();
    if (heartCover) {
        float x = heartCover->getPositionX() - heartMeterWidth / float(kFullHeartSteps);
        // Within rounding of the start counts as drained.
        if (x <= heartCoverStartX + heartMeterWidth * 1e-4f) x = heartCoverStartX;
        heartCover->setPositionX(x);
        if (x > heartCoverStartX) return;
    }
    unschedule("fullHeartOver");
    for (auto& guest : guests) {
        GuestMessageBox* box = boxFor(guest.get());
        if (!box) continue;
        if (box->getFullHeart()) {
            box->setFullHeart(false);
            box->setHeartNum(5);
        }
        guest->setHeartNum(box->getHeartNum());
    }
    gd->fullHeartActive = false;
    gd->heartMeterLocked = false;
    // Must be 0 before the meter timer starts again. With the old count heartMaskMove would find
    // the meter full and set off the next bonus straight away.
    heartMeterCount = 0;
    endFullHeartGlow();
    schedule([this](float dt) { heartMaskMove(dt); }, "heartMeter");
}

// ---------------------------------------------------------------- tutorial

bool InGameScene::hasTutorialTarget(const std::vector<int>& tags) const {
    return std::any_of(tags.begin(), tags.end(), [this](int tag) { return getChildByTag(tag) != nullptr; });
}

std::vector<int> InGameScene::drinkButtonTags() const {
    std::vector<int> tags;
    for (int d : GameData::getInstance()->levelDrinks)
        if (d != 0 && foodButtonFor(d)) tags.push_back(d);
    return tags;
}

// Opens a tutorial step: holds the clock through guidePause, leaves only the given buttons usable
// and shows the overlay a moment later through guideStep. A guideStep of 0 means that no tutorial
// is running.
void InGameScene::startTutorialStep(int step, const std::vector<int>& enabledTags) {
    GameData* gd = GameData::getInstance();
    // A step whose button is not in this kitchen could never be finished.
    if (!hasTutorialTarget(enabledTags)) {
        gd->guideStep = 0;
        return;
    }
    guidePause = true;
    gd->guideStep = step;
    enableOnly(enabledTags);
    scheduleOnce([this](float dt) { guideStep(dt); }, 0.01f, "guide");
}

void InGameScene::guideStep(float) {
    GameData* gd = GameData::getInstance();
    if (gd->guideStep < 1 || gd->guideStep > 22) return;
    auto* overlay = dynamic_cast<NewGuideLayer*>(guideLayer.get());
    // The overlay is kept from one step to the next and only given a new skin. A caller that wants
    // a fresh one removes guideLayer first, as touchBox does when it goes from step 11 to 12.
    if (!overlay) {
        RefPtr<NewGuideLayer> created = NewGuideLayer::create();
        addChild(created.get(), 50);
        guideLayer = created;
        overlay = created.get();
    }
    overlay->initGuideSkin(gd->guideStep);
}

void InGameScene::finishGuide() {
    GameData* gd = GameData::getInstance();
    if (guideLayer) guideLayer->removeFromParent();
    guideLayer.reset();
    guidePause = false;
    gd->guideStep = 0;
    enableAllButtons(true);
    buttonList.clear();
}

void InGameScene::abandonGuide() {
    // A step armed by startTutorialStep may still be waiting for its 0.01 s, so its timer is
    // called off too. Unlike finishGuide, this leaves buttonList as it is.
    unschedule("guide");
    if (guideLayer) guideLayer->removeFromParent();
    guideLayer.reset();
    guidePause = false;
    GameData::getInstance()->guideStep = 0;
    enableAllButtons(true);
}

// Ends a tutorial step that is finished by tapping its button.
static void endButtonTutorial(InGameScene* s, const SaveKey& done) {
    GameData* gd = GameData::getInstance();
    if (s->guideLayer) s->guideLayer->removeFromParent();
    s->guideLayer.reset();
    s->guidePause = false;
    gd->guideStep = 0;
    storeSaved(done, 1);
    // Switches on only the buttons held in buttonList and keeps the list, whereas finishGuide goes
    // through enableAllButtons and empties it.
    for (auto& m : s->buttonList) m->setEnabled(true);
}

void InGameScene::btnCallback(Ref* button) {
    auto* node = dynamic_cast<Node*>(button);
    if (!node || shiftOver) return;
    GameData* gd = GameData::getInstance();
    switch (node->getTag()) {
        case kRubbishTag:
            if (gd->guideStep == 22 && guideLayer) {
                gd->rubbishGuidePending = false;
                endButtonTutorial(this, save_keys::kGuideRubbish);
            }
            // The plate is hidden even when there is nothing to throw away. foodCallback accepts
            // most stations only while the plate has opacity 0, so this also frees the bench for
            // the next dish.
            if (plate) plate->setOpacity(0);
            if (plate && (!tableItems.empty() || finishedDish)) {
                stopStation();
                effect("sound/dao_la_ji.mp3");
            } else {
                warning();
            }
            break;
        case kPhoneTag:
            // With all phone lines in use the tap ends here, without a sound and without finishing
            // the phone tutorial.
            if (gd->deliveriesOpen >= gd->phoneLines) break;
            if (gd->guideStep == 20 && guideLayer) {
                gd->phoneGuidePending = false;
                endButtonTutorial(this, save_keys::kGuidePhone);
            }
            effect("sound/phone_began.mp3");
            addChild(PhoneLayer::create().get(), 50);
            break;
        case kSnackTag:
            if (gd->guideStep == 21 && guideLayer) {
                gd->snackGuidePending = false;
                endButtonTutorial(this, save_keys::kGuideSnack);
            }
            effect("sound/buttondown.mp3");
            if (snackList.empty())
                addSnacksSkin();
            else
                tickSnack();
            break;
        case kPauseButtonTag:
            effect("sound/buttondown.mp3");
            // The tag keeps a second pause screen from opening, and it is the one waitForPause and
            // pauseByPlayer look for.
            if (!getChildByTag(kPauseTag)) addChild(GamePauseLayer::create().get(), 50, kPauseTag);
            break;
        default:
            break;
    }
}

// Opens the pause screen as if the button had been tapped, and returns true only if it got that
// far. A hidden or disabled button also blocks the keys, so they cannot do more than the button
// could.
bool InGameScene::pauseByPlayer() {
    if (timeUp || shiftOver || getChildByTag(kPauseTag)) return false;
    if (!pauseItem || !pauseItem->isEnabled() || !pauseItem->isVisible()) return false;
    btnCallback(pauseItem.get());
    return true;
}

void InGameScene::onKeyReleased(KeyCode key, Event*) {
    if (key == KeyCode::KEY_SPACE || key == KeyCode::KEY_P) {
        pauseByPlayer();
        return;
    }
    if (key != KeyCode::KEY_ESCAPE && key != KeyCode::KEY_BACKSPACE) return;
    // A handler set from outside takes precedence; without one the key leads straight to the map.
    if (backToMap)
        backToMap();
    else
        routes::toMap();
}
