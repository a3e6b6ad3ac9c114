#pragma once
// Frame animation: a list of sprite frames shown one after another with a
// fixed delay, repeated `loops` times; optionally the sprite's original frame
// comes back when the animation ends.

#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

class Animation : public Ref {
public:
    static RefPtr<Animation> createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                                    unsigned loops = 1);
    void addSpriteFrame(SpriteFrame* frame) { frames_.emplace_back(frame); }
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    void setDelayPerUnit(float d) { delay_ = d; }
    float getDelayPerUnit() const { return delay_; }
    void setLoops(unsigned l) { loops_ = l; }
    unsigned getLoops() const { return loops_; }
    void setRestoreOriginalFrame(bool r) { restore_ = r; }
    bool getRestoreOriginalFrame() const { return restore_; }
    float getDuration() const { return delay_ * float(frames_.size()) * float(loops_); }

private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delay_ = 0.1f;
    unsigned loops_ = 1;
    bool restore_ = false;
};

// Runs an Animation on a Sprite.
class Animate : public ActionInterval {
public:
    static RefPtr<Animate> create(Animation* animation);
    RefPtr<Action> clone() const override { return create(animation_.get()); }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animation* getAnimation() const { return animation_.get(); }

private:
    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> original_;
    int shown_ = -1;
};

}  // namespace engine
