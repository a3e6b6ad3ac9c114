#pragma once
// VideoOverlay: the desktop host's stand-in for a rewarded video. A pop-up
// over the running scene (a dark warm backdrop, every touch swallowed) that
// shows a small animated card: a nigiri hopping in a little screen, a bar
// that fills over the whole time and a badge counting down whole seconds.
// When the count reaches zero it removes itself and calls its completion.

#include <functional>

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "ui/PopupLayer.h"

class VideoOverlay : public PopupLayer {
public:
    // Null when there is no running scene to show it on.
    static engine::RefPtr<VideoOverlay> show(float seconds, std::function<void()> finished);

    const char* getDescription() const override { return "VideoOverlay"; }
    int secondsLeft() const { return secondsLeft_; }
    // The card and its filling bar (for tests and the screenshot mode).
    engine::Sprite* getCard() const { return card_.get(); }
    engine::Sprite* getBar() const { return bar_.get(); }

    static constexpr int kTag = 54321;
    static constexpr int kZOrder = 10000;

private:
    VideoOverlay();
    void buildCard(const engine::Size& visible, float seconds);
    void addMascot();
    void addSparkles();
    void tick(float dt);

    int secondsLeft_ = 0;
    std::function<void()> finished_;
    engine::RefPtr<engine::Sprite> card_;
    engine::RefPtr<engine::Sprite> bar_;
    engine::RefPtr<engine::Label> count_;
};
