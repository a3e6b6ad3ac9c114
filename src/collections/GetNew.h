#pragma once
// The new-item banner: rises from the bottom edge to announce a completed
// achievement or a first encyclopedia discovery, stays four seconds and sinks
// away. It takes no touches. Callers create it, call initSkin and add it to
// the running scene at z-order 1000. An encyclopedia banner reports the
// discovery to the achievement counters when it leaves.

#include "engine/scene/Scene.h"

enum NEW_STATE {
    NEW_STATE_ACHIEVEMENT = 1,
    NEW_STATE_ENCYCLOPEDIA = 2,
    NEW_STATE_RECIPE = 3,
};

class GetNew : public engine::Layer {
public:
    static engine::RefPtr<GetNew> create();
    bool init() override;
    void onExit() override;

    void initSkin(int state);
    void inAction();
    void outAction();
    void removeDelay();

    int getNewState() const { return newState; }
    engine::Layer* getPanelLayer() const { return panelLayer.get(); }
    const char* getDescription() const override { return "GetNew"; }

private:
    void reportDiscovery();

    engine::RefPtr<engine::Layer> panelLayer;
    float displayTime = 4.0f;
    int newState = 0;
    // The discovery was reported (a banner reports it once).
    bool reported = false;
};
