// Running particle effects allocate nothing: every allocation of the program goes through the
// global operator new replaced here, which counts. It runs as a program of its own, so that the
// replacement touches no other test.
#include "engine/base/ManualTime.h"
#include "engine/base/Random.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "game/effects/FxFactorySkill.h"
#include "game/effects/FxRuinFire.h"
#include "game/effects/FxRuinSmoke.h"
#include "tests/common/CountingGraphics.h"
#include "tests/common/CurveFile.h"
#include "tests/common/FakeResourceManager.h"
#include "tests/common/FakeStringManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Atomic because any thread may allocate; relaxed order is enough, since only the number matters
// and no other data depends on it.
std::atomic<long long> g_allocations{0};

void* allocate(std::size_t size) noexcept
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc may return null for a size of zero, which operator new would take for a failure, so
    // at least one byte is requested.
    return std::malloc(size ? size : 1);
}

// Out of line, so that the compiler does not pair a free it inlined with the new it sees at the
// call site: every form below allocates with malloc and frees with free.
[[gnu::noinline]] void release(void* memory) noexcept { std::free(memory); }

} // namespace

// Every form that the program and its libraries use, so that each allocation is freed by the
// matching form.
void* operator new(std::size_t size)
{
    // The throwing form may not return null, so a failed malloc has to become bad_alloc.
    if (void* memory = allocate(size))
        return memory;
    throw std::bad_alloc();
}
// Forwards to the single form, so an array is counted once and fails with the same exception.
void* operator new[](std::size_t size) { return operator new(size); }
// The nothrow forms pass a null from malloc on to the caller, who has to check for it.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* memory) noexcept { release(memory); }
void operator delete[](void* memory) noexcept { release(memory); }
// The size is not needed, because free finds the block by its address alone.
void operator delete(void* memory, std::size_t) noexcept { release(memory); }
void operator delete[](void* memory, std::size_t) noexcept { release(memory); }
// Called when a constructor throws inside a nothrow new expression.
void operator delete(void* memory, const std::nothrow_t&) noexcept { release(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { release(memory); }

namespace {

Polygon square()
{
    Polygon polygon;
    for (const Vector2& corner : {Vector2(0, 0), Vector2(120, 0), Vector2(120, 80), Vector2(0, 80)})
        polygon.addPoint(corner);
    return polygon;
}

TEST(ParticleAllocations, RunningEffectsAllocateNothingFrameAfterFrame)
{
    // Locals are destroyed in reverse order, so the managers, the graphics and the clock outlive
    // the tree and the controls that use them.
    test::FakeStringManager strings;
    test::FakeResourceManager resources;
    test::CountingGraphics graphics;
    cManualTime time;
    UI::cControlTree tree;
    UI::cControl root(nullptr);
    root.show();
    root.activate();
    tree.setRoot(&root);
    resources.addTexture("smoke", 32, 32);
    resources.addCurveSet("fx.curve", test::curveFile({{"fx",
                                                        {{"density", {{0.0f, 40.0f}, {1.0f, 20.0f}}},
                                                         {"scale", {{0.0f, 50.0f}, {1.0f, 150.0f}}},
                                                         {"alpha", {{0.0f, 255.0f}, {1.0f, 0.0f}}},
                                                         {"red", {{0.0f, 255.0f}}},
                                                         {"green", {{0.0f, 200.0f}}},
                                                         {"blue", {{0.0f, 100.0f}}}}}}));
    // The fire's emit_time of 20 s is longer than the whole run, so it still burns at the end. The
    // skill names a curve folder where the others name single curves.
    resources.addIni("fx.ini", "[SMOKE]\npicture = smoke\nmax_particles = 256\nemit_speed = 30\nlifetime = 1,3\n"
                               "curve_file = fx.curve\ncurve_scale = fx.scale\ncurve_alpha = fx.alpha\n"
                               "[FIRE]\npicture = smoke\nmax_particles = 256\nemit_time = 20,20\nlifetime = 0.5,1\n"
                               "blend_mode = additive\ncurve_file = fx.curve\ncurve_density = fx.density\n"
                               "curve_scale = fx.scale\n"
                               "[SKILL]\npicture = smoke\nmax_particles = 256\nemit_density = 60\nlifetime = 0.5,2\n"
                               "curve_file = fx.curve\ncurve_folder = fx\n");
    const iIni& ini = *resources.getIni("fx.ini");
    // A fixed seed makes each run draw the same numbers, so the live counts checked below do not
    // vary.
    Math::seedRandom(1);
    auto* smoke = UI::createControl<Game::FxRuinSmoke>(&root);
    smoke->load(ini, "SMOKE");
    auto* fire = UI::createControl<Game::FxRuinFire>(&root);
    fire->load(ini, "FIRE");
    auto* skill = UI::createControl<Game::FxFactorySkill>(&root);
    skill->load(ini, "SKILL");
    skill->setEmitRect(square());
    skill->setEmitting(true);
    UI::cControl* const effects[] = {smoke, fire, skill};
    time.step(16);

    // Read only after creating, loading and a first clock step, because setting up may allocate
    // and only the running frames must not.
    const long long before = g_allocations.load();
    long long drawn = 0;
    for (int frame = 0; frame < 600; ++frame)
    {
        // Steps of 17, 16 and 16 ms vary the frame time; 600 frames make 200 times 49 ms, 9.8 s,
        // which is several times the longest lifetime of 3 s, so particles die and are replaced
        // during the count.
        time.step(frame % 3 == 0 ? 17 : 16);
        for (UI::cControl* effect : effects)
        {
            // The effects are driven directly and not through the tree, so the count covers just
            // their own update, transform and draw.
            effect->update();
            effect->updateTransform();
            effect->draw();
        }
        // The graphics object keeps a running total, so the last value is the sum over all frames;
        // the check below asks for more than 60 sprites a frame on average.
        drawn = graphics.spriteCount;
    }
    // Taken before the checks, since the test library may allocate while it reports.
    const long long allocations = g_allocations.load() - before;

    EXPECT_EQ(allocations, 0);
    // An idle effect would allocate nothing either, so the live counts have to show that the zero
    // was earned.
    EXPECT_GT(smoke->getLiveCount(), 30u) << "the smoke ran";
    EXPECT_GT(fire->getLiveCount(), 0u) << "the fire ran";
    EXPECT_GT(skill->getLiveCount(), 30u) << "the skill ran";
    EXPECT_GT(drawn, 600 * 60) << "the particles were drawn";
    for (UI::cControl* effect : effects)
        UI::deleteControl(effect);
    // Finishes the deletions while the root and the managers still exist.
    UI::flushDeletedControls();
    // The root was declared after the tree and is destroyed first, so the tree has to let go of it
    // here.
    tree.setRoot(nullptr);
}

} // namespace
