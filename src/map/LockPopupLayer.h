#pragma once
// The pop-up of a chapter lock: what the chapter needs (levels finished and
// stars collected) and an OK button that opens the chapter when both are met.
// The lock at the end of the levels only congratulates.

#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "ui/PopupLayer.h"

class LockPopupLayer : public PopupLayer {
    friend class PopupLayer;  // make()

public:
    static engine::RefPtr<LockPopupLayer> create();
    // What the lock at `level` needs; starts the entry.
    void initSkin(int level);
    void menuCallback(engine::Ref* sender);

    // Whether the lock at `level` opens for the given progress: not the last
    // lock, enough stars, and the lock's level reached.
    static bool canUnlock(int level, int totalStars, int maxLevel);
    // The {levels to finish, stars needed} of the lock at `level` (31 … 616),
    // or null for any other level.
    static const int* requirement(int level);

    engine::Node* getPanel() const { return getTopLayer(); }
    const std::string& getText() const { return text_; }
    const char* getDescription() const override { return "LockPopupLayer"; }

private:
    LockPopupLayer();
    using PopupLayer::initSkin;

    engine::RefPtr<engine::Menu> okMenu_;
    std::string text_;
};
