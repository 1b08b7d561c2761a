// Sprites per frame through the renderer, side by side with a bare OpenGL loop that draws the same
// quads with the renderer's own shaders (same sizes, one texture, alpha blending, one mapped vertex
// and index buffer per frame).
// Runs headless: SDL's offscreen driver unless SDL_VIDEODRIVER says otherwise. Times are wall
// times, as the software rasterizer draws on threads of its own; LP_NUM_THREADS=0 keeps it on the
// calling thread, which gives steadier numbers on a busy machine.

#include "engine/base/Sprite.h"
#include "engine/graphics/Graphics.h"
#include "engine/os/GlShaders.h"
#include "engine/os/Window.h"
#include "tests/common/FakeSettings.h"
#include "tests/common/ImageTexture.h"

#include <benchmark/benchmark.h>

// Has to be defined before SDL_opengl.h is included: the header then declares the newer OpenGL
// functions as prototypes, and the bare loop calls glMapBufferRange, glGenFramebuffers and others
// by name instead of looking up pointers.
#define GL_GLEXT_PROTOTYPES 1
#include <SDL.h>
#include <SDL_opengl.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr unsigned kWidth = 800;
constexpr unsigned kHeight = 600;
constexpr float kSide = 8.0f;

// Where sprite i goes: a grid over the whole area.
Vector2 placeOf(int64_t i)
{
    // 80 columns by 60 rows make 4800 cells, 10 pixels apart. Sprite 85 falls in column 5, row 1,
    // at (51, 11). Sprite 4800 is back on cell 0, so a run of 10000 covers the grid twice and its
    // first 400 cells a third time.
    const unsigned columns = kWidth / 10;
    return Vector2(float(i % columns) * 10.0f + 1.0f, float((i / columns) % (kHeight / 10)) * 10.0f + 1.0f);
}

