#pragma once
// The chapter lock on the level map: two rows of drifting clouds across the
// map with a lock button and a banner naming the locked levels. Tapping the
// button opens the pop-up that states what the chapter needs.

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"

class LockLayer : public engine::Layer {
public:
    static engine::RefPtr<LockLayer> create();
    bool init() override;
    void initSkin();
    void initLock(int level);
    void menuCllbakc(engine::Ref* sender);
    void createPopup(int level);
    // Moves the lock on to the next chapter (15 levels further).
    void nextLockLevel();
    // Shows the range of the current lock level on the banner.
    void updataLock();

    int getLockLevel() const { return level_; }
    engine::MenuItemSprite* getLockButton() const { return button_.get(); }
    engine::Label* getRangeLabel() const { return range_.get(); }
    const char* getDescription() const override { return "LockLayer"; }

    // A cloud's drift distance: the integer part, cut toward zero, of
    // r * 30 - 15 for r uniform in [0, 1).
    static int driftFor(double r);

private:
    int level_ = 0;
    engine::RefPtr<engine::MenuItemSprite> button_;
    engine::RefPtr<engine::Label> range_;
    engine::RefPtr<engine::Sprite> lockedText_;
};
