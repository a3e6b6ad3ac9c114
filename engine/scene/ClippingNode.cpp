#include "engine/scene/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace engine {

RefPtr<ClippingNode> ClippingNode::create() { return create(nullptr); }

RefPtr<ClippingNode> ClippingNode::create(Node* stencil) {
    RefPtr<ClippingNode> c(new ClippingNode());
    c->init();
    c->setStencil(stencil);
    return c;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil_ == stencil) return;
    if (stencil_ && running_) {
        stencil_->onExitTransitionDidStart();
        stencil_->onExit();
    }
    stencil_ = stencil;
    if (stencil_ && running_) {
        stencil_->onEnter();
        stencil_->onEnterTransitionDidFinish();
    }
}

// The stencil is not a child, but it runs (actions, timers) with the node.
void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (stencil_) stencil_->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    if (stencil_) stencil_->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (stencil_) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::visit(VisitContext& ctx, const AffineTransform& parentToWorld, bool parentDirty) {
    if (!visible_) return;
    if (!stencil_ || !ctx.renderer) {
        // Without a stencil nothing shows, unless inverted (then everything does).
        if (inverted_) Node::visit(ctx, parentToWorld, parentDirty);
        return;
    }
    AffineTransform toWorld = getNodeToParentTransform().concat(parentToWorld);
    ctx.renderer->beginClipStencil(alphaThreshold_, inverted_);
    // The stencil's own shape counts, even where it would be culled as content.
    Rect saved = ctx.cullRect;
    ctx.cullRect = Rect(-1e9f, -1e9f, 2e9f, 2e9f);
    stencil_->visit(ctx, toWorld, true);
    ctx.cullRect = saved;
    ctx.renderer->beginClipContent();
    Node::visit(ctx, parentToWorld, parentDirty);
    ctx.renderer->endClip();
}

}  // namespace engine
