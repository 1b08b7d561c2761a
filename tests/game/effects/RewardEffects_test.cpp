/*
 * Checks the effects that reward the player: the spark trail that flies to a completed goal's
 * line, the stars around a medal and the trophy popup. The trail is stepped with warmUp and
 * checked through its computed paths, its state and its particles. Medals take their time from a
 * timer with fixed deltas, while the trophy tests step the fixture's clock and update the
 * controls. Stars and trophies are controls, so a finished one is closed first and may stay among
 * its parent's children for a while; the counting helpers skip closed ones. The last tests go
 * through Game::Makers, which hands out the same effects by function.
 */
#include "engine/base/MathUtils.h"
#include "engine/files/Xml.h"
#include "engine/ui/Text.h"
#include "game/effects/FxGoalComplete.h"
#include "game/effects/FxMedal.h"
#include "game/effects/FxTrophy.h"
#include "game/interface/Goal.h"
#include "game/world/Makers.h"
#include "tests/common/CurveFile.h"
#include "tests/common/FakeLevelLoop.h"
#include "tests/game/effects/ParticleFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

using Game::FxGoalComplete;
using Counts = std::vector<uint32_t>;

// Both coordinates have to be finite; one NaN or infinity is enough to fail.
bool isFinite(const Vector2& point) { return std::isfinite(point.x) && std::isfinite(point.y); }

// A goal of no kind.
class StubGoal : public Game::Goal
{
public:
    // The overrides below do nothing: the tests need a Goal to pass on, and one without a line on
    // any panel.
    explicit StubGoal(const iXml& node) : Game::Goal(node) {}
    void update() override {}
    RBS::String getText(bool) const override { return RBS::String(); }
};

// A timer of fixed steps: the game clock as given (0: stopped), the application clock as given.
class StepTimer : public Timer
{
public:
    // The base class gets the real clock, but the two deltas are fixed, so every update of a
    // control with this timer advances it by exactly the same time.
    StepTimer(const iTime& clock, float game, float app) : Timer(clock), m_game(game), m_app(app) {}
    float getGameDelta() const override { return m_game; }
    float getAppDelta() const override { return m_app; }

private:
    float m_game;
    float m_app;
};

class RewardEffectsTest : public test::ParticleFixture
{
protected:
    // A goal trail from (0, 0) to the line, loaded with the keys over a jump of 100, a turn of 10
    // and the glowing colours.
    FxGoalComplete* trail(const std::optional<FxGoalComplete::sGoalLine>& line, const std::string& keys = "")
    {
        // The keys are put in front as they are, without withDefaults, so they must not repeat one
        // of the four keys given here.
        return makeOnTerrain<FxGoalComplete>(
            keys + "max_particles = 256\njump_height = 100\nsmooth_radius = 10\ncurve_folder = glow\n", Vector2(0, 0),
            line);
    }
    // A line that starts at (x, y) and is 150 long.
    static FxGoalComplete::sGoalLine line(float x, float y) { return {Vector2(x, y), 150.0f}; }
    // Steps until the trail has gone, at most the steps; the steps taken.
    static int runOut(FxGoalComplete& effect, float dt, int steps)
    {
        // A trail that has gone is only closed, so the caller can still read its state. A result
        // equal to the given limit means that the trail may not have ended.
        int taken = 0;
        while (!isGone(effect) && taken < steps)
        {
            effect.warmUp(dt, 1);
            ++taken;
        }
        return taken;
    }
    // The stars now under the medal.
    static size_t starsOf(const Game::FxMedal& medal)
    {
        size_t stars = 0;
        // A closed star can still be among the children, so it is skipped by isClosed; the cast
        // skips children that are not stars.
        for (const UI::cControl* child : medal.getChildren())
            stars += dynamic_cast<const Game::FxMedalStar*>(child) && !child->isClosed() ? 1 : 0;
        return stars;
    }
};

