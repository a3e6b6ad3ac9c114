#pragma once
// EstimateLayer: the rating prompt. "Rate" asks the host to open the
// application's store page (link 0); "no thanks" only closes it. Nothing is
// stored, so it may appear again. Openers add it at z-order 10.

#include "engine/core/EventDispatcher.h"
#include "engine/scene/Scene.h"

class EstimateLayer : public engine::Layer {
public:
    static engine::RefPtr<EstimateLayer> create();
    bool init() override;
    void menuCallback(engine::Ref* sender);

    engine::Layer* getContent() const { return content_.get(); }
    const char* getDescription() const override { return "EstimateLayer"; }

    static constexpr int kNoThanksTag = 2;
    static constexpr int kRateTag = 3;
    static constexpr int kStoreLink = 0;

private:
    engine::RefPtr<engine::Layer> content_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> swallow_;
};
