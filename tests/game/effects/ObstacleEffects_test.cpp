/*
 * Runs the collapse, leaves and conjure effects through simulated frames and checks when each one
 * is over, what it shows on the way and how its end is reported. A test builds an ini text,
 * creates the effect through start, which loads it and listens to it, and then steps frames of a
 * chosen length. The reports gather in finishedCalls, which a test clears before it starts another
 * effect. Expected ends are counted in frames, so frame lengths and the times in the ini or the
 * curves have to change together.
 */
#include "engine/ui/ControlTree.h"
#include "engine/ui/CurveController.h"
#include "game/effects/FxObstacleCleanup.h"
#include "game/effects/FxObstacleConjure.h"
#include "game/effects/FxObstacleLeaves.h"
#include "tests/game/effects/ObstacleEffectFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

Polygon obstacleBox(float halfWidth, float halfHeight)
{
    Polygon polygon;
    // The corners run round the outline in order and lie symmetrically about the origin, so
    // obstacleBox(20, 10) is a box 40 wide and 20 high.
    for (const Vector2& corner : {Vector2(-halfWidth, -halfHeight), Vector2(halfWidth, -halfHeight),
                                  Vector2(halfWidth, halfHeight), Vector2(-halfWidth, halfHeight)})
        polygon.addPoint(corner);
    return polygon;
}

// The text opens its own section, so collapse appends it last; an effect key placed after it would
// land in the dust section.
const char* const kDust = "[CLEANUP_DUST]\npicture = dust\nmax_particles = 8\nemit_amount = 4\nlifetime = 0.2,0.2\n"
                          "curve_file = fx.curve\ncurve_speed = flat.speed\ncurve_scale = flat.scale\n"
                          "curve_alpha = flat.alpha\n";

class ObstacleEffectsTest : public test::ObstacleEffectFixture
{
protected:
    // Effect cannot be deduced and has to be named by the caller; the other arguments are
    // forwarded behind the owner. Listening starts before any frame has run, so an end reported in
    // the very first frame is still recorded.
    template <class Effect, class... Arguments>
    Effect* start(const std::string& ini, Arguments&&... arguments)
    {
        auto* effect = UI::createControl<Effect>(owner, std::forward<Arguments>(arguments)...);
        effect->load(effectsIni(ini), "FX");
        hear(*effect);
        return effect;
    }
    Game::FxObstacleCleanup* collapse(const char* copyFolder, const char* debrisFolder)
    {
        return start<Game::FxObstacleCleanup>(std::string("[FX]\ndebris = spark\ncurve_file = obstacle.curve\n") +
                                                  "obstacle_folder = " + copyFolder +
                                                  "\ndebris_folder = " + debrisFolder + "\n" + kDust,
                                              stand);
    }
    Game::FxObstacleLeaves* leaves(const std::string& keys)
    {
        // The caller's keys follow the [LEAVES] header directly and so belong to that section, not
        // to [FX].
        return start<Game::FxObstacleLeaves>("[FX]\nparticles = LEAVES\n[LEAVES]\npicture = spark\n"
                                             "max_particles = 128\nlifetime = 0.5,1.1\n" +
                                             keys);
    }
    Game::FxObstacleConjure* conjure(const std::string& curves, bool fromStand = true,
                                     const std::string& particleCurves = "curve_scale = flat.scale\n")
    {
        // The curves stand before the particle header and stay in [FX], while particleCurves come
        // last and join [CONJURE_PARTICLES].
        return start<Game::FxObstacleConjure>("[FX]\ncurve_file = obstacle.curve\n" + curves +
                                                  "[CONJURE_PARTICLES]\npicture = spark\nmax_particles = 64\n"
                                                  "emit_density = 100\nlifetime = 1,1\ncurve_file = fx.curve\n"
                                                  "curve_alpha = flat.alpha\n" +
                                                  particleCurves,
                                              stand, obstacleBox(20, 10), fromStand);
    }

    // The owner's overlay control.
    UI::cControl* owner = ownerPicture(Vector2(0, 0));
    // Member initializers run after the fixture base is constructed, so ownerPicture can already
    // be used here.
    UI::cPicture* stand = ownerPicture(Vector2(0, 0));
};