// The corner lies the smooth radius before the line, at (400, 100). With d the way to it and h the
// jump height, the arc rises to -h at w and is back at the start's height at 2w. w = 2h * d.x /
// (4h + d.y) makes its slope there, 2h / w = 200 / 160 = 1.25, equal that of the straight rest to
// the corner, 100 / 80, so the path has no kink.
TEST_F(RewardEffectsTest, TheTrailJumpsToTheGoalLineThroughARoundedTurnThenRunsPastTheText)
{
    FxGoalComplete* effect = trail(line(410, 100));
    const std::vector<Vector2>& path = effect->getFirstPath();
    ASSERT_EQ(path.size(), 19u);
    // Arc width w = 400 * 200 / (400 + 100) = 160.
    const struct
    {
        size_t index;
        Vector2 point;
    } expected[] = {{0, {0, 0}},      {1, {0, 0}},     {4, {96, -84}}, {6, {160, -100}},
                    {7, {160, -100}}, {9, {224, -84}}, {12, {320, 0}}, {18, {410, 100}}};
    // Each half of the arc is a parabola in fifths that gives both its ends, so the start and the
    // top appear twice. Point 4 lies three fifths up the first half: x = 0.6 * 160 = 96 and y =
    // -100 * (1 - 0.4 * 0.4) = -84.
    for (const auto& [index, point] : expected)
    {
        EXPECT_NEAR(path[index].x, point.x, 1e-3f) << index;
        EXPECT_NEAR(path[index].y, point.y, 1e-3f) << index;
    }
    // The turn starts 10 before the corner on the line back to the arc's end: (-80, -100) is about
    // 128 long, which puts the point near (393.8, 92.2).
    const Vector2 turnIn = Vector2(400, 100) + Vector2(-80, -100).normalized() * 10.0f;
    EXPECT_NEAR(path[13].x, turnIn.x, 1e-3f);
    EXPECT_NEAR(path[13].y, turnIn.y, 1e-3f);
    // The second path starts where the first one ends and runs 20 past the 150 of the text: 410 +
    // 150 + 20 = 580.
    EXPECT_EQ(effect->getSecondPath(), (std::vector<Vector2>{{410, 100}, {580, 100}}));
    EXPECT_EQ(effect->getParent(), &terrain());
}

TEST_F(RewardEffectsTest, AnArcEndingOnTheCornerOrAFlatDivisorStillGivesAFinitePathThatEnds)
{
    // 410,0: the arc ends on the corner (a zero direction into the turn); 410,-400: 4h + d.y = 0.
    for (const Vector2& target : {Vector2(410, 0), Vector2(410, -400)})
    {
        FxGoalComplete* effect = trail(line(target.x, target.y), "lifetime = 0.2,0.2\nemit_speed1 = 20\n");
        const std::vector<Vector2>& path = effect->getFirstPath();
        ASSERT_EQ(path.size(), 19u) << target.y;
        for (const Vector2& point : path)
            EXPECT_TRUE(isFinite(point)) << target.y;
        // For the level target the formula itself gives w = 400 * 200 / 400 = 200, which leaves no
        // way from the arc's end to the corner. For the high target the divisor is 400 - 400 = 0,
        // and the same width has to come from a fallback.
        EXPECT_EQ(path[12], Vector2(400, 0)) << "the arc spans half the way: w = 200";
        EXPECT_EQ(path.back(), target);
        // At most 20 s in steps of 0.05 s. A NaN or infinity in the path length could keep the
        // trail from ever reaching its end.
        EXPECT_LT(runOut(*effect, 0.05f, 400), 400) << target.y;
        EXPECT_EQ(effect->getState(), FxGoalComplete::STATE_FINISHED);
    }
    // These targets are handled silently; they are not treated as bad settings.
    EXPECT_TRUE(logs.warnings("game").empty());
}

