/*
 * Estimates the draw calls of a batching renderer: a draw counts as a new call when its texture
 * differs from the last one, so textures A, A, B, A count as three. Clip calls break the run too.
 * beginFrame resets counts and records, so a frame's results stay readable until the next one
 * begins.
 */
#include "engine/render/null/NullRenderer.h"

namespace engine {

void NullRenderer::beginFrame(const Rect& visible, const Color4B&) {
    visible_ = visible;
    stats_ = RenderStats();
    // A pointer value that equals no texture, null included, so the first draw counts even without
    // a texture.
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
    // Draws without vertices are left out because the record reads v[0].
    if (recording_ && vertexCount > 0)
        records_.push_back({texture, v[0], vertexBounds(v, size_t(vertexCount)), vertexCount, blend, clipDepth_});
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
