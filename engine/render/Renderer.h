#pragma once
// The drawing interface the scene graph talks to. Nodes emit textured
// triangles in world (design) coordinates; a renderer batches consecutive
// triangles that share texture and blend mode. Clipping to a shape is a
// stencil pass: stencil geometry, then content, then the end of the clip,
// nested as deep as the stencil buffer allows. Clipping to an upright
// rectangle (a scroll view) needs no stencil: the rectangle bounds what is
// painted at all, so it costs nothing per pixel. Both kinds nest in any order.

#include <cstddef>
#include <cstdint>

#include "engine/base/Types.h"
#include "engine/render/Image.h"

namespace engine {

class Texture2D;

struct Vertex {
    float x, y;        // world coordinates (design units)
    float u, v;        // texture coordinates, (0,0) top-left of the texture
    uint8_t r, g, b, a;  // colour multiplied with the texel (straight alpha)
};

// The bounding box of n >= 1 vertices' positions.
inline Rect vertexBounds(const Vertex* v, size_t n) {
    float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
    for (size_t i = 1; i < n; ++i) {
        x0 = v[i].x < x0 ? v[i].x : x0;
        x1 = v[i].x > x1 ? v[i].x : x1;
        y0 = v[i].y < y0 ? v[i].y : y0;
        y1 = v[i].y > y1 ? v[i].y : y1;
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

enum class BlendMode : uint8_t {
    Alpha,     // src * a + dst * (1 - a)
    Additive,  // src * a + dst
};

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int textureSwitches = 0;
    int stencilClips = 0;  // beginClipStencil calls
    int rectClips = 0;     // beginClipRect calls
    int textureUploads = 0;  // textures sent to the GPU (first use or new pixels)
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Starts a frame; `visible` is the world rectangle shown in the viewport.
    virtual void beginFrame(const Rect& visible, const Color4B& clear) = 0;
    // Draws indexed triangles. A null texture draws solid vertex colours.
    virtual void drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount,
                               const uint16_t* indices, int indexCount, BlendMode blend) = 0;
    // Geometry drawn after beginClipStencil marks the stencil where its texel
    // alpha is greater than `alphaThreshold`; a threshold of 1 or more marks
    // the whole geometry whatever its alpha. Stencil geometry is not shown.
    virtual void beginClipStencil(float alphaThreshold, bool inverted) = 0;
    // Content drawn after this shows only inside (or, inverted, outside) the stencil.
    virtual void beginClipContent() = 0;
    virtual void endClip() = 0;
    // Content drawn until endClipRect shows only inside the upright world
    // rectangle `rect` (and inside every enclosing clip).
    virtual void beginClipRect(const Rect& rect) = 0;
    virtual void endClipRect() = 0;
    virtual void endFrame() = 0;

    // The last finished frame as an image; false when this renderer has no pixels.
    virtual bool readFramePixels(Image& out) {
        (void)out;
        return false;
    }
    virtual RenderStats getStats() const { return {}; }

    // Sends a texture's pixels to the GPU ahead of its first draw, outside a
    // frame (the texture cache spreads uploads over frames this way). False
    // when nothing was sent: the texture was sent already, has no pixels, or
    // this renderer keeps no textures.
    virtual bool prepareTexture(Texture2D* texture) {
        (void)texture;
        return false;
    }
    // Whether drawing the texture now needs no upload (always, for a
    // renderer that keeps no textures).
    virtual bool isTexturePrepared(const Texture2D* texture) const {
        (void)texture;
        return true;
    }

    // The world rectangle of the current frame: nodes outside it are not drawn.
    const Rect& getVisibleRect() const { return visible_; }

protected:
    Rect visible_;
};

}  // namespace engine
