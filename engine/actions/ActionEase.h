/*
 * Declares a base class that forwards start, stop and update to one inner action, and subclasses
 * that each supply a curve through ease(). The base does the timing and the forwarding, so a new
 * curve needs its ease(), a factory that calls initWithAction(), and a clone() that copies the
 * inner action along with its parameters.
 */
#pragma once
// Easing: runs an inner action with its time bent by a curve.

#include "engine/actions/ActionInterval.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    // Has to run before the action is started, since it sets both the inner action and the
    // duration.
    void initWithAction(ActionInterval* inner);
    // Maps linear progress to eased progress. update() calls it for t below 1 only, so the curve
    // need not hit 1 exactly.
    virtual float ease(float t) const = 0;
    RefPtr<ActionInterval> inner_;
};

class EaseSineIn : public ActionEase {
public:
    static RefPtr<EaseSineIn> create(ActionInterval* inner);
    RefPtr<Action> clone() const override;

protected:
    float ease(float t) const override;
};

class EaseSineOut : public ActionEase {
public:
    static RefPtr<EaseSineOut> create(ActionInterval* inner);
    RefPtr<Action> clone() const override;

protected:
    float ease(float t) const override;
};

class EaseSineInOut : public ActionEase {
public:
    static RefPtr<EaseSineInOut> create(ActionInterval* inner);
    RefPtr<Action> clone() const override;

protected:
    float ease(float t) const override;
};

// t^rate.
class EaseIn : public ActionEase {
public:
    static RefPtr<EaseIn> create(ActionInterval* inner, float rate);
    RefPtr<Action> clone() const override;

protected:
    float ease(float t) const override;

private:
    float rate_ = 2;
};

// t^(1/rate).
class EaseOut : public ActionEase {
public:
    static RefPtr<EaseOut> create(ActionInterval* inner, float rate);
    RefPtr<Action> clone() const override;

protected:
    float ease(float t) const override;

private:
    float rate_ = 2;
};

}  // namespace engine
