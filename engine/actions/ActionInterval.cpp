/*
 * Implements the actions that run over a time span, and the composites that play other actions in
 * order, together or several times. step() adds up time and turns it into progress t from 0 to 1,
 * and update(t) applies it. Simple actions read the node's state in startWithTarget() and compute
 * each frame from that start. Composites turn t back into seconds and drive their children through
 * update() rather than step(), so children keep no time of their own. A call-back in a child may
 * stop the composite, hence the self-references and the repeated checks of target_.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

// ---------------------------------------------------------------- base

void ActionInterval::startWithTarget(Node* target) {
    // The base call sets target_, which update() needs; resetting the clock lets the same object
    // run again.
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    float t;
    // A duration of 0 goes straight to t = 1, which also avoids dividing by it. With 0.5 s, an
    // elapsed time of 0.4999995 s already counts as the end.
    if (duration_ <= 0 || elapsed_ + kTimeEpsilon >= duration_)
        t = 1;
    else
        t = float(std::max(0.0, elapsed_ / duration_));
    update(t);
}

// Same test as in step(), so an action with a length is done right after the step that delivered t
// = 1. One with duration 0 is done from the outset.
bool ActionInterval::isDone() const { return duration_ <= 0 || elapsed_ + kTimeEpsilon >= duration_; }

// ---------------------------------------------------------------- simple intervals

RefPtr<DelayTime> DelayTime::create(float d) {
    RefPtr<DelayTime> a(new DelayTime());
    a->initWithDuration(d);
    return a;
}

RefPtr<MoveBy> MoveBy::create(float d, const Vec2& delta) {
    RefPtr<MoveBy> a(new MoveBy());
    a->initWithDuration(d);
    a->delta_ = delta;
    return a;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float t) {
    // Computed from the stored start, not added frame by frame, so rounding errors do not build
    // up. A position set by other code during the move is overwritten at the next update.
    if (target_) target_->setPosition(start_ + delta_ * t);
}

RefPtr<MoveTo> MoveTo::create(float d, const Vec2& end) {
    RefPtr<MoveTo> a(new MoveTo());
    a->initWithDuration(d);
    a->end_ = end;
    return a;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // The base call must come first, as it reads start_. The distance is worked out at start, so
    // the move begins wherever the node then is.
    delta_ = end_ - start_;
}

RefPtr<ScaleTo> ScaleTo::create(float d, float sx, float sy) {
    RefPtr<ScaleTo> a(new ScaleTo());
    a->initWithDuration(d);
    a->endX_ = sx;
    a->endY_ = sy;
    return a;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t) {
    if (!target_) return;
    // Sets the end values directly, since start + delta * 1 may be off by a rounding error.
    if (t >= 1)
        target_->setScale(endX_, endY_);
    else
        target_->setScale(startX_ + deltaX_ * t, startY_ + deltaY_ * t);
}

RefPtr<ScaleBy> ScaleBy::create(float d, float sx, float sy) {
    RefPtr<ScaleBy> a(new ScaleBy());
    a->initWithDuration(d);
    a->byX_ = sx;
    a->byY_ = sy;
    return a;
}

void ScaleBy::startWithTarget(Node* target) {
    // The end scale must be set before the base call, which derives the deltas from it. Each run
    // multiplies the scale of that moment: by 1.5 from 2 gives 3, and a second run gives 4.5.
    endX_ = target->getScaleX() * byX_;
    endY_ = target->getScaleY() * byY_;
    ScaleTo::startWithTarget(target);
}

RefPtr<RotateTo> RotateTo::create(float d, float angle) {
    RefPtr<RotateTo> a(new RotateTo());
    a->initWithDuration(d);
    a->end_ = angle;
    return a;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Drops full turns, then takes the shorter way round. From 350 to 10 the difference is -340,
    // which becomes +20, so the node turns on to 370 and the last update sets it to 10.
    start_ = std::fmod(target->getRotation(), 360.0f);
    diff_ = end_ - start_;
    if (diff_ > 180) diff_ -= 360;
    if (diff_ < -180) diff_ += 360;
}

void RotateTo::update(float t) {
    if (!target_) return;
    target_->setRotation(t >= 1 ? end_ : start_ + diff_ * t);
}

RefPtr<RotateBy> RotateBy::create(float d, float angle) {
    RefPtr<RotateBy> a(new RotateBy());
    a->initWithDuration(d);
    a->delta_ = angle;
    return a;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No wrapping here, unlike RotateTo: a delta of 720 makes two full turns.
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

RefPtr<FadeTo> FadeTo::create(float d, uint8_t opacity) {
    RefPtr<FadeTo> a(new FadeTo());
    a->initWithDuration(d);
    a->to_ = opacity;
    return a;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    float v = from_ + (float(to_) - float(from_)) * t;
    // Rounds rather than truncates: halfway from 255 to 0 is 127.5, stored as 128. The clamp keeps
    // the value within the range of uint8_t before the cast.
    target_->setOpacity(uint8_t(std::lround(std::clamp(v, 0.0f, 255.0f))));
}

RefPtr<FadeIn> FadeIn::create(float d) {
    RefPtr<FadeIn> a(new FadeIn());
    a->initWithDuration(d);
    // Only the end value is fixed; the fade starts from the opacity the node has at the start, so
    // a node already at 255 shows no change.
    a->to_ = 255;
    return a;
}

RefPtr<FadeOut> FadeOut::create(float d) {
    RefPtr<FadeOut> a(new FadeOut());
    a->initWithDuration(d);
    a->to_ = 0;
    return a;
}

RefPtr<TintTo> TintTo::create(float d, uint8_t r, uint8_t g, uint8_t b) {
    RefPtr<TintTo> a(new TintTo());
    a->initWithDuration(d);
    a->to_ = Color3B(r, g, b);
    return a;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    // Each channel is mixed on its own: 100 to 200 at t = 0.25 gives 125.
    auto mix = [t](uint8_t a, uint8_t b) { return uint8_t(std::lround(a + (float(b) - float(a)) * t)); };
    target_->setColor(Color3B(mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)));
}

namespace {
// Cubic Bezier for one coordinate. At t = 0.5 the four points weigh 1/8, 3/8, 3/8 and 1/8.
float bezierAt(float a, float b, float c, float d, float t) {
    float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}
}  // namespace

RefPtr<BezierBy> BezierBy::create(float d, const BezierConfig& c) {
    RefPtr<BezierBy> a(new BezierBy());
    a->initWithDuration(d);
    a->config_ = c;
    // update() reads rel_, whose points are offsets from the start position; that is why it passes
    // 0 as the first point of the curve.
    a->rel_ = c;
    return a;
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void BezierBy::update(float t) {
    if (!target_) return;
    float x = bezierAt(0, rel_.controlPoint_1.x, rel_.controlPoint_2.x, rel_.endPosition.x, t);
    float y = bezierAt(0, rel_.controlPoint_1.y, rel_.controlPoint_2.y, rel_.endPosition.y, t);
    target_->setPosition(start_ + Vec2(x, y));
}

RefPtr<BezierTo> BezierTo::create(float d, const BezierConfig& c) {
    RefPtr<BezierTo> a(new BezierTo());
    a->initWithDuration(d);
    a->abs_ = c;
    return a;
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    // Turns absolute points into offsets once the base call has stored start_. From (10, 0), an
    // end of (110, 50) becomes (100, 50). abs_ stays untouched, so a restart from elsewhere still
    // ends at the same place.
    rel_.controlPoint_1 = abs_.controlPoint_1 - start_;
    rel_.controlPoint_2 = abs_.controlPoint_2 - start_;
    rel_.endPosition = abs_.endPosition - start_;
}

namespace {
// Fresh copies of a composite's actions, kept alive while the copy is built.
struct CloneList {
    // The raw pointers are valid only while this object lives; create() takes its own references
    // before clone() lets it go.
    explicit CloneList(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
        for (auto& a : actions) {
            copies.push_back(a->cloneFinite());
            raw.push_back(copies.back().get());
        }
    }
    std::vector<RefPtr<FiniteTimeAction>> copies;
    std::vector<FiniteTimeAction*> raw;
};
}  // namespace

// ---------------------------------------------------------------- sequence

RefPtr<Sequence> Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    RefPtr<Sequence> s(new Sequence());
    double total = 0;
    for (auto* a : actions) {
        if (!a) continue;
        s->actions_.emplace_back(a);
        // Durations of 1, 2 and 0.5 s give starts of 0, 1 and 3 and a total of 3.5. The starts are
        // fixed here, so children should have their final durations before they are added.
        s->starts_.push_back(total);
        total += a->getDuration();
    }
    s->initWithDuration(float(total));
    return s;
}

RefPtr<Action> Sequence::clone() const {
    CloneList c(actions_);
    return create(c.raw);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Only the child in progress needs stopping: earlier ones were stopped as they ended, later
    // ones have not been started.
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    RefPtr<Sequence> keep(this);
    Node* target = target_;
    double now = t >= 1 ? double(duration_) : double(t) * duration_;
    // One update may finish several children, so a long frame skips none. With children of 1 s and
    // 2 s and now at 1.5, the first gets its final update and is stopped, then the second starts
    // and gets (1.5 - 1) / 2 = 0.25.
    while (current_ < actions_.size() && target_ == target && target) {
        FiniteTimeAction* a = actions_[current_].get();
        double start = starts_[current_];
        if (now + kTimeEpsilon < start) break;
        if (!currentStarted_) {
            // Started only when its turn comes, so that it reads the node's state as the previous
            // child left it.
            a->startWithTarget(target);
            currentStarted_ = true;
        }
        double d = a->getDuration();
        double end = start + d;
        if (now + kTimeEpsilon >= end) {
            a->update(1);
            if (target_ != target) return;  // stopped from inside the call
            a->stop();
            ++current_;
            currentStarted_ = false;
        } else {
            // d is above 0 here: a child of zero length ends where it starts and takes the branch
            // above.
            a->update(float((now - start) / d));
            break;
        }
    }
}

// ---------------------------------------------------------------- spawn

RefPtr<Spawn> Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    RefPtr<Spawn> s(new Spawn());
    float longest = 0;
    for (auto* a : actions) {
        if (!a) continue;
        s->actions_.emplace_back(a);
        // The longest child sets the length; shorter ones end earlier and are marked in finished_.
        longest = std::max(longest, a->getDuration());
    }
    s->finished_.assign(s->actions_.size(), false);
    s->initWithDuration(longest);
    return s;
}

RefPtr<Action> Spawn::clone() const {
    CloneList c(actions_);
    return create(c.raw);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // All children start together and read the node's state before any of them has updated it.
    for (auto& a : actions_) a->startWithTarget(target);
    finished_.assign(actions_.size(), false);
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) actions_[i]->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    RefPtr<Spawn> keep(this);
    Node* target = target_;
    double now = t >= 1 ? double(duration_) : double(t) * duration_;
    for (size_t i = 0; i < actions_.size() && target_ == target && target; ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* a = actions_[i].get();
        double d = a->getDuration();
        if (now + kTimeEpsilon >= d) {
            a->update(1);
            finished_[i] = true;
            // If the final update stopped this spawn, stop() has already stopped the child, whose
            // flag was still unset, so it must not be stopped again.
            if (target_ == target) a->stop();
        } else {
            // With children of 1 s and 3 s and now at 1.5, the first has finished and the second
            // gets 0.5.
            a->update(float(now / d));
        }
    }
}

// ---------------------------------------------------------------- repeat

RefPtr<Repeat> Repeat::create(FiniteTimeAction* inner, unsigned times) {
    if (!inner) return nullptr;
    RefPtr<Repeat> r(new Repeat());
    r->inner_ = inner;
    r->times_ = times;
    // An inner action of 0.5 s repeated 4 times lasts 2 s. A zero-length one gives 0, and all its
    // rounds then run in a single update.
    r->initWithDuration(inner->getDuration() * float(times));
    return r;
}

RefPtr<Action> Repeat::clone() const { return create(inner_->cloneFinite(), times_); }

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    done_ = 0;
    innerRunning_ = false;
}

void Repeat::stop() {
    if (innerRunning_) inner_->stop();
    innerRunning_ = false;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    RefPtr<Repeat> keep(this);
    Node* target = target_;
    double d = inner_->getDuration();
    double now = t >= 1 ? double(duration_) : double(t) * duration_;
    while (done_ < times_ && target_ == target && target) {
        if (!innerRunning_) {
            // Each round starts the inner action afresh, so a relative move begins where the last
            // round ended and the moves add up.
            inner_->startWithTarget(target);
            innerRunning_ = true;
        }
        double loopEnd = d * (done_ + 1);
        if (now + kTimeEpsilon >= loopEnd) {
            inner_->update(1);
            // The call stopped this action, and stop() has already dealt with the inner one.
            if (target_ != target) return;
            inner_->stop();
            innerRunning_ = false;
            ++done_;
        } else {
            double local = now - d * done_;
            // With d = 0.5 and now at 1.2, two rounds are done, local is 0.2 and the inner action
            // gets 0.4. A round may end up to 1e-6 s early, which can make local slightly
            // negative, hence the max.
            inner_->update(float(std::max(0.0, local / d)));
            break;
        }
    }
}

}  // namespace engine
