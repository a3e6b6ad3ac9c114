#pragma once
// Touch and key events. Touch listeners are one-by-one: each touch is offered
// to listeners in priority order — fixed priorities below zero (lowest
// first), then scene-graph listeners from the topmost drawn node down, then
// fixed priorities above zero. A listener that returns true from
// onTouchBegan claims the touch and receives its moves and its end; a
// swallowing listener that claims a touch hides it from the listeners after
// it. Listeners of nodes that are not running (not in the running scene, or
// paused) receive nothing. Listeners may be added or removed, and their nodes
// destroyed, from inside any handler.

#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/core/KeyCode.h"

namespace engine {

class Node;

class Touch : public Ref {
public:
    int getID() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    void setTouchInfo(int id, const Vec2& p) {
        id_ = id;
        previous_ = started_ ? location_ : p;
        location_ = p;
        if (!started_) {
            start_ = p;
            started_ = true;
        }
    }

private:
    int id_ = 0;
    Vec2 location_, previous_, start_;
    bool started_ = false;
};

class Event {
public:
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    bool stopped_ = false;
};

class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD };
    Type getType() const { return type_; }
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    Node* getSceneGraphNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }
    bool isRegistered() const { return registered_; }

protected:
    explicit EventListener(Type t) : type_(t) {}

private:
    friend class EventDispatcher;
    Type type_;
    bool enabled_ = true;
    bool paused_ = false;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    uint64_t order_ = 0;
};

class EventListenerTouchOneByOne : public EventListener {
public:
    static RefPtr<EventListenerTouchOneByOne> create();
    void setSwallowTouches(bool s) { swallow_ = s; }
    bool isSwallowTouches() const { return swallow_; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;
    // The mouse wheel at a world point, `amount` notches (positive: turned
    // away from the player). True when the listener took it.
    std::function<bool(const Vec2& location, float amount)> onMouseScroll;
    // A swallowing listener stops the wheel from reaching what lies below it
    // (a pop-up over the map), unless it lets the wheel through (a menu).
    void setLetsScrollThrough(bool through) { scrollThrough_ = through; }
    bool letsScrollThrough() const { return scrollThrough_; }

private:
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
    friend class EventDispatcher;
    bool swallow_ = false;
    bool scrollThrough_ = false;
    std::vector<int> claimed_;
};

class EventListenerKeyboard : public EventListener {
public:
    static RefPtr<EventListenerKeyboard> create();
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
};

enum class TouchPhase { BEGAN, MOVED, ENDED, CANCELLED };

class EventDispatcher {
public:
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Priority 0 is reserved for scene-graph listeners and is refused.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node, bool recursive);
    void resumeEventListenersForTarget(Node* node, bool recursive);
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }

    // `location` is in world (design) coordinates.
    void dispatchTouch(TouchPhase phase, int touchId, const Vec2& location);
    void dispatchKey(KeyCode key, bool pressed);
    // The mouse wheel goes down the touch listeners in touch order to the
    // first that takes it (onMouseScroll), and no further than a swallowing
    // listener that does not let it through. True when one took it.
    bool dispatchScroll(const Vec2& location, float amount);
    size_t getListenerCount() const;

private:
    std::vector<EventListener*> orderedListeners(EventListener::Type type);
    bool isActive(const EventListener* l) const;
    void forget(const Node* node, int listeners);

    std::vector<RefPtr<EventListener>> listeners_;
    // How many listeners each node has, so nodes without any skip the scans.
    std::unordered_map<const Node*, int> perNode_;
    std::vector<RefPtr<Touch>> touches_;
    uint64_t nextOrder_ = 1;
    bool enabled_ = true;
};

}  // namespace engine
