/*
 * Paints triangles through OpenGL with few draw calls. drawTriangles copies geometry into one
 * vertex array and into batches by texture and blend; flush uploads them and issues one draw call
 * per batch. GL state applies when flush runs, so each clip call flushes before it changes state.
 * Textures are uploaded on first use and matched to their renderer by a handle kept in the
 * texture. init must succeed before beginFrame can open a frame, and draw and clip calls outside a
 * frame do nothing. The renderer's GL context must be current throughout.
 */
#include "engine/render/gl/GLRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/Director.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

// rendererHandle layout: renderer serial in the high bits, GL name below.
constexpr unsigned kSerialShift = sizeof(uintptr_t) >= 8 ? 32 : 24;
// With 64-bit handles, serial 3 and GL name 7 pack to 0x300000007: masking with kNameMask gives 7,
// shifting right by 32 gives 3. With 32-bit handles the name has 24 bits and the serial 8.
constexpr uintptr_t kNameMask = (uintptr_t(1) << kSerialShift) - 1;
constexpr uintptr_t kSerialMask = sizeof(uintptr_t) >= 8 ? 0xffffffffu : 0xffu;

uint32_t nextSerial = 1;
// Live renderers; the texture destroy hook finds the owner by the serial.
// Never destroyed: renderers and textures held in statics outlive any
// ordinary static at exit.
std::vector<GLRenderer*>& liveRenderers() {
    static auto* list = new std::vector<GLRenderer*>();
    return *list;
}

// The most vertices between two flushes: indices are 16 bits wide on OpenGL ES 2.0.
constexpr size_t kMaxBatchVertices = 65536;
// Room for three indices per vertex. A single draw above either limit is dropped by drawTriangles;
// a draw that only exceeds the space left causes a flush.
constexpr size_t kMaxBatchIndices = kMaxBatchVertices * 3;
// How many earlier draws a draw may be moved in front of to join a batch of
// its texture: bounds the search when the frame alternates textures a lot.
constexpr int kMaxDrawsPassed = 96;

// Whether two bounding boxes share any area (touching edges share no pixel).
bool overlap(const Rect& a, const Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

// Scales and shifts world coordinates to clip space in one step: u_transform.xy is the scale and
// .zw the offset, both worked out in beginFrame.
const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec4 u_transform;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_transform.xy + u_transform.zw, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

const char* kFragmentDraw = R"(
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// Stencil geometry: only fragments above the threshold mark the stencil.
const char* kFragmentStencil = R"(
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    vec4 c = texture2D(u_texture, v_texCoord) * v_color;
    if (c.a <= u_alphaThreshold) discard;
    gl_FragColor = c;
}
)";

// Fixed attribute slots, bound in both programs. The vertex layout set once in beginFrame
// therefore stays valid when useProgram switches between them.
enum Attribute : GLuint { kPosition = 0, kTexCoord = 1, kColor = 2 };

}  // namespace

GLRenderer::GLRenderer() : serial_(nextSerial++ & uint32_t(kSerialMask)) {
    // Serial 0 is skipped so that the serial part of a handle is never zero. With the 8-bit mask,
    // 256 becomes 0 and the next number is taken.
    if (serial_ == 0) serial_ = nextSerial++ & uint32_t(kSerialMask);
}

GLRenderer::~GLRenderer() {
    auto& live = liveRenderers();
    // Leaving the list first means the destroy hook can no longer reach this object. Erasing is
    // harmless when init never added it.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // The hook stays installed: with no live renderer it does nothing.
    if (!ready_) return;
    // Goes by the GL names, not by the Texture2D objects, which keep their old handle.
    for (GLuint t : textures_) gl_.DeleteTextures(1, &t);
    if (whiteTexture_) gl_.DeleteTextures(1, &whiteTexture_);
    if (captureTexture_) gl_.DeleteTextures(1, &captureTexture_);
    if (captureFramebuffer_) gl_.DeleteFramebuffers(1, &captureFramebuffer_);
    if (vertexBuffer_) gl_.DeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) gl_.DeleteBuffers(1, &indexBuffer_);
    if (drawProgram_.id) gl_.DeleteProgram(drawProgram_.id);
    if (stencilProgram_.id) gl_.DeleteProgram(stencilProgram_.id);
}

