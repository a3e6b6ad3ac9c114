/*
 * Runs an effect once per start, whichever way the action is driven. Both step() and a composite's
 * direct update() end in ActionInstant::update(), which checks the done flag and calls the
 * subclass's execute(). Starting the action again clears the flag, which lets a repeating parent
 * run the effect each round.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/scene/Node.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) { update(1); }

void ActionInstant::update(float) {
    if (done_ || !target_) return;
    // Set before execute(), so that a call-back leading back here cannot run the effect twice.
    done_ = true;
    // The effect may remove the node from its parent; this reference keeps it alive until
    // execute() returns.
    RefPtr<Node> keep(target_);
    execute();
}

RefPtr<CallFunc> CallFunc::create(std::function<void()> fn) {
    RefPtr<CallFunc> a(new CallFunc());
    a->fn_ = std::move(fn);
    return a;
}

void CallFunc::execute() {
    if (!fn_) return;
    auto fn = fn_;  // the call may destroy this action
    fn();
}

RefPtr<CallFuncN> CallFuncN::create(std::function<void(Node*)> fn) {
    RefPtr<CallFuncN> a(new CallFuncN());
    a->fn_ = std::move(fn);
    return a;
}

void CallFuncN::execute() {
    if (!fn_) return;
    auto fn = fn_;
    fn(target_);
}

RefPtr<RemoveSelf> RemoveSelf::create(bool cleanup) {
    RefPtr<RemoveSelf> a(new RemoveSelf());
    a->cleanup_ = cleanup;
    return a;
}

void RemoveSelf::execute() { target_->removeFromParentAndCleanup(cleanup_); }

RefPtr<Show> Show::create() { return RefPtr<Show>(new Show()); }
void Show::execute() { target_->setVisible(true); }

RefPtr<Hide> Hide::create() { return RefPtr<Hide>(new Hide()); }
void Hide::execute() { target_->setVisible(false); }

RefPtr<Place> Place::create(const Vec2& p) {
    RefPtr<Place> a(new Place());
    a->pos_ = p;
    return a;
}
void Place::execute() { target_->setPosition(pos_); }

}  // namespace engine
