#pragma once
// Actions that happen at once: call-backs, remove-self, show/hide, place.

#include <functional>

#include "engine/actions/Action.h"

namespace engine {

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    // Sets the action's effect; called once per run.
    void update(float t) override;

protected:
    virtual void execute() = 0;
    bool done_ = false;
};

class CallFunc : public ActionInstant {
public:
    static RefPtr<CallFunc> create(std::function<void()> fn);
    RefPtr<Action> clone() const override { return create(fn_); }

protected:
    void execute() override;

private:
    std::function<void()> fn_;
};

// A call-back that receives the node running the action.
class CallFuncN : public ActionInstant {
public:
    static RefPtr<CallFuncN> create(std::function<void(Node*)> fn);
    RefPtr<Action> clone() const override { return create(fn_); }

protected:
    void execute() override;

private:
    std::function<void(Node*)> fn_;
};

// Removes the node from its parent (with cleanup).
class RemoveSelf : public ActionInstant {
public:
    static RefPtr<RemoveSelf> create(bool cleanup = true);
    RefPtr<Action> clone() const override { return create(cleanup_); }

protected:
    void execute() override;

private:
    bool cleanup_ = true;
};

class Show : public ActionInstant {
public:
    static RefPtr<Show> create();
    RefPtr<Action> clone() const override { return create(); }

protected:
    void execute() override;
};

class Hide : public ActionInstant {
public:
    static RefPtr<Hide> create();
    RefPtr<Action> clone() const override { return create(); }

protected:
    void execute() override;
};

class Place : public ActionInstant {
public:
    static RefPtr<Place> create(const Vec2& p);
    RefPtr<Action> clone() const override { return create(pos_); }

protected:
    void execute() override;

private:
    Vec2 pos_;
};

}  // namespace engine
