/*
 * Draws a guest's order bubble and keeps it in step with the guest's patience. The owner sets the
 * waiting time and then calls waitting after a drop or eatSnacks after a rise; both compare the
 * time with kHeartLossAt and flip heartLost, so a heart animates once per change. This sprite is
 * the plain bubble and redBox is a child laid over it, and showRed switches which of the two is
 * opaque.
 */
#include "shift/GuestMessageBox.h"

#include <cstdio>
#include <vector>

#include "core/GameData.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animation.h"
#include "engine/core/SpriteFrameCache.h"
#include "ui/TextFormat.h"

using namespace engine;

namespace {
constexpr int kRedBelow = 18;            // at this time and below the bubble turns red
constexpr int kHeartLossAt[5] = {1, 12, 24, 36, 48};  // heart index -> time it is lost
constexpr int kShakeTag = 41;
constexpr int kFullHeartFrames = 15;
constexpr float kNewBadgeScale = 0.6f;  // the "new" badge in the bubble's top corner

// A heart of index i is shown for waiting times above its loss time (index 0: from 2 up).
bool heartShownAt(int index, int time) { return time > kHeartLossAt[index]; }
}  // namespace

RefPtr<GuestMessageBox> GuestMessageBox::create() {
    RefPtr<GuestMessageBox> b = makeRef<GuestMessageBox>();
    b->init();
    return b;
}

bool GuestMessageBox::init() {
    Sprite::init();
    // Comes first because the size this frame gives places the red box, the hearts and later the
    // order pictures.
    setSpriteFrame("box_01.png");
    Size s = getContentSize();
    redBox = Sprite::createWithSpriteFrameName("box_02.png");
    redBox->setPosition(s.width / 2, s.height / 2);
    redBox->setOpacity(0);
    addChild(redBox.get(), 0);
    createHeart();
    return true;
}

void GuestMessageBox::createHeart() {
    Size s = getContentSize();
    // Heart 0 is the leftmost, at 0.15 of the width, and heart 4 the rightmost, at 0.85. As the
    // loss times grow with the index, the hearts go out from right to left.
    for (int b = 4; b >= 0; --b) {
        Vec2 p((0.15f + 0.175f * float(b)) * s.width, 0.195f * s.height);
        heartBack[b] = Sprite::createWithSpriteFrameName("heart_b.png");
        heartBack[b]->setPosition(p);
        // The back heart lies on the same spot as the top one and stays invisible until waitting
        // fades it in.
        heartBack[b]->setOpacity(0);
        addChild(heartBack[b].get(), 3, 20 + b);
        heartTop[b] = Sprite::createWithSpriteFrameName("heart_t.png");
        heartTop[b]->setPosition(p);
        addChild(heartTop[b].get(), 4, b);
        heartLost[b] = false;
    }
    heartNum = 5;
}

void GuestMessageBox::createDrink(int drinkId) {
    // Ids below 2001 mean that no drink is ordered. drinkPicture then stays null, which
    // setDrinkRight and getDrinkRight allow for.
    if (drinkId < 2001) {
        boxDrinkType = 0;
        return;
    }
    boxDrinkType = drinkId;
    Size s = getContentSize();
    // The id less 2000 splits into tens and units: 2013 gives upgrade_1_3.png.
    drinkPicture = Sprite::createWithSpriteFrameName(formatText("upgrade_%d_%d.png", (drinkId - 2000) / 10, (drinkId - 2000) % 10));
    drinkPicture->setScale(0.5f);
    drinkPicture->setPosition(0.28f * s.width, 0.45f * s.height);
    addChild(drinkPicture.get(), 1, drinkId);
}

void GuestMessageBox::createNoodle(int dishId) {
    boxNoodleType = dishId;
    Size s = getContentSize();
    noodlePicture = Sprite::createWithSpriteFrameName(formatText("ss_%d.png", dishId));
    noodlePicture->setScale(0.7f);
    // Standing on its bottom edge, the dish sits above the row of hearts.
    noodlePicture->setAnchorPoint(Vec2(0.5f, 0));
    noodlePicture->setPosition(0.53f * s.width, 0.155f * s.height);
    addChild(noodlePicture.get(), 2, dishId);
    // A dish with no entry keeps state 3 and so gets the lock. State 4 gets the new badge and
    // state 5 no badge at all; if a dish is listed twice, the later entry counts.
    int state = 3;
    for (const New& n : GameData::getInstance()->dishStudyStates)
        if (n.dishId == dishId) state = n.state;
    RefPtr<Sprite> badge;
    if (state == 4) {
        // Small, in the bubble's corner: the dish stays readable under it.
        badge = Sprite::createWithSpriteFrameName("new.png");
        badge->setScale(kNewBadgeScale);
        // Only this badge is remembered, so removeNewBadge leaves a lock in place.
        newBadge = badge;
    } else if (state != 5) {
        badge = Sprite::createWithSpriteFrameName("upgradeLock.png");
        badge->setScale(0.5f);
    }
    if (badge) {
        badge->setPosition(0.85f * s.width, 0.85f * s.height);
        addChild(badge.get(), 3);
    }
}

