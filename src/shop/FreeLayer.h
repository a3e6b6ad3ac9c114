#pragma once
// FreeLayer: the reward pop-up, in three kinds:
//   0  no video is available (a notice with an OK button);
//   1  the video reward: coins (or 1 cash) plus 1 energy, granted when both
//      icons have flown to their counters in the top bar;
//   2  a reward without energy (the level result), granted on the claim tap.
// Only one exists at a time: it sits on the running scene at z-order 100
// with tag 12345 (see open()).

#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "ui/PopupLayer.h"

class FreeLayer : public PopupLayer {
    friend class PopupLayer;  // make()

public:
    enum Kind { KIND_NO_VIDEO = 0, KIND_VIDEO = 1, KIND_NO_ENERGY = 2 };
    struct Reward {
        int amount = 0;
        bool isCash = false;  // exactly when the amount is 1
    };

    static engine::RefPtr<FreeLayer> create();
    // Builds the pop-up of `kind`, draws its reward (kinds 1 and 2) and pops it in.
    void initSkin(int kind);
    // The content grows in over the standing backdrop: 0.5 -> 1.1 -> 1.
    void inAction() override;
    // Claim of kind 1.
    void menuCallback(engine::Ref* sender);
    // Claim of kind 2 (the button tagged 777) and the OK of kind 0.
    void closeCallback(engine::Ref* sender);
    // Flies an icon to `target`, removes it and reports its arrival.
    void spriteAction(engine::Sprite* icon, const engine::Vec2& target);
    // One icon arrived; the reward is granted when the last one has.
    void callFunc();

    // Opens a pop-up of `kind` on the running scene unless one is showing;
    // returns it, or null when none was opened.
    static FreeLayer* open(int kind);
    // Makes the bridge's "noVideo" command open the notice (kind 0).
    static void installNoVideoNotice();

    // A uniform index below n from the system generator: floor(rand / 2^31 * n).
    static int drawIndex(int n);
    // The reward of draw `index` for `kind` at the highest unlocked level
    // `maxLevel`, from the content table's draws (1: 8 draws, 2: 10).
    static Reward rewardFor(int kind, int index, int maxLevel);

    int getKind() const { return kind_; }
    const Reward& getReward() const { return reward_; }
    bool isClaimed() const { return claimed_; }
    int getArrivalsLeft() const { return arrivalsLeft_; }

    const char* getDescription() const override { return "FreeLayer"; }

    static constexpr int kTag = 12345;
    static constexpr int kZOrder = 100;
    static constexpr int kClaimTag = 777;

private:
    FreeLayer();
    using PopupLayer::initSkin;
    void grantReward();
    // The reward's coins (sparkles for cash) flying from `from` to its counter.
    void burstTo(const engine::Vec2& from, const engine::Vec2& to);

    int kind_ = -1;
    Reward reward_;
    bool claimed_ = false;
    int arrivalsLeft_ = 2;
    engine::RefPtr<engine::Sprite> rewardIcon_;
};
