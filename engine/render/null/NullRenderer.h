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
        Rect bounds;   // of all its vertices, in world coordinates
        int vertexCount;
        BlendMode blend;
        int clipDepth;  // enclosing clips of either kind
    };
    void beginFrame(const Rect& visible, const Color4B& clear) override;
    void drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const uint16_t* indices,
                       int indexCount, BlendMode blend) override;
    void beginClipStencil(float alphaThreshold, bool inverted) override;
    void beginClipContent() override;
    void endClip() override;
    void beginClipRect(const Rect& rect) override;
    void endClipRect() override;
    void endFrame() override {}
    RenderStats getStats() const override { return stats_; }

    // Keeps a record of each draw of the current frame (off by default: costs time).
    void setRecording(bool on) { recording_ = on; }
    const std::vector<DrawRecord>& getRecords() const { return records_; }
    // The rectangles of the current frame's beginClipRect calls, in order (recorded with the draws).
    const std::vector<Rect>& getClipRects() const { return clipRects_; }

private:
    RenderStats stats_;
    const Texture2D* lastTexture_ = nullptr;
    bool recording_ = false;
    int clipDepth_ = 0;
    std::vector<DrawRecord> records_;
    std::vector<Rect> clipRects_;
};

}  // namespace engine
