/*
 * Delivers touches, keys and wheel turns to registered listeners. Each dispatch sorts the
 * listeners of one type, holds references to them for the round, and looks at a listener's state
 * again just before calling it, since an earlier handler may have removed or paused it. A listener
 * that accepts a touch keeps the id in its claim list, and the later phases go by those claims.
 * Listeners hold plain pointers to nodes, so a node must be taken out with
 * removeEventListenersForTarget before it is destroyed. perNode_ mirrors the node listeners in
 * listeners_ and has to change along with it.
 */
#include "engine/core/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

RefPtr<EventListenerTouchOneByOne> EventListenerTouchOneByOne::create() {
    return RefPtr<EventListenerTouchOneByOne>(new EventListenerTouchOneByOne());
}

RefPtr<EventListenerKeyboard> EventListenerKeyboard::create() {
    return RefPtr<EventListenerKeyboard>(new EventListenerKeyboard());
}

// A listener can be registered only once at a time: a second call returns without moving it to the
// new node.
void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* l, Node* node) {
    if (!l || !node || l->registered_) return;
    l->registered_ = true;
    l->node_ = node;
    l->fixedPriority_ = 0;
    l->order_ = nextOrder_++;
    // A listener added before its node runs starts paused and needs resumeEventListenersForTarget
    // before it receives events.
    l->paused_ = !node->isRunning();
    listeners_.emplace_back(l);
    ++perNode_[node];
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* l, int priority) {
    if (!l || l->registered_ || priority == 0) return;
    l->registered_ = true;
    l->node_ = nullptr;
    l->fixedPriority_ = priority;
    l->order_ = nextOrder_++;
    l->paused_ = false;
    listeners_.emplace_back(l);
}

void EventDispatcher::removeEventListener(EventListener* l) {
    if (!l) return;
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
        if (it->get() == l) {
            // forget needs the node, so it runs before the pointer is cleared. The fields are
            // reset before the erase because the erase may release the last reference to the
            // listener.
            if (l->node_) forget(l->node_, 1);
            l->registered_ = false;
            l->node_ = nullptr;
            listeners_.erase(it);
            return;
        }
    }
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    // Every node that leaves asks; most have no listener, so they cost no scan.
    if (auto n = perNode_.find(node); n != perNode_.end()) {
        perNode_.erase(n);
        // After the swap the old vector lives in keep until the end of this block, so listeners_
        // is already consistent when the dropped listeners are released.
        std::vector<RefPtr<EventListener>> keep;
        keep.reserve(listeners_.size());
        for (auto& l : listeners_) {
            if (l->node_ == node) {
                l->registered_ = false;
                l->node_ = nullptr;
            } else {
                keep.push_back(l);
            }
        }
        listeners_.swap(keep);
    }
    if (recursive)
        for (auto& c : node->getChildren()) removeEventListenersForTarget(c.get(), true);
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& l : listeners_) {
        l->registered_ = false;
        l->node_ = nullptr;
    }
    listeners_.clear();
    perNode_.clear();
    // Without its Touch, a finger that is still down gets no more moves and no end: dispatchTouch
    // returns early for an id it does not know.
    touches_.clear();
}

// Sets a flag on the listeners that is separate from the node's own running state; isActive needs
// both to allow delivery.
void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    if (perNode_.count(node))
        for (auto& l : listeners_)
            if (l->node_ == node) l->paused_ = true;
    if (recursive)
        for (auto& c : node->getChildren()) pauseEventListenersForTarget(c.get(), true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    if (perNode_.count(node))
        for (auto& l : listeners_)
            if (l->node_ == node) l->paused_ = false;
    if (recursive)
        for (auto& c : node->getChildren()) resumeEventListenersForTarget(c.get(), true);
}

// Lowers the node's count and drops the entry at zero, so that a lookup in perNode_ tells whether
// a scan is worthwhile. With two listeners, the first removal leaves 1 and the second erases the
// entry.
void EventDispatcher::forget(const Node* node, int listeners) {
    auto it = perNode_.find(node);
    if (it != perNode_.end() && (it->second -= listeners) <= 0) perNode_.erase(it);
}

