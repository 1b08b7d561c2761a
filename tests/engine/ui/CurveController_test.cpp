/*
 * Checks how a curve controller drives the position, scale and alpha of the control it is attached
 * to. The fixture registers named curve folders and a bare target; a test attaches a controller,
 * which applies the curves' first values at once, then steps frames and reads the target back. The
 * finish event lands in fixture fields, so a test can tell how often a run ended. A frame is 0.05
 * s at speed 1, and the expected numbers follow from that.
 */
#include "engine/ui/CurveController.h"

#include "engine/base/Delegate.h"
#include "engine/ui/ControlFactory.h"
#include "tests/common/CurveFixture.h"
#include "tests/common/MessageOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using Flags = cCurveController;

class CurveController : public test::CurveFixture
{
protected:
    CurveController()
    {
        // Times are in seconds, alpha runs to 255 and scale is in percent, so 510 means alpha 2
        // and 100 means scale 1. The folder "empty" exists but holds no channel, unlike "nowhere",
        // which the set does not contain.
        resources.addCurveSet(
            "moves.curve", test::curveFile({{"slide", {{"pos_x", {{0, 0}, {1, 100}}}, {"pos_y", {{0, 10}, {1, 10}}}}},
                                            {"long", {{"pos_x", {{0, 0}, {2, 200}}}}},
                                            {"fade", {{"alpha", {{0, 255}, {1, 510}}}}},
                                            {"through_zero",
                                             {{"scale", {{0, 100}, {1, 0}, {2, 0}, {3, 100}}},
                                              {"alpha", {{0, 255}, {1, 0}, {2, 0}, {3, 255}}}}},
                                            {"empty", {}}}));
        target = makeLive(root, "target");
    }

    // Attaches the listener before the curves. Setting the curves already writes their start
    // values to the target, so a test must place the target before it calls this.
    cCurveController* make(uint32_t flags, const char* folder = nullptr)
    {
        auto* controller = UI::createControl<cCurveController>(target, flags);
        controller->finished.add(
            new MethodDelegate1<CurveController, void, cCurveController*>(this, &CurveController::onFinished));
        if (folder)
            controller->setCurves("moves.curve", folder);
        return controller;
    }
    void onFinished(cCurveController* controller)
    {
        ++finishedCount;
        lastFinished = controller;
        alphaWhenFinished = target->getAlpha();
    }
    // The controller is a child of the target, so this tells whether it still exists without
    // touching a pointer that may be gone.
    bool targetHasChildren() const { return !target->getChildren().empty(); }

    UI::cControl* target = nullptr;
    int finishedCount = 0;
    cCurveController* lastFinished = nullptr;
    float alphaWhenFinished = -1;
};

TEST_F(CurveController, WithoutCurvesTheFirstUpdateFinishesTheRunOnce)
{
    for (const char* folder : {static_cast<const char*>(nullptr), "empty", "nowhere"})
    {
        finishedCount = 0;
        cCurveController* controller = make(0, folder);
        if (folder)
        {
            EXPECT_EQ(controller->getEnd(), cCurveController::kNoLength) << folder;
        }
        frame();
        EXPECT_TRUE(controller->isFinished());
        frames(3);
        EXPECT_EQ(finishedCount, 1) << (folder ? folder : "never given curves");
        EXPECT_EQ(lastFinished, controller);
        UI::deleteControl(controller);
    }
}

TEST_F(CurveController, ACurveSetThatIsNotLoadedIsTheResourceManagersError)
{
    cCurveController* controller = make(0);
    EXPECT_EQ(test::messageOf([&] { controller->setCurves("missing.curve", "slide"); }),
              "Resource 'missing.curve' is not loaded.");
}

