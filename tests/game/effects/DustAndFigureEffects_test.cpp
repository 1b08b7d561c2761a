/*
 * Steps the particle effects for building dust, dust puffs and working or picking figures, and the
 * fading copy of a figure's picture, and compares their state with hand-worked motion. The
 * particle tests make an effect from ini text, advance it by fixed steps with warmUp or
 * liveCounts, and walk its live particles from the oldest on. Several tests save the particles
 * after the birth step and match them by position in that walk after a later one, so no burst or
 * expiry may fall in between. The blur tests instead run whole frames and watch the control count
 * of the tree to see a copy delete itself.
 */
#include "engine/base/MathUtils.h"
#include "game/effects/CharacterEffect.h"
#include "game/effects/FxBuildDust.h"
#include "game/effects/FxCharacterBlur.h"
#include "game/effects/FxCharacterPick.h"
#include "game/effects/FxCharacterWork.h"
#include "game/effects/FxDustPuff.h"
#include "tests/game/effects/ParticleFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Counts = std::vector<uint32_t>;

// The dust effects are made with these curves, the work and pick effects without them. Under them
// a particle covers exactly its fly speed times the time, which the distance checks below count
// on.
const char* const kDustCurves = "curve_speed = flat.speed\ncurve_scale = flat.scale\ncurve_alpha = flat.alpha\n";

// The first corner is the origin, so the centre is at half the width and half the height, (100,
// 50) for the default area of the dust helper.
Polygon box(float width, float height)
{
    Polygon polygon;
    for (const Vector2& corner : {Vector2(0, 0), Vector2(width, 0), Vector2(width, height), Vector2(0, height)})
        polygon.addPoint(corner);
    return polygon;
}

class DustAndFigureEffectsTest : public test::ParticleFixture
{
protected:
    Game::FxBuildDust* dust(const std::string& keys, const Polygon& area = box(200, 100))
    {
        return make<Game::FxBuildDust>(std::string(kDustCurves) + keys, area);
    }
    // The list is followed through links.next, and its order stays the same from one step to the
    // next. Tests rely on that when they pair the n-th particle with the n-th saved value.
    template <class P, class Check>
    static void forEachLive(const Game::ParticleSystem<P>& effect, Check&& check)
    {
        for (const P* particle = effect.getOldest(); particle; particle = particle->links.next)
            check(*particle);
    }
};

TEST_F(DustAndFigureEffectsTest, BuildDustBurstsOncePerPeriodOfWorkUntilNinetyPercentOfIt)
{
    Game::FxBuildDust* effect = dust("max_particles = 64\nemit_amount = 3\nemit_period = 1\nlifetime = 10,10\n");
    effect->setSpeed(2.0f);
    // A step is 0.25 s, which is 0.5 s of work at speed 2, so a period of 1 is filled by every
    // second step. The first burst comes in the very first step.
    EXPECT_EQ(liveCounts(*effect, 6), (Counts{3, 3, 6, 6, 9, 9})) << "every half second at twice the speed";
    effect->setProgress(0.9f);
    EXPECT_EQ(liveCounts(*effect, 2), (Counts{12, 12}));
    effect->setProgress(0.95f);
    // The ninth step would have been due for a burst to 15. Twelve steps age the oldest dust by
    // 5.5 s at this speed, well within its lifetime of 10, so a steady 12 means no births and no
    // deaths.
    EXPECT_EQ(liveCounts(*effect, 4), (Counts{12, 12, 12, 12})) << "the flying dust lives on";
}

TEST_F(DustAndFigureEffectsTest, StoppedBuildDustDeletesItselfInTheStepItsLastParticleExpires)
{
    Game::FxBuildDust* effect = dust("max_particles = 64\nemit_amount = 2\nlifetime = 0.5,0.5\n");
    // Particles are born with age 0. The next step brings them to 0.25 and the one after to 0.5,
    // where they reach their lifetime and expire, hence the counts 2 and 0 below.
    effect->warmUp(0.25f, 1);
    effect->stop();
    EXPECT_EQ(liveCounts(*effect, 1), Counts{2});
    EXPECT_FALSE(isGone(*effect));
    EXPECT_EQ(liveCounts(*effect, 1), Counts{0});
    EXPECT_TRUE(isGone(*effect));

    Game::FxBuildDust* empty = dust("emit_amount = 2\n");
    // Stopped before its first step, the effect has no particles to wait for and goes in that
    // step.
    empty->stop();
    empty->warmUp(0.25f, 1);
    EXPECT_TRUE(isGone(*empty));
}

