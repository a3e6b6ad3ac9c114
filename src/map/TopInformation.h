#pragma once
// The top bar of the level map: the player's cash, coins and energy in three
// boxes that drop in from above the screen. The coin and energy boxes open
// the shop on their page.
//
// The labels are also reachable through three process-wide weak references
// so that screens that change a balance can refresh the bar without finding
// it; they read null once the bar is gone.

#include "engine/scene/Scene.h"
#include "engine/text/Label.h"

class TopInformation : public engine::Layer {
public:
    static constexpr int kCashTag = 100, kMoneyTag = 101, kPowerTag = 102;

    static engine::RefPtr<TopInformation> create();
    bool init() override;
    void delayInit(float dt);
    void topSkin();
    // Sets the three labels from the state record (nothing when no bar exists).
    static void updataData();
    void uiCallback(engine::Ref* sender);

    static engine::WeakRef<engine::Label> cash;
    static engine::WeakRef<engine::Label> money;
    static engine::WeakRef<engine::Label> power;

    const char* getDescription() const override { return "TopInformation"; }

private:
    void addBox(int index, const engine::Vec2& pos, int labelTag, engine::WeakRef<engine::Label>& slot);
};
