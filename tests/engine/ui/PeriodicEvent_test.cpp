/*
 * Checks when a periodic event ticks, finishes and deletes itself, by stepping frames and noting
 * the elapsed time at each callback. The fixture hooks its two note methods to an event before
 * activating it, and its run helper steps whole frames while adding them up. The event's parent
 * runs on the pausable timer "level", which lets the tests tell game time from application time.
 */
#include "engine/ui/PeriodicEvent.h"

#include "engine/base/Delegate.h"
#include "engine/ui/ControlFactory.h"
#include "tests/common/CurveFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Events under a parent whose timer may be paused like a level's; the ticks are noted with the
// game or application time that had passed.
class PeriodicEvent : public test::CurveFixture
{
protected:
    PeriodicEvent()
    {
        parent = makeLive(root, "parent");
        parent->setTimer(clock.getTimer("level"));
    }

    cPeriodicEvent* makeEvent(float period, int32_t count, unsigned flags)
    {
        auto* event = UI::createControl<cPeriodicEvent>(parent, period, count, flags);
        event->onTick.add(new MethodDelegate1<PeriodicEvent, void, cPeriodicEvent*>(this, &PeriodicEvent::noteTick));
        event->onFinished.add(
            new MethodDelegate1<PeriodicEvent, void, cPeriodicEvent*>(this, &PeriodicEvent::noteFinished));
        // Activation comes after both delegates are added: an event that fires at start ticks
        // inside this call, and that tick would otherwise go unnoted.
        event->activate();
        return event;
    }
    // Frames until the time has passed, counting it on the clock the events use.
    void run(float seconds, uint32_t frameMs = kFrameMs)
    {
        // The 1e-4 taken off the end keeps rounding in the summed frame times from costing one
        // frame too many. Tests that call frame() directly leave elapsed as it was.
        for (float end = elapsed + seconds - 1e-4f; elapsed < end;)
        {
            frame(frameMs);
            elapsed += float(frameMs) * 0.001f;
        }
    }

    void noteTick(cPeriodicEvent*) { ticks.push_back(elapsed); }
    void noteFinished(cPeriodicEvent*) { finishedAt.push_back(elapsed); }

    UI::cControl* parent = nullptr;
    float elapsed = 0.0f;
    std::vector<float> ticks;
    std::vector<float> finishedAt;
};

// A tick noted during a frame carries the time before that frame's step.
void expectTicksNear(const std::vector<float>& ticks, const std::vector<float>& expected)
{
    // On a mismatch this returns from the helper, so the loop below can't index past the shorter
    // list.
    ASSERT_EQ(ticks.size(), expected.size());
    // The window runs from 0.101 s before the expected time to 0.001 s after it: a tick expected
    // at 1 s passes from 0.899 to 1.001.
    for (size_t i = 0; i < ticks.size(); ++i)
        EXPECT_NEAR(ticks[i], expected[i] - 0.05f, 0.051f) << "tick " << i;
}

TEST_F(PeriodicEvent, TicksEveryPeriodAsOftenAsCountedThenFinishes)
{
    cPeriodicEvent* event = makeEvent(1.0f, 3, 0);
    // Five seconds leave room for two more periods, so a fourth tick would show up.
    run(5.0f);
    expectTicksNear(ticks, {1, 2, 3});
    ASSERT_EQ(finishedAt.size(), 1u);
    EXPECT_EQ(finishedAt[0], ticks.back()) << "with the last tick";
    EXPECT_TRUE(event->isFinished());
    EXPECT_FALSE(event->isActive());
}

TEST_F(PeriodicEvent, ACountOfZeroActsAsOne)
{
    makeEvent(0.5f, 0, 0);
    run(2.0f);
    expectTicksNear(ticks, {0.5f});
    EXPECT_EQ(finishedAt.size(), 1u);
}

TEST_F(PeriodicEvent, FiringAtStartTicksOnActivationAndAutoDeleteRemovesItAfterThatPass)
{
    // Counted before the event exists, so that equality after the next frame proves the event is
    // gone.
    const size_t before = tree.getLiveControlCount();
    cPeriodicEvent* event = makeEvent(1.0f, 1, cPeriodicEvent::FLAG_FIRE_AT_START | cPeriodicEvent::FLAG_AUTO_DELETE);
    EXPECT_EQ(ticks, std::vector<float>{0.0f}) << "at once";
    EXPECT_EQ(finishedAt.size(), 1u);
    EXPECT_TRUE(event->isClosed()) << "scheduled for deletion";
    frame();
    EXPECT_EQ(tree.getLiveControlCount(), before);
    EXPECT_EQ(ticks.size(), 1u);
}

TEST_F(PeriodicEvent, AnEndlessEventNeverFinishes)
{
    // The count of 1 has no effect with the endless flag: 5 s at 0.5 s a period give ten ticks.
    cPeriodicEvent* event = makeEvent(0.5f, 1, cPeriodicEvent::FLAG_ENDLESS);
    run(5.0f);
    EXPECT_EQ(ticks.size(), 10u);
    EXPECT_TRUE(finishedAt.empty());
    UI::deleteControl(event);
}

TEST_F(PeriodicEvent, ALongFrameTicksOnceAndTheNextFramesCatchUpOneTickEach)
{
    makeEvent(0.04f, 5, 0);
    frame(100); // 2.5 periods
    EXPECT_EQ(ticks.size(), 1u);
    // The first frame used 40 of its 100 ms and left 60. This one makes 61, ticks and leaves 21;
    // the next makes 22, too few for a tick; the 20 ms frame makes 42 and ticks again.
    frame(1);
    EXPECT_EQ(ticks.size(), 2u);
    frame(1);
    EXPECT_EQ(ticks.size(), 2u) << "half a period is left over";
    frame(20);
    EXPECT_EQ(ticks.size(), 3u);
}

TEST_F(PeriodicEvent, OnlyTheApplicationClockRunsWhileTheGameIsPaused)
{
    clock.getTimer("level")->setPaused(true);
    const struct
    {
        unsigned flags;
        size_t ticks;
    } cases[] = {{0, 0}, {cPeriodicEvent::FLAG_APPLICATION_CLOCK, 2}};
    for (const auto& c : cases)
    {
        // Only the number of ticks is compared, so elapsed may run on from one case to the next.
        ticks.clear();
        cPeriodicEvent* event = makeEvent(0.5f, 5, c.flags);
        run(1.0f);
        EXPECT_EQ(ticks.size(), c.ticks) << "flags " << c.flags;
        UI::deleteControl(event);
    }
}

TEST_F(PeriodicEvent, WaitsWhileItsParentIsInactive)
{
    makeEvent(0.5f, 5, 0);
    parent->deactivate();
    run(2.0f);
    EXPECT_TRUE(ticks.empty());
    parent->activate();
    // The two inactive seconds are not made up: half a second after the parent is active again
    // there is one tick, not a backlog.
    run(0.5f);
    EXPECT_EQ(ticks.size(), 1u);
}

} // namespace
