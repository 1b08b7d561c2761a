/*
 * Checks the particle effects of skill slots and skill chargers by advancing them in fixed steps
 * and comparing spark counts, positions and colours with values worked out by hand. The slot
 * effects, FxSkillCharged and FxSkillActive, idle until start, emit from a point running along an
 * outline, and stay in place after stop. The charger effects need no start and remove themselves
 * once they have finished and their last spark has died, except a trail that has no branches. The
 * last test covers the makers that load these effects from ini sections and attach them to a
 * parent.
 */
#include "engine/base/MathUtils.h"
#include "game/effects/FxSkillCharger.h"
#include "game/effects/FxSkillSlot.h"
#include "game/world/Makers.h"
#include "tests/common/FakeLevelLoop.h"
#include "tests/game/effects/ParticleFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Game::FxSkillActive;
using Game::FxSkillCharged;
using Game::FxSkillChargerBoom;
using Game::FxSkillChargerCharged;
using Game::FxSkillChargerFly;

// An eighth of a second is exact in binary, so sums of steps carry no rounding error and the exact
// comparisons below can hold: 8 steps are exactly 1 s.
constexpr float kStep = 0.125f;

// The number of steps of kStep until the flag clears, at most the steps given.
template <class Effect, class Flag>
int stepsWhile(Effect& effect, Flag flag, int most)
{
    int steps = 0;
    // The flag is read before each step, so an effect that is already done gives 0. A result equal
    // to the limit can also mean that the flag never cleared, so callers pass a limit above the
    // count they expect.
    while (flag(effect) && steps < most)
    {
        effect.warmUp(kStep, 1);
        ++steps;
    }
    return steps;
}

class SkillEffectsTest : public test::ParticleFixture
{
protected:
    // The charged burst on the two outlines of the test, glowing.
    FxSkillCharged* charged(const std::string& keys = "")
    {
        // The first outline is 100 long and the second 50, so at 100 a second they take 8 and 4
        // steps. An emit speed of 8 gives one spark per outline and step. Keys passed in take
        // precedence over these.
        return make<FxSkillCharged>(withDefaults(keys, "max_particles = 256\nemit_path1 = 0,0,100,0\n"
                                                       "emit_path2 = 0,0,0,50\npath_speed = 100\nemit_speed = 8\n"
                                                       "curve_folder = glow"));
    }
    // Steps of kStep until the effect has gone, at most the steps; the steps taken.
    template <class Effect>
    static int runOut(Effect& effect, int most)
    {
        return stepsWhile(
            effect, [](const Effect& e) { return !isGone(e); }, most);
    }
};

TEST_F(SkillEffectsTest, EachChargedOutlineEmitsFromItsTracerUntilItsOwnEndAndStartRestartsBoth)
{
    FxSkillCharged* effect = charged();
    effect->warmUp(kStep, 4);
    EXPECT_EQ(effect->getLiveCount(), 0u) << "idle until started";
    effect->start();
    // The second outline ends after 50 / 100 = 0.5 s, which is 4 steps, while the first is only
    // halfway.
    EXPECT_EQ(stepsWhile(
                  *effect, [](const FxSkillCharged& e) { return e.isSecondEmitting(); }, 20),
              4);
    EXPECT_TRUE(effect->isFirstEmitting());
    EXPECT_EQ(effect->getSecondPoint(), Vector2(0, 50));
    // Counting goes on from the 4 steps already taken, so 4 more complete the 8 steps of the first
    // outline.
    EXPECT_EQ(stepsWhile(
                  *effect, [](const FxSkillCharged& e) { return e.isFirstEmitting(); }, 20),
              4);
    EXPECT_EQ(effect->getFirstPoint(), Vector2(100, 0));
    // Each running outline emits its own 8 a second: 4 steps of both, 4 of the first alone.
    EXPECT_EQ(effect->getLiveCount(), 8u + 4u);
    const uint32_t live = effect->getLiveCount();
    effect->warmUp(kStep, 2);
    EXPECT_EQ(effect->getLiveCount(), live) << "idle after both ends, the sparks live on";

    // Started again mid-run: both outlines run from their first points.
    effect->start();
    // Two steps move both points 25 along, so that the restart below has something to reset.
    effect->warmUp(kStep, 2);
    effect->start();
    EXPECT_EQ(effect->getFirstPoint(), Vector2(0, 0));
    EXPECT_EQ(effect->getSecondPoint(), Vector2(0, 0));
    // A full 8 steps prove the restart; a run that merely went on would need only 6.
    EXPECT_EQ(stepsWhile(
                  *effect, [](const FxSkillCharged& e) { return e.isFirstEmitting(); }, 20),
              8);
    effect->start();
    effect->stop();
    EXPECT_FALSE(effect->isFirstEmitting() || effect->isSecondEmitting());
    EXPECT_FALSE(isGone(*effect)) << "a slot effect never goes by itself";
    EXPECT_TRUE(logs.warnings("game").empty());
}

