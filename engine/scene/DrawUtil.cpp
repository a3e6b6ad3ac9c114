/*
 * Turns a node-space rectangle and its texture coordinates into two world-space triangles for the
 * renderer. The coordinates are worked out first and then paired by index with the transformed
 * corners, so both sides must keep the order bottom-left, bottom-right, top-left, top-right.
 * Nothing but the constant index tables is kept between calls.
 */
#include "engine/scene/DrawUtil.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace drawutil {

QuadUV frameUV(const Rect& f, bool rotated, float texW, float texH, bool flipX, bool flipY) {
    QuadUV q;
    // A texture size of zero or less becomes 1 by 1, which avoids a division by zero and passes
    // the frame's numbers through undivided.
    if (texW <= 0 || texH <= 0) texW = texH = 1;
    float l = f.origin.x / texW, t = f.origin.y / texH;
    if (!rotated) {
        float r = (f.origin.x + f.size.width) / texW, b = (f.origin.y + f.size.height) / texH;
        // bl, br, tl, tr
        q.u[0] = l; q.v[0] = b;
        q.u[1] = r; q.v[1] = b;
        q.u[2] = l; q.v[2] = t;
        q.u[3] = r; q.v[3] = t;
    } else {
        // Stored turned clockwise: the frame's top edge runs down the right side of the stored area.
        float r = (f.origin.x + f.size.height) / texW, b = (f.origin.y + f.size.width) / texH;
        // Example: a 30x40 frame at (10, 20) in a 100x100 texture is stored 40 wide and 30 high,
        // so l = 0.1, r = 0.5, t = 0.2, b = 0.5, and its bottom-left corner samples (0.1, 0.2).
        q.u[0] = l; q.v[0] = t;  // bl
        q.u[1] = l; q.v[1] = b;  // br
        q.u[2] = r; q.v[2] = t;  // tl
        q.u[3] = r; q.v[3] = b;  // tr
    }
    // Flips swap finished corners, so they act on the upright frame even when it is stored turned.
    if (flipX) {
        std::swap(q.u[0], q.u[1]); std::swap(q.v[0], q.v[1]);
        std::swap(q.u[2], q.u[3]); std::swap(q.v[2], q.v[3]);
    }
    if (flipY) {
        std::swap(q.u[0], q.u[2]); std::swap(q.v[0], q.v[2]);
        std::swap(q.u[1], q.u[3]); std::swap(q.v[1], q.v[3]);
    }
    return q;
}

void drawQuad(Renderer* r, Texture2D* tex, const AffineTransform& m, const Rect& local, const QuadUV& uv,
              const Color4B& c, BlendMode blend) {
    static const uint16_t kIdx[6] = {0, 1, 2, 2, 1, 3};
    Vec2 p[4] = {m.apply({local.getMinX(), local.getMinY()}), m.apply({local.getMaxX(), local.getMinY()}),
                 m.apply({local.getMinX(), local.getMaxY()}), m.apply({local.getMaxX(), local.getMaxY()})};
    Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = Vertex{p[i].x, p[i].y, uv.u[i], uv.v[i], c.r, c.g, c.b, c.a};
    r->drawTriangles(tex, v, 4, kIdx, 6, blend);
}

bool drawQuadCulled(Renderer* r, Texture2D* tex, const AffineTransform& m, const Rect& local, const QuadUV& uv,
                    const Color4B& c, BlendMode blend, const Rect& cull) {
    static const uint16_t kIdx[6] = {0, 1, 2, 2, 1, 3};
    const float x0 = local.getMinX(), x1 = local.getMaxX(), y0 = local.getMinY(), y1 = local.getMaxY();
    Vertex v[4];
    const float xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y0, y1, y1};
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (int i = 0; i < 4; ++i) {
        float wx = m.a * xs[i] + m.c * ys[i] + m.tx, wy = m.b * xs[i] + m.d * ys[i] + m.ty;
        v[i] = Vertex{wx, wy, uv.u[i], uv.v[i], c.r, c.g, c.b, c.a};
        // The first corner seeds the bounds; starting from the zeros would stretch the box to the
        // world origin.
        if (i == 0) {
            minX = maxX = wx;
            minY = maxY = wy;
        } else {
            minX = std::min(minX, wx);
            maxX = std::max(maxX, wx);
            minY = std::min(minY, wy);
            maxY = std::max(maxY, wy);
        }
    }
    // Tests the world-space bounding box, so a turned quad may be drawn when only its box
    // overlaps; touching edges count as inside.
    if (maxX < cull.getMinX() || minX > cull.getMaxX() || maxY < cull.getMinY() || minY > cull.getMaxY())
        return false;
    r->drawTriangles(tex, v, 4, kIdx, 6, blend);
    return true;
}

void drawQuad(Renderer* r, Texture2D* tex, const AffineTransform& m, const Rect& local, const Rect& uvRect,
              bool flipX, bool flipY, const Color4B& c, BlendMode blend) {
    // uvRect is already normalised, hence the texture size of 1 by 1.
    QuadUV uv = frameUV(uvRect, false, 1, 1, flipX, flipY);
    drawQuad(r, tex, m, local, uv, c, blend);
}

}  // namespace drawutil
}  // namespace engine