// Compiles and links one program from the shared vertex shader and the given fragment shader. On
// failure error_ holds the driver's log and the result is false.
bool GLRenderer::buildProgram(Program& p, const char* fragmentBody, bool gles) {
    const char* version = gles ? "#version 100\n" : "#version 120\n";
    const char* precision = gles ? "precision mediump float;\n" : "";
    auto compile = [&](GLenum type, const char* body) -> GLuint {
        GLuint s = gl_.CreateShader(type);
        // The version line has to come first in the source. A GLES fragment shader has no default
        // precision for floats, so one is declared for it; the vertex shader gets an empty part.
        const char* parts[3] = {version, type == GL_FRAGMENT_SHADER ? precision : "", body};
        gl_.ShaderSource(s, 3, parts, nullptr);
        gl_.CompileShader(s);
        GLint ok = 0;
        gl_.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char log[1024] = {0};
            gl_.GetShaderInfoLog(s, sizeof(log) - 1, nullptr, log);
            error_ = std::string("shader compile failed: ") + log;
            gl_.DeleteShader(s);
            return 0;
        }
        return s;
    };
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentBody);
    if (!fs) {
        gl_.DeleteShader(vs);
        return false;
    }
    p.id = gl_.CreateProgram();
    gl_.AttachShader(p.id, vs);
    gl_.AttachShader(p.id, fs);
    // Attribute slots take effect at link time, so they must be bound before LinkProgram.
    gl_.BindAttribLocation(p.id, kPosition, "a_position");
    gl_.BindAttribLocation(p.id, kTexCoord, "a_texCoord");
    gl_.BindAttribLocation(p.id, kColor, "a_color");
    gl_.LinkProgram(p.id);
    // Shaders still attached to a program are only marked here; GL frees them along with the
    // program.
    gl_.DeleteShader(vs);
    gl_.DeleteShader(fs);
    GLint ok = 0;
    gl_.GetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {0};
        gl_.GetProgramInfoLog(p.id, sizeof(log) - 1, nullptr, log);
        error_ = std::string("program link failed: ") + log;
        return false;
    }
    p.transform = gl_.GetUniformLocation(p.id, "u_transform");
    p.texture = gl_.GetUniformLocation(p.id, "u_texture");
    // This is -1 for the draw program, which has no such uniform.
    p.alphaThreshold = gl_.GetUniformLocation(p.id, "u_alphaThreshold");
    gl_.UseProgram(p.id);
    // A program keeps its uniform values, so choosing texture unit 0 once is enough.
    gl_.Uniform1i(p.texture, 0);
    return true;
}

// The table is loaded first because every later step calls through it. ready_ is set last, so
// after a failure beginFrame opens no frame and drawing is ignored.
bool GLRenderer::init(GLFunctions::Loader loader, bool gles) {
    const char* missing = nullptr;
    if (!gl_.load(loader, &missing)) {
        error_ = std::string("missing GL entry point ") + (missing ? missing : "(no loader)");
        return false;
    }
    if (!buildProgram(drawProgram_, kFragmentDraw, gles) || !buildProgram(stencilProgram_, kFragmentStencil, gles))
        return false;
    gl_.GenBuffers(1, &vertexBuffer_);
    gl_.GenBuffers(1, &indexBuffer_);

    // Stands in for a null texture: sampling it gives 1.0 in each channel, so the same shaders
    // yield the plain vertex colour.
    const uint8_t white[4] = {255, 255, 255, 255};
    gl_.GenTextures(1, &whiteTexture_);
    gl_.BindTexture(GL_TEXTURE_2D, whiteTexture_);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    boundTexture_ = whiteTexture_;

    gl_.GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    GLint bits = 0;
    gl_.GetIntegerv(GL_STENCIL_BITS, &bits);
    // Each stencil clip level takes one bit, so this is also the greatest number of nested levels
    // that can work. The masks used here cover 8 bits.
    stencilBits_ = std::clamp(int(bits), 0, 8);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);

    // Sized once for a full batch, so drawTriangles can copy vertices without checking for growth.
    // A vertex is 20 bytes, which makes this about 1.3 MB.
    vertices_.resize(kMaxBatchVertices);
    indices_.resize(kMaxBatchIndices);
    ready_ = true;
    liveRenderers().push_back(this);
    // One hook serves all renderers: each is offered the dying texture, and forgetTexture returns
    // at once where the serial is not its own.
    Texture2D::setDestroyHook([](Texture2D* t) {
        for (GLRenderer* r : liveRenderers()) r->forgetTexture(t);
    });
    return true;
}