TEST_F(RewardEffectsTest, FirstPathSparksFloatAndSecondPathSparksAreThrownUpAndFall)
{
    // The lifetime of 100 s outlasts the test, so the records watched below are not freed and
    // reused while the pointers to them are held.
    FxGoalComplete* effect = trail(line(410, 100), "path_speed = 100\nemit_speed1 = 40\nemit_speed2 = 40\n"
                                                   "lifetime = 100,100\nfly_speed = 10,10\ngravity = 100\n");
    effect->warmUp(0.25f, 1);
    ASSERT_EQ(effect->getState(), FxGoalComplete::STATE_FIRST_PATH);
    // 40 a second for 0.25 s makes 10.
    ASSERT_EQ(effect->getLiveCount(), 10u);
    const auto* floating = effect->getOldest();
    EXPECT_EQ(floating->gravityFactor, 0.0f);
    EXPECT_NEAR(floating->velocity.length(), 10.0f, 1e-4f);
    // At a speed of 100 the head covers 25 in this step, and the other 5 allow for the scatter
    // around the path.
    EXPECT_LE((floating->position - Vector2()).length(), 25.0f + 5.0f) << "on the stretch of this step";
    EXPECT_FLOAT_EQ(floating->colour.r, 0.0f) << "the glow curves at 0";
    const Vector2 before = floating->velocity;
    effect->warmUp(0.25f, 1);
    EXPECT_EQ(floating->velocity, before) << "no gravity on the first path";
    EXPECT_FLOAT_EQ(floating->colour.r, 0.25f / 100.0f) << "the curve at age / lifetime";

    while (effect->getState() == FxGoalComplete::STATE_FIRST_PATH)
        effect->warmUp(0.25f, 1);
    // Taken after the step that left the first path, so what the next step adds is born on the
    // second path.
    const uint32_t beforeSecond = effect->getLiveCount();
    effect->warmUp(0.25f, 1);
    ASSERT_GT(effect->getLiveCount(), beforeSecond);
    // The list runs from the oldest to the newest, so live count minus one links lead to the spark
    // born last.
    const auto* thrown = effect->getOldest();
    for (uint32_t i = 0; i + 1 < effect->getLiveCount(); ++i)
        thrown = thrown->links.next;
    EXPECT_EQ(thrown->gravityFactor, 1.0f);
    EXPECT_NEAR(thrown->velocity.length(), 30.0f, 1e-3f) << "three times the fly speed";
    // The y axis points down, so up is negative. At 45 degrees the upward part is 30 * 0.707 =
    // 21.2, just beyond the 21 tested here.
    EXPECT_LT(thrown->velocity.y, -30.0f * 0.7f) << "a fan within 45 degrees of straight up";
    const float upward = thrown->velocity.y;
    effect->warmUp(0.25f, 1);
    // Gravity of 100 over 0.25 s adds 25 to the downward speed.
    EXPECT_FLOAT_EQ(thrown->velocity.y, upward + 25.0f) << "gravity pulls it back";
}

TEST_F(RewardEffectsTest, AGoalWithoutALineGivesATrailThatEmitsNothingAndGoesInItsFirstStep)
{
    // An ini with an empty [SOUND] section, put in place before the goal is built.
    resources.addIni("config/game/common.ini", "[SOUND]\n");
    const cXml node("goal", false);
    const StubGoal goal(node);
    // No loop, then a loop without a goal panel.
    for (const bool withLoop : {false, true})
    {
        // Not passed to anything: that the loop exists is what differs in the second pass. It is
        // destroyed at the end of the pass.
        std::optional<test::FakeLevelLoop> loop;
        if (withLoop)
            loop.emplace();
        // At 1000 a second one step would fill all eight records, so a live count of 0 means that
        // the trail did not emit at all.
        auto* effect = makeOnTerrain<FxGoalComplete>("max_particles = 8\nemit_speed1 = 1000\nemit_speed2 = 1000\n"
                                                     "curve_folder = glow\n",
                                                     Vector2(), goal);
        EXPECT_EQ(effect->getState(), FxGoalComplete::STATE_FINISHED) << withLoop;
        EXPECT_TRUE(effect->getFirstPath().empty());
        effect->warmUp(0.25f, 1);
        EXPECT_EQ(effect->getLiveCount(), 0u);
        EXPECT_TRUE(isGone(*effect));
    }
}

