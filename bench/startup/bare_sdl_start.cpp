// The least a program of ours does before its first frame: SDL's video, a 1024 x 768 OpenGL window
// with the same context the renderer asks for, one clear and one swap. The start-up comparison
// (compare_startup.py) times its first swap beside the program's.
#include <SDL.h>
#include <cstdio>

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr unsigned kGlColorBufferBit = 0x00004000;

using ClearColorFunction = void (*)(float, float, float, float);
using ClearFunction = void (*)(unsigned);

int fail(const char* what)
{
    std::fprintf(stderr, "%s: %s\n", what, SDL_GetError());
    SDL_Quit();
    return 1;
}

} // namespace

int main(int, char**)
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return fail("SDL_Init");
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                          SDL_WINDOW_SHOWN | SDL_WINDOW_OPENGL);
    if (!window)
        return fail("SDL_CreateWindow");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context)
        return fail("SDL_GL_CreateContext");
    const auto clearColor = reinterpret_cast<ClearColorFunction>(SDL_GL_GetProcAddress("glClearColor"));
    const auto clear = reinterpret_cast<ClearFunction>(SDL_GL_GetProcAddress("glClear"));
    if (!clearColor || !clear)
        return fail("SDL_GL_GetProcAddress");
    clearColor(0.0f, 0.0f, 0.0f, 1.0f);
    clear(kGlColorBufferBit);
    SDL_GL_SwapWindow(window);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
