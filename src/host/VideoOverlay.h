#pragma once
// VideoOverlay: the desktop host's stand-in for a rewarded video. A black
// full-screen layer over the running scene that swallows every touch and
// counts down whole seconds; when the count reaches zero it removes itself
// and calls its completion.

#include <functional>

#include "engine/scene/Scene.h"
#include "engine/text/Label.h"

class VideoOverlay : public engine::LayerColor {
public:
    // Null when there is no running scene to show it on.
    static engine::RefPtr<VideoOverlay> show(float seconds, std::function<void()> finished);

    const char* getDescription() const override { return "VideoOverlay"; }
    int secondsLeft() const { return secondsLeft_; }

    static constexpr int kTag = 54321;
    static constexpr int kZOrder = 10000;

private:
    void tick(float dt);

    int secondsLeft_ = 0;
    std::function<void()> finished_;
    engine::RefPtr<engine::Label> count_;
};