TEST_F(SkillEffectsTest, SparksFlyFromTheEmissionPointAtTheirSpeedSpinInRadiansAndTakeTheCurves)
{
    // At 80 a second, one step of 0.125 s emits 10 sparks per outline, enough to check the whole
    // batch at the same age.
    FxSkillCharged* effect = charged("emit_speed = 80\nfly_speed = 10,10\nrot_speed = 180,180\nlifetime = 2,2\n"
                                     "start_scale = 1,1\nend_scale = 0,0\n");
    effect->start();
    effect->warmUp(kStep, 1);
    ASSERT_EQ(effect->getLiveCount(), 20u) << "10 per outline";
    for (const auto* spark = effect->getOldest(); spark; spark = spark->links.next)
    {
        // The first outline runs along y = 0 and the second along x = 0, so after 12.5 pixels the
        // y alone tells which outline a spark came from.
        const bool onFirst = spark->position.y == 0.0f;
        EXPECT_TRUE(onFirst ? spark->position == Vector2(12.5f, 0) : spark->position == Vector2(0, 12.5f))
            << spark->position.x << "," << spark->position.y;
        // The direction is random but the speed is not, so only the length of the velocity is
        // compared. The spin is read in degrees, 180 becoming pi, and may turn either way.
        EXPECT_NEAR(spark->velocity.length(), 10.0f, 1e-4f);
        EXPECT_FLOAT_EQ(std::fabs(spark->rotationSpeed), Math::pi);
        EXPECT_FLOAT_EQ(spark->colour.g, 0.0f) << "the glow curves at 0";
    }
    const auto* oldest = effect->getOldest();
    const Vector2 born = oldest->position;
    const Vector2 velocity = oldest->velocity;
    // Stopping first keeps new sparks out. The pointer to the oldest spark stays usable because
    // 0.5 s is well within its lifetime of 2 s.
    effect->stop();
    effect->warmUp(0.5f, 1);
    EXPECT_NEAR(oldest->position.x, born.x + velocity.x * 0.5f, 1e-4f);
    // The spark has lived 0.5 of 2 s, a quarter of its life: the scale falls from 1 to 0.75 and
    // the red curve has risen to 0.25.
    EXPECT_FLOAT_EQ(oldest->scale, 0.75f);
    EXPECT_FLOAT_EQ(oldest->colour.r, 0.25f);
    EXPECT_FLOAT_EQ(oldest->colour.a, 1.0f);
}

