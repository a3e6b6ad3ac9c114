#pragma once
// Actions change a node over time. An action is started on its target by the
// action manager, stepped once per frame with the frame's dt, and removed when
// done. Durations are exact: an action of duration d finishes in the frame in
// which the accumulated time reaches d (with a tolerance of 1e-6 s).

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;
    static constexpr double kTimeEpsilon = 1e-6;

    // A fresh copy that can run on another node.
    virtual RefPtr<Action> clone() const = 0;
    virtual void startWithTarget(Node* target) {
        target_ = target;
        originalTarget_ = target;
    }
    virtual void stop() { target_ = nullptr; }
    virtual void step(float dt) = 0;
    // Sets the state at normalised time t in [0, 1].
    virtual void update(float t) { (void)t; }
    virtual bool isDone() const { return true; }

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

protected:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = INVALID_TAG;
};

// An action with a known duration (instant actions have duration 0).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }
    RefPtr<FiniteTimeAction> cloneFinite() const;
    // Time run past the end in the step that finished the action.
    virtual double getOvershoot() const { return 0; }

protected:
    float duration_ = 0;
};

// Runs an action forever, restarting it each time it ends (keeping the
// time left over so that the period stays exact).
class RepeatForever : public Action {
public:
    static RefPtr<RepeatForever> create(FiniteTimeAction* inner);
    RefPtr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<FiniteTimeAction> inner_;
};

// Scales the time of another action.
class Speed : public Action {
public:
    static RefPtr<Speed> create(Action* inner, float speed);
    RefPtr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override;
    void setSpeed(float s) { speed_ = s; }
    float getSpeed() const { return speed_; }

private:
    RefPtr<Action> inner_;
    float speed_ = 1;
};

}  // namespace engine
