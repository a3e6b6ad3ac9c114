#pragma once
// A renderer that draws nothing and counts what it was given; used headless
// and by tests that check what a scene draws, in which order.

#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
public:
    struct DrawRecord {
        const Texture2D* texture;
        Vertex first;  // first vertex, enough to tell quads apart
        int vertexCount;
        BlendMode blend;
        int clipDepth;
    };
    void beginFrame(const Rect& visible, const Color4B& clear) override;
    void drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const uint16_t* indices,
                       int indexCount, BlendMode blend) override;
    void beginClipStencil(float alphaThreshold, bool inverted) override;
    void beginClipContent() override;
    void endClip() override;
    void endFrame() override {}
    RenderStats getStats() const override { return stats_; }

    // Keeps a record of each draw of the current frame (off by default: costs time).
    void setRecording(bool on) { recording_ = on; }
    const std::vector<DrawRecord>& getRecords() const { return records_; }

private:
    RenderStats stats_;
    const Texture2D* lastTexture_ = nullptr;
    bool recording_ = false;
    int clipDepth_ = 0;
    std::vector<DrawRecord> records_;
};

}  // namespace engine