void GLRenderer::setDrawableSize(int w, int h, const Size& windowSize) {
    drawableW_ = w;
    drawableH_ = h;
    windowSize_ = windowSize;
}

// Finds the box, in drawable pixels with y up, where the visible world rectangle is painted. With
// a view it follows the view's own mapping; without one it fits the rectangle and centres it.
void GLRenderer::computeViewport(const Rect& visible, int& x, int& y, int& w, int& h) const {
    GLView* view = nullptr;
    if (Director* d = Director::getInstanceIfExists()) view = d->getOpenGLView();
    Size frame = view ? view->getFrameSize() : Size();
    if (view && frame.width > 0 && frame.height > 0) {
        // Where the view puts the visible rectangle in the window (y up),
        // then window units to drawable pixels.
        Vec2 a = view->designToWindow(visible.origin);
        Vec2 b = view->designToWindow(Vec2(visible.getMaxX(), visible.getMaxY()));
        // The drawable can have more pixels than the window has units. With a frame 600 high and a
        // drawable 1200 high, ry is 2, and a bottom edge at window y 500 (y down) becomes (600 -
        // 500) * 2 = 200 from the bottom.
        float rx = float(drawableW_) / frame.width, ry = float(drawableH_) / frame.height;
        float x0 = a.x * rx, x1 = b.x * rx;
        float y0 = (frame.height - a.y) * ry, y1 = (frame.height - b.y) * ry;
        x = int(std::lround(x0));
        y = int(std::lround(y0));
        // Both edges are rounded and then subtracted, so the far edge lands on its own nearest
        // pixel. Edges 10.4 and 20.6 give x 10 and width 11; rounding the width 10.2 would end at
        // 20.
        w = int(std::lround(x1)) - x;
        h = int(std::lround(y1)) - y;
        return;
    }
    // The smaller scale keeps the whole rectangle in view. A 480x320 rectangle in a 1000x600
    // drawable gives 1.875, hence 900x600 at x 50, y 0. The floor of 1 avoids dividing by zero.
    float s = std::min(float(drawableW_) / std::max(visible.size.width, 1.0f),
                       float(drawableH_) / std::max(visible.size.height, 1.0f));
    w = int(std::lround(visible.size.width * s));
    h = int(std::lround(visible.size.height * s));
    x = (drawableW_ - w) / 2;
    y = (drawableH_ - h) / 2;
}

