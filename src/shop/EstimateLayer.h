#pragma once
// EstimateLayer: the rating prompt. "Rate" asks the host to open the
// application's store page (link 0); "no thanks" only closes it. Nothing is
// stored, so it may appear again. Openers add it at z-order 10.

#include "engine/scene/Scene.h"
#include "ui/PopupLayer.h"

class EstimateLayer : public PopupLayer {
    friend class PopupLayer;  // make()

public:
    static engine::RefPtr<EstimateLayer> create();
    void topSkin() override;
    void menuCallback(engine::Ref* sender);

    engine::Layer* getContent() const { return getTopLayer(); }
    const char* getDescription() const override { return "EstimateLayer"; }

    static constexpr int kNoThanksTag = 2;
    static constexpr int kRateTag = 3;
    static constexpr int kStoreLink = 0;

private:
    EstimateLayer();
};
