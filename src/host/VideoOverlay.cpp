/*
 * Plays a countdown card over the running scene and reports when it is over. show fixes the whole
 * number of seconds, builds the card, adds the overlay to the scene and starts a one-second timer.
 * From then on the card's actions animate on their own, while tick alone changes the count and
 * decides when to end. The bar's fill time comes from the same rounded number, so bar and badge
 * finish together.
 */
#include "host/VideoOverlay.h"

#include <cmath>
#include <string>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Director.h"

using namespace engine;

namespace {
const char* const kTickKey = "VideoOverlay::tick";
const char* const kFont = "Arial";
const Color3B kBackdropTint(20, 12, 8);
constexpr uint8_t kBackdropOpacity = 200;

// The card's parts, in the card picture's own units (bottom-left origin).
const Vec2 kScreenCentre(260, 262);
const Vec2 kBarStart(64, 76);
const Vec2 kBadge(462, 412);
constexpr float kCountSize = 44;
// Where the sparkles twinkle around the screen, and when each starts.
const Vec2 kSparkles[3] = {Vec2(92, 300), Vec2(420, 318), Vec2(408, 150)};
constexpr float kSparkleDelay[3] = {0.0f, 0.35f, 0.7f};

// The card pops in: from small, a little past full size, back to it.
constexpr float kPopFrom = 0.6f, kPopOver = 1.06f, kPopTime = 0.18f, kSettleTime = 0.1f;
// The nigiri hops on the floor of the screen, leaning into each hop.
constexpr float kHopHeight = 34, kHopTime = 0.28f, kLean = 8;
}  // namespace

// Shown at once; the card pops in by itself.
VideoOverlay::VideoOverlay()
    : PopupLayer(PopupStyle().tint(kBackdropTint).dim(kBackdropOpacity).enter(PopupEntry::kNone)) {}

RefPtr<VideoOverlay> VideoOverlay::show(float seconds, std::function<void()> finished) {
    auto* director = Director::getInstance();
    Scene* scene = director->getRunningScene();
    if (!scene) return nullptr;
    const Size visible = director->getVisibleSize();
    const Vec2 origin = director->getVisibleOrigin();

    RefPtr<VideoOverlay> overlay(new VideoOverlay());
    overlay->init();
    // Rounds up to whole seconds and shows at least one: 2.2 becomes 3, and 0 becomes 1.
    overlay->secondsLeft_ = std::max(1, int(std::ceil(seconds)));
    overlay->finished_ = std::move(finished);
    // Needs secondsLeft_ set already, as the badge's first text is made from it.
    overlay->buildCard(visible, float(overlay->secondsLeft_));
    // buildCard centres the card within the visible size only; the origin moves it to where the
    // visible area really starts.
    overlay->card_->setPosition(origin + overlay->card_->getPosition());

    overlay->setTag(kTag);
    scene->addChild(overlay, kZOrder);
    // The timer belongs to the overlay itself, so it captures a plain pointer; a RefPtr here would
    // have the overlay hold itself.
    VideoOverlay* raw = overlay.get();
    overlay->schedule([raw](float dt) { raw->tick(dt); }, 1.0f, kTickKey);
    return overlay;
}

void VideoOverlay::buildCard(const Size& visible, float seconds) {
    card_ = Sprite::create("video_card.png");
    card_->setPosition(visible.width / 2, visible.height / 2);
    card_->setScale(kPopFrom);
    card_->runAction(Sequence::create(EaseSineOut::create(ScaleTo::create(kPopTime, kPopOver)),
                                      ScaleTo::create(kSettleTime, 1.0f), nullptr));
    addChild(card_);
    addMascot();
    addSparkles();

    // The bar fills from its left end over the whole time.
    bar_ = Sprite::create("video_bar.png");
    // With the anchor on the left edge, growing scaleX extends the bar to the right only.
    bar_->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
    bar_->setPosition(kBarStart);
    bar_->setScaleX(0);
    bar_->runAction(ScaleTo::create(seconds, 1.0f, 1.0f));
    card_->addChild(bar_);

    count_ = Label::createWithSystemFont(std::to_string(secondsLeft_), kFont, kCountSize);
    count_->setPosition(kBadge);
    card_->addChild(count_);
}

void VideoOverlay::addMascot() {
    auto mascot = Sprite::create("video_mascot.png");
    mascot->setPosition(kScreenCentre);
    // Slowing on the way up and speeding up on the way down makes the hop look like a throw under
    // gravity.
    auto up = EaseSineOut::create(MoveBy::create(kHopTime, Vec2(0, kHopHeight)));
    auto down = EaseSineIn::create(MoveBy::create(kHopTime, Vec2(0, -kHopHeight)));
    mascot->runAction(RepeatForever::create(Sequence::create(up, down, nullptr)));
    // Two turns of kHopTime last as long as one hop up and down, 0.56 seconds, so lean and hop
    // stay in step.
    auto lean = Sequence::create(RotateTo::create(kHopTime, -kLean), RotateTo::create(kHopTime, kLean), nullptr);
    mascot->runAction(RepeatForever::create(lean));
    card_->addChild(mascot);
}

void VideoOverlay::addSparkles() {
    for (int i = 0; i < 3; ++i) {
        auto sparkle = Sprite::create("video_sparkle.png");
        sparkle->setPosition(kSparkles[i]);
        sparkle->setScale(0);
        // The delay is part of the repeated sequence, so one round lasts 1.05 seconds plus half
        // the delay: 1.05, 1.225 and 1.4. The three sparkles therefore drift apart.
        auto twinkle =
            Sequence::create(DelayTime::create(kSparkleDelay[i]), ScaleTo::create(0.25f, 1.0f),
                             ScaleTo::create(0.25f, 0.0f), DelayTime::create(0.55f - kSparkleDelay[i] / 2), nullptr);
        sparkle->runAction(RepeatForever::create(twinkle));
        sparkle->runAction(RepeatForever::create(RotateBy::create(1.0f, 90)));
        card_->addChild(sparkle);
    }
}

void VideoOverlay::tick(float) {
    // Starting from 3, the ticks leave 2, then 1, then 0, so the third tick ends it.
    if (--secondsLeft_ > 0) {
        count_->setString(std::to_string(secondsLeft_));
        return;
    }
    unschedule(kTickKey);
    // Keep the overlay alive until the completion has run.
    RefPtr<VideoOverlay> keep(this);
    // Moved out to a local so that it runs after the overlay has left the scene and without
    // needing the member.
    std::function<void()> finished = std::move(finished_);
    removeFromParent();
    if (finished) finished();
}
