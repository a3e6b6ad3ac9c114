#pragma once
// WelcomeScene: the title screen. Copies the save into the state record,
// makes the first-run language choice, starts the energy clock and offers
// the start button (and a tap anywhere) that leads to the loading scene. On
// the very first start it opens the settings screen by itself, once.
//
// A save that was never completely created (gEnd/end not 1) leaves the
// screen without start button or tap area; only the back key works.

#include "engine/core/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItem.h"

class WelcomeScene : public engine::Layer {
public:
    static engine::RefPtr<engine::Scene> createScene();
    static engine::RefPtr<WelcomeScene> create();
    bool init() override;

    void initSkin();
    // Copies the saved values into the state record (see the source).
    void addXml();
    void initLogo();
    void starCallback(engine::Ref* sender);
    // The start button's wiggle, repeated forever.
    void starAction(engine::Node* button);
    void moreCallback(engine::Ref* sender);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    void onEnterTransitionDidFinish() override;

    const char* getDescription() const override { return "WelcomeScene"; }

    // z-order of the settings screen over this layer.
    static constexpr int kSettingZOrder = 16;
    static constexpr int kStartAreaTag = 0;
};
