/*
 * Plays a list of sprite frames on a Sprite as a timed action. Animate takes its length from the
 * Animation, remembers the sprite's frame at the start, and turns progress into a frame index on
 * each update. The sprite is touched only when that index changes. At the stop the remembered
 * frame comes back if the animation asks for it. On a target that is not a Sprite the action only
 * lets time pass.
 */
#include "engine/actions/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Sprite.h"

namespace engine {

RefPtr<Animation> Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay,
                                                    unsigned loops) {
    RefPtr<Animation> a(new Animation());
    // Null frames are dropped, so they add nothing to the duration.
    for (SpriteFrame* f : frames)
        if (f) a->frames_.emplace_back(f);
    a->delay_ = delay;
    a->loops_ = std::max(1u, loops);
    return a;
}

RefPtr<Animate> Animate::create(Animation* animation) {
    if (!animation) return nullptr;
    RefPtr<Animate> a(new Animate());
    a->animation_ = animation;
    // The length is taken once: 4 frames at 0.1 for 2 loops last 0.8. Changing the delay or loops
    // afterwards does not change it.
    a->initWithDuration(animation->getDuration());
    return a;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No frame has index -1, so the first update sets a frame, even on a second run.
    shown_ = -1;
    auto* s = dynamic_cast<Sprite*>(target);
    original_ = s ? s->getSpriteFrame() : nullptr;
}

void Animate::stop() {
    // Done before the base stop because it still needs target_.
    if (animation_->getRestoreOriginalFrame() && original_) {
        if (auto* s = dynamic_cast<Sprite*>(target_)) s->setSpriteFrame(original_.get());
    }
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* s = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->getFrames();
    if (!s || frames.empty()) return;
    int n = int(frames.size());
    int index;
    // The end must show the last frame; the modulo below would wrap to frame 0.
    if (t >= 1) {
        index = n - 1;
    } else {
        // Frame k of a loop shows from k * delay; a tiny tolerance keeps exact boundaries exact.
        double units = double(t) * animation_->getLoops() * n + 1e-4;
        // With 4 frames, 2 loops and t = 0.625 there are 5 whole units, and 5 mod 4 gives frame 1
        // of the second loop.
        index = int(std::fmod(std::floor(units), double(n)));
    }
    if (index != shown_) {
        shown_ = index;
        s->setSpriteFrame(frames[size_t(index)].get());
    }
}

}  // namespace engine
