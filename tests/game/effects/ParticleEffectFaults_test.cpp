// Bad settings of the particle effects: lifetimes of 0 or less, negative or non-numeric rates,
// empty areas, curves or curve sets that are missing.
#include "game/effects/FxBuildDust.h"
#include "game/effects/FxCharacterPick.h"
#include "game/effects/FxCharacterWork.h"
#include "game/effects/FxDustPuff.h"
#include "game/effects/FxFactorySkill.h"
#include "game/effects/FxRuinFire.h"
#include "game/effects/FxRuinSmoke.h"
#include "game/effects/FxWizardConjure.h"
#include "tests/common/MessageOf.h"
#include "tests/game/effects/ParticleFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using Counts = std::vector<uint32_t>;

// A 100 by 100 area whose corners are added in order around the edge, so the outline doesn't cross
// itself. The kinds that need an area get this one; the cases for empty areas pass a bare Polygon
// instead.
Polygon square()
{
    Polygon polygon;
    for (const Vector2& corner : {Vector2(0, 0), Vector2(100, 0), Vector2(100, 100), Vector2(0, 100)})
        polygon.addPoint(corner);
    return polygon;
}

// What one step left of an effect.
struct sStep
{
    uint32_t live = 0;
    // 0 without a live particle.
    float oldestAge = 0.0f;
    // Whether every record of the pool, live or freed, holds finite numbers in its head.
    bool finite = true;
};

// One effect kind, made from the keys over working defaults of its own (rates that emit at once).
struct sKind
{
    // The case tables pick a kind by this name. It is a plain char pointer, so the lookups compare
    // it through std::string; comparing two pointers would test addresses, not text.
    const char* name;
    std::function<UI::cControl*(const std::string& keys)> make;
    // One step of dt (0.25 s unless given).
    std::function<sStep(UI::cControl*, float dt)> step;

    // A std::function carries no default argument, so the usual step of 0.25 s is passed here.
    uint32_t liveAfterStep(UI::cControl* effect) const { return step(effect, 0.25f).live; }
};

// Runs one exact step through warmUp, then reads the result from the effect itself. The cast to
// Effect is unchecked, so kinds() has to pair each maker with the stepOnce of the same effect
// type.
template <class Effect>
sStep stepOnce(UI::cControl* control, float dt)
{
    auto* effect = static_cast<Effect*>(control);
    effect->warmUp(dt, 1);
    sStep step{effect->getLiveCount(), effect->getOldest() ? effect->getOldest()->age : 0.0f};
    // The whole pool is read, not just the live list: a particle that ended in this step leaves
    // its last values in its freed record, and a NaN written just before the end would otherwise
    // go unseen.
    for (const auto& record : effect->getPool())
        for (float value : {record.position.x, record.position.y, record.scale, record.rotation, record.colour.r,
                            record.colour.g, record.colour.b, record.colour.a})
            step.finite = step.finite && std::isfinite(value);
    return step;
}

class ParticleEffectFaultsTest : public test::ParticleFixture
{
protected:
    // Builds the effect from the test's keys first and the kind's defaults second. withDefaults
    // skips a default whose key is already set, so "emit_amount = -5" replaces a rate and a key
    // with max_particles would replace the 64.
    template <class Effect, class... Arguments>
    Effect* makeFrom(const std::string& keys, const char* defaults, Arguments&&... arguments)
    {
        return make<Effect>(withDefaults(keys, std::string("max_particles = 64\n") + defaults),
                            std::forward<Arguments>(arguments)...);
    }