void BM_RendererSprites(benchmark::State& state)
{
    // The final 0 leaves a driver already set in the environment alone. This has to precede the
    // window, as SDL picks its driver when its video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    test::FakeSettings settings;
    // Above the largest count registered below, 10000. It is set before the window and renderer
    // are built, so they find it whenever they read it.
    settings.values["Graphics/reserve_sprite_count"] = "16384";
    os::cWindow window("sprites bench", kWidth, kHeight, true);
    cGraphics graphics(window);
    // Alpha 0xC0 is about three quarters, so blending has real work to do. The texture is declared
    // after the renderer whose device it takes, and is therefore destroyed before it.
    test::ImageTexture texture(graphics.getDevice(), 8, 8, std::vector<uint32_t>(64, 0xC0FFFFFF));
    const int64_t count = state.range(0);
    // Filled before the timed loop and not resized afterwards, because the sprite keeps a pointer
    // to an element while it is drawn.
    std::vector<Matrix3> worlds(static_cast<size_t>(count));
    // placeOf gives a quad's top left corner. Half a side more turns (1, 1) into (5, 5), the
    // middle of the same quad in the bare loop.
    for (int64_t i = 0; i < count; ++i)
        worlds[size_t(i)].setTranslation(placeOf(i) + Vector2(kSide / 2, kSide / 2));
    sSprite sprite;
    sprite.texture = &texture;
    sprite.rect = Rect(Vector2(0, 0), Vector2(kSide, kSide));
    uint32_t pixel = 0;
    for (auto _ : state)
    {
        graphics.skipNextPresent();
        graphics.beginFrame();
        graphics.lockBuffers();
        for (const Matrix3& world : worlds)
        {
            sprite.world = &world;
            graphics.drawSprite(sprite);
        }
        graphics.unlockBuffers();
        graphics.endFrame();
        // Waits for the frame to be drawn.
        graphics.getDevice().readBackBuffer(0, 0, 1, 1, reinterpret_cast<uint8_t*>(&pixel));
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// The attribute pointers below rely on this layout of 24 bytes: position at 0, colour at 12,
// texture coordinates at 16. A changed field needs changed offsets there.
struct sVertex
{
    float x, y, z;
    uint32_t color;
    float u, v;
};

GLuint compile(GLenum type, const char* source)
{
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

void BM_BareGlQuads(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    // The context attributes count only if they are set before SDL_GL_CreateContext.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_Window* window = SDL_CreateWindow("bare", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
    SDL_GLContext context = SDL_GL_CreateContext(window);

    // Drawing goes to a renderbuffer of fixed size instead of the window, so no swap enters the
    // timing. Binding to GL_FRAMEBUFFER sets both the draw and the read target, which is why
    // glReadPixels below reads this buffer.
    GLuint framebuffer = 0;
    GLuint colorBuffer = 0;
    glGenRenderbuffers(1, &colorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
    glViewport(0, 0, kWidth, kHeight);

    const GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, os::kSpriteVertexShader));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, os::kSpriteFragmentShader));
    glLinkProgram(program);
    glUseProgram(program);
    // Stored by columns, with the translation in the last four numbers. It maps pixels with y
    // pointing down to clip space: (0, 0) becomes (-1, 1) and (400, 150) becomes (0, 0.5).
    const float projection[16] = {2.0f / kWidth, 0, 0, 0, 0, -2.0f / kHeight, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1};
    glUniformMatrix4fv(glGetUniformLocation(program, "projection"), 1, GL_FALSE, projection);
    glUniform1i(glGetUniformLocation(program, "useTexture"), 1);

    GLuint texture = 0;
    const std::vector<uint32_t> texels(64, 0xC0FFFFFF);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 8, 8, 0, GL_BGRA, GL_UNSIGNED_BYTE, texels.data());
    // Only level 0 is uploaded. The default minifying filter expects mipmaps and would leave the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    const int64_t count = state.range(0);
    GLuint buffers[2] = {};
    GLuint layout = 0;
    glGenBuffers(2, buffers);
    glGenVertexArrays(1, &layout);
    // Bound before the index buffer and the attributes are set, since it records both, and a core
    // context draws nothing without one. The two buffers stay bound, so the loop can map them by
    // target alone.
    glBindVertexArray(layout);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(count * 4 * sizeof(sVertex)), nullptr, GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(count * 6 * sizeof(uint16_t)), nullptr, GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(sVertex), nullptr);
    glEnableVertexAttribArray(1);
    // GL_BGRA in place of a component count reads the bytes as blue, green, red, alpha. GL_TRUE
    // scales each from 0..255 to 0..1.
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(sVertex), reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(sVertex), reinterpret_cast<void*>(16));

    uint32_t pixel = 0;
    for (auto _ : state)
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // Invalidating lets the driver hand out fresh memory instead of waiting for the last
        // frame's draw. The old contents are lost, so every vertex and index is written again each
        // frame.
        auto* vertices = static_cast<sVertex*>(glMapBufferRange(GL_ARRAY_BUFFER, 0, count * 4 * sizeof(sVertex),
                                                                GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
        auto* indices = static_cast<uint16_t*>(glMapBufferRange(GL_ELEMENT_ARRAY_BUFFER, 0,
                                                                count * 6 * sizeof(uint16_t),
                                                                GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
        for (int64_t i = 0; i < count; ++i)
        {
            const Vector2 p = placeOf(i);
            sVertex* v = vertices + i * 4;
            v[0] = {p.x, p.y, 0, 0xFFFFFFFF, 0, 0};
            v[1] = {p.x + kSide, p.y, 0, 0xFFFFFFFF, 1, 0};
            v[2] = {p.x, p.y + kSide, 0, 0xFFFFFFFF, 0, 1};
            v[3] = {p.x + kSide, p.y + kSide, 0, 0xFFFFFFFF, 1, 1};
            // Indices have 16 bits: 10000 sprites end at index 39999, and the limit is 16384
            // sprites, whose last index is 65535.
            const uint16_t q = uint16_t(i * 4);
            uint16_t* index = indices + i * 6;
            // Two triangles share the edge between corners 1 and 2 and wind the same way. Sprite 1
            // gets 4, 6, 5 and 5, 6, 7.
            index[0] = q;
            index[1] = uint16_t(q + 2);
            index[2] = uint16_t(q + 1);
            index[3] = uint16_t(q + 1);
            index[4] = uint16_t(q + 2);
            index[5] = uint16_t(q + 3);
        }
        // Both buffers must be unmapped before the draw, which OpenGL refuses while they are
        // mapped.
        glUnmapBuffer(GL_ARRAY_BUFFER);
        glUnmapBuffer(GL_ELEMENT_ARRAY_BUFFER);
        glDrawElements(GL_TRIANGLES, GLsizei(count * 6), GL_UNSIGNED_SHORT, nullptr);
        // Reading a pixel back makes the loop wait until the frame is drawn, as the renderer's
        // benchmark does with readBackBuffer.
        glReadPixels(0, 0, 1, 1, GL_BGRA, GL_UNSIGNED_BYTE, &pixel);
    }
    state.SetItemsProcessed(state.iterations() * count);

    // The OpenGL objects are deleted while their context is still current, then the context, then
    // its window.
    glDeleteBuffers(2, buffers);
    glDeleteVertexArrays(1, &layout);
    glDeleteTextures(1, &texture);
    glDeleteProgram(program);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &colorBuffer);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace

// Both benchmarks take the same counts, so their rows compare directly. Without UseRealTime the
// items per second would be worked out from the main thread's processor time and miss the
// rasterizer's threads.
BENCHMARK(BM_RendererSprites)->Arg(1000)->Arg(10000)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareGlQuads)->Arg(1000)->Arg(10000)->UseRealTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