TEST_F(CurveController, RunsFromTheTargetsPlaceAndEndsOnTheLastValues)
{
    target->setPosition(Vector2(50, 20));
    cCurveController* controller = make(0, "slide");
    EXPECT_EQ(target->getPosition(), Vector2(50, 30)) << "the start applied at once";
    frames(4);
    EXPECT_NEAR(target->getPosition().x, 70, 0.01f);
    frames(20);
    EXPECT_EQ(target->getPosition(), Vector2(150, 30));
    EXPECT_EQ(finishedCount, 1);
    EXPECT_TRUE(targetHasChildren()) << "no auto_destroy: it stays";
    EXPECT_FALSE(controller->isActive() && !controller->isFinished());
    frames(3);
    // The run starts again from the place taken the first time, not from where it ended: after
    // four frames x is 50 + 20 = 70, not 150 + 20 = 170.
    controller->restart();
    frames(4);
    EXPECT_NEAR(target->getPosition().x, 70, 0.01f) << "a finished run that starts again is updated again";
    frames(20);
    EXPECT_EQ(finishedCount, 2);
}

TEST_F(CurveController, FinishedEarlyWithSetEndAndAutoDestroyJumpsToTheEndAndGoes)
{
    cCurveController* controller = make(Flags::FLAG_SET_END | Flags::FLAG_AUTO_DESTROY, "fade");
    frame();
    controller->finish();
    EXPECT_EQ(alphaWhenFinished, 1.0f) << "the end values before the event";
    EXPECT_EQ(finishedCount, 1);
    // The controller is still alive here although it is due to be destroyed, so a second call
    // through the pointer is valid until the next frame.
    controller->finish();
    EXPECT_EQ(finishedCount, 1) << "a finished run does not finish again";
    EXPECT_TRUE(targetHasChildren()) << "alive until the deletion pass";
    frame();
    EXPECT_FALSE(targetHasChildren());
    EXPECT_EQ(finishedCount, 1);
}

TEST_F(CurveController, ReversedAndLoopedRunsBackAndWrapsByOnePeriod)
{
    cCurveController* controller =
        make(Flags::FLAG_REVERSED | Flags::FLAG_LOOPED | Flags::FLAG_ABSOLUTE_POSITION, "slide");
    EXPECT_EQ(controller->getTime(), 1.0f) << "starts at the end";
    EXPECT_EQ(target->getPosition().x, 100);
    controller->speed = 6; // 0.3 a frame
    // Each frame takes off 6 * 0.05 = 0.3. The fourth goes from 0.1 to -0.2 and wraps by the
    // one-second length to 0.8, keeping the remainder instead of jumping back to 1.
    const float expected[] = {0.7f, 0.4f, 0.1f, 0.8f, 0.5f};
    for (float time : expected)
    {
        frame();
        EXPECT_NEAR(controller->getTime(), time, 1e-4f);
        EXPECT_NEAR(target->getPosition().x, time * 100, 0.01f);
    }
    EXPECT_EQ(finishedCount, 0);
}

TEST_F(CurveController, AbsoluteChannelsIgnoreTheTargetsPlace)
{
    const struct
    {
        uint32_t flags;
        Vector2 at;
    } cases[] = {{0, {150, 60}}, {Flags::FLAG_ABSOLUTE_POSITION, {100, 10}}};
    for (const auto& c : cases)
    {
        target->setPosition(Vector2(50, 50));
        cCurveController* controller = make(c.flags, "slide");
        frames(25);
        EXPECT_EQ(target->getPosition(), c.at) << c.flags;
        UI::deleteControl(controller);
    }
}

TEST_F(CurveController, AlphaIsClampedInTheAbsoluteRuleOnly)
{
    // The curve ends at 510 / 255 = 2. Written as an absolute value it is cut to 1; applied as a
    // change to the target's alpha it reaches 2.
    const struct
    {
        uint32_t flags;
        float alpha;
    } cases[] = {{0, 1.0f}, {Flags::FLAG_USE_DELTA, 2.0f}};
    for (const auto& c : cases)
    {
        target->setAlpha(1);
        cCurveController* controller = make(c.flags, "fade");
        EXPECT_EQ(target->getAlpha(), 1.0f);
        controller->setPhase(1);
        EXPECT_TRUE(controller->isFinished());
        EXPECT_FLOAT_EQ(target->getAlpha(), c.alpha) << c.flags;
        UI::deleteControl(controller);
    }
}

