#pragma once
// The pause pop-up of a shift (tag 777 in the shift layer): freezes the game
// through the director, pauses sound, and offers continue, replay and back to
// the level map, with music and sound-effect switches. Leaving resumes the
// director and credits the energy refill time that passed while frozen.

#include <cstdint>

#include "engine/scene/Scene.h"

class GamePauseLayer : public engine::Layer {
public:
    static constexpr int kTag = 777;
    enum ButtonTag { kReplayTag = 1, kMapTag = 2, kMusicTag = 3, kEffectTag = 4, kContinueTag = 5 };

    static engine::RefPtr<GamePauseLayer> create();
    bool init() override;
    void onExit() override;

    void initSkin();
    void menuSkin();
    void toggleSkin();
    // Freezes the game once the panel is in.
    void delayPause(float dt);
    void menuCallback(engine::Ref* sender);
    void toggleCallback(engine::Ref* sender);
    void outAction();
    // Adds the seconds spent frozen to the energy refill and saves it.
    void updatePower();
    void delayRemove(float dt);

    bool isLeaving() const { return leaving; }
    int64_t getPauseStart() const { return pauseStart; }
    const char* getDescription() const override { return "GamePauseLayer"; }

private:
    engine::RefPtr<engine::Layer> panelLayer;
    engine::RefPtr<engine::LayerColor> dimLayer;
    int64_t pauseStart = 0;
    int64_t pauseEnd = 0;
    // Set by the first button: later taps during the exit animation do nothing.
    bool leaving = false;
};