    // Builds the table anew on each call, and each maker creates a new effect when it is called,
    // so no case inherits particles from another. The makers capture this and must not outlive the
    // fixture.
    std::vector<sKind> kinds()
    {
        // Curves that change over the life, so that a curve read at a position that is not a number shows.
        const char* dustCurves = "curve_speed = glow.red\ncurve_scale = glow.green\ncurve_alpha = glow.alpha\n";
        return {
            {"dust",
             [this, dustCurves](const std::string& keys) -> UI::cControl* {
                 return makeFrom<Game::FxBuildDust>(keys, dustCurves, square());
             },
             stepOnce<Game::FxBuildDust>},
            {"puff",
             [this, dustCurves](const std::string& keys) -> UI::cControl* {
                 return makeFrom<Game::FxDustPuff>(keys, dustCurves);
             },
             stepOnce<Game::FxDustPuff>},
            {"work",
             [this, dustCurves](const std::string& keys) -> UI::cControl* {
                 return makeFrom<Game::FxCharacterWork>(keys, "");
             },
             stepOnce<Game::FxCharacterWork>},
            {"pick",
             [this, dustCurves](const std::string& keys) -> UI::cControl* {
                 return makeFrom<Game::FxCharacterPick>(keys, "");
             },
             stepOnce<Game::FxCharacterPick>},
            {"skill",
             [this, dustCurves](const std::string& keys) -> UI::cControl* {
                 // This kind emits only once it has an area and is switched on, so both are set
                 // after the load. Without them a test for "emits nothing" would pass whatever its
                 // keys say.
                 auto* effect = makeFrom<Game::FxFactorySkill>(keys, "emit_density = 100\ncurve_folder = glow\n");
                 effect->setEmitRect(square());
                 effect->setEmitting(true);
                 return effect;
             },
             stepOnce<Game::FxFactorySkill>},
            {"fire",
             [this, dustCurves](const std::string& keys) -> UI::cControl* {
                 return makeFrom<Game::FxRuinFire>(keys, "curve_density = flat.density\ncurve_scale = glow.green\n");
             },
             stepOnce<Game::FxRuinFire>},
            {"smoke",
             [this, dustCurves](const std::string& keys) -> UI::cControl* {
                 return makeFrom<Game::FxRuinSmoke>(keys, "curve_scale = glow.green\ncurve_alpha = glow.alpha\n");
             },
             stepOnce<Game::FxRuinSmoke>},
            {"wizard",
             [this](const std::string& keys) -> UI::cControl* {
                 // This kind is made on the terrain and bypasses makeFrom, so its defaults have to
                 // name max_particles themselves.
                 const char* defaults = "max_particles = 64\nemit_density = 1000\ncurve_scale = glow.green\n"
                                        "curve_alpha = glow.alpha\n";
                 return makeOnTerrain<Game::FxWizardConjure>(withDefaults(keys, defaults), Vector2(0, 0),
                                                             Vector2(300, 0), 2.0f);
             },
             stepOnce<Game::FxWizardConjure>},
        };
    }
};

// A lifetime of 0 would make age / lifetime 0 / 0 (NaN) after a step of 0 s and 0.25 / 0
// (infinity) after one of 0.25 s; a lifetime of -1 gives -0.25, before the start of the curve. The
// particle has to end before a curve is read at such a position.
TEST_F(ParticleEffectFaultsTest, ALifetimeOfZeroOrLessEndsTheParticleInItsFirstStep)
{
    for (const sKind& kind : kinds())
        for (const char* lifetime : {"lifetime = 0,0\n", "lifetime = -1,-1\n"})
        {
            UI::cControl* effect = kind.make(lifetime);
            uint32_t born = 0;
            // The steps of 0 s matter: the age stays 0, so an end test of age > lifetime would
            // keep a particle of lifetime 0 alive, and the division would be 0 / 0.
            for (float dt : {0.25f, 0.0f, 0.25f, 0.0f, 0.25f})
            {
                const sStep step = kind.step(effect, dt);
                // Older particles are gone by the end of each step, so the live count is the
                // number born in that step and the sum is the number born in all.
                born += step.live;
                EXPECT_EQ(step.oldestAge, 0.0f) << kind.name << " " << lifetime << ": only the step's newborn live";
                EXPECT_TRUE(step.finite) << kind.name << " " << lifetime << ": no curve read at age / lifetime";
            }
            // Guards the checks above, which would also hold for an effect that never emitted.
            EXPECT_GT(born, 0u) << kind.name << " " << lifetime;
        }
}

TEST_F(ParticleEffectFaultsTest, RatesBelowZeroEmitNothing)
{
    struct sCase
    {
        const char* kind;
        const char* keys;
    };
    // Each kind is driven below zero through the setting its own rate depends on. For the fire
    // that is a curve, so its case names the fixture's constant -40 instead of a negative key.
    const sCase cases[] = {
        {"dust", "emit_amount = -5\n"},
        {"puff", "emit_amount = -5\n"},
        {"work", "emit_amount = -5\n"},
        {"skill", "emit_density = -100\n"},
        {"fire", "curve_density = flat.negative\n"},
        {"smoke", "emit_speed = -10\n"},
        {"wizard", "emit_radius = -10\n"},
    };
    // The inner loop looks up the kind of the case. The name has to be one that kinds() gives,
    // because a case that matches none runs no check.
    for (const sCase& c : cases)
        for (const sKind& kind : kinds())
            if (kind.name == std::string(c.kind))
            {
                UI::cControl* effect = kind.make(c.keys);
                Counts counts;
                for (int step = 0; step < 4; ++step)
                    counts.push_back(kind.liveAfterStep(effect));
                // Round brackets make four zeros, one for each step; braces would make the two
                // values 4 and 0.
                EXPECT_EQ(counts, Counts(4, 0)) << c.kind << " " << c.keys;
            }
}

