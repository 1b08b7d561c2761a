// Particle effects per frame. 10,000 live particles (40 smokes of 250, turning, on the committed
// scale and alpha curves): one frame of update, prepareDraw and drawSprite into the renderer's
// batch, side by side with the same 10,000 quads handed to the renderer as plain sprites (budget:
// 2 ms), and the same frame into a renderer that only counts (the particles' own share); and 10,000 emissions and 10,000 expiries per frame (40 smokes of 250 particles that live
// one step; budget: 2 ms).
// Runs headless: SDL's offscreen driver unless SDL_VIDEODRIVER says otherwise. The wait for the
// drawn frame is not timed, so leave the software rasterizer its own threads (LP_NUM_THREADS=0
// would rasterize on the calling thread, inside the timed calls).

#include "LiveTree.h"

#include "engine/base/ManualTime.h"
#include "engine/base/Random.h"
#include "engine/graphics/Graphics.h"
#include "engine/os/Window.h"
#include "engine/ui/ControlFactory.h"
#include "game/effects/FxRuinSmoke.h"
#include "tests/common/CountingGraphics.h"
#include "tests/common/FakeResourceManager.h"
#include "tests/common/FakeSettings.h"
#include "tests/common/ImageTexture.h"
#include "tests/common/TempFolder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kEffectCount = 40;
constexpr int kParticlesPerEffect = 250;
constexpr int kParticleCount = kEffectCount * kParticlesPerEffect;
constexpr unsigned kWidth = 1024;
constexpr unsigned kHeight = 768;
constexpr float kStep = 1.0f / 60.0f;
constexpr const char* kCurves = "config/game/effects/particles.curve";

// Smokes that keep their 250 particles: each lives 2 to 3 seconds and is replaced in the step it
// expires, as the emission asks for more than the pool holds.
const char* const kFullSmoke = "[SMOKE]\npicture = smoke\nmax_particles = 250\nemit_speed = 1000\n"
                               "emit_radius = 20\nlifetime = 2,3\nfly_speed = 5,10\nrot_speed = 30,90\n"
                               "scale_coeff = 0.5,1\ncurve_file = config/game/effects/particles.curve\n"
                               "curve_scale = smoke.scale\ncurve_alpha = smoke.alpha\n";
// Smokes whose 250 particles live one step: each step frees all of them and emits 250 anew.
const char* const kFlashingSmoke = "[SMOKE]\npicture = smoke\nmax_particles = 250\nemit_speed = 15000\n"
                                   "emit_radius = 20\nlifetime = 0,0\nfly_speed = 5,10\nrot_speed = 30,90\n"
                                   "scale_coeff = 0.5,1\ncurve_file = config/game/effects/particles.curve\n"
                                   "curve_scale = smoke.scale\ncurve_alpha = smoke.alpha\n";

// 40 loaded smokes spread over the game area under a live root, on the committed curves.
class cSmokeField
{
public:
    explicit cSmokeField(const char* ini)
    {
        m_resources.addTexture("smoke", 16, 16);
        m_resources.addCurveSet(kCurves, test::readFile(SOURCE_ROOT "/assets/" + std::string(kCurves)));
        m_resources.addIni("smoke.ini", ini);
        Math::seedRandom(1);
        for (int i = 0; i < kEffectCount; ++i)
        {
            auto* smoke = UI::createControl<Game::FxRuinSmoke>(m_tree.root);
            smoke->setPosition(Vector2(float(i % 8) * 120.0f + 60.0f, float(i / 8) * 140.0f + 100.0f));
            smoke->load(*m_resources.getIni("smoke.ini"), "SMOKE");
            m_smokes.push_back(smoke);
        }
    }

    // Every smoke drawn with this texture from now on.
    void useTexture(iTexture* texture)
    {
        for (Game::FxRuinSmoke* smoke : m_smokes)
        {
            smoke->setTexture(texture);
            smoke->rebuildPool();
        }
    }
    // Three seconds of steps: the particles' ages spread over their lives.
    void warmUp()
    {
        for (Game::FxRuinSmoke* smoke : m_smokes)
            smoke->warmUp(kStep, 180);
    }
    void step(float dt)
    {
        for (Game::FxRuinSmoke* smoke : m_smokes)
            smoke->warmUp(dt, 1);
    }
    long long liveCount() const
    {
        long long live = 0;
        for (const Game::FxRuinSmoke* smoke : m_smokes)
            live += smoke->getLiveCount();
        return live;
    }
    const std::vector<Game::FxRuinSmoke*>& smokes() const { return m_smokes; }

private:
    test::FakeResourceManager m_resources;
    bench::sLiveTree m_tree;
    std::vector<Game::FxRuinSmoke*> m_smokes;
};

