/*
 * Implements the scene tree: parents hold counted references to their children, and children point
 * back with a plain pointer. Transforms are computed lazily behind a dirty flag, while opacity and
 * colour are pushed down the tree as soon as they change. Entering and leaving the running scene
 * walks the subtree and resumes or pauses each node's timers, actions and event listeners, which
 * live in the director's managers with the node as their key. Drawing sorts children on demand and
 * composes transforms from parent to child. Handlers may change the tree while it is walked, so
 * the life cycle walks use snapshots.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {
// Shared by all nodes and raised on each insert or reorder, so that siblings with equal z have a
// definite order.
uint32_t globalOrderOfArrival = 1;
}

RefPtr<Node> Node::create() { return RefPtr<Node>(new Node()); }

Node::Node() = default;

Node::~Node() {
    // Asks for an existing director only, as a node may be destroyed after it is gone. The
    // managers must forget this node, since they use its address as the key.
    Director* d = Director::getInstanceIfExists();
    if (d) {
        d->getScheduler()->unscheduleAllForTarget(this);
        d->getActionManager()->removeAllActionsFromTarget(this);
        d->getEventDispatcher()->removeEventListenersForTarget(this);
    }
    // Children referenced from elsewhere outlive this node and must not keep a dangling parent
    // pointer.
    for (auto& c : children_) c->parent_ = nullptr;
}

// ---------------------------------------------------------------- transform

void Node::setPosition(const Vec2& p) {
    if (position_ == p) return;
    position_ = p;
    transformDirty_ = true;
}

void Node::setAnchorPoint(const Vec2& a) {
    if (anchorPoint_ == a) return;
    anchorPoint_ = a;
    transformDirty_ = true;
}

void Node::setContentSize(const Size& s) {
    if (contentSize_ == s) return;
    contentSize_ = s;
    // The size matters to the transform because the pivot is derived from the anchor point and the
    // size.
    transformDirty_ = true;
}

void Node::setScale(float s) { setScale(s, s); }

void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    transformDirty_ = true;
}

void Node::setScaleX(float s) {
    scaleX_ = s;
    transformDirty_ = true;
}

void Node::setScaleY(float s) {
    scaleY_ = s;
    transformDirty_ = true;
}

void Node::setRotation(float r) {
    rotation_ = r;
    transformDirty_ = true;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    transformDirty_ = true;
}

const AffineTransform& Node::getNodeToParentTransform() const {
    // The cached matrix covers only this node's own step to its parent, so moving a parent does
    // not make it stale.
    if (transformDirty_) {
        float c = 1, s = 0;
        if (rotation_ != 0) {
            float r = degreesToRadians(rotation_);
            c = std::cos(r);
            s = std::sin(r);
        }
        // Scale, then rotate clockwise, about the anchor point; then move to position.
        float a = c * scaleX_, b = -s * scaleX_, cc = s * scaleY_, d = c * scaleY_;
        // The offset is chosen so that the pivot lands on the position. Example: position (100,
        // 50), pivot (10, 5), scale 2 and no rotation give an offset of (100 - 20, 50 - 10) = (80,
        // 40), and the pivot maps back to (100, 50).
        Vec2 pivot = ignoreAnchor_ ? Vec2::ZERO : getAnchorPointInPoints();
        transform_ = AffineTransform(a, b, cc, d, position_.x - (a * pivot.x + cc * pivot.y),
                                     position_.y - (b * pivot.x + d * pivot.y));
        transformDirty_ = false;
    }
    return transform_;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // The node's own transform applies first, then each parent's up to the root, the same order
    // visit composes. The result is not cached, so each call walks all ancestors.
    for (Node* p = parent_; p; p = p->parent_) t = t.concat(p->getNodeToParentTransform());
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& world) const { return getWorldToNodeTransform().apply(world); }
Vec2 Node::convertToWorldSpace(const Vec2& local) const { return getNodeToWorldTransform().apply(local); }
// The AR variants measure from the anchor point instead of the lower-left corner.
Vec2 Node::convertToNodeSpaceAR(const Vec2& world) const {
    return convertToNodeSpace(world) - getAnchorPointInPoints();
}
Vec2 Node::convertToWorldSpaceAR(const Vec2& local) const {
    return convertToWorldSpace(local + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    // Covers the node's own content size in the parent's space; children reaching outside it are
    // not counted.
    return getNodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Rect Node::getWorldBoundingBox() const {
    return getNodeToWorldTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// ---------------------------------------------------------------- colour and opacity

void Node::setOpacity(uint8_t o) {
    realOpacity_ = o;
    // A parent that does not cascade counts as fully opaque.
    uint8_t parentOpacity = (parent_ && parent_->cascadeOpacity_) ? parent_->displayedOpacity_ : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is computed as int and rounded down: 200 under a parent at 128 gives 25600 / 255
    // = 100. The real opacity is kept apart, so repeated updates lose no precision.
    displayedOpacity_ = uint8_t(realOpacity_ * parentOpacity / 255);
    // The push stops at the first node that does not cascade.
    if (cascadeOpacity_) cascadeOpacityToChildren();
}

void Node::cascadeOpacityToChildren() {
    for (auto& c : children_) c->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setColor(const Color3B& c) {
    realColor_ = c;
    Color3B parentColor = (parent_ && parent_->cascadeColor_) ? parent_->displayedColor_ : Color3B::WHITE;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& p) {
    // Each channel is multiplied like opacity, so a white parent leaves the colour unchanged.
    displayedColor_ = Color3B(uint8_t(realColor_.r * p.r / 255), uint8_t(realColor_.g * p.g / 255),
                              uint8_t(realColor_.b * p.b / 255));
    if (cascadeColor_) cascadeColorToChildren();
}

void Node::cascadeColorToChildren() {
    for (auto& c : children_) c->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeOpacityEnabled(bool on) {
    if (cascadeOpacity_ == on) return;
    cascadeOpacity_ = on;
    if (on) {
        cascadeOpacityToChildren();
    } else {
        // Without the cascade the children go back to their own opacity, as if under an opaque
        // parent.
        for (auto& c : children_) c->updateDisplayedOpacity(255);
    }
}

void Node::setCascadeColorEnabled(bool on) {
    if (cascadeColor_ == on) return;
    cascadeColor_ = on;
    if (on) {
        cascadeColorToChildren();
    } else {
        for (auto& c : children_) c->updateDisplayedColor(Color3B::WHITE);
    }
}

// ---------------------------------------------------------------- hierarchy

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

// The short overloads keep the z order and tag the child already has; null is passed on and
// ignored by the last one.
void Node::addChild(Node* child, int z) { addChild(child, z, child ? child->tag_ : INVALID_TAG); }

void Node::addChild(Node* child, int z, int tag) {
    // A child that already has a parent is silently refused, so it must be removed from the old
    // one first.
    if (!child || child->parent_ || child == this) return;
    child->tag_ = tag;
    insertChild(child, z);
}

void Node::addChild(Node* child, int z, const std::string& name) {
    if (!child || child->parent_ || child == this) return;
    child->name_ = name;
    insertChild(child, z);
}

void Node::insertChild(Node* child, int z) {
    // The child's onEnter may remove it from this node and drop the list's reference; this one
    // keeps it alive until the end.
    RefPtr<Node> keep(child);
    children_.emplace_back(child);
    child->parent_ = this;
    child->localZOrder_ = z;
    child->orderOfArrival_ = globalOrderOfArrival++;
    reorderDirty_ = true;
    // Displayed values are brought up to date before onEnter, so handlers see the final ones.
    if (cascadeOpacity_) child->updateDisplayedOpacity(displayedOpacity_);
    if (cascadeColor_) child->updateDisplayedColor(displayedColor_);
    if (running_) {
        child->onEnter();
        // Checked again because onEnter may have detached the child or stopped this node.
        if (child->parent_ == this && running_) child->onEnterTransitionDidFinish();
    }
}

Node* Node::getChildByTag(int tag) const {
    // Searches direct children only and returns the first match in the list's current order, which
    // sorting can change.
    for (auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

void Node::detachChild(size_t index, bool cleanup) {
    // Holds the child through its exit handlers and the erase, which may drop the last other
    // reference.
    RefPtr<Node> child = children_[index];
    if (running_ && child->running_) {
        // The child exits while still attached, so its handlers can reach the parent.
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // The exit handlers may have changed the list: find the child again.
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child.get(); });
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
    // On its own again, the child shows its real opacity and colour, free of this parent's share.
    if (child->cascadeOpacity_ || cascadeOpacity_) child->updateDisplayedOpacity(255);
    if (cascadeColor_) child->updateDisplayedColor(Color3B::WHITE);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            detachChild(i, cleanup);
            return;
        }
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* c = getChildByName(name)) removeChild(c, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<RefPtr<Node>> snapshot = children_;
    // removeChild checks the parent again, so a child that a handler already took away is skipped.
    for (auto& c : snapshot) removeChild(c.get(), cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // This may release the last reference and destroy the node, so nothing may touch it after the
    // call.
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->parent_ != this) return;
    child->localZOrder_ = z;
    // A new arrival number puts the child above its siblings of equal z, even when z itself is
    // unchanged.
    child->orderOfArrival_ = globalOrderOfArrival++;
    reorderDirty_ = true;
}

void Node::setLocalZOrder(int z) {
    // Goes through the parent so that its list is marked for sorting; without a parent the value
    // waits for addChild.
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        localZOrder_ = z;
    }
}

void Node::sortAllChildren() {
    if (!reorderDirty_) return;
    // Example: children with (z, arrival) of (1, 5), (0, 9), (0, 7) end up as (0, 7), (0, 9), (1,
    // 5).
    std::stable_sort(children_.begin(), children_.end(), [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    reorderDirty_ = false;
}

Scene* Node::getScene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    // Null when the topmost ancestor is not a Scene, as in a detached subtree.
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

bool Node::isAncestorOf(const Node* n) const {
    for (; n; n = n->parent_)
        if (n == this) return true;
    return false;
}

// ---------------------------------------------------------------- life cycle

void Node::onEnter() {
    std::vector<RefPtr<Node>> snapshot = children_;
    // Children enter before this node is marked running; those removed or started by an earlier
    // handler are skipped.
    for (auto& c : snapshot)
        if (c->parent_ == this && !c->running_) c->onEnter();
    running_ = true;
    // Wakes the actions and timers that were added paused while the node was not running.
    resume();
}

void Node::onEnterTransitionDidFinish() {
    std::vector<RefPtr<Node>> snapshot = children_;
    for (auto& c : snapshot)
        if (c->parent_ == this && c->running_) c->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    std::vector<RefPtr<Node>> snapshot = children_;
    for (auto& c : snapshot)
        if (c->parent_ == this) c->onExitTransitionDidStart();
}

void Node::onExit() {
    // The reverse of onEnter: this node is paused and marked as not running before its children
    // exit.
    pause();
    running_ = false;
    std::vector<RefPtr<Node>> snapshot = children_;
    for (auto& c : snapshot)
        if (c->parent_ == this && c->running_) c->onExit();
}

void Node::cleanup() {
    // Drops actions and timers in the whole subtree; event listeners stay until the destructor
    // removes them.
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<RefPtr<Node>> snapshot = children_;
    for (auto& c : snapshot) c->cleanup();
}

// ---------------------------------------------------------------- actions

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // On a node that is not running the action is added paused and starts with the resume in
    // onEnter.
    Director::getInstance()->getActionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { Director::getInstance()->getActionManager()->removeAction(action); }
void Node::stopActionByTag(int tag) { Director::getInstance()->getActionManager()->removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) {
    Director::getInstance()->getActionManager()->removeAllActionsByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}
size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// ---------------------------------------------------------------- timers

void Node::scheduleUpdate() { Director::getInstance()->getScheduler()->scheduleUpdate(this, !running_); }
void Node::unscheduleUpdate() { Director::getInstance()->getScheduler()->unscheduleUpdate(this); }

void Node::schedule(const SchedulerFunc& cb, float interval, unsigned repeat, float delay, const std::string& key) {
    Director::getInstance()->getScheduler()->schedule(cb, this, interval, repeat, delay, !running_, key);
}

void Node::schedule(const SchedulerFunc& cb, float interval, const std::string& key) {
    schedule(cb, interval, kRepeatForever, 0, key);
}

void Node::schedule(const SchedulerFunc& cb, const std::string& key) { schedule(cb, 0, kRepeatForever, 0, key); }

void Node::scheduleOnce(const SchedulerFunc& cb, float delay, const std::string& key) {
    // An interval of 0 with no repeats fires a single time, after the delay.
    schedule(cb, 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) { Director::getInstance()->getScheduler()->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() { Director::getInstance()->getScheduler()->unscheduleAllForTarget(this); }

void Node::pause() {
    // Affects this node's own entries; children are paused through their own onExit.
    Director* d = Director::getInstance();
    d->getScheduler()->pauseTarget(this);
    d->getActionManager()->pauseTarget(this);
    d->getEventDispatcher()->pauseEventListenersForTarget(this, false);
}

void Node::resume() {
    Director* d = Director::getInstance();
    d->getScheduler()->resumeTarget(this);
    d->getActionManager()->resumeTarget(this);
    d->getEventDispatcher()->resumeEventListenersForTarget(this, false);
}

// ---------------------------------------------------------------- drawing

void Node::visit(VisitContext& ctx, const AffineTransform& parentToWorld, bool) {
    // An invisible node hides its whole subtree, as the children are reached only from here.
    if (!visible_) return;
    AffineTransform toWorld = getNodeToParentTransform().concat(parentToWorld);
    if (children_.empty()) {
        draw(ctx, toWorld);
        return;
    }
    sortAllChildren();
    // Children with negative z are drawn beneath the node, the rest over it: for z of -1, 0 and 2
    // the order is -1, the node itself, 0, 2. This relies on the sort above.
    size_t i = 0;
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i)
        children_[i]->visit(ctx, toWorld, true);
    draw(ctx, toWorld);
    for (; i < children_.size(); ++i) children_[i]->visit(ctx, toWorld, true);
}

}  // namespace engine