TEST_F(DustAndFigureEffectsTest, BuildDustFliesOutOfTheBoxCentreFromHalvedPoints)
{
    Game::FxBuildDust* effect = dust("max_particles = 64\nemit_amount = 20\nfly_speed = 40,40\nlifetime = 10,10\n");
    effect->warmUp(0.25f, 1);
    ASSERT_EQ(effect->getLiveCount(), 20u);
    std::vector<Vector2> born;
    forEachLive(*effect, [&](const Game::FxBuildDustParticleParams& particle) {
        // A point of the 200 x 100 box is halved before use, so births fill only the quarter
        // between the origin and the centre (100, 50). The point (80, 10) becomes (40, 5), which
        // is (-60, -45) from the centre. Its outward direction is (-0.8, -0.6) and its velocity
        // (-32, -24).
        EXPECT_GE(particle.position.x, 0.0f);
        EXPECT_LE(particle.position.x, 100.0f);
        EXPECT_LE(particle.position.y, 50.0f);
        const Vector2 outward = (particle.position - Vector2(100, 50)).normalized();
        EXPECT_NEAR(particle.velocity.x, outward.x * 40.0f, 1e-3f);
        EXPECT_NEAR(particle.velocity.y, outward.y * 40.0f, 1e-3f);
        EXPECT_LE(std::fabs(particle.rotationSpeed), Math::pi + 1e-5f);
        EXPECT_EQ(particle.colour, Color());
        born.push_back(particle.position);
    });
    effect->setSpeed(2.0f);
    effect->warmUp(0.25f, 1);
    size_t i = 0;
    forEachLive(*effect, [&](const Game::FxBuildDustParticleParams& particle) {
        // The vector holds only the 20 particles of the first burst. A second burst in this step
        // would run the index past its end, so keep the step short of another emit period.
        const Vector2 moved = particle.position - born[i++];
        // That is 20 pixels. The work speed scales the ageing too, so 0.25 s counts as 0.5.
        EXPECT_NEAR(moved.length(), 40.0f * 0.25f * 2.0f, 1e-3f) << "the step times the work speed";
        EXPECT_FLOAT_EQ(particle.age, 0.5f);
    });
}

TEST_F(DustAndFigureEffectsTest, APuffBurstsOnlyInItsFirstStepFromItsDisc)
{
    auto* puff = make<Game::FxDustPuff>(std::string(kDustCurves) +
                                        "max_particles = 64\nemit_amount = 5\nemit_radius = 10\nlifetime = 0.5,0.5\n");
    puff->warmUp(0.25f, 1);
    forEachLive(*puff, [](const Game::FxDustPuffParticleParams& particle) {
        EXPECT_LE(particle.position.length(), 10.0f);
        // The remainder brings the difference of the two angles into the range from -pi to pi.
        // Angles of 3.1 and -3.1 differ by 6.2 as plain numbers but by only about 0.08 as
        // directions.
        const float turn = std::remainder(Math::atan2(particle.velocity.y, particle.velocity.x) -
                                              Math::atan2(particle.position.y, particle.position.x),
                                          Math::twoPi);
        EXPECT_LE(std::fabs(turn), 1.0f + 1e-4f) << "thrown within a radian of outward";
    });
    // The count stays at 5 in the second step instead of growing, and the third step reaches the
    // lifetime of 0.5. The puff then goes by itself, without a call to stop.
    EXPECT_EQ(liveCounts(*puff, 2), (Counts{5, 0}));
    EXPECT_TRUE(isGone(*puff));
}