// Settings with room for every sprite, and SDL's offscreen driver unless SDL_VIDEODRIVER names one:
// both before the window and the renderer are made.
struct sOffscreenSettings : test::FakeSettings
{
    sOffscreenSettings()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        values["Graphics/reserve_sprite_count"] = "16384";
    }
};

// The renderer on an offscreen window, and a 16 x 16 texture.
struct sRenderer
{
    sOffscreenSettings settings;
    os::cWindow window{"particles bench", kWidth, kHeight, true};
    cGraphics graphics{window};
    test::ImageTexture texture{graphics.getDevice(), 16, 16, std::vector<uint32_t>(256, 0x80FFFFFF)};

    // One frame around the submission, then the untimed wait for the drawn frame.
    template <class Submit>
    void frame(benchmark::State& state, Submit&& submit)
    {
        graphics.skipNextPresent();
        graphics.beginFrame();
        graphics.lockBuffers();
        submit();
        graphics.unlockBuffers();
        graphics.endFrame();
        state.PauseTiming();
        uint32_t pixel = 0;
        graphics.getDevice().readBackBuffer(0, 0, 1, 1, reinterpret_cast<uint8_t*>(&pixel));
        state.ResumeTiming();
    }
};

void BM_ParticleFrameThroughTheRenderer(benchmark::State& state)
{
    sRenderer renderer;
    cManualTime clock;
    cSmokeField field(kFullSmoke);
    field.useTexture(&renderer.texture);
    field.warmUp();
    if (field.liveCount() != kParticleCount)
        state.SkipWithError("the smokes are not full");
    for (auto _ : state)
    {
        clock.step(16);
        renderer.frame(state, [&field] {
            for (Game::FxRuinSmoke* smoke : field.smokes())
            {
                smoke->update();
                smoke->updateTransform();
                smoke->draw();
            }
        });
    }
    state.SetItemsProcessed(state.iterations() * kParticleCount);
}

// The same frame into a renderer that only counts: the particles' own share of it.
void BM_ParticleFrameCounted(benchmark::State& state)
{
    test::CountingGraphics graphics;
    cManualTime clock;
    cSmokeField field(kFullSmoke);
    field.warmUp();
    for (auto _ : state)
    {
        clock.step(16);
        for (Game::FxRuinSmoke* smoke : field.smokes())
        {
            smoke->update();
            smoke->updateTransform();
            smoke->draw();
        }
    }
    if (graphics.spriteCount != (long long)state.iterations() * kParticleCount)
        state.SkipWithError("not every particle was drawn");
    state.SetItemsProcessed(state.iterations() * kParticleCount);
}

void BM_SameQuadsAsPlainSprites(benchmark::State& state)
{
    sRenderer renderer;
    std::vector<Matrix3> worlds;
    std::vector<sSprite> sprites;
    {
        cSmokeField field(kFullSmoke);
        field.useTexture(&renderer.texture);
        field.warmUp();
        for (Game::FxRuinSmoke* smoke : field.smokes())
        {
            smoke->prepareDraw();
            for (const auto* particle = smoke->getOldest(); particle; particle = particle->links.next)
            {
                worlds.push_back(particle->links.world);
                sprites.push_back(particle->links.sprite);
            }
        }
    }
    for (size_t i = 0; i < sprites.size(); ++i)
        sprites[i].world = &worlds[i];
    for (auto _ : state)
        renderer.frame(state, [&] {
            for (const sSprite& sprite : sprites)
                renderer.graphics.drawSprite(sprite);
        });
    state.SetItemsProcessed(state.iterations() * int64_t(sprites.size()));
}

void BM_EmissionsAndExpiries(benchmark::State& state)
{
    cSmokeField field(kFlashingSmoke);
    field.step(kStep);
    for (auto _ : state)
        field.step(kStep);
    if (field.liveCount() != kParticleCount)
        state.SkipWithError("not every record was emitted anew");
    state.SetItemsProcessed(state.iterations() * kParticleCount);
}

} // namespace

BENCHMARK(BM_ParticleFrameThroughTheRenderer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticleFrameCounted)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SameQuadsAsPlainSprites)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmissionsAndExpiries)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
