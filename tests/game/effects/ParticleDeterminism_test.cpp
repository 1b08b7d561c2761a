// Every particle effect, run for 300 steps from a seed, gives the same records every time: the
// fingerprints of its live records after each step, folded together, equal a stored value.
#include "game/effects/FxBuildDust.h"
#include "game/effects/FxCharacterPick.h"
#include "game/effects/FxCharacterWork.h"
#include "game/effects/FxDustPuff.h"
#include "game/effects/FxFactorySkill.h"
#include "game/effects/FxRuinFire.h"
#include "game/effects/FxRuinSmoke.h"
#include "game/effects/FxWizardConjure.h"
#include "game/effects/ParticleChecksum.h"
#include "tests/game/effects/ParticleFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace {

constexpr int kSteps = 300;
// A fixed step in place of a measured time keeps the records independent of the machine's speed;
// 300 steps make 5 s.
constexpr float kStep = 1.0f / 60.0f;

Polygon diamond()
{
    Polygon polygon;
    for (const Vector2& corner : {Vector2(0, -60), Vector2(90, 0), Vector2(0, 60), Vector2(-90, 0)})
        polygon.addPoint(corner);
    return polygon;
}

class ParticleDeterminismTest : public test::ParticleFixture
{
protected:
    // The folded fingerprints of the effect's steps until it ends or the steps run out; the effect
    // is deleted afterwards. `owner` acts before each step, as the object owning the effect would.
    template <class Effect>
    static uint64_t run(Effect* effect, const std::function<void(Effect&, int step)>& owner = nullptr)
    {
        uint64_t folded = 0;
        // An effect that ends early stops the folding, so the step at which it ends also shapes
        // the result.
        for (int step = 0; step < kSteps && !isGone(*effect); ++step)
        {
            if (owner)
                owner(*effect, step);
            effect->warmUp(kStep, 1);
            // The product is formed before the exclusive or, so the first step gives c1 and the
            // second c1 times the factor, combined with c2. That makes the order of the steps
            // count, and unsigned overflow simply wraps.
            folded = folded * 1099511628211ull ^ Game::particleChecksum(*effect);
        }
        UI::deleteControl(effect);
        // Completes the deletion so that no control of this run is left when the next one starts.
        UI::flushDeletedControls();
        return folded;
    }

    // Seeds before the effect is made, so random numbers drawn while creating or loading it repeat
    // too. A kind without a branch of its own falls through to the conjure at the end, which is
    // how "wizard" gets there.
    uint64_t runKind(const std::string& kind, uint32_t seed)
    {
        Math::seedRandom(seed);
        // Shared by the dust and the puff, which each add their own emission keys.
        const std::string dust = "max_particles = 128\nlifetime = 0.8,1.6\nfly_speed = 10,60\n"
                                 "curve_speed = flat.speed\ncurve_scale = flat.scale\ncurve_alpha = flat.alpha\n";
        if (kind == "dust")
            return run<Game::FxBuildDust>(
                make<Game::FxBuildDust>(dust + "emit_amount = 12\nemit_period = 0.5\n", diamond()),
                [](Game::FxBuildDust& effect, int step) { effect.setProgress(float(step) / kSteps); });
        if (kind == "puff")
            return run(make<Game::FxDustPuff>(dust + "emit_amount = 40\nemit_radius = 20\n"));
        if (kind == "work")
            return run(make<Game::FxCharacterWork>("max_particles = 32\nemit_amount = 24\nemit_angle = -90\n"
                                                   "emit_spread = 40\n"));
        if (kind == "pick")
            return run(make<Game::FxCharacterPick>("max_particles = 32\nemit_amount = 24\nemit_angle = -60\n"
                                                   "emit_spread = 30\nfly_speed = 200,300\n"));
        if (kind == "skill")
        {
            auto* skill = make<Game::FxFactorySkill>("max_particles = 128\nemit_density = 30\nlifetime = 1,2\n"
                                                     "curve_folder = glow\n");
            skill->setEmitRect(diamond());
            // Emits during steps 0 to 199, about 3.3 s, and then stops, so the remaining 100 steps
            // also cover particles dying with no new ones.
            return run<Game::FxFactorySkill>(
                skill, [](Game::FxFactorySkill& effect, int step) { effect.setEmitting(step < 200); });
        }
        if (kind == "fire")
            return run(make<Game::FxRuinFire>("max_particles = 128\nemit_time = 2,4\nlifetime = 0.5,1.5\n"
                                              "curve_density = flat.density\ncurve_scale = flat.scale\n"));
        if (kind == "smoke")
            return run(make<Game::FxRuinSmoke>("max_particles = 128\nemit_speed = 20\nemit_pos = 0,-20\n"
                                               "lifetime = 2,3\nscale_coeff = 0.5,1.5\ncurve_scale = flat.scale\n"
                                               "curve_alpha = flat.alpha\n"));
        return run(makeOnTerrain<Game::FxWizardConjure>("max_particles = 128\nlifetime = 0.5,1\nemit_density = 40\n"
                                                        "curve_scale = flat.scale\ncurve_alpha = flat.alpha\n",
                                                        Vector2(50, 400), Vector2(350, 100), 1.5f));
    }
};

TEST_F(ParticleDeterminismTest, EachEffectRepeatsItsRecordsFromTheSameSeed)
{
    struct sCase
    {
        const char* kind;
        // The folded value for seed 1. A deliberate change to an effect's arithmetic, its order of
        // random draws or its keys in runKind needs a new value here.
        uint64_t golden;
    };
    const sCase cases[] = {
        {"dust", 0xe763af3c6df07288ull},  {"puff", 0xf5e43d52be953817ull},   {"work", 0xfd3bc7cad538f689ull},
        {"pick", 0x3f5103ea31949fffull},  {"skill", 0xe9c80451eeab5094ull},  {"fire", 0xa246a21608d0f2dull},
        {"smoke", 0xb20e8e163796d753ull}, {"wizard", 0xd6f8e5ed5eb992f2ull},
    };
    for (const sCase& c : cases)
    {
        const uint64_t first = runKind(c.kind, 1);
        // On a mismatch the message prints the value in hexadecimal, the form used in the table.
        EXPECT_EQ(first, c.golden) << c.kind << std::hex << " gave 0x" << first;
        // Running again in the same process catches state that one run leaves behind for the next.
        EXPECT_EQ(runKind(c.kind, 1), first) << c.kind << ": again";
        // A different result for seed 2 shows that the fingerprint really depends on the random
        // numbers and is not a constant.
        EXPECT_NE(runKind(c.kind, 2), first) << c.kind << ": another seed";
    }
}

} // namespace
