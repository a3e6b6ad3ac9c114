#pragma once
// RewardHintLayer: asks whether to watch a rewarded video. "Watch" asks the
// host to play one (its answer arrives later as a host command); both
// answers close the prompt. The level map opens it at z-order 15.

#include "engine/scene/Scene.h"
#include "ui/PopupLayer.h"

class RewardHintLayer : public PopupLayer {
    friend class PopupLayer;  // make()

public:
    static engine::RefPtr<RewardHintLayer> create();
    void topSkin() override;
    void menuCallback(engine::Ref* sender);

    const char* getDescription() const override { return "RewardHintLayer"; }

    static constexpr int kNoTag = 0;
    static constexpr int kWatchTag = 1;

private:
    RewardHintLayer();
};
