#pragma once
// The pop-up of a chapter lock: what the chapter needs (levels finished and
// stars collected) and an OK button that opens the chapter when both are met.
// The lock at the end of the levels only congratulates.

#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"

class LockPopupLayer : public engine::Layer {
public:
    static engine::RefPtr<LockPopupLayer> create();
    bool init() override;
    void initSkin(int level);
    void menuCallback(engine::Ref* sender);
    void inAction();
    void outAction();
    void delayRemove(float dt);

    // Whether the lock at `level` opens for the given progress: not the last
    // lock, enough stars, and the lock's level reached.
    static bool canUnlock(int level, int totalStars, int maxLevel);
    // The {levels to finish, stars needed} of the lock at `level` (31 … 616),
    // or null for any other level.
    static const int* requirement(int level);

    engine::Node* getPanel() const { return panel_.get(); }
    const std::string& getText() const { return text_; }
    const char* getDescription() const override { return "LockPopupLayer"; }

private:
    engine::RefPtr<engine::Layer> panel_;
    engine::RefPtr<engine::Menu> okMenu_;
    std::string text_;
    bool closing_ = false;
};