TEST_F(RewardEffectsTest, APathSpeedOfZeroEmitsAtTheStartForEverWithALoadWarning)
{
    // Without scatter or flight each spark stays exactly where it was born, so its position shows
    // the emission point: the start (0, 0) moved by the offset.
    FxGoalComplete* effect = trail(line(410, 100), "path_speed = 0\nemit_speed1 = 4\nemit_radius = 0\n"
                                                   "lifetime = 0.5,0.5\nfly_speed = 0,0\noffset = 5,-5\n");
    ASSERT_EQ(logs.warnings("game").size(), 1u);
    EXPECT_NE(logs.warnings("game")[0].find("path_speed"), std::string::npos);
    EXPECT_EQ(effect->getStart(), Vector2(5, -5));
    for (int step = 0; step < 40; ++step)
        effect->warmUp(0.25f, 1);
    EXPECT_EQ(effect->getState(), FxGoalComplete::STATE_FIRST_PATH);
    // One spark is born in each step of 0.25 s. It has age 0 in that step and 0.25 in the next,
    // and ends at 0.5 in the one after, so two are alive at a time.
    EXPECT_EQ(effect->getLiveCount(), 2u);
    EXPECT_EQ(effect->getOldest()->position, Vector2(5, -5));
    EXPECT_FALSE(isGone(*effect));
}

TEST_F(RewardEffectsTest, AMissingColourCurveIsOneWarningAndLeavesItsChannelFull)
{
    // Made without trail(), whose own keys already set curve_folder to glow.
    FxGoalComplete* effect =
        makeOnTerrain<FxGoalComplete>("max_particles = 8\ncurve_folder = flat\n", Vector2(), line(410, 100));
    const std::vector<std::string> warnings = logs.warnings("game");
    ASSERT_EQ(warnings.size(), 3u) << "flat has no colour curve";
    EXPECT_NE(warnings[0].find("fx.ini' [FX]: the curve 'flat.red'"), std::string::npos) << warnings[0];
    effect->warmUp(0.25f, 1);
    ASSERT_GT(effect->getLiveCount(), 0u);
    // Red, green and blue have no curve and stay at 1; alpha does have one in this folder,
    // constant at 255, which is also 1.
    EXPECT_EQ(effect->getOldest()->colour, Color(1, 1, 1, 1));
}

TEST_F(RewardEffectsTest, TheGoalTrailMakerMakesNoTrailWithoutATerrain)
{
    // Closing the world removes the terrain, which a goal trail needs as its parent.
    closeWorld();
    const auto& make = Game::Makers::get().goalTrail;
    ASSERT_TRUE(make);
    EXPECT_EQ(Game::Terrain::getInstance(), nullptr);
    resources.addIni("config/game/common.ini", "[SOUND]\n");
    const cXml node("goal", false);
    StubGoal goal(node);
    // The maker's result is not looked at, so the number of live controls has to show that nothing
    // was made.
    const size_t before = tree.getLiveControlCount();
    make(Vector2(), goal);
    EXPECT_EQ(tree.getLiveControlCount(), before);
}

