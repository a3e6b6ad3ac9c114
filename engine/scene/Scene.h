#pragma once
// Scenes and layers. A scene is the root of what the director shows; layers
// are full-window containers for screens and pop-ups. Both are as large as
// the window and are positioned by their bottom-left corner.

#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static RefPtr<Scene> create();
    bool init() override;
    const char* getDescription() const override { return "Scene"; }
};

class Layer : public Node {
public:
    static RefPtr<Layer> create();
    bool init() override;
    const char* getDescription() const override { return "Layer"; }
};

// A layer filled with one colour (with its own opacity).
class LayerColor : public Layer {
public:
    static RefPtr<LayerColor> create();
    static RefPtr<LayerColor> create(const Color4B& color);
    static RefPtr<LayerColor> create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);
    void draw(VisitContext& ctx, const AffineTransform& toWorld) override;
    const char* getDescription() const override { return "LayerColor"; }
};

// Holds several layers and shows one of them at a time.
class LayerMultiplex : public Layer {
public:
    static RefPtr<LayerMultiplex> create(const std::vector<Layer*>& layers);
    void addLayer(Layer* layer);
    // Shows layer n in place of the current one.
    void switchTo(int n);
    // Shows layer n and forgets the current one.
    void switchToAndReleaseMe(int n);
    int getEnabledIndex() const { return enabled_; }
    size_t getLayerCount() const { return layers_.size(); }
    const char* getDescription() const override { return "LayerMultiplex"; }

private:
    std::vector<RefPtr<Layer>> layers_;
    int enabled_ = 0;
};

}  // namespace engine