TEST_F(ObstacleEffectsTest, ACollapseIsOverWhenItsDebrisHaveFallenEvenWhileItsCopyStillMoves)
{
    struct sCase
    {
        const char* copy;
        const char* debris;
        int frames;
    };
    // 100 ms frames: the debris' 0.5 s end in the fifth, 2 s in the twentieth.
    for (const sCase& c : {sCase{"long", "short", 5}, sCase{"short", "long", 20}})
    {
        // The list is shared by both cases; without clearing it, the second comparison would also
        // find the first, deleted effect.
        finishedCalls.calls.clear();
        Game::FxObstacleCleanup* effect = collapse(c.copy, c.debris);
        EXPECT_TRUE(effect->hidesStandPicture());
        EXPECT_EQ(effect->getDebris()->getPictureName(), RBS::String("spark"));
        EXPECT_EQ(framesUntilOver(*effect, 50, 100), c.frames) << c.debris;
        // With the long copy the effect is over after 0.5 s while the copy still plays; with the
        // short copy the debris last 2 s, long after the copy has ended.
        EXPECT_EQ(effect->getCopy()->isVisible(), std::string(c.copy) == "long") << "a copy that ended is hidden";
        // A few frames beyond the end would bring out a second report.
        frames(3);
        EXPECT_EQ(finishedCalls.calls, (std::vector<Game::iFxObstacle*>{effect})) << c.debris;
        UI::deleteControl(effect);
    }
}

TEST_F(ObstacleEffectsTest, ACollapseWithADebrisFolderTheSetLacksWarnsAndIsOverAtOnce)
{
    Game::FxObstacleCleanup* effect = collapse("short", "none");
    EXPECT_TRUE(warned("'none'"));
    frame(20);
    EXPECT_TRUE(effect->isOver());
}

TEST_F(ObstacleEffectsTest, LeavesAreOverWithTheirLastLeafOrAtOnceWithoutAny)
{
    // With nothing emitted there is no leaf to wait for, so the first frame already ends the
    // effect and reports it.
    Game::FxObstacleLeaves* none = leaves("emit_amount = 0\n");
    frame(20);
    EXPECT_TRUE(none->isOver());
    EXPECT_EQ(finishedCalls.calls.size(), 1u);

    finishedCalls.calls.clear();
    Game::FxObstacleLeaves* effect = leaves("emit_amount = 100\nemit_center = 30,-20\nemit_radius = 5\n");
    frame(20);
    // All 100 leaves come in the first frame, and max_particles of 128 leaves room for them.
    EXPECT_EQ(effect->getParticles()->getLiveCount(), 100u);
    EXPECT_FLOAT_EQ(effect->getParticles()->getDepth(), 0.2f);
    // The count starts at 1 because the emitting frame above has already run; the limit of 100
    // frames, 2 s, lies well beyond the longest lifetime of 1.1 s.
    int frames = 1;
    uint32_t liveBefore = 100;
    while (!effect->isOver() && frames < 100)
    {
        // Sampled before the frame, so after the loop it holds the count from just before the
        // ending frame. Zero there would mean that the effect lingered after its last leaf.
        liveBefore = effect->getParticles()->getLiveCount();
        frame(20);
        ++frames;
    }
    EXPECT_GT(liveBefore, 0u) << "over in the frame its last leaf went";
    EXPECT_LE(frames * 20, 1100 + 20);
    EXPECT_GT(frames * 20, 500) << "no leaf goes before the shortest lifetime";
    frame(20);
    EXPECT_EQ(finishedCalls.calls, (std::vector<Game::iFxObstacle*>{effect}));
}

TEST_F(ObstacleEffectsTest, LeavesStartFromTheirDiscAroundTheEmitCenter)
{
    // Zero speed and zero gravity keep the leaves where they were born, so their places after a
    // frame still show the emitting disc.
    Game::FxObstacleLeaves* effect = leaves("emit_amount = 50\nemit_center = 30,-20\nemit_radius = 5\n"
                                            "fly_speed = 0,0\ngravity = 0\n");
    frame(20);
    for (const auto* leaf = effect->getParticles()->getOldest(); leaf; leaf = leaf->links.next)
        EXPECT_LE((leaf->position - Vector2(30, -20)).length(), 5.0f + 1e-4f);
}

