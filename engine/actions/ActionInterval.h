/*
 * Declares the timed actions that ActionManager drives: it calls startWithTarget once when an
 * action is added, step every frame while the action runs, and stop once isDone reports the end.
 * ActionInterval keeps the elapsed time, and the concrete classes override startWithTarget to
 * begin from the node's state and update(t) to apply progress, where t = 1 is the end. Most of
 * them rebuild themselves in clone from the values given to create, so state captured during a run
 * is not passed on. Sequence, Spawn and Repeat hold other finite-time actions through RefPtr and
 * are themselves interval actions, so they can be nested.
 */
#pragma once
// Actions that take time: moves, scales, rotations, fades, tints, Bézier
// paths, delays, and the composites sequence, spawn and repeat.

#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Types.h"

namespace engine {

class ActionInterval : public FiniteTimeAction {
public:
    // An override that needs the base behaviour has to call this version itself, as Animate does
    // on its first line.
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    double getElapsed() const { return elapsed_; }
    // The time by which the last step ran past the end: a duration of 0.5 with 0.75 elapsed gives
    // 0.25. Before the end, and exactly at it, the result is 0.
    double getOvershoot() const override { return elapsed_ > duration_ ? elapsed_ - duration_ : 0; }

protected:
    // A negative duration becomes 0, so duration_ cannot be set below zero here.
    void initWithDuration(float d) { duration_ = d < 0 ? 0 : d; }
    // Kept in double while the duration is a float: a long run of small frame times added up in
    // float would lose more precision.
    double elapsed_ = 0;
};

// Overrides neither startWithTarget nor update, so it adds no effect of its own to the passing of
// time.
class DelayTime : public ActionInterval {
public:
    static RefPtr<DelayTime> create(float d);
    RefPtr<Action> clone() const override { return create(duration_); }
};

class MoveBy : public ActionInterval {
public:
    static RefPtr<MoveBy> create(float d, const Vec2& delta);
    // Only the duration and the offset go into the copy. start_ belongs to one run and is left
    // out.
    RefPtr<Action> clone() const override { return create(duration_, delta_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // Protected rather than private because MoveTo is built on the same two values.
    Vec2 delta_, start_;
};

class MoveTo : public MoveBy {
public:
    static RefPtr<MoveTo> create(float d, const Vec2& end);
    // Has to be overridden: the inherited clone would return a MoveBy built from delta_, not a
    // MoveTo with the absolute end.
    RefPtr<Action> clone() const override { return create(duration_, end_); }
    void startWithTarget(Node* target) override;

private:
    Vec2 end_;
};

class ScaleTo : public ActionInterval {
public:
    // One factor for both axes; it forwards to the overload below, so the set-up is in one place.
    static RefPtr<ScaleTo> create(float d, float s) { return create(d, s, s); }
    static RefPtr<ScaleTo> create(float d, float sx, float sy);
    RefPtr<Action> clone() const override { return create(duration_, endX_, endY_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // The end scale is the only part that clone reads. The factors default to 1, the unscaled
    // size, and the deltas to 0, no change.
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1, deltaX_ = 0, deltaY_ = 0;
};

class ScaleBy : public ScaleTo {
public:
    static RefPtr<ScaleBy> create(float d, float s) { return create(d, s, s); }
    static RefPtr<ScaleBy> create(float d, float sx, float sy);
    // Passes on the factors as given, byX_ and byY_. The inherited clone would instead produce a
    // ScaleTo aimed at endX_ and endY_.
    RefPtr<Action> clone() const override { return create(duration_, byX_, byY_); }
    void startWithTarget(Node* target) override;

private:
    float byX_ = 1, byY_ = 1;
};

// Rotates to an absolute angle the short way round.
class RotateTo : public ActionInterval {
public:
    static RefPtr<RotateTo> create(float d, float angle);
    RefPtr<Action> clone() const override { return create(duration_, end_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    // end_ is the requested angle and all that clone needs; the other two are working values of a
    // run.
    float end_ = 0, start_ = 0, diff_ = 0;
};

class RotateBy : public ActionInterval {
public:
    static RefPtr<RotateBy> create(float d, float angle);
    RefPtr<Action> clone() const override { return create(duration_, delta_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    // delta_ is the requested turn, which clone passes on; start_ is not copied.
    float delta_ = 0, start_ = 0;
};

class FadeTo : public ActionInterval {
public:
    static RefPtr<FadeTo> create(float d, uint8_t opacity);
    RefPtr<Action> clone() const override { return create(duration_, to_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // Opacity is a byte, 0 to 255. Both ends default to 255, the highest value.
    uint8_t to_ = 255, from_ = 255;
};

class FadeIn : public FadeTo {
public:
    static RefPtr<FadeIn> create(float d);
    // Overridden so that a copy is again a FadeIn made from the duration alone, not a plain FadeTo
    // carrying to_.
    RefPtr<Action> clone() const override { return create(duration_); }
};

class FadeOut : public FadeTo {
public:
    static RefPtr<FadeOut> create(float d);
    RefPtr<Action> clone() const override { return create(duration_); }
};

class TintTo : public ActionInterval {
public:
    static RefPtr<TintTo> create(float d, uint8_t r, uint8_t g, uint8_t b);
    RefPtr<Action> clone() const override { return create(duration_, to_.r, to_.g, to_.b); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    // Color3B defaults to white, so both colours are white until they are set.
    Color3B to_, from_;
};

// An aggregate with the end point first: a braced list has to give the end, then the first control
// point, then the second. Whether the points are relative or absolute depends on the action that
// receives them.
struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint_1;
    Vec2 controlPoint_2;
};

// Cubic Bézier from the node's position; control points and end relative to it.
class BezierBy : public ActionInterval {
public:
    static RefPtr<BezierBy> create(float d, const BezierConfig& c);
    RefPtr<Action> clone() const override { return create(duration_, config_); }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // The configuration as the caller gave it. clone copies this one and not rel_, so a copy
    // starts from the original input.
    BezierConfig config_;
    BezierConfig rel_;
    Vec2 start_;
};

// Cubic Bézier from the node's position through absolute control points.
class BezierTo : public BezierBy {
public:
    static RefPtr<BezierTo> create(float d, const BezierConfig& c);
    // Copies the absolute points. The inherited clone would return a BezierBy, which reads its
    // points as relative.
    RefPtr<Action> clone() const override { return create(duration_, abs_); }
    void startWithTarget(Node* target) override;

private:
    BezierConfig abs_;
};

// Runs its actions one after another. An instant action fires in the frame
// in which its turn comes.
class Sequence : public ActionInterval {
public:
    static RefPtr<Sequence> create(const std::vector<FiniteTimeAction*>& actions);
    // Takes the actions as separate arguments, with or without a closing nullptr, and passes them
    // in order to the vector overload.
    template <class... A>
    static RefPtr<Sequence> create(FiniteTimeAction* first, A... rest) {
        return create(collect(first, rest...));
    }
    RefPtr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    // Gathers the arguments left to right and drops nulls: (a, nullptr, b) gives {a, b}. The
    // vector holds bare pointers and takes no reference, so the arguments must stay alive while it
    // is in use. Public because Spawn::create uses it too.
    template <class... A>
    static std::vector<FiniteTimeAction*> collect(A... a) {
        std::vector<FiniteTimeAction*> v;
        (push(v, a), ...);
        return v;
    }

private:
    static void push(std::vector<FiniteTimeAction*>& v, FiniteTimeAction* a) {
        if (a) v.push_back(a);
    }
    // Chosen for a literal nullptr, whose type is std::nullptr_t; like a null action pointer, it
    // adds nothing.
    static void push(std::vector<FiniteTimeAction*>&, std::nullptr_t) {}
    // Each RefPtr holds a reference, so the child actions live at least as long as the sequence
    // keeps them here.
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<double> starts_;
    size_t current_ = 0;     // first action not yet finished
    bool currentStarted_ = false;
};

// Runs its actions together; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static RefPtr<Spawn> create(const std::vector<FiniteTimeAction*>& actions);
    template <class... A>
    static RefPtr<Spawn> create(FiniteTimeAction* first, A... rest) {
        // Shares Sequence's gathering, so null arguments are skipped in the same way.
        return create(Sequence::collect(first, rest...));
    }
    RefPtr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
};

// Runs an action `times` times in a row.
class Repeat : public ActionInterval {
public:
    static RefPtr<Repeat> create(FiniteTimeAction* inner, unsigned times);
    RefPtr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 1;
    unsigned done_ = 0;
    bool innerRunning_ = false;
};

}  // namespace engine
