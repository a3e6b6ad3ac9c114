#include "engine/render/null/NullRenderer.h"

namespace engine {

void NullRenderer::beginFrame(const Rect& visible, const Color4B&) {
    visible_ = visible;
    stats_ = RenderStats();
    lastTexture_ = reinterpret_cast<const Texture2D*>(-1);
    records_.clear();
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
    if (recording_ && vertexCount > 0) records_.push_back({texture, v[0], vertexCount, blend, clipDepth_});
}

void NullRenderer::beginClipStencil(float, bool) {
    ++clipDepth_;
    lastTexture_ = reinterpret_cast<const Texture2D*>(-1);
}

void NullRenderer::beginClipContent() { lastTexture_ = reinterpret_cast<const Texture2D*>(-1); }

void NullRenderer::endClip() {
    --clipDepth_;
    lastTexture_ = reinterpret_cast<const Texture2D*>(-1);
}

}  // namespace engine
