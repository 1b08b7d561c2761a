/*
 * Runs four particle effects in fixed time steps and compares how many particles are alive, where
 * they are and when the effect ends. The fixture's helpers build the skill and wizard effects from
 * ini text, while fire and smoke are built in their own tests. The expected counts follow from
 * emission rate times step length, with a particle at age 0 in the step of its birth. Changing a
 * step, a rate or a lifetime therefore changes the expected numbers as well.
 */
#include "engine/base/MathUtils.h"
#include "game/effects/FxFactorySkill.h"
#include "game/effects/FxRuinFire.h"
#include "game/effects/FxRuinSmoke.h"
#include "game/effects/FxWizardConjure.h"
#include "tests/game/effects/ParticleFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using Counts = std::vector<uint32_t>;

// The corners go round the edge in order, so the outline does not cross itself. Y grows downwards,
// so top is the smaller value.
Polygon rectangle(float left, float top, float right, float bottom)
{
    Polygon polygon;
    for (const Vector2& corner :
         {Vector2(left, top), Vector2(right, top), Vector2(right, bottom), Vector2(left, bottom)})
        polygon.addPoint(corner);
    return polygon;
}

class SkillRuinAndWizardEffectsTest : public test::ParticleFixture
{
protected:
    // Returns an effect that is already emitting from a 200 x 100 rectangle around its origin. The
    // keys are appended straight to the ini text, so they must be whole lines.
    Game::FxFactorySkill* skill(const std::string& keys)
    {
        auto* effect =
            make<Game::FxFactorySkill>("max_particles = 64\nemit_density = 10\ncurve_folder = glow\n" + keys);
        effect->setEmitRect(rectangle(-100, -50, 100, 50));
        effect->setEmitting(true);
        return effect;
    }
    Game::FxWizardConjure* wizard(float conjureTime, const std::string& keys = "")
    {
        return makeOnTerrain<Game::FxWizardConjure>("max_particles = 64\nemit_radius = 10\nemit_density = 10\n"
                                                    "lifetime = 10,10\ncurve_scale = flat.scale\n"
                                                    "curve_alpha = flat.alpha\n" +
                                                        keys,
                                                    Vector2(0, 0), Vector2(300, 0), conjureTime);
    }
};

TEST_F(SkillRuinAndWizardEffectsTest, TheSkillEmitsItsDensityPerHundredSquarePixelsWhileEmitting)
{
    Game::FxFactorySkill* effect = skill("lifetime = 2,2\nfly_speed = 10,20\n");
    // 200 x 100 is 20000 square pixels, or two squares of 100 x 100; at a density of 10 for each
    // square that makes 20 particles a second.
    EXPECT_FLOAT_EQ(effect->getEmissionRate(), 20.0f);
    EXPECT_EQ(liveCounts(*effect, 4), (Counts{5, 10, 15, 20}));
    for (const auto* particle = effect->getOldest(); particle; particle = particle->links.next)
    {
        EXPECT_LT(std::fabs(particle->position.x), 100.0f);
        // The oldest were born in the first of four 0.25 s steps and have aged through three, so
        // at 20 pixels a second they rise at most 15 past the edge.
        EXPECT_LT(std::fabs(particle->position.y), 50.0f + 20.0f * 0.75f);
        EXPECT_EQ(particle->velocity.x, 0.0f);
        EXPECT_LE(particle->velocity.y, -10.0f) << "straight up";
    }
    const auto& oldest = *effect->getOldest();
    EXPECT_FLOAT_EQ(oldest.colour.r, 0.75f / 2.0f) << "the colour curves at age / lifetime";
    EXPECT_FLOAT_EQ(oldest.scale, oldest.startScale + (oldest.endScale - oldest.startScale) * 0.375f);
    effect->setEmitting(false);
    // The oldest are 1.25 s old after these two steps, still short of their 2 s, so the count
    // holds at 20.
    EXPECT_EQ(liveCounts(*effect, 2), (Counts{20, 20})) << "the living ones finish their lives";
    EXPECT_FALSE(isGone(*effect)) << "it lives as long as its owner";

    EXPECT_EQ(liveCounts(*skill(""), 3), (Counts{5, 5, 5})) << "without a lifetime each lives one step";
}

TEST_F(SkillRuinAndWizardEffectsTest, FireEmitsAlongItsDensityCurveForItsEmitTimeOnly)
{
    auto* fire = make<Game::FxRuinFire>("max_particles = 256\nemit_time = 3,3\nemit_radius = 12\nlifetime = 100,100\n"
                                        "curve_density = flat.density\ncurve_scale = flat.scale\n");
    EXPECT_FLOAT_EQ(fire->getEmitTime(), 3.0f);
    // Each 0.25 s step adds 10 until the 3 s of emit time are used up: 12 steps, 120 flames. The
    // 100 s lifetime and the limit of 256 don't come into play.
    EXPECT_EQ(liveCounts(*fire, 14), (Counts{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 120, 120}));
    for (const auto* flame = fire->getOldest(); flame; flame = flame->links.next)
    {
        EXPECT_EQ(flame->colour, Color());
        EXPECT_FLOAT_EQ(flame->scale, 1.0f);
        EXPECT_LE(flame->velocity.y, 0.0f);
    }
    EXPECT_FALSE(isGone(*fire)) << "the embers stay until the owner stops them";

    auto* shortFire = make<Game::FxRuinFire>("max_particles = 8\nemit_time = 1,1\nlifetime = 0.5,0.5\n"
                                             "curve_density = flat.density\ncurve_scale = flat.scale\n");
    // These flames are 0.25 s old after the next step and reach their 0.5 s lifetime in the one
    // after it, hence 8 and then 0. The stop is what lets the fire end, as its 1 s of emit time is
    // not yet over.
    shortFire->warmUp(0.25f, 1);
    shortFire->stop();
    EXPECT_EQ(liveCounts(*shortFire, 2), (Counts{8, 0}));
    EXPECT_TRUE(isGone(*shortFire));
}