void GLRenderer::beginFrame(const Rect& visible, const Color4B& clear) {
    visible_ = visible;
    stats_ = RenderStats();
    clips_.clear();
    scissors_.clear();
    inStencilPass_ = false;
    vertexCount_ = indexCount_ = 0;
    // Empties what an unfinished frame may have left. The entries stay in the vector for
    // drawTriangles to take up again.
    for (size_t i = 0; i < batchCount_; ++i) batches_[i].clear();
    batchCount_ = 0;
    lastTexture_ = nullptr;
    if (!ready_) return;
    inFrame_ = true;

    // Clear obeys the scissor and the colour mask, so both are reset before it. It ignores the
    // viewport, so any bars around the visible rectangle are cleared too.
    gl_.Viewport(0, 0, drawableW_, drawableH_);
    gl_.Disable(GL_STENCIL_TEST);
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Disable(GL_CULL_FACE);
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl_.StencilMask(0xff);
    gl_.ClearStencil(0);
    gl_.ClearColor(clear.r / 255.0f, clear.g / 255.0f, clear.b / 255.0f, clear.a / 255.0f);
    // Only colour: each stencil clip clears its own bit when it begins, so a
    // frame without stencil clips never touches the stencil buffer.
    gl_.Clear(GL_COLOR_BUFFER_BIT);

    int vx, vy, vw, vh;
    computeViewport(visible, vx, vy, vw, vh);
    gl_.Viewport(vx, vy, std::max(vw, 1), std::max(vh, 1));
    viewport_ = PixelBox{vx, vy, std::max(vw, 1), std::max(vh, 1)};
    // Maps the visible rectangle to -1..1. With origin.x 100 and width 400 the scale is 0.005 and
    // the offset -1.5, so x 100 gives -1, 300 gives 0 and 500 gives 1. The tiny minimum avoids
    // dividing by zero.
    float w = std::max(visible.size.width, 1e-6f), h = std::max(visible.size.height, 1e-6f);
    transform_[0] = 2 / w;
    transform_[1] = 2 / h;
    transform_[2] = -1 - 2 * visible.origin.x / w;
    transform_[3] = -1 - 2 * visible.origin.y / h;

    gl_.Enable(GL_BLEND);
    // Neither value matches a real blend or program, so both are applied afresh. useProgram must
    // follow the transform_ lines above, because it sends those numbers to GL.
    appliedBlend_ = -1;
    currentProgram_ = nullptr;
    useProgram(drawProgram_);
    gl_.ActiveTexture(GL_TEXTURE0);
    boundTexture_ = 0;  // the first batch binds (and counts) its texture

    // These bindings hold for the whole frame: flush fills whichever buffers are bound, and the
    // attribute pointers below are byte offsets into the vertex buffer bound at this moment.
    gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    gl_.EnableVertexAttribArray(kPosition);
    gl_.EnableVertexAttribArray(kTexCoord);
    gl_.EnableVertexAttribArray(kColor);
    gl_.VertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            reinterpret_cast<const void*>(offsetof(Vertex, x)));
    gl_.VertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            reinterpret_cast<const void*>(offsetof(Vertex, u)));
    // GL_TRUE scales the colour bytes from 0..255 to 0..1 for the shader.
    gl_.VertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                            reinterpret_cast<const void*>(offsetof(Vertex, r)));
}

void GLRenderer::useProgram(const Program& p) {
    if (currentProgram_ == &p) return;
    gl_.UseProgram(p.id);
    // Uniforms belong to a program, so the transform is sent at each switch; the other program may
    // still hold an earlier frame's.
    gl_.Uniform4f(p.transform, transform_[0], transform_[1], transform_[2], transform_[3]);
    currentProgram_ = &p;
}

// Returns the GL name to draw with, uploading the pixels if they are new or changed, or 0 when the
// texture cannot be drawn. It may flush, so call it before queuing any part of a draw.
GLuint GLRenderer::resolveTexture(Texture2D* t) {
    if (!t) return whiteTexture_;
    // Shortcut for runs of draws with one texture. The generation check catches an updateImage in
    // between.
    if (t == lastTexture_ && t->getGeneration() == lastGeneration_) return lastName_;
    uintptr_t h = t->rendererHandle;
    GLuint name = GLuint(h & kNameMask);
    // The handle counts only if it was set, carries this renderer's serial and names a texture
    // that still exists here.
    bool ours = h != 0 && ((h >> kSerialShift) & kSerialMask) == serial_ && textures_.count(name) != 0;
    if (ours && t->rendererGeneration == t->getGeneration()) {
        lastTexture_ = t;
        lastGeneration_ = t->getGeneration();
        lastName_ = name;
        return name;
    }

    // May decode the file on the spot.
    const Image* img = t->getImage();
    if (!img || img->empty() || img->width > maxTextureSize_ || img->height > maxTextureSize_) {
        if (ours) {
            // The GL copy holds outdated pixels and no new ones can be sent, so it is given up.
            forgetTexture(t);
        }
        return 0;
    }
    if (!ours) {
        gl_.GenTextures(1, &name);
        // A name that spills into the serial bits could not be packed into the handle.
        if (name == 0 || uintptr_t(name) > kNameMask) return 0;
        textures_.insert(name);
        t->rendererHandle = (uintptr_t(serial_) << kSerialShift) | uintptr_t(name);
    }
    // Pending draws of a texture keep the pixels they were given. A new GL
    // name has none: a deleted name's draws were flushed when it was deleted.
    if (ours) flush();
    gl_.BindTexture(GL_TEXTURE_2D, name);
    boundTexture_ = name;
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, img->width, img->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   img->rgba.data());
    // Has to follow TexImage2D, which copies the pixels: img points into the texture and must not
    // be used after this.
    t->releaseImage();
    t->rendererGeneration = t->getGeneration();
    ++stats_.textureUploads;
    lastTexture_ = t;
    lastGeneration_ = t->getGeneration();
    lastName_ = name;
    return name;
}

