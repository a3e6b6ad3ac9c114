#pragma once
// The pause pop-up of a shift (tag 777 in the shift layer): freezes the game
// through the director, pauses sound, and offers continue, replay and back to
// the level map, with music and sound-effect switches. Leaving resumes the
// director and credits the energy refill time that passed while frozen.

#include <cstdint>

#include "engine/scene/Scene.h"
#include "ui/PopupLayer.h"

class GamePauseLayer : public PopupLayer {
    friend class PopupLayer;  // make()

public:
    static constexpr int kTag = 777;
    enum ButtonTag { kReplayTag = 1, kMapTag = 2, kMusicTag = 3, kEffectTag = 4, kContinueTag = 5 };

    static engine::RefPtr<GamePauseLayer> create();
    bool init() override;
    void onExit() override;

    // The panel, its buttons and its switches.
    void initSkin() override;
    void menuSkin();
    void toggleSkin();
    // Freezes the game once the panel is in.
    void delayPause(float dt);
    void menuCallback(engine::Ref* sender);
    void toggleCallback(engine::Ref* sender);
    // Unfreezes the game and credits the frozen time as it slides out.
    void outAction() override;
    // Adds the seconds spent frozen to the energy refill and saves it.
    void updatePower();

    int64_t getPauseStart() const { return pauseStart; }
    const char* getDescription() const override { return "GamePauseLayer"; }

    GamePauseLayer();

private:
    // Unfreezes the director and credits the frozen time, once.
    void resumeGame();

    engine::Layer* panelLayer = nullptr;  // the top panel of the base
    int64_t pauseStart = 0;
    int64_t pauseEnd = 0;
    bool resumed = false;
};