TEST_F(ObstacleEffectsTest, AConjureFadesItsCopiesAlongItsCurvesAndIsOverWhenItsLastParticleHasGone)
{
    Game::FxObstacleConjure* effect = conjure("curve_normal = fade.in\ncurve_highlight = fade.out\n");
    EXPECT_TRUE(effect->hidesStandPicture());
    EXPECT_FALSE(effect->hidesCleanPicture());
    EXPECT_FLOAT_EQ(effect->getDuration(), 2.0f);
    EXPECT_FLOAT_EQ(effect->getNormalCopy()->getAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(effect->getHighlightCopy()->getAlpha(), 1.0f);
    EXPECT_TRUE(effect->getHighlightCopy()->hasBlendFlag(UI::BLEND_ADDITIVE));
    Game::FxObstacleConjureParticles* particles = effect->getParticles();
    // The box is 40 by 20, an area of 800; at a density of 100 per 10000 of area that makes 8
    // particles a second.
    EXPECT_FLOAT_EQ(particles->getEmissionRate(), 40.0f * 20.0f * 100.0f / 10000.0f);
    frames(10);
    // By now the normal copy has gained a quarter while the highlight has lost half, so the two
    // curves are checked apart and not as mirror images.
    EXPECT_NEAR(effect->getNormalCopy()->getAlpha(), 0.25f, 0.01f) << "0.5 s of 2";
    EXPECT_NEAR(effect->getHighlightCopy()->getAlpha(), 0.5f, 0.01f);
    EXPECT_GT(particles->getLiveCount(), 0u);
    // 50 ms frames: the curves end after 40, the last particle lives one second more.
    const int total = 10 + framesUntilOver(*effect, 100, 50);
    EXPECT_GT(total, 40);
    // 40 frames of curves, 20 for a particle born at their very end, and one frame of slack make
    // 61.
    EXPECT_LE(total, 61);
    frames(5);
    EXPECT_EQ(finishedCalls.calls, (std::vector<Game::iFxObstacle*>{effect})) << "once";
    EXPECT_EQ(effect->getParticles(), particles) << "its own child to its end";
    EXPECT_TRUE(particles->isStopped());
    EXPECT_EQ(particles->getLiveCount(), 0u);
}

TEST_F(ObstacleEffectsTest, AConjureWhoseParticlesLackACurveRunsItsCurvesAndTheParticlesGoWithIt)
{
    // Stopped at load, the particles emit nothing; they must still be there when the curves end and
    // the effect stops them and counts them.
    const size_t before = UI::getControlTree().getLiveControlCount();
    Game::FxObstacleConjure* effect =
        conjure("curve_normal = fade.in\ncurve_highlight = fade.out\n", true, "curve_scale = flat.none\n");
    EXPECT_TRUE(warned("flat.none"));
    Game::FxObstacleConjureParticles* particles = effect->getParticles();
    EXPECT_TRUE(particles->isStopped());
    // 50 ms frames: the curves end after 2 s.
    const int overAfter = framesUntilOver(*effect, 100, 50);
    EXPECT_GE(overAfter, 40);
    // Adding up 0.05 s in floats may fall just short of 2 s after 40 frames, so one more is
    // allowed.
    EXPECT_LE(overAfter, 41);
    EXPECT_EQ(effect->getParticles(), particles);
    EXPECT_FALSE(particles->isClosed());
    EXPECT_EQ(particles->getLiveCount(), 0u);
    EXPECT_EQ(finishedCalls.calls, (std::vector<Game::iFxObstacle*>{effect}));
    UI::deleteControl(effect);
    // The frame after deleteControl lets the deletion finish before the controls are counted.
    frame(50);
    EXPECT_EQ(UI::getControlTree().getLiveControlCount(), before) << "the copies and the particles went with it";
}

TEST_F(ObstacleEffectsTest, AConjureMadeFromTheCleanPictureStandsInForIt)
{
    Game::FxObstacleConjure* effect = conjure("curve_normal = fade.in\ncurve_highlight = fade.out\n", false);
    EXPECT_FALSE(effect->hidesStandPicture());
    EXPECT_TRUE(effect->hidesCleanPicture());
}

TEST_F(ObstacleEffectsTest, AConjureCurveTheSetLacksIsAWarningAndTheEffectIsOverInItsFirstFrame)
{
    Game::FxObstacleConjure* effect = conjure("curve_normal = fade.in\ncurve_highlight = fade.none\n");
    EXPECT_TRUE(warned("fade.none"));
    frame(20);
    EXPECT_TRUE(effect->isOver());
    // The extra frames run past the 2 s the curves would take, so an end reported a second time at
    // that point would show up.
    frames(60);
    EXPECT_EQ(finishedCalls.calls.size(), 1u);
}

} // namespace
