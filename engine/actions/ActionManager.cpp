#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

void ActionManager::release(Element& e) {
    if (e.target) {
        Node* t = e.target;
        e.target = nullptr;
        index_.erase(t);
        t->release();
    }
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Element* e = find(target);
    if (!e) {
        elements_.push_back(std::make_unique<Element>());
        e = elements_.back().get();
        e->target = target;
        target->retain();
        e->paused = paused;
        index_[target] = e;
    }
    e->dead = false;
    e->actions.emplace_back(action);
    e->addedIn.push_back(updating_ ? updateCount_ : 0);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Node* target = action->getOriginalTarget();
    Element* e = find(target);
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i) {
        if (e->actions[i].get() == action) {
            RefPtr<Action> keep = e->actions[i];
            e->actions[i].reset();
            e->hasHoles = true;
            keep->stop();
            break;
        }
    }
    // A stop may have removed the target's element already.
    if (Element* again = find(target)) settle(*again);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* e = find(target);
    if (!e) return;
    std::vector<RefPtr<Action>> stopped;
    for (auto& a : e->actions) {
        if (a) stopped.push_back(a);
        a.reset();
    }
    e->hasHoles = true;
    for (auto& a : stopped) a->stop();
    // A stop may have removed the target's element already.
    if (Element* again = find(target)) settle(*again);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (auto& a : e->actions) {
        if (a && a->getTag() == tag) {
            removeAction(a.get());
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    std::vector<Action*> matches;
    for (auto& a : e->actions)
        if (a && a->getTag() == tag) matches.push_back(a.get());
    for (Action* a : matches) removeAction(a);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* e = find(target);
    if (!e) return nullptr;
    for (auto& a : e->actions)
        if (a && a->getTag() == tag) return a.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* e = find(target);
    if (!e) return 0;
    size_t n = 0;
    for (auto& a : e->actions)
        if (a) ++n;
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

void ActionManager::removeAllActions() {
    std::vector<Node*> targets;
    for (auto& e : elements_)
        if (e->target) targets.push_back(e->target);
    for (Node* t : targets) removeAllActionsFromTarget(t);
}

void ActionManager::update(float dt) {
    updating_ = true;
    if (++updateCount_ == 0) updateCount_ = 1;  // 0 marks actions added outside an update
    const size_t count = elements_.size();
    for (size_t i = 0; i < count; ++i) {
        Element* e = elements_[i].get();
        if (e->paused || !e->target) continue;
        RefPtr<Node> keepTarget(e->target);
        for (size_t k = 0; k < e->actions.size(); ++k) {
            if (!e->actions[k] || e->addedIn[k] == updateCount_) continue;
            RefPtr<Action> a = e->actions[k];
            a->step(dt);
            if (k < e->actions.size() && e->actions[k].get() == a.get() && a->isDone()) {
                e->actions[k].reset();
                e->hasHoles = true;
                a->stop();
            }
            if (e->paused) break;
        }
        if (e->hasHoles) needsCompact_ = true;
    }
    updating_ = false;
    compact();
}

void ActionManager::settle(Element& e) {
    // During an update the whole list is compacted at its end. Outside one
    // only this element is: compacting every element on each removal made
    // removing N animated nodes cost N * N.
    if (updating_) {
        needsCompact_ = true;
        return;
    }
    compactElement(e);
    if (!e.dead) return;
    ++deadCount_;
    // Releasing the target may destroy it, whose destructor calls back in:
    // the element is out of the index first. Dead elements keep their place
    // (the order the targets run in stays the order they were added) until
    // they are half the list, so sweeping them costs O(1) per removal.
    release(e);
    if (!updating_ && deadCount_ > elements_.size() / 2) sweep();
}

void ActionManager::sweep() {
    std::vector<std::unique_ptr<Element>> dead;
    auto mid = std::stable_partition(elements_.begin(), elements_.end(), [](auto& e) { return !e->dead; });
    for (auto it = mid; it != elements_.end(); ++it) dead.push_back(std::move(*it));
    elements_.erase(mid, elements_.end());
    deadCount_ = 0;
    // Releasing a target may destroy it, whose destructor may call back into the manager.
    for (auto& e : dead) release(*e);
}

void ActionManager::compactElement(Element& e) {
    if (!e.hasHoles) return;
    e.hasHoles = false;
    size_t w = 0;
    for (size_t r = 0; r < e.actions.size(); ++r) {
        if (!e.actions[r]) continue;
        if (w != r) {
            e.actions[w] = std::move(e.actions[r]);
            e.addedIn[w] = e.addedIn[r];
        }
        ++w;
    }
    e.actions.resize(w);
    e.addedIn.resize(w);
    if (w == 0) e.dead = true;
}

void ActionManager::compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    bool anyDead = false;
    for (auto& e : elements_) {
        compactElement(*e);
        if (e->dead) anyDead = true;
    }
    if (anyDead) sweep();
}

}  // namespace engine