TEST_F(RewardEffectsTest, MedalStarsComeAtTheAreasDensityOnTheApplicationClock)
{
    // The game clock stands still, so stars that are born or age here can do so only on the
    // application clock.
    StepTimer stopped(time, 0.0f, 0.125f);
    auto* medal = make<Game::FxMedal>("emit_density = 10\nlifetime = 10,10\nfly_speed = 20,20\n"
                                      "start_scale = 1,1\nend_scale = 0,0\ncurve_folder = glow\n");
    medal->setTimer(&stopped);
    medal->setPosition(Vector2(300, 200));
    Polygon area;
    for (const Vector2& corner : {Vector2(-50, -25), Vector2(50, -25), Vector2(50, 25), Vector2(-50, 25)})
        area.addPoint(corner);
    medal->setEmitRect(area);
    // The area is 100 by 50, that is 5000, and the density counts stars a second on 10000 units of
    // area: 10 * 5000 / 10000 = 5.
    EXPECT_FLOAT_EQ(medal->getEmitRate(), 5.0f);
    medal->setEmitting(true);
    std::vector<size_t> bornOn;
    for (size_t update = 1; update <= 8; ++update)
    {
        const size_t before = starsOf(*medal);
        medal->update();
        if (starsOf(*medal) > before)
            bornOn.push_back(update);
        // Both counts are unsigned. A star that ended here would wrap the difference to a huge
        // number, but the lifetime of 10 s outlasts the eight updates of 0.125 s.
        EXPECT_LE(starsOf(*medal) - before, 1u);
    }
    // Each update adds 5 * 0.125 = 0.625 and takes off 1 for a birth: 0.625, 1.25 (star), 0.875,
    // 1.5 (star), 1.125 (star), 0.75, 1.375 (star), 1.0 (star). These sums are exact in binary, so
    // the last one really reaches 1.
    EXPECT_EQ(bornOn, (std::vector<size_t>{2, 4, 5, 7, 8}));
    for (UI::cControl* child : medal->getChildren())
    {
        const auto* star = dynamic_cast<const Game::FxMedalStar*>(child);
        ASSERT_TRUE(star);
        // A star keeps its own place on the screen, so the medal's position is part of the star's
        // position and is taken off below.
        EXPECT_FALSE(star->isInheritingTransform());
        EXPECT_LT(std::fabs(star->getPosition().x - 300.0f), 50.0f + 1e-3f) << "in the area, on the screen";
        // A star may have flown 20 a second for up to 0.75 s, which adds 15 to the area's half
        // height. The x check has no such allowance, so the flight has to be vertical.
        EXPECT_LT(std::fabs(star->getPosition().y - 200.0f), 25.0f + 20.0f * 0.75f + 1e-3f);
    }
    const auto* oldest = dynamic_cast<const Game::FxMedalStar*>(medal->getChildren().front());
    // The first star was born in update 2 and aged in the six after it: 6 * 0.125 = 0.75.
    EXPECT_FLOAT_EQ(oldest->getAge(), 0.75f) << "stars age on the application clock";
    medal->setEmitting(false);
    medal->update();
    EXPECT_EQ(starsOf(*medal), 5u) << "the stars born live on";

    // Without an area the rate is m_emit_speed itself. 1e30 a second would ask for more stars than
    // any counter holds, so one update is cut off at the fixed limit.
    auto* flood = make<Game::FxMedal>("m_emit_speed = 1e30\nlifetime = 10,10\n");
    flood->setTimer(&stopped);
    flood->setEmitting(true);
    flood->update();
    EXPECT_EQ(starsOf(*flood), Game::FxMedal::kMostStarsPerStep) << "a rate past reason cannot stall the frame";
}

TEST_F(RewardEffectsTest, EveryStarTakesTheLastLoadedMedalsLookAndEndsWithItsLife)
{
    auto* first = make<Game::FxMedal>("m_emit_speed = 4\nlifetime = 0.5,0.5\npicture = dust\ncurve_folder = glow\n");
    // Loaded after the first medal and never used itself. The look of the stars is shared by all
    // medals, so this load also changes what the first one gives birth to.
    make<Game::FxMedal>("lifetime = 0.25,0.25\nstart_scale = 2,2\nend_scale = 2,2\npicture = spark\n"
                        "curve_folder = glow\n");
    StepTimer timer(time, 0.0f, 0.25f);
    first->setTimer(&timer);
    first->setEmitting(true);
    first->update();
    ASSERT_EQ(starsOf(*first), 1u) << "4 a second before an area is set";
    const auto* star = dynamic_cast<const Game::FxMedalStar*>(first->getChildren().back());
    EXPECT_EQ(star->getPictureName(), RBS::String("spark"));
    EXPECT_EQ(star->getLifetime(), 0.25f);
    EXPECT_EQ(star->getScale(), Vector2(2, 2));
    EXPECT_EQ(star->getColor(), Color(0, 0, 0, 0)) << "the glow curves at 0";
    // Emission stops before the next update, which would otherwise add a new star and hide that
    // the old one has ended after its 0.25 s.
    first->setEmitting(false);
    first->update();
    EXPECT_EQ(starsOf(*first), 0u) << "gone at the end of its life";
}