bool GLRenderer::isTexturePrepared(const Texture2D* t) const {
    // The same test that resolveTexture makes, but without uploading anything. The texture must
    // not be null.
    uintptr_t h = t->rendererHandle;
    return h != 0 && ((h >> kSerialShift) & kSerialMask) == serial_ && textures_.count(GLuint(h & kNameMask)) != 0 &&
           t->rendererGeneration == t->getGeneration();
}

bool GLRenderer::prepareTexture(Texture2D* t) {
    if (!ready_ || !t || inFrame_ || isTexturePrepared(t)) return false;
    // The upload counter shows whether pixels were really sent, since resolveTexture returns a
    // name either way. The count goes into stats_, which the next beginFrame clears.
    const int uploads = stats_.textureUploads;
    resolveTexture(t);
    return stats_.textureUploads != uploads;
}

void GLRenderer::forgetTexture(Texture2D* t) {
    uintptr_t h = t->rendererHandle;
    if (h == 0 || ((h >> kSerialShift) & kSerialMask) != serial_) return;
    GLuint name = GLuint(h & kNameMask);
    // Otherwise a new texture created at the same address could match the shortcut in
    // resolveTexture and get a deleted name.
    if (t == lastTexture_) lastTexture_ = nullptr;
    t->rendererHandle = 0;
    t->rendererGeneration = 0;
    if (!textures_.erase(name)) return;
    for (size_t i = 0; i < batchCount_; ++i)
        if (batches_[i].texture == name) {
            // Queued draws still refer to this name, so they must be painted before it is deleted.
            // flush empties all batches, so one call is enough.
            flush();
            break;
        }
    // GL unbinds a deleted texture and may hand out its name again. A stale value here would make
    // flush skip a bind it needs.
    if (boundTexture_ == name) boundTexture_ = 0;
    gl_.DeleteTextures(1, &name);
}

void GLRenderer::drawTriangles(Texture2D* texture, const Vertex* v, int vertexCount, const uint16_t* idx,
                               int indexCount, BlendMode blend) {
    if (!inFrame_ || vertexCount <= 0 || indexCount <= 0 || size_t(vertexCount) > kMaxBatchVertices ||
        size_t(indexCount) > kMaxBatchIndices)
        return;
    // Comes before the space check and findBatch because it may flush, which would empty a batch
    // already chosen.
    GLuint name = resolveTexture(texture);
    if (!name) return;
    if (vertexCount_ + size_t(vertexCount) > kMaxBatchVertices || indexCount_ + size_t(indexCount) > kMaxBatchIndices)
        flush();
    Batch* batch = findBatch(name, blend, v, size_t(vertexCount));
    if (!batch) {
        if (batchCount_ == batches_.size()) batches_.emplace_back();
        batch = &batches_[batchCount_++];
        batch->texture = name;
        batch->blend = blend;
    }
    // The caller's indices start at 0 for its own vertices, so they are shifted by the vertices
    // already queued: with 100 queued, index 2 becomes 102. The flush above keeps the total within
    // 65536, so indices below vertexCount still fit 16 bits.
    const uint32_t base = uint32_t(vertexCount_);
    std::memcpy(vertices_.data() + vertexCount_, v, size_t(vertexCount) * sizeof(Vertex));
    const size_t at = batch->indices.size();
    batch->indices.resize(at + size_t(indexCount));
    uint16_t* out = batch->indices.data() + at;
    for (int i = 0; i < indexCount; ++i) out[i] = uint16_t(idx[i] + base);
    // Remembers which vertices form this draw, so findBatch can test later draws against its
    // bounds.
    batch->draws.push_back({base, uint32_t(vertexCount)});
    vertexCount_ += size_t(vertexCount);
    indexCount_ += size_t(indexCount);
    stats_.triangles += indexCount / 3;
}

