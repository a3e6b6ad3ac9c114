/*
 * Implements the actions that wrap another action: one loops its inner action without end, the
 * other scales the dt it passes on. Both start and stop the inner action with themselves, so it
 * shares their target. Their create() returns null for a null inner action, and clone() copies the
 * inner action too, so that a copy shares no running state.
 */
#include "engine/actions/Action.h"

#include "engine/scene/Node.h"

namespace engine {

RefPtr<FiniteTimeAction> FiniteTimeAction::cloneFinite() const {
    RefPtr<Action> a = clone();
    // The cast relies on clone() of a finite action returning a finite action; a holds the copy
    // until the result has its own reference.
    return RefPtr<FiniteTimeAction>(static_cast<FiniteTimeAction*>(a.get()));
}

RefPtr<RepeatForever> RepeatForever::create(FiniteTimeAction* inner) {
    if (!inner) return nullptr;
    RefPtr<RepeatForever> r(new RepeatForever());
    r->inner_ = inner;
    return r;
}

RefPtr<Action> RepeatForever::clone() const { return create(inner_->cloneFinite()); }

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    RefPtr<RepeatForever> keep(this);  // a call-back inside may stop this action
    Node* target = target_;
    inner_->step(dt);
    // Restart each time the inner action ends, carrying the time past its end
    // into the next round so that the period stays exact.
    for (int guard = 0; guard < 64 && target_ == target && target && inner_->isDone(); ++guard) {
        // Example: an inner action of 1 s that reports 0.2 s of overshoot is restarted and at once
        // stepped by 0.2 s. At most 64 rounds run in one step.
        double over = inner_->getOvershoot();
        inner_->stop();
        inner_->startWithTarget(target);
        // A zero-length inner action is done as soon as it runs, so it gets one restart per step
        // instead of using up the guard.
        if (inner_->getDuration() <= 0 || over <= kTimeEpsilon) break;
        inner_->step(float(over));
    }
}

RefPtr<Speed> Speed::create(Action* inner, float speed) {
    if (!inner) return nullptr;
    RefPtr<Speed> s(new Speed());
    s->inner_ = inner;
    s->speed_ = speed;
    return s;
}

RefPtr<Action> Speed::clone() const { return create(inner_->clone(), speed_); }

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void Speed::stop() {
    inner_->stop();
    Action::stop();
}

// At speed 2 a frame of 0.1 s moves the inner action on by 0.2 s.
void Speed::step(float dt) { inner_->step(dt * speed_); }

bool Speed::isDone() const { return inner_->isDone(); }

}  // namespace engine
