#pragma once
// Runs every node's actions once per frame. Actions added during a frame
// start on the next one. An action, its node or any other node may be
// stopped or removed from inside an action's call-back.

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

class ActionManager {
public:
    ~ActionManager();
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void update(float dt);
    void removeAllActions();
    size_t getTargetCount() const { return index_.size(); }

private:
    struct Element {
        Node* target = nullptr;  // retained while it has actions
        std::vector<RefPtr<Action>> actions;
        std::vector<uint32_t> addedIn;  // the update during which each action was added (0: none)
        bool paused = false;
        bool dead = false;
        bool hasHoles = false;
    };
    Element* find(const Node* target) const;
    void compactElement(Element& e);
    void settle(Element& e);
    void compact();
    void sweep();
    void release(Element& e);

    std::vector<std::unique_ptr<Element>> elements_;
    std::unordered_map<const Node*, Element*> index_;
    bool updating_ = false;
    uint32_t updateCount_ = 0;
    bool needsCompact_ = false;
    size_t deadCount_ = 0;  // elements left in place after their last action went
};

}  // namespace engine