// Draws that do not overlap can be painted in either order with the same
// result, so a draw joins an earlier batch of its texture and blend when it
// overlaps none of the draws it would move in front of: a map that
// alternates button pictures and their numbers from two atlases paints all
// its buttons in one draw call and all its numbers in another.
GLRenderer::Batch* GLRenderer::findBatch(GLuint texture, BlendMode blend, const Vertex* v, size_t n) {
    if (batchCount_ == 0) return nullptr;
    Batch& last = batches_[batchCount_ - 1];
    // Joining the newest batch moves in front of nothing, so no overlap test is needed.
    if (last.texture == texture && last.blend == blend) return &last;
    const Rect box = vertexBounds(v, n);
    // Walks from the newest batch back. Each batch that does not match must have all its draws
    // clear of this one; a single overlap, or a 97th draw to test, ends the search and the caller
    // opens a new batch.
    int budget = kMaxDrawsPassed;
    for (size_t i = batchCount_; i-- > 0;) {
        Batch& b = batches_[i];
        if (b.texture == texture && b.blend == blend) return &b;
        for (const auto& d : b.draws)
            if (--budget < 0 || overlap(box, vertexBounds(vertices_.data() + d.first, d.count))) return nullptr;
    }
    return nullptr;
}

void GLRenderer::applyBlend(BlendMode blend) {
    // Skips the GL call when the mode is already set. In Alpha mode, alpha 0.5 over an opaque
    // pixel leaves 0.5 + 1 * 0.5 = 1 in the frame; Additive leaves the frame's alpha as it was.
    if (appliedBlend_ == int(blend)) return;
    // Colour blends with straight alpha; the destination alpha accumulates
    // coverage so the frame stays opaque over an opaque clear.
    if (blend == BlendMode::Additive)
        gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    appliedBlend_ = int(blend);
}

// One upload of the vertices and one of the indices (the batches' in their
// order), then one draw call per batch.
void GLRenderer::flush() {
    if (indexCount_ == 0) {
        for (size_t i = 0; i < batchCount_; ++i) batches_[i].clear();
        batchCount_ = 0;
        vertexCount_ = 0;
        return;
    }
    // A single batch is uploaded straight from its own indices; several are first joined into
    // indices_.
    const uint16_t* indices = batches_[0].indices.data();
    if (batchCount_ > 1) {
        size_t n = 0;
        for (size_t i = 0; i < batchCount_; ++i) {
            const auto& b = batches_[i].indices;
            std::memcpy(indices_.data() + n, b.data(), b.size() * sizeof(uint16_t));
            n += b.size();
        }
        indices = indices_.data();
    }
    // Fresh storage each time: the driver need not wait for the previous draw.
    gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexCount_ * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indexCount_ * sizeof(uint16_t)), indices, GL_STREAM_DRAW);
    size_t first = 0;
    for (size_t i = 0; i < batchCount_; ++i) {
        Batch& b = batches_[i];
        if (b.indices.empty()) continue;
        applyBlend(b.blend);
        if (boundTexture_ != b.texture) {
            gl_.BindTexture(GL_TEXTURE_2D, b.texture);
            boundTexture_ = b.texture;
            ++stats_.textureSwitches;
        }
        // The last argument is a byte offset into the index buffer. After a first batch of 6
        // indices, the second starts at 6 * 2 = 12.
        gl_.DrawElements(GL_TRIANGLES, GLsizei(b.indices.size()), GL_UNSIGNED_SHORT,
                         reinterpret_cast<const void*>(first * sizeof(uint16_t)));
        ++stats_.drawCalls;
        first += b.indices.size();
        b.clear();
    }
    batchCount_ = 0;
    vertexCount_ = indexCount_ = 0;
}

