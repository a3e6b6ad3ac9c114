#pragma once
// A view rectangle onto a larger container that the player drags.
//
// The node itself is the view: its content size is the view size and it is
// placed by its anchor point (bottom-left by default). The container holds
// what scrolls; children added to the scroll view go into the container.
// setContentSize/getContentSize on a ScrollView speak of the container. The
// content offset is the container's position in the view: (0, 0) shows the
// container's bottom-left corner at the view's bottom-left corner, and a
// tall container is scrolled up by a negative y.
//
// Offsets are kept within the container's extent: x in [view w - content w, 0]
// and y in [view h - content h, 0]. A container smaller than the view sits
// against the view's left and top edges. setContentOffset always clamps;
// while dragging, a bounceable view may be pulled past the edges (with
// resistance) and springs back on release. A released drag glides on and
// slows down.
//
// Touches: the view claims and swallows a touch that begins inside its view
// rectangle. A touch that moves less than the tap threshold (along the
// directions the view scrolls) is a tap, not a drag: it does not scroll, and
// a table view reports it as a cell touch. Menus inside the view claim the
// touches that begin on their items; when such a touch turns into a drag the
// menu hands it to the view (takeOverTouch), so a list of buttons scrolls
// whichever point the drag starts from.
//
// The mouse wheel over the view scrolls it by kWheelStep a notch, within
// the extent, unless a touch is down on it.
//
// Drawing is clipped to the view rectangle with a stencil, and children
// wholly outside it are not drawn at all.
//
// The delegate is not owned: it must outlive the view or be cleared.

#include "engine/core/EventDispatcher.h"
#include "engine/scene/Scene.h"

namespace engine {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    // After every change of the content offset.
    virtual void scrollViewDidScroll(ScrollView* view) { (void)view; }
    virtual void scrollViewDidZoom(ScrollView* view) { (void)view; }
};

class ScrollView : public Layer {
public:
    enum class Direction { NONE, HORIZONTAL, VERTICAL, BOTH };

    // Movement (in design units) below which a touch is still a tap.
    static constexpr float kTapThreshold = 10;
    // Duration of animated offset changes and of the spring back after a pull.
    static constexpr float kAnimationDuration = 0.15f;
    // How far one notch of the mouse wheel scrolls (design units).
    static constexpr float kWheelStep = 90;

    static RefPtr<ScrollView> create();
    static RefPtr<ScrollView> create(const Size& viewSize, Node* container = nullptr);
    bool initWithViewSize(const Size& viewSize, Node* container = nullptr);

    // The nearest scroll view among the ancestors of `node`, or null.
    static ScrollView* enclosingScrollView(const Node* node);

    // ---- geometry
    void setViewSize(const Size& size);
    const Size& getViewSize() const { return viewSize_; }
    void setContainer(Node* container);
    Node* getContainer() const { return container_.get(); }
    // The container's size; the offset is clamped to the new extent.
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    // ---- offset
    void setContentOffset(const Vec2& offset, bool animated = false);
    void setContentOffsetInDuration(const Vec2& offset, float duration);
    Vec2 getContentOffset() const;
    // Stops an animated offset change or a glide where it is.
    void stopScrolling();
    bool isScrolling() const { return animating_ || gliding_; }

    // ---- behaviour
    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }
    void setBounceable(bool b) { bounceable_ = b; }
    bool isBounceable() const { return bounceable_; }
    void setTouchEnabled(bool e);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setClippingToBounds(bool c) { clipping_ = c; }
    bool isClippingToBounds() const { return clipping_; }
    void setDelegate(ScrollViewDelegate* d) { delegate_ = d; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    // True while a touch is down on the view (its own or handed over).
    bool isTouchDown() const { return touchDown_; }
    // True once the current touch has moved past the tap threshold.
    bool isDragging() const { return touchDown_ && touchMoved_; }

    // ---- queries
    // The view rectangle in world coordinates.
    Rect getViewRect() const;
    bool isWorldPointInView(const Vec2& p) const;
    // Whether any part of `node` (a descendant) lies inside the view.
    bool isNodeVisible(const Node* node) const;
    // Whether the view can move at all (it has a direction, and content to
    // scroll or bounce).
    bool canScroll() const;
    // Whether the movement from `from` to `to` (world) is a drag for this view.
    bool exceedsTapThreshold(const Vec2& from, const Vec2& to) const;

    // ---- touches
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // The mouse wheel over the view scrolls it (turned away from the player:
    // towards the top, or the left of a sideways view). False, and the wheel
    // goes on, when the view cannot scroll or the point is outside it.
    virtual bool onMouseScroll(const Vec2& location, float amount);
    // Takes over a touch that a child (a menu) claimed and that became a
    // drag; the child forwards the touch's later moves and its end. The
    // drag starts from the touch's start point. False when the view cannot
    // take it (touch disabled, or already tracking a touch).
    bool takeOverTouch(Touch* touch);
    // Forgets the current touch without a tap (its owner went away).
    void cancelTouchTracking();

    // ---- children go into the container
    using Node::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void onEnter() override;
    void update(float dt) override;
    void visit(VisitContext& ctx, const AffineTransform& parentToWorld, bool parentDirty) override;
    const char* getDescription() const override { return "ScrollView"; }

protected:
    // Touch enabled, free, shown, and `p` inside the view (and its clipping ancestors).
    bool acceptsPointerAt(const Vec2& p) const;
    // Called after each change of the offset; notifies the delegate.
    virtual void onScrolled();
    // Hooks for table views.
    virtual void onTouchDown(const Vec2& worldPoint) { (void)worldPoint; }
    virtual void onDragStarted() {}
    virtual void onTapped(const Vec2& worldPoint) { (void)worldPoint; }
    virtual void onTouchFinished() {}

    // Sets the container position without clamping, then onScrolled.
    void setOffsetRaw(const Vec2& offset);
    Vec2 clampOffset(const Vec2& offset) const;
    Vec2 projectOnDirection(const Vec2& v) const;
    void startSpringBack();
    void endTouch(bool tapped, const Vec2& worldPoint);

    RefPtr<Node> container_;
    Size viewSize_;
    Direction direction_ = Direction::BOTH;
    bool bounceable_ = true;
    bool clipping_ = true;
    bool touchEnabled_ = true;
    ScrollViewDelegate* delegate_ = nullptr;
    RefPtr<EventListenerTouchOneByOne> listener_;

    bool touchDown_ = false;
    bool touchMoved_ = false;
    int touchId_ = -1;
    Vec2 lastTouch_;        // world point of the last move applied
    Vec2 glideVelocity_;    // container units per 1/60 s
    double lastMoveTime_ = 0;

    bool animating_ = false;
    Vec2 animFrom_, animTo_;
    float animElapsed_ = 0, animDuration_ = 0;
    bool gliding_ = false;
};

}  // namespace engine
