/*
 * Creates an OpenGL 3.3 core context on an SDL window and fills the function pointers the header's
 * list declares. Creating it also makes it current on the calling thread, which the loading relies
 * on. Any failure ends the constructor with an exception.
 */
#include "engine/os/GlContext.h"

#include "engine/base/Exception.h"

#include <SDL.h>

namespace os {

namespace {

RBS::String sdlError(const char* what) { return RBS::String(what) + RBS::String::fromUtf8(SDL_GetError()); }

} // namespace

cGlContext::cGlContext(SDL_Window* window) : m_window(window)
{
    // SDL reads the version and profile while creating the context, so they must be set before it.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    m_context = SDL_GL_CreateContext(window);
    if (!m_context)
        throw Debug::Exception(sdlError("Can't create the OpenGL context: "));
// The destructor does not run when a constructor throws, so the context is deleted here first. For
// Clear the macro looks up "glClear" and stores it in the member Clear.
#define OS_GL_LOAD(name)                                                                                     \
    name = reinterpret_cast<decltype(name)>(SDL_GL_GetProcAddress("gl" #name));                            \
    if (!name)                                                                                               \
    {                                                                                                        \
        SDL_GL_DeleteContext(m_context);                                                                     \
        throw Debug::Exception("Missing OpenGL function gl" #name);                                         \
    }
    OS_GL_FUNCTIONS(OS_GL_LOAD)
#undef OS_GL_LOAD
}

cGlContext::~cGlContext() { SDL_GL_DeleteContext(m_context); }

} // namespace os