// Each clip level owns one stencil bit. Stencil geometry sets its level's
// bit; content passes where every enclosing level's bit is set (or, for an
// inverted level, clear).
void GLRenderer::applyContentStencil() {
    // Builds one test for all levels. With level 0 normal and level 1 inverted, mask is binary 11
    // and ref is 01: a pixel passes where bit 0 is set and bit 1 is clear. Inactive levels are
    // left out and so do not clip.
    GLuint ref = 0, mask = 0;
    for (size_t i = 0; i < clips_.size(); ++i) {
        if (!clips_[i].active) continue;
        GLuint bit = 1u << i;
        mask |= bit;
        if (!clips_[i].inverted) ref |= bit;
    }
    gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Content must not alter the marks it is tested against.
    gl_.StencilMask(0);
    gl_.StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    if (mask == 0) {
        gl_.Disable(GL_STENCIL_TEST);
    } else {
        gl_.Enable(GL_STENCIL_TEST);
        gl_.StencilFunc(GL_EQUAL, GLint(ref), mask);
    }
    useProgram(drawProgram_);
}

void GLRenderer::beginClipStencil(float alphaThreshold, bool inverted) {
    if (!inFrame_) return;
    flush();
    ClipLevel level;
    level.inverted = inverted;
    // The count before the push is this level's index. With 8 stencil bits, levels 0 to 7 are
    // active and a ninth nested clip is not. It is still pushed, so that endClip calls stay
    // paired.
    level.active = int(clips_.size()) < stencilBits_;
    clips_.push_back(level);
    inStencilPass_ = true;
    gl_.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    if (!level.active) {
        // Without a bit to mark, this geometry stays hidden through the colour mask, and the
        // content that follows is limited by the other levels only.
        gl_.Disable(GL_STENCIL_TEST);
        return;
    }
    ++stats_.stencilClips;
    // The level was pushed already, so its index is the size minus 1: the third level gets binary
    // 100.
    GLuint bit = 1u << (clips_.size() - 1);
    gl_.Enable(GL_STENCIL_TEST);
    gl_.StencilMask(bit);
    gl_.Clear(GL_STENCIL_BUFFER_BIT);  // only this level's bit: the write mask limits the clear
    // Every fragment fails this test on purpose, and the failure action writes the level's bit.
    // Outer levels are not tested here; applyContentStencil checks all of them when content is
    // drawn.
    gl_.StencilFunc(GL_NEVER, GLint(bit), bit);
    gl_.StencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
    // A threshold of 1 or more marks the whole geometry, whatever its alpha.
    stencilThreshold_ = alphaThreshold >= 1 ? -1.0f : alphaThreshold;
    // The uniform goes to the current program, so the switch comes first. At -1 the shader's
    // comparison is false even for alpha 0, so nothing is discarded.
    useProgram(stencilProgram_);
    gl_.Uniform1f(stencilProgram_.alphaThreshold, stencilThreshold_);
}

void GLRenderer::beginClipContent() {
    if (!inFrame_ || clips_.empty()) return;
    // Paints the queued stencil geometry while the marking state still holds.
    flush();
    inStencilPass_ = false;
    applyContentStencil();
}

void GLRenderer::endClip() {
    if (!inFrame_ || clips_.empty()) return;
    // The content is painted before its level goes. The level's bit stays in the buffer but is no
    // longer tested, and the next clip at this depth clears it.
    flush();
    clips_.pop_back();
    inStencilPass_ = false;
    applyContentStencil();
}

// The world rectangle in drawable pixels: a pixel is inside when its centre
// is (a centre on the left or lower edge counts as inside), as for a quad
// drawn into the stencil.
void GLRenderer::beginClipRect(const Rect& rect) {
    if (!inFrame_) return;
    flush();
    ++stats_.rectClips;
    // Pixels per world unit, taken from the viewport that beginFrame set.
    const float sx = float(viewport_.w) / std::max(visible_.size.width, 1e-6f);
    const float sy = float(viewport_.h) / std::max(visible_.size.height, 1e-6f);
    // Pixel 10 has its centre at 10.5. An edge at 10.5 gives 10 and one at 10.6 gives 11. As a
    // right edge 10.5 also gives 10, which is excluded, so two rectangles that share an edge share
    // no pixel.
    auto edge = [](float pixels) { return int(std::ceil(pixels - 0.5f)); };
    auto px = [&](float wx) { return viewport_.x + edge((wx - visible_.origin.x) * sx); };
    auto py = [&](float wy) { return viewport_.y + edge((wy - visible_.origin.y) * sy); };
    // The new box is cut to the enclosing one, so the top of the stack alone describes all nested
    // rectangles. The reference must not be used after the push_back below, which may move the
    // storage.
    const PixelBox& outer = scissors_.empty() ? viewport_ : scissors_.back();
    int x0 = std::max(px(rect.getMinX()), outer.x), x1 = std::min(px(rect.getMaxX()), outer.x + outer.w);
    int y0 = std::max(py(rect.getMinY()), outer.y), y1 = std::min(py(rect.getMaxY()), outer.y + outer.h);
    // Boxes that do not meet end up with size 0, which lets nothing through; GL rejects a negative
    // size.
    scissors_.push_back(PixelBox{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)});
    applyScissor();
}

