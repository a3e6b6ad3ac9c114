#pragma once
// The renderer on OpenGL ES 2.0 (or desktop OpenGL 2.1, which offers the same
// subset): textured triangles with per-vertex colour, straight-alpha and
// additive blending, batching of draws that share texture and blend mode
// into one draw call (consecutive ones, and earlier ones where the draws in
// between do not overlap: the picture is the same as drawn in order), nested
// stencil clipping with an alpha test, and rectangle clips as nested scissor
// boxes. The pending batches are drawn at each clip change, texture upload
// and the end of the frame.
//
// Textures are uploaded from Texture2D::getImage() on first use (or ahead of
// it through prepareTexture) and again when their generation changes; a
// file-backed texture's decoded pixels are freed once uploaded (the texture
// can decode them again). The GL texture is freed through the texture
// destroy hook. A texture's rendererHandle holds this renderer's
// serial number next to the GL name, so a texture that outlives one renderer
// is uploaded afresh by the next.
//
// The visible world rectangle maps onto the drawable as the director's
// GLView places it (letterboxing included); without a view it is fitted to
// the drawable keeping its aspect. After each frame a copy of the drawable is
// kept on the GPU for readFramePixels, so screenshots work after the buffers
// were swapped.

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/gl/GLFunctions.h"

namespace engine {

class GLRenderer : public Renderer {
public:
    GLRenderer();
    ~GLRenderer() override;
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    // Needs the GL context current. `gles` picks the shading-language
    // dialect (ES 1.00 or desktop 1.20). False with a reason in getError().
    bool init(GLFunctions::Loader loader, bool gles);
    bool isReady() const { return ready_; }
    const std::string& getError() const { return error_; }
    // Drawable size in pixels and the window size in the units of
    // GLView::getFrameSize (they differ on high-density screens).
    void setDrawableSize(int pixelsWide, int pixelsHigh, const Size& windowSize);
    // Keeps a GPU copy of every finished frame for readFramePixels (on by
    // default). Off, readFramePixels reads the back buffer, which holds the
    // frame only until the buffers are swapped.
    void setFrameCapture(bool on) { capture_ = on; }
    bool isFrameCapture() const { return capture_; }

    void beginFrame(const Rect& visible, const Color4B& clear) override;
    void drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const uint16_t* indices,
                       int indexCount, BlendMode blend) override;
    void beginClipStencil(float alphaThreshold, bool inverted) override;
    void beginClipContent() override;
    void endClip() override;
    void beginClipRect(const Rect& rect) override;
    void endClipRect() override;
    void endFrame() override;
    bool readFramePixels(Image& out) override;
    RenderStats getStats() const override { return stats_; }
    bool prepareTexture(Texture2D* texture) override;
    bool isTexturePrepared(const Texture2D* texture) const override;

    // GL textures currently held for engine textures (for tests of the
    // upload and destroy paths).
    size_t getTextureCount() const { return textures_.size(); }
    int getStencilBits() const { return stencilBits_; }
    const GLFunctions& gl() const { return gl_; }

private:
    struct Program {
        GLuint id = 0;
        GLint transform = -1, texture = -1, alphaThreshold = -1;
    };
    struct PixelBox {
        int x = 0, y = 0, w = 0, h = 0;  // drawable pixels, y up
    };
    struct ClipLevel {
        bool inverted = false;
        bool active = false;  // false past the stencil buffer's depth
    };

    // Draws gathered for one draw call: indices into the shared vertex store,
    // and the vertex range of each draw for the overlap test.
    struct Batch {
        struct Range {
            uint32_t first, count;
        };
        GLuint texture = 0;
        BlendMode blend = BlendMode::Alpha;
        std::vector<uint16_t> indices;
        std::vector<Range> draws;
        void clear() {
            indices.clear();
            draws.clear();
        }
    };

    bool buildProgram(Program& p, const char* fragmentBody, bool gles);
    Batch* findBatch(GLuint texture, BlendMode blend, const Vertex* v, size_t n);
    GLuint resolveTexture(Texture2D* texture);
    void flush();
    void useProgram(const Program& p);
    void applyBlend(BlendMode blend);
    void applyContentStencil();
    void applyScissor();
    void forgetTexture(Texture2D* texture);
    void computeViewport(const Rect& visible, int& x, int& y, int& w, int& h) const;

    GLFunctions gl_;
    bool ready_ = false;
    std::string error_;
    uint32_t serial_ = 0;

    Program drawProgram_, stencilProgram_;
    const Program* currentProgram_ = nullptr;
    float transform_[4] = {1, 1, 0, 0};
    GLuint vertexBuffer_ = 0, indexBuffer_ = 0;
    GLuint whiteTexture_ = 0;
    std::unordered_set<GLuint> textures_;
    GLint maxTextureSize_ = 2048;
    int stencilBits_ = 0;

    // The pending draws: their vertices in storage sized once for the most a
    // flush takes, their batches in drawing order (storage reused), and room
    // to lay the batches' indices end to end for the upload.
    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
    size_t vertexCount_ = 0, indexCount_ = 0;
    std::vector<Batch> batches_;
    size_t batchCount_ = 0;

    // The texture resolved last, to skip the lookup for runs of one atlas.
    const Texture2D* lastTexture_ = nullptr;
    uint32_t lastGeneration_ = 0;
    GLuint lastName_ = 0;

    // GL state as last set, to skip redundant calls.
    GLuint boundTexture_ = 0;
    int appliedBlend_ = -1;

    // Clipping.
    std::vector<ClipLevel> clips_;
    std::vector<PixelBox> scissors_;  // each the intersection with the one below
    PixelBox viewport_;
    bool inStencilPass_ = false;
    float stencilThreshold_ = 1;

    int drawableW_ = 0, drawableH_ = 0;
    Size windowSize_;
    bool inFrame_ = false;
    RenderStats stats_;

    // The copy of the last finished frame.
    bool capture_ = true;
    GLuint captureTexture_ = 0, captureFramebuffer_ = 0;
    int captureW_ = 0, captureH_ = 0;
    bool hasCapture_ = false;
    bool frameDrawn_ = false;
};

}  // namespace engine