size_t EventDispatcher::getListenerCount() const { return listeners_.size(); }

bool EventDispatcher::isActive(const EventListener* l) const {
    if (!l->registered_ || !l->enabled_ || l->paused_) return false;
    if (l->node_ && !l->node_->isRunning()) return false;
    return true;
}

namespace {
// Numbers the nodes of the running scene in the order they are drawn.
void numberInDrawOrder(Node* n, std::unordered_map<const Node*, int>& out, int& counter) {
    // The two loops rely on children with a negative local z standing first: those are numbered
    // before their parent, the rest after it. A scene with children at z -1 and z 0 gives the
    // first child 0, itself 1 and the second child 2; touches are then offered in the order 2, 1,
    // 0.
    n->sortAllChildren();
    const auto& ch = n->getChildren();
    size_t i = 0;
    for (; i < ch.size() && ch[i]->getLocalZOrder() < 0; ++i) numberInDrawOrder(ch[i].get(), out, counter);
    out[n] = counter++;
    for (; i < ch.size(); ++i) numberInDrawOrder(ch[i].get(), out, counter);
}
}  // namespace

// The result holds raw pointers, valid only while listeners_ keeps the listeners; the dispatch
// methods turn them into references before calling a handler.
std::vector<EventListener*> EventDispatcher::orderedListeners(EventListener::Type type) {
    std::vector<EventListener*> neg, graph, pos;
    bool anyGraph = false;
    for (auto& l : listeners_) {
        if (l->type_ != type) continue;
        if (l->node_)
            anyGraph = true;
        else if (l->fixedPriority_ < 0)
            neg.push_back(l.get());
        else
            pos.push_back(l.get());
    }
    std::unordered_map<const Node*, int> drawIndex;
    // The tree is walked only when a listener of this type belongs to a node. Nodes outside the
    // running scene get no number, so their listeners drop out here.
    if (anyGraph) {
        Scene* scene = Director::getInstance()->getRunningScene();
        int counter = 0;
        if (scene) numberInDrawOrder(scene, drawIndex, counter);
        for (auto& l : listeners_)
            if (l->type_ == type && l->node_ && drawIndex.count(l->node_)) graph.push_back(l.get());
    }
    auto byFixed = [](EventListener* a, EventListener* b) {
        if (a->fixedPriority_ != b->fixedPriority_) return a->fixedPriority_ < b->fixedPriority_;
        return a->order_ < b->order_;
    };
    std::stable_sort(neg.begin(), neg.end(), byFixed);
    std::stable_sort(pos.begin(), pos.end(), byFixed);
    std::stable_sort(graph.begin(), graph.end(), [&](EventListener* a, EventListener* b) {
        int da = drawIndex[a->node_], db = drawIndex[b->node_];
        if (da != db) return da > db;  // topmost first
        return a->order_ < b->order_;
    });
    std::vector<EventListener*> all;
    all.reserve(neg.size() + graph.size() + pos.size());
    all.insert(all.end(), neg.begin(), neg.end());
    all.insert(all.end(), graph.begin(), graph.end());
    all.insert(all.end(), pos.begin(), pos.end());
    return all;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int touchId, const Vec2& location) {
    if (!enabled_) return;
    RefPtr<Touch> touch;
    for (auto& t : touches_)
        if (t->getID() == touchId) touch = t;
    if (phase == TouchPhase::BEGAN) {
        if (touch) {
            // A new press with an id still down: end the old one first.
            dispatchTouch(TouchPhase::CANCELLED, touchId, touch->getLocation());
        }
        // A fresh Touch makes the start and previous locations those of this press instead of the
        // old one's.
        touch = makeRef<Touch>();
        touches_.push_back(touch);
    }
    if (!touch) return;
    touch->setTouchInfo(touchId, location);

    // Retain the listeners so that handlers may remove them (or their nodes).
    std::vector<RefPtr<EventListener>> order;
    for (EventListener* l : orderedListeners(EventListener::Type::TOUCH_ONE_BY_ONE)) order.emplace_back(l);
    Event event;
    for (auto& lp : order) {
        auto* l = static_cast<EventListenerTouchOneByOne*>(lp.get());
        auto claimed = std::find(l->claimed_.begin(), l->claimed_.end(), touchId);
        bool hasClaim = claimed != l->claimed_.end();
        if (phase == TouchPhase::BEGAN) {
            if (!isActive(l) || !l->onTouchBegan) continue;
            // The copy keeps the running function alive if the handler assigns a new one to
            // onTouchBegan.
            auto fn = l->onTouchBegan;
            if (fn(touch.get(), &event)) {
                // The handler may have removed its own listener; a claim stored then would survive
                // into a later registration.
                if (l->registered_) l->claimed_.push_back(touchId);
                if (l->swallow_) break;
            }
        } else {
            if (!hasClaim) continue;
            // The claim goes before the handler is called: a handler that dispatches touches
            // itself could change claimed_ and invalidate the iterator.
            if (phase != TouchPhase::MOVED) l->claimed_.erase(claimed);
            if (!l->registered_) continue;
            // A claimed touch still ends on a listener whose node was paused meanwhile,
            // so that buttons never stay pressed; moves go only to active listeners.
            std::function<void(Touch*, Event*)> fn;
            if (phase == TouchPhase::MOVED) {
                if (isActive(l)) fn = l->onTouchMoved;
            } else if (phase == TouchPhase::ENDED) {
                fn = isActive(l) ? l->onTouchEnded : l->onTouchCancelled;
            } else {
                fn = l->onTouchCancelled;
            }
            if (fn) fn(touch.get(), &event);
            if (l->swallow_) break;
        }
        if (event.isStopped()) break;
    }
    if (phase == TouchPhase::ENDED || phase == TouchPhase::CANCELLED) {
        touches_.erase(std::remove(touches_.begin(), touches_.end(), touch), touches_.end());
        // The loop above can stop early at a swallowing listener or a stopped event and leave
        // claims further down. They are cleared because a touch id can come again, and a leftover
        // claim would send the new touch's moves to a listener that never accepted it.
        for (auto& l : listeners_) {
            if (l->type_ != EventListener::Type::TOUCH_ONE_BY_ONE) continue;
            auto* t = static_cast<EventListenerTouchOneByOne*>(l.get());
            t->claimed_.erase(std::remove(t->claimed_.begin(), t->claimed_.end(), touchId), t->claimed_.end());
        }
    }
}

