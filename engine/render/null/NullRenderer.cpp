#include "engine/render/null/NullRenderer.h"

#include <algorithm>

namespace engine {

void NullRenderer::beginFrame(const Rect& visible, const Color4B&) {
    visible_ = visible;
    stats_ = RenderStats();
    lastTexture_ = reinterpret_cast<const Texture2D*>(-1);
    records_.clear();
    clipRects_.clear();
    clipDepth_ = 0;
}

void NullRenderer::drawTriangles(Texture2D* texture, const Vertex* v, int vertexCount, const uint16_t*,
                                 int indexCount, BlendMode blend) {
    if (texture != lastTexture_) {
        ++stats_.drawCalls;
        ++stats_.textureSwitches;
        lastTexture_ = texture;
    }
    stats_.triangles += indexCount / 3;
    if (!recording_ || vertexCount <= 0) return;
    float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
    for (int i = 1; i < vertexCount; ++i) {
        x0 = std::min(x0, v[i].x);
        x1 = std::max(x1, v[i].x);
        y0 = std::min(y0, v[i].y);
        y1 = std::max(y1, v[i].y);
    }
    records_.push_back({texture, v[0], Rect(x0, y0, x1 - x0, y1 - y0), vertexCount, blend, clipDepth_});
}

void NullRenderer::beginClipStencil(float, bool) {
    ++clipDepth_;
    ++stats_.stencilClips;
    lastTexture_ = reinterpret_cast<const Texture2D*>(-1);
}

void NullRenderer::beginClipContent() { lastTexture_ = reinterpret_cast<const Texture2D*>(-1); }

void NullRenderer::endClip() {
    --clipDepth_;
    lastTexture_ = reinterpret_cast<const Texture2D*>(-1);
}

// A rectangle clip draws nothing of its own; like a stencil clip it ends the batch before it.
void NullRenderer::beginClipRect(const Rect& rect) {
    ++clipDepth_;
    ++stats_.rectClips;
    lastTexture_ = reinterpret_cast<const Texture2D*>(-1);
    if (recording_) clipRects_.push_back(rect);
}

void NullRenderer::endClipRect() {
    --clipDepth_;
    lastTexture_ = reinterpret_cast<const Texture2D*>(-1);
}

}  // namespace engine