void GLRenderer::endClipRect() {
    if (!inFrame_ || scissors_.empty()) return;
    // Paints the inner content before the enclosing box comes back.
    flush();
    scissors_.pop_back();
    applyScissor();
}

void GLRenderer::applyScissor() {
    if (scissors_.empty()) {
        gl_.Disable(GL_SCISSOR_TEST);
        return;
    }
    const PixelBox& b = scissors_.back();
    // The scissor works apart from the stencil test, which is why the two kinds of clip can nest
    // in any order.
    gl_.Enable(GL_SCISSOR_TEST);
    gl_.Scissor(b.x, b.y, b.w, b.h);
}

void GLRenderer::endFrame() {
    if (!inFrame_) return;
    // Paints the last batches under the clips still in force; clips left open are dropped after
    // that.
    flush();
    clips_.clear();
    scissors_.clear();
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.Disable(GL_STENCIL_TEST);
    gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    inFrame_ = false;
    frameDrawn_ = true;
    // Cleared before the early return, so an earlier frame's copy is not taken for this one.
    hasCapture_ = false;
    if (!capture_ || drawableW_ <= 0 || drawableH_ <= 0) return;
    if (!captureTexture_) gl_.GenTextures(1, &captureTexture_);
    gl_.BindTexture(GL_TEXTURE_2D, captureTexture_);
    // Recorded because this bind bypasses flush.
    boundTexture_ = captureTexture_;
    // Storage is made again only when the drawable size changes; otherwise the copy below
    // overwrites it.
    if (captureW_ != drawableW_ || captureH_ != drawableH_) {
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, drawableW_, drawableH_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        captureW_ = drawableW_;
        captureH_ = drawableH_;
    }
    // Keeps the frame in a texture, so it can still be read after the window shows it and the back
    // buffer is undefined.
    gl_.CopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, drawableW_, drawableH_);
    hasCapture_ = true;
}

bool GLRenderer::readFramePixels(Image& out) {
    if (!ready_ || !frameDrawn_ || drawableW_ <= 0 || drawableH_ <= 0) return false;
    int w = drawableW_, h = drawableH_;
    // Reads the kept copy when there is one, through a framebuffer made on first use; otherwise it
    // reads the framebuffer bound now.
    if (hasCapture_) {
        if (!captureFramebuffer_) gl_.GenFramebuffers(1, &captureFramebuffer_);
        gl_.BindFramebuffer(GL_FRAMEBUFFER, captureFramebuffer_);
        gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, captureTexture_, 0);
        if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // Binds framebuffer 0 again on this path too, or later drawing would go to the
            // capture.
            gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
            return false;
        }
        // The drawable may have been resized since the copy was made.
        w = captureW_;
        h = captureH_;
    }
    Image img;
    img.allocate(w, h);
    gl_.ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    if (hasCapture_) gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL rows run bottom to top; images top to bottom.
    const size_t row = size_t(w) * 4;
    std::vector<uint8_t> tmp(row);
    // Swaps rows from the outside in. With 5 rows, 0 and 4 then 1 and 3 change places, and the
    // middle one stays.
    for (int y = 0; y < h / 2; ++y) {
        uint8_t* a = img.rgba.data() + size_t(y) * row;
        uint8_t* b = img.rgba.data() + size_t(h - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    // Reached only on success, so a failed read leaves the caller's image as it was.
    out = std::move(img);
    return true;
}

}  // namespace engine
