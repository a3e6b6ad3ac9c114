#pragma once
// Helpers that turn a node-space rectangle into renderer triangles.

#include "engine/base/Types.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace drawutil {

// Texture coordinates of the four corners of a quad, in the order
// bottom-left, bottom-right, top-left, top-right.
struct QuadUV {
    float u[4], v[4];
};

// UVs of a frame rectangle given in texture pixels (top-left origin).
// `rotated` frames are stored turned 90 degrees clockwise in the texture.
QuadUV frameUV(const Rect& framePx, bool rotated, float texW, float texH, bool flipX, bool flipY);

void drawQuad(Renderer* r, Texture2D* tex, const AffineTransform& toWorld, const Rect& local, const QuadUV& uv,
              const Color4B& color, BlendMode blend = BlendMode::Alpha);
// Transforms the corners once, skips the quad when it lies outside `cull`,
// else draws it. Returns whether it was drawn.
bool drawQuadCulled(Renderer* r, Texture2D* tex, const AffineTransform& toWorld, const Rect& local,
                    const QuadUV& uv, const Color4B& color, BlendMode blend, const Rect& cull);
// Convenience for a whole-texture or solid quad: uvRect normalised, top-left origin.
void drawQuad(Renderer* r, Texture2D* tex, const AffineTransform& toWorld, const Rect& local, const Rect& uvRect,
              bool flipX, bool flipY, const Color4B& color, BlendMode blend = BlendMode::Alpha);

}  // namespace drawutil
}  // namespace engine