void GuestMessageBox::removeNewBadge() {
    if (!newBadge) return;
    newBadge->removeFromParent();
    newBadge.reset();
}

void GuestMessageBox::setFullHeart(bool on) {
    if (on) {
        if (!fullHeart) fullHeartAction();
    } else if (fullHeart) {
        fullHeart->removeFromParent();
        fullHeart.reset();
    }
}

void GuestMessageBox::fullHeartAction() {
    if (fullHeart) return;
    Size s = getContentSize();
    fullHeart = Sprite::createWithSpriteFrameName("fullHeart_1.png");
    fullHeart->setPosition(s.width / 2, s.height / 2);
    addChild(fullHeart.get(), 10);
    std::vector<SpriteFrame*> frames;
    for (int i = 1; i <= kFullHeartFrames; ++i)
        if (SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(formatText("fullHeart_%d.png", i)))
            frames.push_back(f);
    // Without cached frames the icon stays a still picture, as there is nothing to repeat.
    if (!frames.empty())
        fullHeart->runAction(RepeatForever::create(Animate::create(Animation::createWithSpriteFrames(frames, 0.04f).get()).get()));
}

void GuestMessageBox::setNoodleRight(uint8_t opacity) {
    // Stored at once, so getNoodleRight gives the target value while the picture is still fading.
    noodleOpacity = opacity;
    if (noodlePicture) noodlePicture->runAction(FadeTo::create(0.1f, opacity));
}

void GuestMessageBox::setDrinkRight(uint8_t opacity) {
    drinkOpacity = opacity;
    if (drinkPicture) drinkPicture->runAction(FadeTo::create(0.1f, opacity));
}

void GuestMessageBox::heartAction(Sprite* sprite, bool lose) {
    if (lose) {
        // Two swells and a fade, 0.5 s in all. The scale goes back to 1 while the heart is
        // invisible, so that it has its normal size when it returns.
        sprite->runAction(Sequence::create(ScaleTo::create(0.1f, 1.8f).get(), ScaleTo::create(0.1f, 0.5f).get(),
                                           ScaleTo::create(0.1f, 1.8f).get(), ScaleTo::create(0.1f, 0.5f).get(),
                                           FadeOut::create(0.1f).get(), ScaleTo::create(0, 1.0f).get(), nullptr));
    } else {
        sprite->runAction(Sequence::create(DelayTime::create(0.5f).get(), FadeIn::create(0.1f).get(), nullptr));
    }
}

void GuestMessageBox::showRed(bool on) {
    // waitting asks for red on every call at 18 or below; without this return the shake would
    // start over each time.
    if (on == red) return;
    red = on;
    redBox->stopActionByTag(kShakeTag);
    // A shake stopped halfway leaves the box up to 5 units off, so it is centred again before
    // anything else.
    redBox->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    if (on) {
        redBox->setOpacity(255);
        RefPtr<Action> shake = RepeatForever::create(
            Sequence::create(MoveBy::create(0.1f, Vec2(5, 5)).get(), MoveBy::create(0.1f, Vec2(-5, -5)).get(), nullptr).get());
        shake->setTag(kShakeTag);
        redBox->runAction(shake.get());
        setOpacity(0);
    } else {
        redBox->setOpacity(0);
        setOpacity(255);
    }
}

void GuestMessageBox::waitting() {
    if (waitingTime <= kRedBelow) showRed(true);
    for (int i = 0; i < 5; ++i) {
        // The match is exact, so the time has to come down in steps that land on 48, 36, 24, 12
        // and 1. heartLost keeps a second call at the same time from playing the loss again.
        if (waitingTime == kHeartLossAt[i] && !heartLost[i]) {
            heartLost[i] = true;
            heartTop[i]->stopAllActions();
            heartAction(heartTop[i].get(), true);
            // The 0.5 s delay is the length of the loss animation, so the back heart appears just
            // as the top one is gone.
            heartBack[i]->runAction(Sequence::create(DelayTime::create(0.5f).get(), FadeIn::create(0.1f).get(), nullptr));
        }
    }
    // Must stay last: leaving the parent can free this bubble, and no member may be touched after
    // that.
    if (waitingTime <= 0) removeFromParent();
}

void GuestMessageBox::eatSnacks() {
    showRed(waitingTime < kRedBelow);
    for (int i = 0; i < 5; ++i) {
        // At time 30 hearts 1 and 2 can return, since 12 and 24 lie below it, while hearts 3 and 4
        // (36 and 48) stay lost.
        if (heartLost[i] && heartShownAt(i, waitingTime)) {
            heartLost[i] = false;
            heartTop[i]->stopAllActions();
            // The loss animation may have been cut off at any size, so the scale is set back
            // before the heart fades in.
            heartTop[i]->setScale(1);
            heartAction(heartTop[i].get(), false);
        }
    }
}

// Counts heartLost and not heartNum, which is set from outside and can differ from what is drawn.
int GuestMessageBox::shownHearts() const {
    int n = 0;
    for (bool lost : heartLost) n += lost ? 0 : 1;
    return n;
}