TEST_F(SkillEffectsTest, TheActiveSparksLoopTheOutlineAndStopLetsTheLiveOnesDie)
{
    auto* effect = make<FxSkillActive>("max_particles = 256\nemit_path = 0,0,100,0,100,100,0,100\npath_speed = 100\n"
                                       "emit_speed = 16\nlifetime = 1,1\ncurve_folder = glow\n");
    effect->start();
    // The outline closes back to its first point, making 400 pixels. In 40 steps the point covers
    // 500, one lap and 100 more, which ends at the second corner.
    effect->warmUp(kStep, 40);
    EXPECT_EQ(effect->getEmissionPoint(), Vector2(100, 0)) << "5 s round a ring of 400 at 100 a second";
    EXPECT_EQ(effect->getLiveCount(), 16u) << "a second of sparks";
    // Start puts the point back at the beginning but leaves the live sparks alone.
    effect->start();
    EXPECT_EQ(effect->getEmissionPoint(), Vector2(0, 0));
    effect->stop();
    EXPECT_EQ(effect->getLiveCount(), 16u) << "stop keeps the live sparks";
    // The 16 sparks were born two per step over the last second, so half a second without emission
    // removes the older 8.
    effect->warmUp(kStep, 4);
    EXPECT_EQ(effect->getLiveCount(), 8u);
    effect->warmUp(kStep, 4);
    EXPECT_EQ(effect->getLiveCount(), 0u);
    EXPECT_FALSE(isGone(*effect));
}

TEST_F(SkillEffectsTest, APathSpeedOfZeroOrAFarPathWarnsAndTheSparksComeFromTheStart)
{
    FxSkillCharged* effect = charged("path_speed = 0\n");
    ASSERT_EQ(logs.warnings("game").size(), 1u);
    EXPECT_NE(logs.warnings("game")[0].find("'fx.ini' [FX]: path_speed = 0"), std::string::npos);
    effect->start();
    // Five seconds would be far more than both outlines need at the normal speed, so still
    // emitting means the point does not advance.
    effect->warmUp(kStep, 40);
    EXPECT_TRUE(effect->isFirstEmitting() && effect->isSecondEmitting()) << "such a path never ends";
    EXPECT_EQ(effect->getFirstPoint(), Vector2(0, 0));
    logs.clear();

    // The coordinate 3e38 still fits a float but its square does not, so a length computed from it
    // would be infinite and could spoil every spark position.
    auto* active = make<FxSkillActive>("max_particles = 8\nemit_path = 0,0,3e38,0\nemit_speed = 80\n"
                                       "curve_folder = glow\n");
    ASSERT_EQ(logs.warnings("game").size(), 1u);
    EXPECT_NE(logs.warnings("game")[0].find("emit_path has a point out of range"), std::string::npos);
    active->start();
    active->warmUp(kStep, 10);
    EXPECT_EQ(active->getEmissionPoint(), Vector2(0, 0));
    for (const auto* spark = active->getOldest(); spark; spark = spark->links.next)
        EXPECT_TRUE(std::isfinite(spark->position.x) && std::isfinite(spark->position.y));
}

TEST_F(SkillEffectsTest, AMissingColourCurveIsOneWarningPerCurveAndLeavesItsChannelFull)
{
    // No curve of this folder is in the curve file. The load still succeeds, and the sparks come
    // out full white instead of black.
    FxSkillCharged* effect = charged("curve_folder = flat\n");
    const std::vector<std::string> warnings = logs.warnings("game");
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_NE(warnings[0].find("'fx.ini' [FX]: the curve 'flat.red' is not in 'fx.curve'"), std::string::npos)
        << warnings[0];
    effect->start();
    effect->warmUp(kStep, 2);
    ASSERT_GT(effect->getLiveCount(), 0u);
    EXPECT_EQ(effect->getOldest()->colour, Color(1.0f, 1.0f, 1.0f, 1.0f));
}