TEST_F(CurveController, DeltaModeKeepsWhatOthersDoToTheTarget)
{
    cCurveController* controller = make(Flags::FLAG_USE_DELTA, "slide");
    frames(10);
    // Moved halfway through the run. Delta mode adds the curve's change instead of writing a
    // position, so the 1000 survives beside the curve's constant 10 and y ends at 1010.
    target->setPosition(target->getPosition() + Vector2(0, 1000));
    frames(20);
    EXPECT_TRUE(controller->isFinished());
    EXPECT_NEAR(target->getPosition().x, 100, 0.01f);
    EXPECT_NEAR(target->getPosition().y, 1010, 0.01f);
}

TEST_F(CurveController, SetPhaseSetsTheTimeThenAdvancesOneFrame)
{
    cCurveController* controller = make(Flags::FLAG_ABSOLUTE_POSITION, "long");
    ASSERT_EQ(controller->getEnd(), 2.0f);
    frame();
    // Half of 2 s plus one frame of 0.05 s gives 1.05 s, and at 100 units a second x is 105.
    controller->setPhase(0.5f);
    EXPECT_NEAR(controller->getTime(), 1 + kFrame, 1e-5f);
    EXPECT_NEAR(target->getPosition().x, 100 + kFrame * 100, 0.01f);

    controller->setRandomTime();
    EXPECT_GE(controller->getTime(), kFrame);
    EXPECT_LE(controller->getTime(), 2 + kFrame);
}

TEST_F(CurveController, AnIniSectionSetsTheFlagsAndOptionallyTheCurves)
{
    resources.addIni("c.ini",
                     "[ONLY_LOOPED]\nlooped = 1\n"
                     "[SPELLED]\nuse_adsolute_position = 1\nset_end = 0\ncurve = moves.curve\nfolder = slide\n");
    // The section names looped alone, so the set_end bit passed here must survive, while 0x800
    // must go.
    cCurveController* looped = make(Flags::FLAG_SET_END | 0x800);
    looped->load(*resources.getIni("c.ini"), "ONLY_LOOPED");
    EXPECT_EQ(looped->getFlags(), uint32_t(Flags::FLAG_SET_END | Flags::FLAG_LOOPED))
        << "bits outside the table cleared";
    EXPECT_EQ(looped->getEnd(), 0.0f) << "no curves";

    // Far from the curve, so that landing on (0, 10) proves the absolute flag was already set when
    // load() applied the curve's start; as an offset it would give (500, 510).
    target->setPosition(Vector2(500, 500));
    cCurveController* spelled = make(Flags::FLAG_SET_END);
    spelled->load(*resources.getIni("c.ini"), "SPELLED");
    EXPECT_EQ(spelled->getFlags(), uint32_t(Flags::FLAG_ABSOLUTE_POSITION));
    EXPECT_EQ(spelled->getEnd(), 1.0f);
    EXPECT_EQ(target->getPosition(), Vector2(0, 10));
}

TEST_F(CurveController, ADeltaCurveThroughZeroNeverGivesTheTargetANonFiniteValue)
{
    cCurveController* controller = make(Flags::FLAG_USE_DELTA, "through_zero");
    controller->speed = 2;
    // At speed 2 a frame is 0.1 s, so the 3 s curve needs about 30 frames, and 40 bounds a run
    // that never ends. Between 1 s and 2 s the curve rests at 0, where a ratio of successive
    // values would be 0 / 0.
    for (int i = 0; i < 40 && !controller->isFinished(); ++i)
    {
        frame();
        const Vector2 scale = target->getScale();
        ASSERT_TRUE(std::isfinite(scale.x) && std::isfinite(scale.y)) << "frame " << i;
        ASSERT_TRUE(std::isfinite(target->getAlpha())) << "frame " << i;
    }
    EXPECT_TRUE(controller->isFinished());
    EXPECT_NEAR(target->getScale().x, 1, 1e-4f);
    EXPECT_NEAR(target->getAlpha(), 1, 1e-4f);
}

TEST_F(CurveController, RunsOnTheChosenClock)
{
    clock.setGameSpeed(0);
    cCurveController* app = make(Flags::FLAG_ABSOLUTE_POSITION, "long");
    cCurveController* game = make(Flags::FLAG_ABSOLUTE_POSITION | Flags::FLAG_USE_GAME_TIMER, "long");
    frames(2);
    EXPECT_NEAR(app->getTime(), 2 * kFrame, 1e-5f);
    EXPECT_EQ(game->getTime(), 0.0f) << "the game clock stands";
}

} // namespace