TEST_F(ParticleEffectFaultsTest, AnEmptyAreaEmitsNothing)
{
    // Everything but the polygon would let this effect emit: a rate of 5, constant curves and free
    // records. The zeros can therefore come only from the empty area.
    auto* dust = make<Game::FxBuildDust>("max_particles = 64\nemit_amount = 5\ncurve_speed = flat.speed\n"
                                         "curve_scale = flat.scale\ncurve_alpha = flat.alpha\n",
                                         Polygon());
    EXPECT_EQ(liveCounts(*dust, 3), Counts(3, 0));
    auto* skill = make<Game::FxFactorySkill>("max_particles = 64\nlifetime = 1,1\ncurve_folder = glow\n");
    skill->setEmitRect(Polygon());
    skill->setEmitting(true);
    EXPECT_EQ(skill->getEmissionRate(), 0.0f);
    EXPECT_EQ(liveCounts(*skill, 3), Counts(3, 0));
    // Here neither setEmitRect nor setEmitting has been called, so the effect is stepped just as
    // the load left it.
    EXPECT_EQ(liveCounts(*make<Game::FxFactorySkill>("curve_folder = glow\n"), 3), Counts(3, 0))
        << "no area set at all";
}

TEST_F(ParticleEffectFaultsTest, AMissingCurveIsNamedAndTheEffectEmitsNothing)
{
    struct sCase
    {
        const char* kind;
        const char* keys;
        // The name expected in the warning. For the skill the key gives only a folder, and the
        // first channel looked up in it is red, hence "dim.red".
        const char* curve;
        // Whether the effect has scheduled its own deletion after the two steps. The puff and the
        // wizard have; the other four stay, alive but empty.
        bool endsAtOnce;
    };
    const sCase cases[] = {
        {"dust", "curve_speed = flat.fast\n", "flat.fast", false},
        {"puff", "curve_alpha = flat.fading\n", "flat.fading", true},
        {"skill", "curve_folder = dim\n", "dim.red", false},
        {"fire", "curve_density = flat.dense\n", "flat.dense", false},
        {"smoke", "curve_scale = flat.big\n", "flat.big", false},
        {"wizard", "curve_alpha = flat.faint\n", "flat.faint", true},
    };
    for (const sCase& c : cases)
        for (const sKind& kind : kinds())
            if (kind.name == std::string(c.kind))
            {
                // Messages of earlier cases would otherwise still be in the log, and front() below
                // has to be the first one of this effect.
                logs.clear();
                UI::cControl* effect = kind.make(c.keys);
                const std::string warning = "WARNING 'fx.ini' [FX]: the curve '" + std::string(c.curve) +
                                            "' is not in 'fx.curve'; the effect emits nothing.";
                // Stops the test before front() is called on an empty list, which is undefined.
                ASSERT_FALSE(logs.texts("game").empty()) << c.kind;
                EXPECT_EQ(logs.texts("game").front(), warning) << c.kind;
                EXPECT_EQ(kind.liveAfterStep(effect), 0u) << c.kind;
                EXPECT_EQ(kind.liveAfterStep(effect), 0u) << c.kind;
                EXPECT_EQ(isGone(*effect), c.endsAtOnce) << c.kind;
            }
}

TEST_F(ParticleEffectFaultsTest, AMissingCurveSetIsTheResourceError)
{
    for (const sKind& kind : kinds())
    {
        // The defaults of these two kinds name no curves, so a missing curve set is no case for
        // them.
        if (kind.name == std::string("work") || kind.name == std::string("pick"))
            continue;
        // sectionIni adds curve_file only where the keys lack it, so this line replaces
        // "fx.curve". Unlike a single missing curve, which is a warning, a missing set is an error
        // that leaves load, and the maker returns no effect.
        EXPECT_EQ(test::messageOf([&] { kind.make("curve_file = missing.curve\n"); }),
                  "The resource 'missing.curve' is not loaded.")
            << kind.name;
    }
}

} // namespace
