#pragma once
// The scene-graph node: transform, colour and opacity, children ordered by
// z-order then insertion, timers and actions that run while the node is in
// the running scene.
//
// Ownership: a parent retains its children; RefPtr holds everything else.
// Children may be added or removed from inside any callback: iteration always
// works on a retained snapshot, so removing a node, its parent or its siblings
// never crashes or skips a sibling.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Action;
class Renderer;
class Scene;

using SchedulerFunc = std::function<void(float)>;

// Flags passed down while drawing.
struct VisitContext {
    Renderer* renderer = nullptr;
    Rect cullRect;  // world rectangle; sprites outside it are skipped
};

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;
    static RefPtr<Node> create();
    Node();
    ~Node() override;
    virtual bool init() { return true; }

    // ---- transform
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    virtual void setAnchorPoint(const Vec2& a);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const {
        return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
    }
    virtual void setContentSize(const Size& s);
    const Size& getContentSize() const { return contentSize_; }
    void setScale(float s);
    void setScale(float sx, float sy);
    void setScaleX(float s);
    void setScaleY(float s);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degreesClockwise);
    float getRotation() const { return rotation_; }
    // When set, the position is that of the bottom-left corner whatever the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& world) const;
    Vec2 convertToWorldSpace(const Vec2& local) const;
    Vec2 convertToNodeSpaceAR(const Vec2& world) const;
    Vec2 convertToWorldSpaceAR(const Vec2& local) const;
    // Content rectangle in the parent's coordinates.
    Rect getBoundingBox() const;
    // Content rectangle in world coordinates.
    Rect getWorldBoundingBox() const;

    // ---- appearance
    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(uint8_t o);
    uint8_t getOpacity() const { return realOpacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(const Color3B& c);
    const Color3B& getColor() const { return realColor_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    void setCascadeOpacityEnabled(bool on);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool on);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // ---- hierarchy
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    template <class T>
    T getChildByTag(int tag) const { return dynamic_cast<T>(getChildByTag(tag)); }
    const std::vector<RefPtr<Node>>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void reorderChild(Node* child, int localZOrder);
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& n) { name_ = n; }
    const std::string& getName() const { return name_; }
    // The children in drawing order (z-order, then insertion).
    void sortAllChildren();
    // The scene this node is in, or null.
    Scene* getScene() const;
    bool isAncestorOf(const Node* n) const;

    // ---- life in the running scene
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and timers of this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // ---- actions
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // ---- timers
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }
    // Repeating timer: first call after `delay` (or after `interval` when delay
    // is 0), then every `interval`; `repeat` more calls after the first
    // (kRepeatForever for no end). Interval 0 means every frame.
    void schedule(const SchedulerFunc& callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void schedule(const SchedulerFunc& callback, float interval, const std::string& key);
    void schedule(const SchedulerFunc& callback, const std::string& key);  // every frame
    void scheduleOnce(const SchedulerFunc& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Pauses/resumes this node's timers, actions and event listeners.
    virtual void pause();
    virtual void resume();

    // ---- drawing
    virtual void visit(VisitContext& ctx, const AffineTransform& parentToWorld, bool parentDirty);
    virtual void draw(VisitContext& ctx, const AffineTransform& toWorld) {
        (void)ctx;
        (void)toWorld;
    }
    // Class name for the automation dump.
    virtual const char* getDescription() const { return "Node"; }
    // Text a label shows, and the frame or image a sprite shows, for the dump.
    virtual std::string getDumpText() const { return {}; }
    virtual std::string getDumpFrame() const { return {}; }

    // Free slot for game code.
    void setUserData(void* p) { userData_ = p; }
    void* getUserData() const { return userData_; }

protected:
    void setDirty() { transformDirty_ = true; }
    void insertChild(Node* child, int z);
    void detachChild(size_t index, bool cleanup);
    void cascadeOpacityToChildren();
    void cascadeColorToChildren();

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    bool ignoreAnchor_ = false;
    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;

    bool visible_ = true;
    uint8_t realOpacity_ = 255, displayedOpacity_ = 255;
    Color3B realColor_, displayedColor_;
    bool cascadeOpacity_ = false, cascadeColor_ = false;

    std::vector<RefPtr<Node>> children_;
    Node* parent_ = nullptr;
    int localZOrder_ = 0;
    uint32_t orderOfArrival_ = 0;
    bool reorderDirty_ = false;
    int tag_ = INVALID_TAG;
    std::string name_;
    bool running_ = false;
    void* userData_ = nullptr;
};

constexpr unsigned kRepeatForever = 0xfffffffeu;

}  // namespace engine