TEST_F(RewardEffectsTest, AStarWhosePlaceOverflowsGoesInsteadOfBeingDrawn)
{
    StepTimer timer(time, 0.0f, 0.5f);
    // Each medal at 3e38 below the root or below a parent there too, its stars born at its place.
    const struct
    {
        const char* look;
        bool underAParentAtTheSamePlace;
        // The first star is born at 3e38 and flies 3e38 * 0.5 s = 1.5e38 further, to 4.5e38,
        // beyond the largest float of about 3.4e38. In the second case the place itself is 3e38 +
        // 3e38 = 6e38.
        size_t livingAfterBirth;
    } cases[] = {
        // Born at a finite place, the star flies past float's range on its first update.
        {"m_emit_speed = 2\nlifetime = 10,10\nfly_speed = 3e38,3e38\n", false, 1},
        // Its place overflows at birth: the parent's place plus the medal's.
        {"m_emit_speed = 2\nlifetime = 10,10\n", true, 0},
    };
    for (const auto& c : cases)
    {
        UI::cControl* parent = root;
        if (c.underAParentAtTheSamePlace)
        {
            parent = UI::createControl<UI::cControl>(root);
            parent->setPosition(Vector2(0, 3e38f));
        }
        auto* medal = UI::createControl<Game::FxMedal>(parent);
        medal->load(sectionIni("FX", c.look), "FX");
        medal->setTimer(&timer);
        medal->setPosition(Vector2(0, 3e38f));
        // Switched on for a single update: 2 a second for 0.5 s is one star, and no other is born
        // while its end is watched.
        medal->setEmitting(true);
        medal->update();
        medal->setEmitting(false);
        EXPECT_EQ(starsOf(*medal), c.livingAfterBirth) << c.look;
        medal->update();
        EXPECT_EQ(starsOf(*medal), 0u) << c.look;
        // A closed star may still hold an overflowing matrix; only the children that can still be
        // drawn need a finite one.
        for (const UI::cControl* child : medal->getChildren())
            EXPECT_TRUE(child->isClosed() || child->getWorldMatrix().isFinite()) << c.look;
    }
}