TEST_F(SkillRuinAndWizardEffectsTest, WarmedUpSmokeShowsItsFirstTwoSecondsAndEndsWhenStoppedAndEmpty)
{
    auto* smoke = make<Game::FxRuinSmoke>("max_particles = 64\nemit_speed = 10\nemit_pos = 30,-20\nemit_radius = 5\n"
                                          "lifetime = 5,5\nscale_coeff = 2,2\ncurve_scale = flat.scale\n"
                                          "curve_alpha = flat.alpha\n");
    // Twenty steps of 0.1 s at 10 puffs a second give one puff a step. The first has aged through
    // the 19 steps after its birth, which makes 1.9 s.
    smoke->warmUp(0.1f, 20);
    EXPECT_EQ(smoke->getLiveCount(), 20u);
    EXPECT_NEAR(smoke->getOldest()->age, 1.9f, 1e-5f);
    EXPECT_FLOAT_EQ(smoke->getOldest()->scale, 2.0f);
    EXPECT_LE((smoke->getOldest()->position - Vector2(30, -20)).length(), 5.0f + 100.0f * 1.9f);
    smoke->stop();
    // The youngest goes from 0 to 4.95 s and stays under its 5 s; the next one goes from 0.1 to
    // 5.05 s and dies. The 0.1 s step further down takes the last one too.
    smoke->warmUp(4.95f, 1);
    EXPECT_EQ(smoke->getLiveCount(), 1u) << "no new smoke, the youngest lives on";
    EXPECT_FALSE(isGone(*smoke));
    smoke->warmUp(0.1f, 1);
    EXPECT_TRUE(isGone(*smoke));
}

TEST_F(SkillRuinAndWizardEffectsTest, TheWizardsStreamGrowsFromTheStartThenShrinksIntoTheTarget)
{
    Game::FxWizardConjure* effect = wizard(2.0f);
    EXPECT_EQ(effect->getParent(), &terrain());
    EXPECT_EQ(effect->getPosition(), Vector2(0, 0));
    EXPECT_EQ(effect->getDepth(), 2900.0f);
    EXPECT_FLOAT_EQ(effect->getTravelSpeed(), 300.0f);
    Counts counts;
    std::vector<float> heads;
    std::vector<float> tails;
    for (int step = 1; step <= 11; ++step)
    {
        effect->warmUp(0.25f, 1);
        counts.push_back(effect->getLiveCount());
        heads.push_back(effect->getHead().x);
        tails.push_back(effect->getTail().x);
    }
    // The stream is 20 wide, so its rate follows its length: at 300 long it emits 6 a second, or
    // 1.5 a step. Fractions carry over: 0.375, 1.125, 2.25 and 3.75 after four steps show as 0, 1,
    // 2 and 3.
    EXPECT_EQ(counts, (Counts{0, 1, 2, 3, 5, 6, 8, 9, 10, 10, 10}));
    EXPECT_EQ(heads, (std::vector<float>{75, 150, 225, 300, 300, 300, 300, 300, 300, 300, 300}));
    // The tail leaves the start in step 8, when the 2 s of conjuring are up, and then follows the
    // head at the same 75 pixels a step.
    EXPECT_EQ(tails, (std::vector<float>{0, 0, 0, 0, 0, 0, 0, 75, 150, 225, 300}));
    const auto* first = effect->getOldest();
    EXPECT_LE(first->position.x, 150.0f + 10.0f) << "born on the stream of step 2";
    int steps = 0;
    // The limit of 100 steps keeps a stream that never ends from hanging the test.
    while (!isGone(*effect) && steps < 100)
    {
        EXPECT_GT(effect->getLiveCount(), 0u);
        effect->warmUp(0.25f, 1);
        ++steps;
    }
    EXPECT_TRUE(isGone(*effect));
    EXPECT_EQ(effect->getLiveCount(), 0u);
    // A particle born in step 9 lives 10 s, or 40 steps. Steps 10 and 11 were already run above,
    // which leaves 38.
    EXPECT_EQ(steps, 40 - 2) << "gone with the last particle, born in step 9";
}

TEST_F(SkillRuinAndWizardEffectsTest, AConjureTimeThatIsNotAboveZeroEndsTheStreamAtOnce)
{
    // NaN compares false with everything, so a check for "zero or less" would let it through; the
    // condition has to be "above zero".
    for (float conjureTime : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()})
    {
        Game::FxWizardConjure* effect = wizard(conjureTime);
        EXPECT_EQ(effect->getHead(), Vector2(300, 0)) << conjureTime;
        EXPECT_EQ(effect->getTail(), Vector2(300, 0)) << conjureTime;
        effect->warmUp(0.25f, 1);
        EXPECT_EQ(effect->getLiveCount(), 0u) << conjureTime;
        EXPECT_TRUE(isGone(*effect)) << conjureTime;
    }
}

} // namespace
