/*
 * Moves a container node inside a view rectangle in answer to drags, wheel notches and calls, and
 * clips what is drawn. The container's position is the scroll offset; touches, glides and
 * animations change it through setOffsetRaw, which notifies the delegate. A touch runs from
 * onTouchBegan or takeOverTouch through onTouchMoved to endTouch, which makes it a tap, a glide or
 * a spring back, and update advances the motion frame by frame. Delegates and hooks may release
 * the view, so the listener lambdas, update and endTouch hold a reference while they run.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/DrawUtil.h"

namespace engine {
namespace {

constexpr float kGlideDecay = 0.95f;       // velocity kept per 1/60 s while gliding
constexpr float kOverscrollDecay = 0.5f;   // extra loss per 1/60 s past an edge
constexpr float kMinGlideSpeed = 0.5f;     // units per 1/60 s below which a glide stops
constexpr double kGlideWindow = 0.1;       // a release later than this after the last move does not glide

// Rectangles that do not meet give a zero size instead of a negative one: x ranges 0..10 and
// 20..30 yield x0 = 20 and x1 = 10, hence an empty result at x = 20.
Rect intersection(const Rect& a, const Rect& b) {
    float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
    float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
    if (x1 < x0 || y1 < y0) return Rect(x0, y0, 0, 0);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

double now() { return Director::getInstance()->getTotalTime(); }

}  // namespace

RefPtr<ScrollView> ScrollView::create() { return create(Size(200, 200)); }

RefPtr<ScrollView> ScrollView::create(const Size& viewSize, Node* container) {
    RefPtr<ScrollView> v(new ScrollView());
    v->initWithViewSize(viewSize, container);
    return v;
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    Layer::init();
    // The view is placed by its anchor, unlike a plain layer.
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    setPosition(Vec2::ZERO);
    if (!container) {
        // The local reference must outlive the setContainer call, which stores its own; container
        // is just a plain pointer.
        RefPtr<Layer> l = Layer::create();
        l->setContentSize(Size::ZERO);
        container = l.get();
        setContainer(container);
    } else {
        setContainer(container);
    }
    // Comes after the container is set, so that the offset is clamped against it. With an empty
    // container and a view of 200 x 200 the offset becomes (0, 200), the top left corner.
    setViewSize(viewSize);

    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    // The lambdas capture a plain pointer, so each takes a reference for the length of the call in
    // case a hook or the delegate drops the view.
    listener_->onTouchBegan = [this](Touch* t, Event* e) {
        RefPtr<ScrollView> keep(this);
        return onTouchBegan(t, e);
    };
    listener_->onTouchMoved = [this](Touch* t, Event* e) {
        RefPtr<ScrollView> keep(this);
        onTouchMoved(t, e);
    };
    listener_->onTouchEnded = [this](Touch* t, Event* e) {
        RefPtr<ScrollView> keep(this);
        onTouchEnded(t, e);
    };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) {
        RefPtr<ScrollView> keep(this);
        onTouchCancelled(t, e);
    };
    listener_->onMouseScroll = [this](const Vec2& p, float amount) {
        RefPtr<ScrollView> keep(this);
        return onMouseScroll(p, amount);
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(), this);
    return true;
}

ScrollView* ScrollView::enclosingScrollView(const Node* node) {
    // The search starts at the parent, so a scroll view passed in is not its own result;
    // acceptsPointerAt relies on this to walk outwards.
    for (Node* n = node ? node->getParent() : nullptr; n; n = n->getParent())
        if (auto* sv = dynamic_cast<ScrollView*>(n)) return sv;
    return nullptr;
}

// ---------------------------------------------------------------- geometry

void ScrollView::setViewSize(const Size& size) {
    viewSize_ = size;
    // Calls the Node version because this class's own setContentSize resizes the container
    // instead.
    Node::setContentSize(size);
    // A drag may hold the content past an edge and an animation has its own target, so neither is
    // snapped back here.
    if (container_ && !touchDown_ && !animating_) {
        Vec2 c = clampOffset(getContentOffset());
        if (c != getContentOffset()) setOffsetRaw(c);
    }
}

void ScrollView::setContainer(Node* container) {
    if (!container || container == container_.get()) return;
    // The new container may be owned only by the old one, whose removal would otherwise destroy
    // it.
    RefPtr<Node> keep(container);
    if (container_) Node::removeChild(container_.get(), true);
    container_ = container;
    // With the anchor in force at the bottom left, the container's position equals the content
    // offset and scaling grows it up and to the right, as the extent calculations assume.
    container->setIgnoreAnchorPointForPosition(false);
    container->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    container->setPosition(Vec2::ZERO);
    // Calls Node directly, as with the removal above, because the container is a child of the view
    // and not of itself.
    Node::addChild(container, 0, container->getTag());
}

void ScrollView::setContentSize(const Size& size) {
    if (!container_) {
        Node::setContentSize(size);
        return;
    }
    container_->setContentSize(size);
    if (!touchDown_ && !animating_) {
        Vec2 c = clampOffset(getContentOffset());
        if (c != getContentOffset()) setOffsetRaw(c);
    }
}

const Size& ScrollView::getContentSize() const { return container_ ? container_->getContentSize() : contentSize_; }

Vec2 ScrollView::minContainerOffset() const {
    if (!container_) return Vec2::ZERO;
    const Size& s = container_->getContentSize();
    float cw = s.width * container_->getScaleX(), ch = s.height * container_->getScaleY();
    // Only x is capped at 0, so a narrow container stays left while a low one is pushed to the
    // top. For a 200 x 200 view and 500 x 100 content the minimum is (-300, 100) and the maximum
    // (0, 100), which leaves y fixed at 100.
    return Vec2(std::min(0.0f, viewSize_.width - cw), viewSize_.height - ch);
}

Vec2 ScrollView::maxContainerOffset() const {
    if (!container_) return Vec2::ZERO;
    float ch = container_->getContentSize().height * container_->getScaleY();
    return Vec2(0, std::max(0.0f, viewSize_.height - ch));
}

Vec2 ScrollView::clampOffset(const Vec2& o) const {
    Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    // The lower bound never exceeds the upper one on either axis, so the order of min and max does
    // not matter.
    return Vec2(std::min(std::max(o.x, lo.x), hi.x), std::min(std::max(o.y, lo.y), hi.y));
}

Vec2 ScrollView::projectOnDirection(const Vec2& v) const {
    switch (direction_) {
        case Direction::HORIZONTAL: return Vec2(v.x, 0);
        case Direction::VERTICAL: return Vec2(0, v.y);
        case Direction::BOTH: return v;
        default: return Vec2::ZERO;
    }
}

Rect ScrollView::getViewRect() const {
    return getNodeToWorldTransform().applyToRect(Rect(0, 0, viewSize_.width, viewSize_.height));
}

bool ScrollView::isWorldPointInView(const Vec2& p) const {
    // Testing in node space keeps the answer exact for a turned or scaled view. Points on the
    // border count as inside.
    Vec2 l = convertToNodeSpace(p);
    return l.x >= 0 && l.x <= viewSize_.width && l.y >= 0 && l.y <= viewSize_.height;
}

bool ScrollView::isNodeVisible(const Node* node) const {
    return node && node->getWorldBoundingBox().intersectsRect(getViewRect());
}

bool ScrollView::canScroll() const {
    if (direction_ == Direction::NONE || !touchEnabled_) return false;
    // A bounceable view can be pulled even if its content fits. Otherwise some axis needs room:
    // content 100 high in a view 200 high has both y limits at 100 and cannot move.
    if (bounceable_) return true;
    Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    bool x = lo.x < hi.x, y = lo.y < hi.y;
    switch (direction_) {
        case Direction::HORIZONTAL: return x;
        case Direction::VERTICAL: return y;
        default: return x || y;
    }
}

// Only movement along the scrolling axis counts: (3, 40) is still a tap for a horizontal view.
// Exactly kTapThreshold is a tap too, and a view without a direction never starts a drag.
bool ScrollView::exceedsTapThreshold(const Vec2& from, const Vec2& to) const {
    Vec2 d = to - from;
    switch (direction_) {
        case Direction::HORIZONTAL: return std::fabs(d.x) > kTapThreshold;
        case Direction::VERTICAL: return std::fabs(d.y) > kTapThreshold;
        case Direction::BOTH: return d.length() > kTapThreshold;
        default: return false;
    }
}

// ---------------------------------------------------------------- offset

Vec2 ScrollView::getContentOffset() const { return container_ ? container_->getPosition() : Vec2::ZERO; }

void ScrollView::setOffsetRaw(const Vec2& o) {
    // Skipping an equal position means the delegate hears of real changes only.
    if (!container_ || container_->getPosition() == o) return;
    container_->setPosition(o);
    onScrolled();
}

void ScrollView::onScrolled() {
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimationDuration);
        return;
    }
    // A glide or animation left running would carry the content away again in the next update.
    stopScrolling();
    setOffsetRaw(clampOffset(offset));
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float duration) {
    Vec2 target = clampOffset(offset);
    if (duration <= 0) {
        // The target is passed on unanimated, so the two methods cannot call each other endlessly.
        setContentOffset(target, false);
        return;
    }
    gliding_ = false;
    animating_ = true;
    // Starting from the current offset lets a new animation replace a running one without a jump.
    animFrom_ = getContentOffset();
    animTo_ = target;
    animElapsed_ = 0;
    animDuration_ = duration;
}

void ScrollView::stopScrolling() {
    animating_ = false;
    gliding_ = false;
    glideVelocity_ = Vec2::ZERO;
}

void ScrollView::startSpringBack() {
    Vec2 target = clampOffset(getContentOffset());
    // Content already within its extent starts no animation, so isScrolling stays false.
    if (target != getContentOffset()) setContentOffsetInDuration(target, kAnimationDuration);
}

void ScrollView::onEnter() {
    Layer::onEnter();
    // Glides and animated offset changes advance only in update, so the view schedules itself on
    // entering.
    scheduleUpdate();
}

void ScrollView::update(float dt) {
    if (animating_) {
        animElapsed_ += dt;
        float t = animDuration_ > 0 ? std::min(1.0f, animElapsed_ / animDuration_) : 1.0f;
        // Eases out: fast at first, settling on the target.
        float e = 1 - (1 - t) * (1 - t);
        // The last step assigns the target itself, free of rounding error. Halfway, t = 0.5 gives
        // e = 0.75, so three quarters of the distance is already covered.
        Vec2 p = t >= 1 ? animTo_ : animFrom_ + (animTo_ - animFrom_) * e;
        // Cleared before the delegate is called, so that an animation it starts from
        // scrollViewDidScroll is not cancelled here.
        if (t >= 1) animating_ = false;
        RefPtr<ScrollView> keep(this);
        setOffsetRaw(p);
        return;
    }
    if (!gliding_ || touchDown_) return;
    // Counts time in steps of 1/60 s, which makes the glide largely independent of the frame rate.
    // For dt = 1/30, f is 2: a velocity of 10 moves the content by 20 and then decays to 10 * 0.95
    // * 0.95 = 9.025.
    float f = dt * 60;
    Vec2 cur = getContentOffset();
    Vec2 next = cur + glideVelocity_ * f;
    Vec2 clamped = clampOffset(next);
    // Without bounce, the axis that hits an edge stops while the other glides on. With bounce the
    // content may pass the edge, but it keeps only 0.5 * 0.95 = 0.475 of its velocity per step.
    if (!bounceable_) {
        if (clamped.x != next.x) glideVelocity_.x = 0;
        if (clamped.y != next.y) glideVelocity_.y = 0;
        next = clamped;
    } else if (clamped != next) {
        glideVelocity_ = glideVelocity_ * std::pow(kOverscrollDecay, f);
    }
    glideVelocity_ = glideVelocity_ * std::pow(kGlideDecay, f);
    RefPtr<ScrollView> keep(this);
    setOffsetRaw(next);
    // Within the extent, a velocity of 10 falls below the limit after 59 steps, about one second.
    // If the glide ends past an edge, the content then springs back.
    if (glideVelocity_.length() < kMinGlideSpeed) {
        gliding_ = false;
        glideVelocity_ = Vec2::ZERO;
        startSpringBack();
    }
}

// ---------------------------------------------------------------- touches

void ScrollView::setTouchEnabled(bool e) {
    if (touchEnabled_ == e) return;
    touchEnabled_ = e;
    if (listener_) listener_->setEnabled(e);
    // Ends a touch in progress without a tap, so touchDown_ cannot stay set while the listener is
    // off.
    if (!e) cancelTouchTracking();
}

// A view tracks one touch at a time, and while it does the wheel is refused as well. A hidden
// ancestor, or an outer scroll view that clips the point away, also rules the pointer out.
bool ScrollView::acceptsPointerAt(const Vec2& p) const {
    if (!touchEnabled_ || touchDown_) return false;
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    if (!isWorldPointInView(p)) return false;
    for (ScrollView* outer = enclosingScrollView(this); outer; outer = enclosingScrollView(outer))
        if (outer->isClippingToBounds() && !outer->isWorldPointInView(p)) return false;
    return true;
}

bool ScrollView::onMouseScroll(const Vec2& p, float amount) {
    if (!canScroll() || !acceptsPointerAt(p)) return false;
    Vec2 offset = getContentOffset();
    // A view that scrolls both ways uses the vertical branch. With content 600 high in a view 200
    // high, one notch of +1 takes y from -100 to -190; from -380 it would reach -470 and is
    // clamped to -400, the top.
    if (direction_ == Direction::HORIZONTAL)
        offset.x += amount * kWheelStep;
    else
        offset.y -= amount * kWheelStep;
    setContentOffset(offset);
    return true;
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    Vec2 p = touch->getLocation();
    if (!acceptsPointerAt(p)) return false;
    touchDown_ = true;
    touchMoved_ = false;
    touchId_ = touch->getID();
    lastTouch_ = p;
    // Catches gliding content under the finger and zeroes the velocity, so an old glide cannot
    // resume on release.
    stopScrolling();
    onTouchDown(p);
    return true;
}

bool ScrollView::takeOverTouch(Touch* touch) {
    if (!touch || !touchEnabled_ || touchDown_) return false;
    touchDown_ = true;
    touchMoved_ = false;
    touchId_ = touch->getID();
    // Using the start point makes the first move cover the whole distance travelled while the menu
    // still held the touch. onTouchDown is not called on this path.
    lastTouch_ = touch->getStartLocation();
    stopScrolling();
    onTouchMoved(touch, nullptr);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
    if (!touchDown_ || touch->getID() != touchId_) return;
    Vec2 p = touch->getLocation();
    if (!touchMoved_) {
        // Until the threshold is passed lastTouch_ stays put, so the first drag step includes the
        // distance held back: a vertical move from 100 to 112 in an unscaled view scrolls by 12,
        // not by 2.
        if (!exceedsTapThreshold(touch->getStartLocation(), p)) return;
        touchMoved_ = true;
        onDragStarted();
    }
    // Both points are converted before subtracting, so the content follows the finger in a scaled
    // or turned view too.
    Vec2 delta = projectOnDirection(convertToNodeSpace(p) - convertToNodeSpace(lastTouch_));
    lastTouch_ = p;
    // Movement across the scrolling direction leaves the glide velocity and its time stamp
    // untouched.
    if (delta == Vec2::ZERO) return;
    Vec2 cur = getContentOffset();
    Vec2 next = cur + delta;
    if (bounceable_) {
        // Past an edge the content follows the finger at half speed.
        Vec2 clamped = clampOffset(next);
        // Each axis is judged on its own. At the limit y = 0, a delta of 10 would give 10, which
        // is out of range, so the content moves to 5.
        if (clamped.x != next.x) next.x = cur.x + delta.x / 2;
        if (clamped.y != next.y) next.y = cur.y + delta.y / 2;
    } else {
        next = clampOffset(next);
    }
    // The distance of this one move serves as the velocity per 1/60 s. It is stored before the
    // delegate runs, so a stopScrolling call from there still clears it.
    glideVelocity_ = next - cur;
    lastMoveTime_ = now();
    setOffsetRaw(next);
}

void ScrollView::onTouchEnded(Touch* touch, Event*) {
    if (!touchDown_ || touch->getID() != touchId_) return;
    endTouch(!touchMoved_, touch->getLocation());
}

void ScrollView::onTouchCancelled(Touch* touch, Event*) {
    if (!touchDown_ || touch->getID() != touchId_) return;
    // A cancelled touch is never a tap, though a drag that was still moving can glide on.
    endTouch(false, touch->getLocation());
}

void ScrollView::cancelTouchTracking() {
    if (!touchDown_) return;
    endTouch(false, lastTouch_);
}

void ScrollView::endTouch(bool tapped, const Vec2& p) {
    // The tracking state is saved and reset before any hook runs, so onTapped and onTouchFinished
    // find the view free for a new touch.
    bool moved = touchMoved_;
    touchDown_ = false;
    touchMoved_ = false;
    touchId_ = -1;
    RefPtr<ScrollView> keep(this);
    // A drag glides only if it was moving just before release: a speed of 8 released 0.05 s after
    // the last move glides, but after a pause of 0.3 s the velocity is dropped.
    if (tapped) {
        onTapped(p);
    } else if (moved && now() - lastMoveTime_ <= kGlideWindow && glideVelocity_.length() >= kMinGlideSpeed) {
        gliding_ = true;
    } else {
        glideVelocity_ = Vec2::ZERO;
        startSpringBack();
    }
    onTouchFinished();
}

// ---------------------------------------------------------------- children

void ScrollView::addChild(Node* child, int z, int tag) {
    // The container itself, and anything added before there is one, goes to the view node.
    if (container_ && child != container_.get()) {
        container_->addChild(child, z, tag);
    } else {
        Node::addChild(child, z, tag);
    }
}

void ScrollView::addChild(Node* child, int z, const std::string& name) {
    if (container_ && child != container_.get()) {
        container_->addChild(child, z, name);
    } else {
        Node::addChild(child, z, name);
    }
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    // The actual parent decides, so the container and other direct children of the view are
    // removed through Node.
    if (container_ && child && child->getParent() == container_.get()) {
        container_->removeChild(child, cleanup);
    } else {
        Node::removeChild(child, cleanup);
    }
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    // Empties the container but keeps it attached, so the view can be filled again.
    if (container_) container_->removeAllChildrenWithCleanup(cleanup);
}

// ---------------------------------------------------------------- drawing

void ScrollView::visit(VisitContext& ctx, const AffineTransform& parentToWorld, bool parentDirty) {
    if (!visible_) return;
    if (!clipping_ || !ctx.renderer) {
        Layer::visit(ctx, parentToWorld, parentDirty);
        return;
    }
    // Needed here for clipping only; Layer::visit still receives the parent's transform, or this
    // node's would be applied twice.
    AffineTransform toWorld = getNodeToParentTransform().concat(parentToWorld);
    Rect local(0, 0, viewSize_.width, viewSize_.height);
    Rect world = toWorld.applyToRect(local);
    if (!world.intersectsRect(ctx.cullRect)) return;
    // An upright view clips to its rectangle, which costs nothing per pixel;
    // a turned or skewed one needs the stencil.
    const bool upright = toWorld.b == 0 && toWorld.c == 0;
    if (upright) {
        ctx.renderer->beginClipRect(world);
    } else {
        // The quad drawn between beginClipStencil and beginClipContent is the mask for what
        // follows.
        ctx.renderer->beginClipStencil(1.0f, false);
        drawutil::drawQuad(ctx.renderer, nullptr, toWorld, local, Rect(0, 0, 1, 1), false, false, Color4B::WHITE);
        ctx.renderer->beginClipContent();
    }
    Rect saved = ctx.cullRect;
    // Narrowing the cull rectangle lets children outside the view be skipped, and intersecting
    // keeps a nested view within the outer one. It is restored afterwards for nodes visited later.
    ctx.cullRect = intersection(saved, world);
    Layer::visit(ctx, parentToWorld, parentDirty);
    ctx.cullRect = saved;
    // The end call must match the begin call chosen above, so the same flag decides both.
    if (upright)
        ctx.renderer->endClipRect();
    else
        ctx.renderer->endClip();
}

}  // namespace engine