class TrophyTest : public RewardEffectsTest
{
protected:
    TrophyTest()
    {
        // The size grows from 0 to 100 in 0.5 s, which sets how long the trophy is shown.
        resources.addCurveSet("trophy.curve", test::curveFile({{"show", {{"scale", {{0.0f, 0.0f}, {0.5f, 100.0f}}}}}}));
        // Only this trophy has a section; the tests that need a missing one ask for another
        // trophy.
        resources.addIni("config/trophy/trophies.ini",
                         "[TROPHY_DILIGENT_APPRENTICE]\npicture_earned = spark\ntext_title = title_apprentice\n");
        strings.strings["title_apprentice"] = "Apprentice";
        putTrophyIni("");
    }
    // The text ends inside [CURVES], so keys appended to it belong to that section. The file is
    // replaced as a whole, and trophies made afterwards read the new one.
    void putTrophyIni(const std::string& curveKeys)
    {
        resources.addIni("config/game/effects/trophy.ini",
                         "[COMMON]\n[PITURE_TROPHY]\nposition = 0,-40\nposition_tutorial = 0,-250\n[TEXT_TITLE]\n"
                         "[SOUND]\nappear = \n[CURVES]\ncurve = trophy.curve\nfolder = show\n" +
                             curveKeys);
    }
    // The callback counts its calls, so a test can tell a trophy that finished once from one that
    // finished twice or not at all.
    Game::FxTrophy* trophy(eTrophy which = TROPHY_DILIGENT_APPRENTICE)
    {
        return UI::createControl<Game::FxTrophy>(root, which, [this] { ++finished; });
    }
    // One frame of the application clock with the game clock stopped.
    void frame(uint32_t milliseconds = 20)
    {
        // Hides the fixture's own frame(). It only advances the clock and updates the controls,
        // without a draw pass.
        time.step(milliseconds);
        UI::updateAll([](UI::cControl* control) { control->update(); });
    }
    size_t trophiesShown() const
    {
        return size_t(std::count_if(root->getChildren().begin(), root->getChildren().end(), [](UI::cControl* child) {
            return dynamic_cast<Game::FxTrophy*>(child) && !child->isClosed();
        }));
    }
    // Counts the copies and checks each one on the way: not faded, additive, one step of depth
    // behind the picture and at most 3 away from it.
    size_t blurCopies(const Game::FxTrophy& effect) const
    {
        size_t copies = 0;
        for (const UI::cControl* child : effect.getChildren())
            if (const auto* blur = dynamic_cast<const Game::FxTrophyBlur*>(child))
            {
                EXPECT_EQ(blur->getAlpha(), 1.0f) << "no copy fades while the game clock stands";
                EXPECT_NE(blur->getBlendFlags() & UI::BLEND_ADDITIVE, 0u);
                EXPECT_EQ(blur->getDepth(), effect.getPicture()->getDepth() - 1.0f);
                EXPECT_LE((blur->getPosition() - effect.getPicture()->getPosition()).length(), 3.0f + 1e-4f);
                ++copies;
            }
        return copies;
    }

    // The trophy asks the level loop whether the tutorial panel is shown, so the loop has to exist
    // before a trophy is made.
    test::FakeLevelLoop loop;
    int finished = 0;
};

TEST_F(TrophyTest, TheTrophyShowsCentredWithBlurCopiesThatWaitForTheGameClockThenEndsOnce)
{
    // Set before the trophy is made; it selects position_tutorial, (0, -250), in place of
    // position, (0, -40).
    loop.tutorialPanelShown = true;
    time.setGameSpeed(0.0f);
    Game::FxTrophy* effect = trophy();
    // The middle of a 1024 by 768 screen.
    EXPECT_EQ(effect->getPosition(), Vector2(512, 384));
    EXPECT_EQ(effect->getDepth(), 4900.0f);
    EXPECT_EQ(effect->getPicture()->getPosition(), Vector2(0, -250)) << "above the tutorial panel";
    EXPECT_EQ(effect->getPicture()->getPictureName(), RBS::String("spark"));
    EXPECT_EQ(effect->getTitle()->getText(), RBS::String("Apprentice"));
    for (int step = 0; step < 10; ++step)
        frame();
    // One copy for each frame. They age on the game clock, which stands still, so none of them has
    // gone.
    EXPECT_EQ(blurCopies(*effect), 10u);
    EXPECT_EQ(finished, 0);
    // With the ten frames before, this allows 40 * 20 ms = 0.8 s for a curve of 0.5 s. The effect
    // may be gone afterwards and is not read again.
    for (int step = 0; step < 30 && finished == 0; ++step)
        frame();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(trophiesShown(), 0u) << "gone as it finished";
    // One more frame, to show that the callback is not called a second time.
    frame();
    EXPECT_EQ(finished, 1);
}

