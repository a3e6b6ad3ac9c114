#include "host/VideoOverlay.h"

#include <cmath>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"

namespace {
const char* const kTickKey = "VideoOverlay::tick";
const char* const kFont = "Arial";
constexpr float kFontSize = 120;
const engine::Color4B kBackdrop(0, 0, 0, 255);
}  // namespace

engine::RefPtr<VideoOverlay> VideoOverlay::show(float seconds, std::function<void()> finished) {
    auto* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (!scene) return nullptr;
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();

    engine::RefPtr<VideoOverlay> overlay(new VideoOverlay());
    overlay->initWithColor(kBackdrop, visible.width, visible.height);
    overlay->setPosition(origin);
    overlay->secondsLeft_ = std::max(1, int(std::ceil(seconds)));
    overlay->finished_ = std::move(finished);
    overlay->count_ = engine::Label::createWithSystemFont(std::to_string(overlay->secondsLeft_), kFont, kFontSize);
    overlay->count_->setPosition(engine::Vec2(visible.width / 2, visible.height / 2));
    overlay->addChild(overlay->count_);

    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, overlay);

    overlay->setTag(kTag);
    scene->addChild(overlay, kZOrder);
    VideoOverlay* raw = overlay.get();
    overlay->schedule([raw](float dt) { raw->tick(dt); }, 1.0f, kTickKey);
    return overlay;
}

void VideoOverlay::tick(float) {
    if (--secondsLeft_ > 0) {
        count_->setString(std::to_string(secondsLeft_));
        return;
    }
    unschedule(kTickKey);
    // Keep the overlay alive until the completion has run.
    engine::RefPtr<VideoOverlay> keep(this);
    std::function<void()> finished = std::move(finished_);
    removeFromParent();
    if (finished) finished();
}