bool EventDispatcher::dispatchScroll(const Vec2& location, float amount) {
    if (!enabled_) return false;
    std::vector<RefPtr<EventListener>> order;
    for (EventListener* l : orderedListeners(EventListener::Type::TOUCH_ONE_BY_ONE)) order.emplace_back(l);
    for (auto& lp : order) {
        auto* l = static_cast<EventListenerTouchOneByOne*>(lp.get());
        if (!isActive(l)) continue;
        // A listener with a scroll handler decides by its return value alone; the swallow test
        // applies to listeners without one. A false result therefore covers both a wheel nobody
        // took and one that was held back.
        if (l->onMouseScroll) {
            auto fn = l->onMouseScroll;
            if (fn(location, amount)) return true;
        } else if (l->swallow_ && !l->scrollThrough_) {
            return false;
        }
    }
    return false;
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    if (!enabled_) return;
    std::vector<RefPtr<EventListener>> order;
    for (EventListener* l : orderedListeners(EventListener::Type::KEYBOARD)) order.emplace_back(l);
    // One Event serves the whole round, so a handler that stops it keeps the key from the
    // listeners after it. Presses are not remembered: a release goes to whoever is active at that
    // moment.
    Event event;
    for (auto& lp : order) {
        auto* l = static_cast<EventListenerKeyboard*>(lp.get());
        if (!isActive(l)) continue;
        auto fn = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (fn) fn(key, &event);
        if (event.isStopped()) break;
    }
}

}  // namespace engine