TEST_F(SkillEffectsTest, TheChargedSprayFillsThePoolAlongItsAngleOnceAndGoesWithItsLastSpark)
{
    struct
    {
        float angle;
        Vector2 direction;
    } const cases[] = {{0.0f, {1, 0}}, {90.0f, {0, 1}}, {-90.0f, {0, -1}}};
    for (const auto& [angle, direction] : cases)
    {
        // The amount of 100 exceeds the pool of 64, so the pool size decides. A spread of 0 gives
        // all sparks the same heading, which makes the direction testable.
        auto* spray = make<FxSkillChargerCharged>("max_particles = 64\nemit_amount = 100\nemit_spread = 0\n"
                                                  "lifetime = 1,1\nfly_speed = 100,100\nemit_angle = " +
                                                  std::to_string(angle) + "\n");
        spray->warmUp(kStep, 1);
        ASSERT_EQ(spray->getLiveCount(), 64u) << angle;
        for (const auto* spark = spray->getOldest(); spark; spark = spark->links.next)
        {
            const Vector2 heading = spark->velocity / 100.0f;
            // The sine and cosine of 90 degrees in float are not exactly 1 and 0, hence the
            // tolerance.
            EXPECT_NEAR(heading.x, direction.x, 1e-5f) << angle;
            EXPECT_NEAR(heading.y, direction.y, 1e-5f) << angle;
            EXPECT_FLOAT_EQ(spark->rotation, std::atan2(direction.y, direction.x)) << "facing its flight";
            EXPECT_EQ(spark->colour, Color(1.0f, 1.0f, 1.0f, 1.0f));
            // One step at speed 100 would carry a spark 12.5 pixels, so staying within 5 also
            // shows that sparks do not move in the step that emits them.
            EXPECT_TRUE(std::fabs(spark->position.x) <= 5.0f && std::fabs(spark->position.y) <= 5.0f);
        }
        // The lifetime of 1 s is 8 steps. A second spray would keep the effect alive past them.
        EXPECT_EQ(runOut(*spray, 20), 8) << "no second spray; gone once the last spark died";
        EXPECT_EQ(spray->getLiveCount(), 0u);
    }
}

TEST_F(SkillEffectsTest, BoomSparksStartOnTheCircleSpinAsReadAndSlowToTheirEndSpeed)
{
    auto* boom = make<FxSkillChargerBoom>("max_particles = 32\nemit_amount = 20\nemit_radius = 6\nlifetime = 1,1\n"
                                          "start_speed = 100,100\nend_speed = 20,20\nrot_speed = 3,3\n"
                                          "curve_folder = glow\n");
    // A step of zero length is enough for the burst, and it leaves the sparks unmoved so that
    // their starting circle can be measured.
    boom->warmUp(0.0f, 1);
    ASSERT_EQ(boom->getLiveCount(), 20u);
    for (const auto* spark = boom->getOldest(); spark; spark = spark->links.next)
    {
        EXPECT_NEAR(spark->position.length(), 6.0f, 1e-4f) << "on the circle, not inside it";
        EXPECT_FLOAT_EQ(std::fabs(spark->rotationSpeed), 3.0f) << "radians as read";
        EXPECT_FLOAT_EQ(spark->colour.r, 0.0f);
    }
    const auto* spark = boom->getOldest();
    // The speed at the end of the step, 100 + (20 - 100) * 0.5 = 60, counts for the whole step: 60
    // * 0.5 = 30 pixels straight outward. One long step therefore gives another distance than many
    // short ones.
    boom->warmUp(0.5f, 1);
    // At half its life the speed is 60.
    EXPECT_NEAR(spark->position.length(), 6.0f + 30.0f, 1e-3f);
    EXPECT_FLOAT_EQ(spark->colour.b, 0.5f);
    // Half of the 1 s lifetime is left, which is 4 steps.
    EXPECT_EQ(runOut(*boom, 20), 4) << "gone in the step its last spark died";
}

