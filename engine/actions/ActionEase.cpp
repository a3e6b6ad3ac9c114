/*
 * Bends the progress of an inner interval action by a curve. The wrapper keeps the time itself:
 * the step it inherits works out t and calls update(), which passes the eased value straight to
 * the inner update(), so the inner action's own clock is not used. The factories refuse a null
 * inner action, which the other methods rely on, as they use it unchecked.
 */
#include "engine/actions/ActionEase.h"

#include <cmath>

namespace engine {

void ActionEase::initWithAction(ActionInterval* inner) {
    inner_ = inner;
    // The wrapper takes its length from the inner action once, here; a later change to the inner
    // duration does not reach it.
    initWithDuration(inner ? inner->getDuration() : 0);
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

// The end bypasses the curve, so that rounding in cos, sin or pow cannot keep the inner action
// from seeing exactly 1, the value on which it sets its final state.
void ActionEase::update(float t) { inner_->update(t >= 1 ? 1 : ease(t)); }

// Generates create() and clone() for curves without a parameter. The local in keeps the copied
// inner action alive until create() has taken its reference.
#define KELBO_EASE_CREATE(Class)                                                   \
    RefPtr<Class> Class::create(ActionInterval* inner) {                           \
        if (!inner) return nullptr;                                                \
        RefPtr<Class> e(new Class());                                              \
        e->initWithAction(inner);                                                  \
        return e;                                                                  \
    }                                                                              \
    RefPtr<Action> Class::clone() const {                                          \
        RefPtr<Action> in = inner_->clone();                                       \
        return create(static_cast<ActionInterval*>(in.get()));                     \
    }

KELBO_EASE_CREATE(EaseSineIn)
KELBO_EASE_CREATE(EaseSineOut)
KELBO_EASE_CREATE(EaseSineInOut)
#undef KELBO_EASE_CREATE

float EaseSineIn::ease(float t) const { return 1 - std::cos(t * kPi / 2); }
// Fast first, slow at the end: t = 0.5 already gives about 0.71.
float EaseSineOut::ease(float t) const { return std::sin(t * kPi / 2); }
// Slow at both ends: t = 0.25 gives about 0.15, t = 0.5 gives 0.5.
float EaseSineInOut::ease(float t) const { return -0.5f * (std::cos(kPi * t) - 1); }

RefPtr<EaseIn> EaseIn::create(ActionInterval* inner, float rate) {
    if (!inner) return nullptr;
    RefPtr<EaseIn> e(new EaseIn());
    e->initWithAction(inner);
    e->rate_ = rate;
    return e;
}
RefPtr<Action> EaseIn::clone() const {
    RefPtr<Action> in = inner_->clone();
    // The rate has to be handed on, or the copy would follow a different curve.
    return create(static_cast<ActionInterval*>(in.get()), rate_);
}
// With rate 2, t = 0.5 gives 0.25; a rate above 1 starts slowly.
float EaseIn::ease(float t) const { return std::pow(t, rate_); }

RefPtr<EaseOut> EaseOut::create(ActionInterval* inner, float rate) {
    if (!inner) return nullptr;
    RefPtr<EaseOut> e(new EaseOut());
    e->initWithAction(inner);
    e->rate_ = rate;
    return e;
}
RefPtr<Action> EaseOut::clone() const {
    RefPtr<Action> in = inner_->clone();
    return create(static_cast<ActionInterval*>(in.get()), rate_);
}
// With rate 2, t = 0.5 gives about 0.71, the reverse of the EaseIn curve with the same rate.
float EaseOut::ease(float t) const { return std::pow(t, 1 / rate_); }

}  // namespace engine