TEST_F(DustAndFigureEffectsTest, WorkParticlesFlyAlongTheAngleWithoutSpreadAndFallUnderGravity)
{
    auto* work = make<Game::FxCharacterWork>("max_particles = 64\nemit_amount = 12\nemit_angle = -90\nemit_spread = 0\n"
                                             "lifetime = 1,1\n");
    work->warmUp(0.25f, 1);
    ASSERT_EQ(work->getLiveCount(), 12u);
    std::vector<Game::FxCharacterWorkParticleParams> born;
    forEachLive(*work, [&](const Game::FxCharacterWorkParticleParams& particle) {
        EXPECT_NEAR(particle.velocity.x, 0.0f, 1e-3f);
        // An angle of -90 points up the screen, where y is negative. The full starting speed of
        // 400 to 500 is still there after the birth step, so gravity first acts in the step after
        // it.
        EXPECT_LE(particle.velocity.y, -400.0f);
        EXPECT_GE(particle.velocity.y, -500.0f);
        EXPECT_LE(std::fabs(particle.position.x), 5.0f);
        EXPECT_LE(std::fabs(particle.position.y), 5.0f);
        EXPECT_EQ(particle.colour, Color());
        born.push_back(particle);
    });
    work->warmUp(0.25f, 1);
    size_t i = 0;
    forEachLive(*work, [&](const Game::FxCharacterWorkParticleParams& particle) {
        const Game::FxCharacterWorkParticleParams& before = born[i++];
        // The position moves by the velocity from before the step, and only then does gravity add
        // 1000 * 0.25 = 250. A particle starting at -450 rises 112.5 and is left with -200.
        // Swapping the two updates would break this line.
        EXPECT_FLOAT_EQ(particle.position.y, before.position.y + before.velocity.y * 0.25f);
        EXPECT_FLOAT_EQ(particle.velocity.y, before.velocity.y + 250.0f);
        EXPECT_FLOAT_EQ(particle.rotation, before.rotation + before.rotationSpeed * 0.25f);
    });

    auto* fan = make<Game::FxCharacterWork>("max_particles = 64\nemit_amount = 64\nemit_spread = 180\n");
    fan->warmUp(0.01f, 1);
    int quadrants[4] = {};
    forEachLive(*fan, [&](const Game::FxCharacterWorkParticleParams& particle) {
        // The sign of x adds 1 and the sign of y adds 2, giving each quadrant its own index from 0
        // to 3. All four can be hit only if the spread of 180 applies to both sides of the angle.
        ++quadrants[(particle.velocity.x < 0 ? 1 : 0) + (particle.velocity.y < 0 ? 2 : 0)];
    });
    for (int count : quadrants)
        EXPECT_GT(count, 0) << "a spread of 180 throws every way";
}

TEST_F(DustAndFigureEffectsTest, PickParticlesPointAlongTheirFlightAndShrinkToTheEndScale)
{
    auto* pick = make<Game::FxCharacterPick>("max_particles = 64\nemit_amount = 8\nemit_spread = 60\nlifetime = 1,1\n");
    pick->warmUp(0.25f, 1);
    std::vector<float> startScales;
    forEachLive(*pick, [&](const Game::FxCharacterPickParticleParams& particle) {
        EXPECT_GE(particle.scale, 0.8f);
        EXPECT_LE(particle.scale, 1.0f);
        EXPECT_FLOAT_EQ(particle.rotation, Math::atan2(particle.velocity.y, particle.velocity.x));
        startScales.push_back(particle.scale);
    });
    pick->warmUp(0.25f, 2);
    size_t i = 0;
    forEachLive(*pick, [&](const Game::FxCharacterPickParticleParams& particle) {
        const float start = startScales[i++];
        // Two steps bring the age to half the lifetime of 1, so the scale is halfway from its
        // birth value to 0.1. A start of 0.9 gives 0.5. The blend runs from the birth scale, not
        // from the scale of the previous step.
        EXPECT_FLOAT_EQ(particle.scale, start + (0.1f - start) * 0.5f);
        // Gravity bends the flight, so the rotation has to be worked out again from the current
        // velocity in each step.
        EXPECT_FLOAT_EQ(particle.rotation, Math::atan2(particle.velocity.y, particle.velocity.x));
        // Two steps add 500, so even a start of -500 ends near 0, and the bound of -100 leaves
        // slack.
        EXPECT_GT(particle.velocity.y, -500.0f + 400.0f) << "falling under gravity 1000";
    });
}

