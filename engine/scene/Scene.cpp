/*
 * Sets up the window-sized containers that screens are built from, a layer filled with one colour,
 * and a holder that swaps between layers. The holder retains its layers in a vector and makes the
 * current one its child, so a hidden layer stays alive without being in the scene graph. Its index
 * and its child must change together, which is why switching goes through its own methods.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/DrawUtil.h"

namespace engine {

RefPtr<Scene> Scene::create() {
    RefPtr<Scene> s(new Scene());
    s->init();
    return s;
}

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

RefPtr<Layer> Layer::create() {
    RefPtr<Layer> l(new Layer());
    l->init();
    return l;
}

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

RefPtr<LayerColor> LayerColor::create() { return create(Color4B(0, 0, 0, 0)); }

RefPtr<LayerColor> LayerColor::create(const Color4B& color) {
    Size s = Director::getInstance()->getWinSize();
    return create(color, s.width, s.height);
}

RefPtr<LayerColor> LayerColor::create(const Color4B& color, float w, float h) {
    RefPtr<LayerColor> l(new LayerColor());
    l->initWithColor(color, w, h);
    return l;
}

// Layer::init sets the window size first, so the requested size has to follow it. Colour and alpha
// go into the node's own properties, and draw reads their displayed values.
bool LayerColor::initWithColor(const Color4B& color, float w, float h) {
    Layer::init();
    setContentSize(Size(w, h));
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(VisitContext& ctx, const AffineTransform& toWorld) {
    if (!ctx.renderer || displayedOpacity_ == 0) return;
    Rect local(0, 0, contentSize_.width, contentSize_.height);
    if (!toWorld.applyToRect(local).intersectsRect(ctx.cullRect)) return;
    drawutil::drawQuad(ctx.renderer, nullptr, toWorld, local, Rect(0, 0, 1, 1), false, false,
                       Color4B(displayedColor_, displayedOpacity_));
}

RefPtr<LayerMultiplex> LayerMultiplex::create(const std::vector<Layer*>& layers) {
    RefPtr<LayerMultiplex> m(new LayerMultiplex());
    m->init();
    // Null entries are dropped, which shifts later indices: {A, null, B} puts B at index 1.
    for (Layer* l : layers)
        if (l) m->layers_.emplace_back(l);
    if (!m->layers_.empty()) m->addChild(m->layers_[0].get());
    return m;
}

void LayerMultiplex::addLayer(Layer* layer) {
    if (!layer) return;
    layers_.emplace_back(layer);
    // The first layer is shown at once; later ones wait in the vector for a switch.
    if (layers_.size() == 1) {
        enabled_ = 0;
        addChild(layer);
    }
}

void LayerMultiplex::switchTo(int n) {
    // This also ignores a slot emptied by switchToAndReleaseMe. With no layers, no n passes the
    // range test, so indexing by enabled_ below is valid.
    if (n < 0 || n >= int(layers_.size()) || n == enabled_ || !layers_[n]) return;
    if (layers_[enabled_]) removeChild(layers_[enabled_].get(), true);
    enabled_ = n;
    addChild(layers_[n].get());
}

void LayerMultiplex::switchToAndReleaseMe(int n) {
    if (n < 0 || n >= int(layers_.size()) || n == enabled_ || !layers_[n]) return;
    if (layers_[enabled_]) removeChild(layers_[enabled_].get(), true);
    // The slot is emptied but not erased, so the other layers keep their indices and getLayerCount
    // still includes it.
    layers_[enabled_].reset();
    enabled_ = n;
    addChild(layers_[n].get());
}

}  // namespace engine