TEST_F(SkillEffectsTest, TheFlyTrailCurvesUpToTheSplitThenEveryBranchRunsIntoItsSlot)
{
    auto* fly = makeOnTerrain<FxSkillChargerFly>("max_particles = 256\nsplit_height = 100\npath_speed = 1000\n"
                                                 "emit_speed = 40\nlifetime = 2,2\ncurve_folder = glow\n",
                                                 Vector2(0, 300));
    EXPECT_EQ(fly->getParent(), &terrain());
    // The y axis points down, so the split lies split_height above the target, at 700 - 100 = 600.
    // The offsets are relative to the target and give each branch its end.
    fly->buildPathsTo(Vector2(500, 700), {Vector2(-60, 0), Vector2(0, 0), Vector2(60, 0)});
    const std::vector<Vector2>& main = fly->getMainPath();
    ASSERT_EQ(main.size(), 21u);
    EXPECT_EQ(main.front(), Vector2(0, 300));
    // The middle of the 21 points fits a quadratic curve bent towards (500, 300), the x of the
    // split and the y of the start: 0.25 * 0 + 0.5 * 500 + 0.25 * 500 = 375.
    EXPECT_EQ(main[10], Vector2(375, 375));
    EXPECT_EQ(main.back(), Vector2(500, 600));
    const std::vector<std::vector<Vector2>> branches{
        {{500, 600}, {440, 700}}, {{500, 600}, {500, 700}}, {{500, 600}, {560, 700}}};
    EXPECT_EQ(fly->getBranchPaths(), branches);

    int steps = 0;
    // The step limit keeps a trail that never arrives from hanging the test.
    while (!fly->isMainPathDone() && steps < 100)
    {
        fly->warmUp(0.05f, 1);
        ++steps;
        // Branches count as running while the trail is still on the main path, before they have
        // emitted anything.
        EXPECT_EQ(fly->getRunningBranches(), 3u);
    }
    EXPECT_EQ(fly->getCurrentPoint(), Vector2(500, 600));
    const uint32_t mainSparks = fly->getLiveCount();
    // At 40 a second a step of 0.05 s gives 2 sparks per branch. No spark of the main path has
    // died yet, as they live for 2 s and the path takes less than one.
    fly->warmUp(0.05f, 1);
    EXPECT_EQ(fly->getLiveCount(), mainSparks + 3 * 2) << "every branch emits its own";
    // The branches have now had 0.15 s, or 150 pixels, and the longest, to a slot 60 to the side,
    // is about 117 long.
    fly->warmUp(0.1f, 1);
    EXPECT_TRUE(fly->areAllBranchesDone());
    EXPECT_FALSE(isGone(*fly)) << "its sparks still live";
    uint32_t livedBefore = 0;
    for (int step = 0; step < 100 && !isGone(*fly); ++step)
    {
        // Taken before each step, so after the loop it holds the count just before the effect
        // went.
        livedBefore = fly->getLiveCount();
        fly->warmUp(0.05f, 1);
    }
    EXPECT_TRUE(isGone(*fly));
    EXPECT_EQ(fly->getLiveCount(), 0u);
    EXPECT_GT(livedBefore, 0u) << "gone in the step its last spark died";
}

TEST_F(SkillEffectsTest, WithNoSkillPanelTheTrailRisesToTheSplitAndStaysEmpty)
{
    // No loop, then a loop without a skill panel.
    for (const bool withLoop : {false, true})
    {
        std::optional<test::FakeLevelLoop> loop;
        if (withLoop)
            loop.emplace();
        auto* fly = makeOnTerrain<FxSkillChargerFly>(
            "max_particles = 64\nsplit_height = 100\nemit_speed = 40\nlifetime = 0.2,0.2\noffset = 0,-20\n"
            "curve_folder = glow\n",
            Vector2(50, 300));
        // The offset of -20 lifts the start from 300 to 280, and the split lies 100 above that, at
        // 180.
        EXPECT_EQ(fly->getStart(), Vector2(50, 280));
        EXPECT_EQ(fly->getMainPath().back(), Vector2(50, 180));
        EXPECT_TRUE(fly->getBranchPaths().empty());
        // Each step of 0.25 s is longer than the spark lifetime of 0.2 s, so no spark is left
        // after 20 of them.
        fly->warmUp(0.25f, 20);
        EXPECT_TRUE(fly->isMainPathDone());
        // Having no branches does not count as having finished them, so the effect stays although
        // it is empty, and the test has to delete it itself.
        EXPECT_FALSE(fly->areAllBranchesDone());
        EXPECT_EQ(fly->getLiveCount(), 0u);
        EXPECT_FALSE(isGone(*fly)) << withLoop;
        UI::deleteControl(fly);
    }
}

} // namespace

