/*
 * Declares the table of function pointers through which the renderer makes its GL calls, so these
 * need no link to a GL library. One macro lists the entry points; it is expanded here to declare a
 * member for each and again in load to look each one up. Members are null until load fills them,
 * so load must return true before one is called. GL_GLES_PROTOTYPES is set to 0 ahead of gl2.h,
 * which then gives its types and enumerants without declaring the functions.
 */
#pragma once
// The OpenGL ES 2.0 entry points the renderer uses, loaded at run time
// through the platform's loader (SDL_GL_GetProcAddress on the desktop,
// eglGetProcAddress on a phone). Desktop OpenGL 2.1 offers the same entry
// points with the same enumerants, so one table serves both.

#define GL_GLES_PROTOTYPES 0
#include <GLES2/gl2.h>

namespace engine {

// A call reads like the GL function without its prefix: gl_.Clear(mask) for glClear(mask). When
// load fails on a fresh table, the entries ahead of the missing one are set while that one and
// those after it are still null, so a failed table must not be used.
struct GLFunctions {
    using Loader = void* (*)(const char* name);

// Applies the macro X to each pair of pointer type and name. To use a further GL function, add one
// line here: its member and its lookup both follow from that line. The name must be the exact GL
// name without "gl", because load puts the prefix back to form the string it looks up. Each entry
// is required, since load fails when one is not found, so an entry that some context lacks would
// keep the renderer from starting there. The backslash must end each line except the last.
#define KELBO_GL_FUNCTIONS(X)                                                \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                 \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                   \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                       \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                       \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                             \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                     \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                         \
    X(PFNGLBUFFERDATAPROC, BufferData)                                       \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                                 \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)               \
    X(PFNGLCLEARPROC, Clear)                                                 \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                       \
    X(PFNGLCLEARSTENCILPROC, ClearStencil)                                   \
    X(PFNGLCOLORMASKPROC, ColorMask)                                         \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                 \
    X(PFNGLCOPYTEXSUBIMAGE2DPROC, CopyTexSubImage2D)                         \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                 \
    X(PFNGLCREATESHADERPROC, CreateShader)                                   \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                 \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                       \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                 \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                   \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                               \
    X(PFNGLDISABLEPROC, Disable)                                             \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray)           \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                                   \
    X(PFNGLENABLEPROC, Enable)                                               \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)             \
    X(PFNGLFINISHPROC, Finish)                                               \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                   \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                       \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                             \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                     \
    X(PFNGLGETERRORPROC, GetError)                                           \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                                     \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                         \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                   \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                           \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                     \
    X(PFNGLGETSTRINGPROC, GetString)                                         \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                       \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                     \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                     \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                       \
    X(PFNGLSCISSORPROC, Scissor)                                             \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                   \
    X(PFNGLSTENCILFUNCPROC, StencilFunc)                                     \
    X(PFNGLSTENCILMASKPROC, StencilMask)                                     \
    X(PFNGLSTENCILOPPROC, StencilOp)                                         \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                       \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                 \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                                 \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                         \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                         \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                                         \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                       \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                     \
    X(PFNGLVIEWPORTPROC, Viewport)

// Turns one pair of the list into a member, for example PFNGLCLEARPROC Clear = nullptr. The null
// default marks an entry as not loaded.
#define KELBO_GL_DECLARE(type, name) type name = nullptr;
    KELBO_GL_FUNCTIONS(KELBO_GL_DECLARE)
#undef KELBO_GL_DECLARE

    // Fills the table; false (naming the first missing entry point in
    // `missing`) when the context lacks one.
    bool load(Loader loader, const char** missing = nullptr);
};

}  // namespace engine
