#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <SDL_opengl.h>

struct SDL_Window;

namespace os {

// The OpenGL entry points the render device calls, as function pointers named without the "gl"
// prefix. The prototypes give the types only: every pointer comes from SDL_GL_GetProcAddress.
// clang-format off
#define OS_GL_FUNCTIONS(X)                                                                              \
    X(ActiveTexture) X(AttachShader) X(BindBuffer) X(BindFramebuffer) X(BindRenderbuffer)               \
    X(BindSampler) X(BindTexture) X(BindVertexArray) X(BlendFunc) X(BlitFramebuffer) X(BufferData)      \
    X(CheckFramebufferStatus) X(Clear) X(ClearColor) X(ColorMask) X(CompileShader) X(CreateProgram)     \
    X(CreateShader) X(DeleteBuffers) X(DeleteFramebuffers) X(DeleteProgram) X(DeleteRenderbuffers)      \
    X(DeleteSamplers) X(DeleteShader) X(DeleteTextures) X(DeleteVertexArrays) X(Disable)                \
    X(DrawArrays) X(DrawRangeElements) X(Enable) X(EnableVertexAttribArray)                             \
    X(FramebufferRenderbuffer) X(Flush) X(GenBuffers) X(GenFramebuffers) X(GenRenderbuffers)            \
    X(GenSamplers) X(GenTextures) X(GenVertexArrays) X(GetError) X(GetIntegerv) X(GetProgramInfoLog)    \
    X(GetProgramiv) X(GetShaderInfoLog) X(GetShaderiv) X(GetString) X(GetTexImage)          \
    X(GetUniformLocation) X(LinkProgram) X(MapBufferRange) X(PixelStorei) X(PointSize)                  \
    X(PolygonMode) X(ReadPixels) X(RenderbufferStorage) X(SamplerParameteri) X(Scissor)                 \
    X(ShaderSource) X(TexImage2D) X(TexParameteri) X(Uniform1i) X(UniformMatrix4fv) X(UnmapBuffer)      \
    X(UseProgram) X(VertexAttribPointer) X(Viewport)
// clang-format on

// An OpenGL 3.3 core context on an SDL window made for OpenGL, current on the calling thread for
// its whole life, with its entry points loaded.
class cGlContext
{
public:
    // Throws Debug::Exception with SDL's error when no such context can be made or an entry point
    // is missing.
    explicit cGlContext(SDL_Window* window);
    ~cGlContext();
    cGlContext(const cGlContext&) = delete;
    cGlContext& operator=(const cGlContext&) = delete;

    SDL_Window* getWindow() const { return m_window; }

#define OS_GL_DECLARE(name) decltype(&::gl##name) name = nullptr;
    OS_GL_FUNCTIONS(OS_GL_DECLARE)
#undef OS_GL_DECLARE

    // Dynamic buffers alive on this context; a reset waits for none.
    unsigned liveDynamicBuffers = 0;

private:
    SDL_Window* m_window;
    void* m_context = nullptr;
};

} // namespace os