TEST_F(DustAndFigureEffectsTest, TheEffectTypeChoosesTheFigureEffectExactly)
{
    resources.addIni("character.ini", "[CHOP]\neffect_type = work\npicture = dust\n"
                                      "[GATHER]\neffect_type = pick\npicture = dust\n"
                                      "[LOUD]\neffect_type = Work\n[DUST]\neffect_type = dust\n[NONE]\n");
    const iIni& ini = *resources.getIni("character.ini");
    UI::cControl* chop = Game::createCharacterEffect(ini, "CHOP");
    EXPECT_NE(dynamic_cast<Game::FxCharacterWork*>(chop), nullptr);
    EXPECT_EQ(chop->getParent(), &terrain());
    UI::cControl* gather = Game::createCharacterEffect(ini, "GATHER");
    EXPECT_NE(dynamic_cast<Game::FxCharacterPick*>(gather), nullptr);
    EXPECT_EQ(gather->getPictureName(), "dust") << "loaded from the same section";
    const size_t controls = tree.getLiveControlCount();
    // In turn: a known type in the wrong case, an unknown type, a section without the key and a
    // section that does not exist. The unchanged control count shows that a refusal leaves no
    // control behind in the tree.
    for (const char* section : {"LOUD", "DUST", "NONE", "ABSENT"})
        EXPECT_EQ(Game::createCharacterEffect(ini, section), nullptr) << section;
    EXPECT_EQ(tree.getLiveControlCount(), controls);
}

class BlurTest : public test::ParticleFixture
{
protected:
    BlurTest()
    {
        source = UI::createControl<UI::cPicture>(&terrain());
        source->setPicture("spark");
        source->setPosition(Vector2(40.0f, 30.0f));
        source->setDepth(5.0f);
        source->show();
    }
    Game::FxCharacterBlur* blur(float alpha, float fadeTime, bool additive, bool lower)
    {
        // The copy places itself in the tree, next to its source, and later deletes itself, so
        // callers hold a plain pointer that goes stale once the fade ends.
        auto* copy = new Game::FxCharacterBlur(source, alpha, fadeTime, additive, lower);
        copy->init();
        return copy;
    }

    UI::cPicture* source;
};

TEST_F(BlurTest, ACopyOfThePictureFadesWhereThePictureStood)
{
    Game::FxCharacterBlur* above = blur(1.0f, 1.0f, false, false);
    EXPECT_EQ(above->getDepth(), 6.0f) << "a step above the picture";
    EXPECT_FALSE(above->hasBlendFlag(UI::BLEND_ADDITIVE));
    UI::deleteControl(above);

    Game::FxCharacterBlur* copy = blur(0.8f, 1.0f, true, true);
    // The source goes before the checks, so the copy must have its own picture, place and parent
    // by now. The source pointer must not be used after this.
    UI::deleteControl(source);
    EXPECT_EQ(copy->getParent(), &terrain());
    EXPECT_EQ(copy->getPictureName(), "spark");
    EXPECT_EQ(copy->getWorldPosition(), Vector2(40.0f, 30.0f) + terrain().getWorldPosition());
    EXPECT_EQ(copy->getDepth(), 4.0f) << "a step below the picture";
    EXPECT_TRUE(copy->hasBlendFlag(UI::BLEND_ADDITIVE));
    EXPECT_TRUE(copy->isVisibleInTree());
    frames(5);
    // The fade time is for the whole starting alpha, so 0.8 falls by 0.8 per second. Five frames
    // of 50 ms take away 0.2, and after 19 frames 0.04 is left.
    EXPECT_NEAR(copy->getAlpha(), 0.6f, 1e-5f);
    frames(14);
    EXPECT_NEAR(copy->getAlpha(), 0.04f, 1e-5f);
    const size_t controls = tree.getLiveControlCount();
    frames(2);
    EXPECT_EQ(tree.getLiveControlCount(), controls - 1) << "deleted once faded out";
}

TEST_F(BlurTest, AFadeTimeOfZeroOrLessIsGoneInTheNextFrame)
{
    for (float fadeTime : {0.0f, -1.0f})
    {
        Game::FxCharacterBlur* copy = blur(1.0f, fadeTime, false, false);
        // A fade time that cannot be divided by gives this fixed speed instead. One 50 ms frame
        // then takes away 5000 of alpha, far more than the 1 there is.
        EXPECT_FLOAT_EQ(copy->getFadeSpeed(), 100000.0f) << fadeTime;
        const size_t controls = tree.getLiveControlCount();
        frame();
        EXPECT_EQ(tree.getLiveControlCount(), controls - 1) << fadeTime;
    }
}

} // namespace
