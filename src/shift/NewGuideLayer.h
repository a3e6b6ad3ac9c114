#pragma once
// The tutorial overlay: one step of the first-run tutorial (1..22) at a time
// — the guide character, a speech box with the step's text and, for most
// steps, a pointing finger. The screens that own the tutorial create it,
// call initGuideSkin with the current guideStep and advance the step
// themselves; the overlay advances only on its tap-anywhere steps 1, 15 and
// 17 (17 ends the tutorial and hands back to the shift).

#include "engine/scene/Scene.h"

class NewGuideLayer : public engine::Layer {
public:
    static engine::RefPtr<NewGuideLayer> create();
    bool init() override;

    // Replaces the panel's content with step `step` (1..22; others show nothing).
    void initGuideSkin(int step);
    // The tap-anywhere button of steps 1, 15 and 17.
    void menuCallback(engine::Ref* sender);

    int getShownStep() const { return shownStep; }
    engine::Layer* getPanelLayer() const { return panelLayer.get(); }
    const char* getDescription() const override { return "NewGuideLayer"; }

private:
    engine::RefPtr<engine::Layer> panelLayer;
    int shownStep = 0;
};
