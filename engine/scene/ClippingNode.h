#pragma once
// Shows its children only where its stencil node is drawn (or, inverted,
// only where it is not). With an alpha threshold below 1 only stencil pixels
// whose alpha is greater than the threshold count.

#include "engine/scene/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    static RefPtr<ClippingNode> create();
    static RefPtr<ClippingNode> create(Node* stencil);
    void setStencil(Node* stencil);
    Node* getStencil() const { return stencil_.get(); }
    void setAlphaThreshold(float t) { alphaThreshold_ = t; }
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setInverted(bool inv) { inverted_ = inv; }
    bool isInverted() const { return inverted_; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void visit(VisitContext& ctx, const AffineTransform& parentToWorld, bool parentDirty) override;
    const char* getDescription() const override { return "ClippingNode"; }

private:
    RefPtr<Node> stencil_;
    float alphaThreshold_ = 1;
    bool inverted_ = false;
};

}  // namespace engine