namespace {

// Children of the parent of the effect's type, not deleted.
template <class Effect>
std::vector<Effect*> childrenOf(UI::cControl& parent)
{
    std::vector<Effect*> found;
    // Closed children are passed over, so an effect that has been deleted but is still listed by
    // its parent does not count.
    for (UI::cControl* child : parent.getChildren())
        if (auto* effect = dynamic_cast<Effect*>(child); effect && !child->isClosed())
            found.push_back(effect);
    return found;
}

TEST_F(SkillEffectsTest, TheMakersLoadTheSlotPairFromTheSkillPanelAndTheChargersEffectsFromItsSections)
{
    // One section has a horizontal outline and the other a vertical one, so a maker that read the
    // wrong section would show in the points compared below.
    resources.addIni(
        "config/game/interface/panel_skills.ini",
        "[FX_CHARGED]\npicture = spark\nemit_path1 = 0,0,10,0\ncurve_file = fx.curve\ncurve_folder = glow\n"
        "[FX_ACTIVE]\npicture = spark\nemit_path = 0,0,0,10\ncurve_file = fx.curve\ncurve_folder = glow\n");
    auto* slot = UI::createControl<UI::cControl>(root);
    // The pair is returned as well as attached, and both pointers must be the very children found
    // under the slot.
    const auto [charged, active] = Game::Makers::get().skillSlotEffects(slot);
    const std::vector<FxSkillCharged*> burst = childrenOf<FxSkillCharged>(*slot);
    const std::vector<FxSkillActive*> circle = childrenOf<FxSkillActive>(*slot);
    ASSERT_EQ(burst.size(), 1u);
    ASSERT_EQ(circle.size(), 1u);
    EXPECT_EQ(charged, burst[0]);
    EXPECT_EQ(active, circle[0]);
    EXPECT_EQ(burst[0]->getFirstPath().points(), (std::vector<Vector2>{{0, 0}, {10, 0}}));
    EXPECT_EQ(circle[0]->getEmitPath().points(), (std::vector<Vector2>{{0, 0}, {0, 10}}));

    const iIni& charger = sectionIni("FX_TAKEN_FLY", "curve_folder = glow\nemit_speed = 100\n");
    Game::Makers::get().chargerTakenFly(Vector2(10, 20), charger, "FX_TAKEN_FLY");
    // The flying trail is looked for under the terrain, not under the slot as the others are.
    const std::vector<FxSkillChargerFly*> flies = childrenOf<FxSkillChargerFly>(terrain());
    ASSERT_EQ(flies.size(), 1u);
    EXPECT_EQ(flies[0]->getStart(), Vector2(10, 20));
    // These two makers take the same arguments, so one loop can call both.
    for (const auto& maker : {Game::Makers::get().chargerCharged, Game::Makers::get().chargerTakenBoom})
        maker(slot, sectionIni("FX", "curve_folder = glow\n"), "FX");
    EXPECT_EQ(childrenOf<FxSkillChargerCharged>(*slot).size(), 1u);
    EXPECT_EQ(childrenOf<FxSkillChargerBoom>(*slot).size(), 1u);

    // A load that throws (its curve set is not loaded) leaves no effect behind.
    const iIni& broken = sectionIni("FX", "curve_file = missing.curve\ncurve_folder = glow\n");
    EXPECT_ANY_THROW(Game::Makers::get().chargerTakenBoom(slot, broken, "FX"));
    // The one boom left is the one made by the loop above; the failed load must not add a
    // half-loaded second.
    EXPECT_EQ(childrenOf<FxSkillChargerBoom>(*slot).size(), 1u);
}

} // namespace
