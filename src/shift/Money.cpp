/*
 * Runs a looping coin animation on the pile and, once moveAction is called, sends it along a curve
 * to a target, shrinks it and removes it. Just before removal the pile calls the static
 * moneyCallFunc, which plays a sound and bounces the one coin box all piles share through
 * cashRegister.
 */
#include "shift/Money.h"

#include <vector>

#include "core/GameData.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animation.h"
#include "engine/core/SpriteFrameCache.h"
#include "ui/TextFormat.h"

using namespace engine;

WeakRef<Sprite> Money::cashRegister;

RefPtr<Money> Money::create() {
    RefPtr<Money> m = makeRef<Money>();
    m->init();
    return m;
}

bool Money::init() {
    Sprite::init();
    setSpriteFrame("money_01.png");
    std::vector<SpriteFrame*> frames;
    for (int i = 1; i <= 8; ++i) {
        // Frames missing from the cache are skipped, and with none found the pile keeps its still
        // picture.
        if (SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(formatText("money_0%d.png", i)))
            frames.push_back(f);
    }
    if (!frames.empty())
        runAction(RepeatForever::create(Animate::create(Animation::createWithSpriteFrames(frames, 0.05f).get()).get()));
    return true;
}

void Money::moveAction(const Vec2& target) {
    Vec2 from = getPosition();
    if (getParent()) from = getParent()->convertToWorldSpace(from);
    // Actions move a node in its parent's space, so the world target is converted first.
    Vec2 to = getParent() ? getParent()->convertToNodeSpace(target) : target;
    BezierConfig c;
    c.controlPoint_1 = getPosition();
    // Placed 100 units under the target, so the pile curves up into it.
    c.controlPoint_2 = Vec2(to.x, to.y - 100);
    c.endPosition = to;
    RefPtr<ActionInterval> seq =
        Sequence::create(BezierTo::create(0.4f, c).get(), ScaleTo::create(0.09f, 0.1f).get(),
                         CallFunc::create([] { moneyCallFunc(); }).get(), RemoveSelf::create().get(), nullptr);
    runAction(EaseSineIn::create(seq.get()));
    (void)from;
}

void Money::moneyCallFunc() {
    GameData::getInstance()->playMyEffect("sound/shou_yin.mp3", false);
    Sprite* box = cashRegister.get();
    if (!box) return;
    // Piles may land in quick succession; stopping the running bounce keeps them from overlapping,
    // and each new one ends at scale 1.0.
    box->stopAllActions();
    box->runAction(Sequence::create(ScaleTo::create(0.1f, 0.6f).get(), ScaleTo::create(0.1f, 1.1f).get(),
                                    ScaleTo::create(0.1f, 1.0f).get(), nullptr));
}