// The plate of "PICTURE_BACK" lies under the title (before it among the picture's children) at its
// place; a file without the section shows the title alone.
TEST_F(TrophyTest, TheTitleStandsOnThePlateTheFileNames)
{
    resources.addTexture("plate.png", 300, 40);
    Game::FxTrophy* bare = trophy();
    EXPECT_EQ(bare->getBack(), nullptr);
    // Replaces the file between the two trophies; the first was built from the file without a
    // plate.
    resources.addIni("config/game/effects/trophy.ini",
                     "[COMMON]\n[PITURE_TROPHY]\n[PICTURE_BACK]\npicture = plate.png\nposition = 0,70\n"
                     "[TEXT_TITLE]\nposition = 0,70\n[SOUND]\n[CURVES]\ncurve = trophy.curve\nfolder = show\n");
    Game::FxTrophy* plated = trophy();
    const UI::cPicture* back = plated->getBack();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getParent(), plated->getPicture());
    EXPECT_EQ(back->getPictureName(), RBS::String("plate.png"));
    EXPECT_EQ(back->getPosition(), plated->getTitle()->getPosition());
    const auto& children = plated->getPicture()->getChildren();
    const auto backAt = std::find(children.begin(), children.end(), back);
    const auto titleAt = std::find(children.begin(), children.end(), plated->getTitle());
    // The title alone needs this check. If the plate were not found, its distance would be that of
    // the end, and the comparison below would fail.
    ASSERT_NE(titleAt, children.end());
    EXPECT_LT(std::distance(children.begin(), backAt), std::distance(children.begin(), titleAt));
}

TEST_F(TrophyTest, ANeverEndingAnimationOrAMissingSectionIsAWarningAndTheTrophyStillEnds)
{
    // Either key would keep the size animation from ever finishing, and with it the trophy and its
    // callback.
    for (const std::string& keys : {std::string("looped = 1\n"), std::string("endless = 1\n")})
    {
        putTrophyIni(keys);
        Game::FxTrophy* effect = trophy(TROPHY_NOVICE_CARPENTER);
        EXPECT_EQ(effect->getPicture()->getPosition(), Vector2(0, -40));
        const std::vector<std::string> warnings = logs.warnings("game");
        // The two warnings come in the order the trophy is built: first the curve keys, then the
        // section that this trophy lacks.
        ASSERT_EQ(warnings.size(), 2u) << keys;
        EXPECT_NE(warnings[0].find("trophy.ini' [CURVES]"), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[1].find("[TROPHY_NOVICE_CARPENTER] is missing"), std::string::npos) << warnings[1];
        // The next pass counts its own two warnings.
        logs.clear();
        // At most 60 * 50 ms = 3 s, so a trophy that never ends fails the check below instead of
        // hanging the test.
        for (int step = 0; step < 60 && trophiesShown() > 0; ++step)
            frame(50);
        EXPECT_EQ(trophiesShown(), 0u) << keys;
    }
    // One call for each of the two trophies, so the callback also runs when the animation keys
    // were refused.
    EXPECT_EQ(finished, 2);
}

TEST_F(TrophyTest, TheMakersGiveLoadedMedalStarsNotEmittingAndATrophyThatCallsFinishedOnce)
{
    const Game::Makers& makers = Game::Makers::get();
    ASSERT_TRUE(makers.medalStars);
    Game::iFxMedal* stars = makers.medalStars(root, sectionIni("MEDAL", "emit_density = 20\n"), "MEDAL");
    // The maker returns the interface only; the cast to the concrete medal gives access to its
    // parent and its density.
    auto* medal = dynamic_cast<Game::FxMedal*>(stars);
    ASSERT_TRUE(medal);
    EXPECT_EQ(medal->getParent(), root);
    EXPECT_EQ(medal->getEmitDensity(), 20.0f) << "loaded from the section";
    // The caller has to switch the stars on itself.
    EXPECT_FALSE(stars->isEmitting());

    ASSERT_TRUE(makers.trophyPopup);
    UI::cControl* popup = makers.trophyPopup(root, TROPHY_DILIGENT_APPRENTICE, [this] { ++finished; });
    ASSERT_TRUE(dynamic_cast<Game::FxTrophy*>(popup));
    EXPECT_EQ(popup->getParent(), root);
    // The popup closes itself, so the loop watches the children of the root and does not touch the
    // pointer again.
    for (int step = 0; step < 60 && trophiesShown() > 0; ++step)
        frame(50);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(trophiesShown(), 0u);
}

} // namespace
