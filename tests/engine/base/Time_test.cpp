/*
 * Drives a clock whose time moves only when a test says so, and checks what it derives from that
 * time: frame time, step lengths, frame rate and named timers. A test advances the reading, lets
 * an update take the difference from the last frame, and then reads the results. The real delta is
 * the plain difference, while the game and app deltas are clamped, then scaled by their speeds,
 * and passed on to the timers, which apply scales of their own. The clock is a singleton, so each
 * clock has to be destroyed before another can be made.
 */
#include "engine/base/ManualTime.h"
#include "engine/base/Time.h"
#include "engine/base/iLogManager.h"
#include "tests/common/RecordingLogManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The fixture's members are built before the test body and destroyed after it, so the recorder
// outlives a clock local to the body and also catches the lines its destructor writes.
class ClockTest : public testing::Test
{
protected:
    // Keeps the clock's lines to be checked, and the test output quiet.
    test::RecordingLogManager logs;
};

// Milliseconds as the clock turns them into seconds.
float seconds(uint32_t milliseconds)
{
    // The product is formed in double and rounded to float once, at the end.
    return float(double(milliseconds) * 0.001);
}

} // namespace

// ---------------------------------------------------------------- construction and lifecycle

TEST_F(ClockTest, StartsWithItsInitialValues)
{
    // The start value is not zero, to show that the frame time begins at the system time rather
    // than at 0.
    cManualTime clock(5000);
    EXPECT_EQ(iTime::getInstance(), &clock);
    EXPECT_EQ(clock.getFrameTime(), 5000u);
    EXPECT_EQ(clock.getSystemTime(), 5000u);
    EXPECT_EQ(clock.getFps(), 0u);
    EXPECT_FLOAT_EQ(clock.getGameSpeed(), 1.0f);
    EXPECT_FLOAT_EQ(clock.getAppSpeed(), 1.0f);
    // Anything that reads a step before the first frame sees 0.004 s.
    EXPECT_FLOAT_EQ(clock.getRealDelta(), 0.004f);
    EXPECT_FLOAT_EQ(clock.getGameDelta(), 0.004f);
    EXPECT_FLOAT_EQ(clock.getAppDelta(), 0.004f);
}

TEST_F(ClockTest, SecondClockThrowsAndTheFirstStaysRegistered)
{
    // The failed construction must not touch the registration: its cleanup could otherwise clear
    // or replace the pointer to the first clock.
    cManualTime first;
    try {
        cManualTime second;
        FAIL() << "a second clock was made";
    } catch (const Debug::Exception& e) {
        EXPECT_EQ(e.getMessage(), "Object already exists.");
    }
    EXPECT_EQ(iTime::getInstance(), &first);
}

TEST_F(ClockTest, ConstructionAndDestructionAreLoggedAndClearTheSingleton)
{
    {
        // The inner scope ends the clock while the recorder still lives, so the destructor's lines
        // can be read after the brace.
        cManualTime clock;
        clock.getTimer("a");
        // This is an ASSERT because the next lines index into the list. The count of one also
        // shows that getTimer logged nothing here.
        ASSERT_EQ(logs.lines("game").size(), 1u);
        EXPECT_EQ(logs.lines("game")[0].first, eLogLevel::Notice);
        EXPECT_EQ(logs.lines("game")[0].second, "  initialize system timer parameters");
    }
    // Three lines in all, the first still being the one from construction. The timers go before
    // the system parameters are restored.
    ASSERT_EQ(logs.lines("game").size(), 3u);
    EXPECT_EQ(logs.lines("game")[1].first, eLogLevel::Notice);
    EXPECT_EQ(logs.lines("game")[1].second, "  destroy all timers");
    EXPECT_EQ(logs.lines("game")[2].first, eLogLevel::Notice);
    EXPECT_EQ(logs.lines("game")[2].second, "  restore system timer parameters");
    EXPECT_EQ(iTime::getInstance(), nullptr);
    EXPECT_TRUE(logs.linesOutside("game").empty());

    cManualTime again; // a new clock can be made once the first is gone
    EXPECT_EQ(iTime::getInstance(), &again);
}

// A plain TEST, without the fixture, because the fixture's recorder would take the lines meant for
// stderr.
TEST(ClockWithoutLog, LogsToStderrWhenNoLogManagerExists)
{
    ASSERT_EQ(iLogManager::getInstance(), nullptr);
    // Capturing starts before the clock is made and is read after its scope ends, so the lines of
    // both constructor and destructor are included.
    testing::internal::CaptureStderr();
    {
        cManualTime clock;
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[game] NOTICE\t  initialize system timer parameters\n"
              "[game] NOTICE\t  destroy all timers\n"
              "[game] NOTICE\t  restore system timer parameters\n");
}

// ---------------------------------------------------------------- deltas and the clamp

TEST_F(ClockTest, UpdateTakesTheElapsedTimeAndStoresTheFrameTime)
{
    cManualTime clock(1000);
    clock.step(16);
    EXPECT_EQ(clock.getFrameTime(), 1016u);
    EXPECT_FLOAT_EQ(clock.getRealDelta(), 0.016f);
    EXPECT_FLOAT_EQ(clock.getGameDelta(), 0.016f);
    EXPECT_FLOAT_EQ(clock.getAppDelta(), 0.016f);

    // A difference of 0 is stored like any other, so the 0.016 of the previous frame does not
    // linger.
    clock.update(); // no time passed
    EXPECT_EQ(clock.getFrameTime(), 1016u);
    EXPECT_FLOAT_EQ(clock.getRealDelta(), 0.0f);
    EXPECT_FLOAT_EQ(clock.getGameDelta(), 0.0f);
    EXPECT_FLOAT_EQ(clock.getAppDelta(), 0.0f);
}

TEST_F(ClockTest, LongFrameIsClampedToATenthOfASecondForTheScaledDeltas)
{
    cManualTime clock;
    clock.step(250);
    EXPECT_FLOAT_EQ(clock.getRealDelta(), 0.25f);
    EXPECT_FLOAT_EQ(clock.getGameDelta(), 0.1f);
    EXPECT_FLOAT_EQ(clock.getAppDelta(), 0.1f);

    // The clamp comes before the speed: 0.1 x 3 = 0.3 and 0.1 x 0.5 = 0.05. Clamping the scaled
    // values instead would give 0.1 for both.
    clock.setGameSpeed(3.0f);
    clock.setAppSpeed(0.5f);
    clock.step(250);
    EXPECT_FLOAT_EQ(clock.getRealDelta(), 0.25f);
    EXPECT_FLOAT_EQ(clock.getGameDelta(), 0.3f);
    EXPECT_FLOAT_EQ(clock.getAppDelta(), 0.05f);
}

TEST_F(ClockTest, ClampAppliesOnlyAboveATenthOfASecond)
{
    // With speed 2 the limit shows on both sides: 99 ms gives 0.198, 100 ms gives 0.2, and 101 ms
    // still gives 0.2 although the real delta is 0.101.
    cManualTime clock;
    clock.setGameSpeed(2.0f);
    clock.step(100);
    EXPECT_FLOAT_EQ(clock.getGameDelta(), 0.2f);
    clock.step(99);
    EXPECT_FLOAT_EQ(clock.getGameDelta(), 2.0f * seconds(99));
    clock.step(101);
    EXPECT_FLOAT_EQ(clock.getRealDelta(), 0.101f);
    EXPECT_FLOAT_EQ(clock.getGameDelta(), 0.2f);
}

TEST_F(ClockTest, SpeedsScaleTheirOwnDeltas)
{
    cManualTime clock;
    clock.setGameSpeed(4.0f);
    clock.step(30);
    EXPECT_FLOAT_EQ(clock.getRealDelta(), 0.03f);
    EXPECT_FLOAT_EQ(clock.getGameDelta(), 0.12f);
    EXPECT_FLOAT_EQ(clock.getAppDelta(), 0.03f);
}

TEST_F(ClockTest, SpeedTakesEffectAtTheNextUpdate)
{
    // The setters only store the speeds, so the deltas of the 20 ms frame stay at 0.02. The next
    // frame gives 0.02 x 20 = 0.4 and 0.02 x 0.05 = 0.001.
    cManualTime clock;
    clock.step(20);
    clock.setGameSpeed(20.0f);
    clock.setAppSpeed(0.05f);
    EXPECT_FLOAT_EQ(clock.getGameSpeed(), 20.0f);
    EXPECT_FLOAT_EQ(clock.getAppSpeed(), 0.05f);
    EXPECT_FLOAT_EQ(clock.getGameDelta(), 0.02f);
    EXPECT_FLOAT_EQ(clock.getAppDelta(), 0.02f);
    clock.step(20);
    EXPECT_FLOAT_EQ(clock.getGameDelta(), 0.4f);
    EXPECT_FLOAT_EQ(clock.getAppDelta(), 0.001f);
    EXPECT_FLOAT_EQ(clock.getRealDelta(), 0.02f);
}

TEST_F(ClockTest, ZeroSpeedStopsTheStep)
{
    // Zero is a valid speed and stops only the game side; the app delta keeps its own speed of 1.
    cManualTime clock;
    clock.setGameSpeed(0.0f);
    clock.step(40);
    EXPECT_FLOAT_EQ(clock.getGameDelta(), 0.0f);
    EXPECT_FLOAT_EQ(clock.getAppDelta(), 0.04f);
}

// ---------------------------------------------------------------- the 32-bit wrap

TEST_F(ClockTest, CounterWrapGivesTheTrueSmallDifference)
{
    // In unsigned 32-bit arithmetic 0x10 - 0xFFFFFFF0 is 0x20, which is 32 ms. A wider or
    // signed-to-float difference taken before the wrap would give a huge or negative step.
    cManualTime clock(0xFFFFFFF0u);
    clock.setSystemTime(0x10u);
    clock.update();
    EXPECT_EQ(clock.getFrameTime(), 0x10u);
    EXPECT_FLOAT_EQ(clock.getRealDelta(), 0.032f);
    EXPECT_FLOAT_EQ(clock.getGameDelta(), 0.032f);
    EXPECT_FLOAT_EQ(clock.getAppDelta(), 0.032f);
}

TEST_F(ClockTest, WrapDoesNotDisturbTheFrameCount)
{
    cManualTime clock(0xFFFFFF00u); // 256 ms before the wrap
    for (int i = 0; i < 20; ++i)
        clock.step(50); // crosses the wrap on the sixth frame
    // 20 frames of 50 ms: the accumulator passes 1000 ms on the 21st frame, not before.
    EXPECT_EQ(clock.getFps(), 0u);
    // 21 x 50 = 1050 ms is the first total above 1000, so all 21 frames are counted.
    clock.step(50);
    EXPECT_EQ(clock.getFps(), 21u);
    // The expected value wraps in the same way as the clock: 1050 - 256 = 794.
    EXPECT_EQ(clock.getFrameTime(), 0xFFFFFF00u + 21u * 50u);
}

// ---------------------------------------------------------------- frames per second

TEST_F(ClockTest, FpsChangesOnlyWhenTheSecondIsStrictlyPassed)
{
    cManualTime clock;
    for (int i = 0; i < 10; ++i) {
        clock.step(100);
        EXPECT_EQ(clock.getFps(), 0u) << "frame " << i; // exactly 1000 ms is not yet a second
    }
    clock.step(100); // 1100 ms: the 11 frames so far count, 100 ms carry over
    EXPECT_EQ(clock.getFps(), 11u);

    for (int i = 0; i < 9; ++i) { // 100 + 900 = 1000 ms: not yet
        clock.step(100);
        EXPECT_EQ(clock.getFps(), 11u) << "frame " << i;
    }
    // The tenth frame since the last count brings the total to 1100 ms. Time is carried over but
    // frames are not, hence 10 and not 11.
    clock.step(100);
    EXPECT_EQ(clock.getFps(), 10u);
}

TEST_F(ClockTest, FpsCountsShortFrames)
{
    cManualTime clock;
    for (int i = 0; i < 61; ++i)
        clock.step(17); // 61 x 17 = 1037 ms; 59 x 17 = 1003 passes first
    // The 59th frame closes the count; the last two frames belong to the next one and leave the
    // reading alone.
    EXPECT_EQ(clock.getFps(), 59u);
}

TEST_F(ClockTest, LongFrameKeepsOnlyTheRemainderOfItsSecond)
{
    // The carry is the remainder, 2500 mod 1000 = 500. Taking off just one second would leave
    // 1500, and the next frame would close a count at once.
    cManualTime clock;
    clock.step(2500); // one frame in 2.5 s: fps 1, 500 ms carried
    EXPECT_EQ(clock.getFps(), 1u);
    for (int i = 0; i < 5; ++i)
        clock.step(100); // 1000 ms: not yet
    EXPECT_EQ(clock.getFps(), 1u);
    // 500 + 6 x 100 = 1100 ms, so the six short frames make the new count.
    clock.step(100);
    EXPECT_EQ(clock.getFps(), 6u);
}

// ---------------------------------------------------------------- forced (skipped) frames

TEST_F(ClockTest, SkipFramesForcesTheUpdateInsideTheCallAndTheNextOnes)
{
    cManualTime clock;
    clock.step(16);
    // A speed other than 1 shows that forced deltas are not scaled by it: they stay 0.0001 instead
    // of becoming 0.0002.
    clock.setGameSpeed(2.0f);

    clock.advance(40);
    // An argument of 1 forces two updates: the one inside this call, at 16 + 40 = 56 ms, and the
    // following one.
    clock.skipFrames(1); // runs an update at once
    EXPECT_EQ(clock.getFrameTime(), 56u);
    EXPECT_FLOAT_EQ(clock.getGameDelta(), 0.0001f);
    EXPECT_FLOAT_EQ(clock.getAppDelta(), 0.0001f);
    EXPECT_FLOAT_EQ(clock.getRealDelta(), 0.04f); // the real delta is left as computed

    // The forced value replaces the step whatever its length, so neither the 300 ms nor the clamp
    // shows in the scaled deltas.
    clock.step(300);
    EXPECT_FLOAT_EQ(clock.getGameDelta(), 0.0001f);
    EXPECT_FLOAT_EQ(clock.getAppDelta(), 0.0001f);
    EXPECT_FLOAT_EQ(clock.getRealDelta(), 0.3f);

    clock.step(30); // normal again
    EXPECT_FLOAT_EQ(clock.getGameDelta(), 0.06f);
    EXPECT_FLOAT_EQ(clock.getAppDelta(), 0.03f);
}

TEST_F(ClockTest, SkipFramesWithZeroForcesOnlyTheUpdateInsideTheCall)
{
    cManualTime clock;
    clock.advance(20);
    clock.skipFrames(0);
    EXPECT_FLOAT_EQ(clock.getGameDelta(), 0.0001f);
    clock.step(20);
    EXPECT_FLOAT_EQ(clock.getGameDelta(), 0.02f);
}

TEST_F(ClockTest, SkipFramesRestartsTheCount)
{
    // After one step four forced frames would remain. The second call sets the count to 1 instead
    // of adding to it, so the last step is already normal.
    cManualTime clock;
    clock.skipFrames(5);
    clock.step(10);
    clock.skipFrames(1); // replaces the remaining count
    clock.step(10);
    EXPECT_FLOAT_EQ(clock.getGameDelta(), 0.0001f);
    clock.step(10);
    EXPECT_FLOAT_EQ(clock.getGameDelta(), 0.01f);
}

TEST_F(ClockTest, ForcedFramesStillCountTowardsFps)
{
    // The update inside skipFrames counts as a frame: two updates of 600 ms make 1200 ms and a
    // reading of 2.
    cManualTime clock;
    clock.advance(600);
    clock.skipFrames(1);
    clock.step(600);
    EXPECT_EQ(clock.getFps(), 2u);
}

// ---------------------------------------------------------------- timers

TEST_F(ClockTest, GetTimerReturnsTheSameTimerForTheSameName)
{
    cManualTime clock;
    Timer* map = clock.getTimer("map_timer");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(clock.getTimer("map_timer"), map);
    EXPECT_NE(clock.getTimer("MAP_TIMER"), map); // names are case-sensitive
    EXPECT_NE(clock.getTimer("other"), map);
    // A name assembled at run time finds the same timer, so names are matched by content and not
    // by address.
    EXPECT_EQ(clock.getTimer(RBS::String("map_") + "timer"), map);
}

TEST_F(ClockTest, NewTimerHasValidDeltasAtOnce)
{
    // A new timer takes over the clock's current deltas instead of waiting for an update: 0.004 at
    // first, and 0.025 x 2 = 0.05 after the 25 ms frame.
    cManualTime clock;
    Timer* early = clock.getTimer("early"); // before the first update: 0.004 s
    EXPECT_FALSE(early->isPaused());
    EXPECT_FLOAT_EQ(early->getGameScale(), 1.0f);
    EXPECT_FLOAT_EQ(early->getAppScale(), 1.0f);
    EXPECT_FLOAT_EQ(early->getGameDelta(), 0.004f);
    EXPECT_FLOAT_EQ(early->getAppDelta(), 0.004f);

    clock.setGameSpeed(2.0f);
    clock.step(25);
    Timer* late = clock.getTimer("late");
    EXPECT_FLOAT_EQ(late->getGameDelta(), 0.05f);
    EXPECT_FLOAT_EQ(late->getAppDelta(), 0.025f);
}

TEST_F(ClockTest, TimersFollowTheClockWithTheirScales)
{
    cManualTime clock;
    Timer* timer = clock.getTimer("t");
    timer->setGameScale(0.5f);
    timer->setAppScale(3.0f);
    EXPECT_FLOAT_EQ(timer->getGameScale(), 0.5f);
    EXPECT_FLOAT_EQ(timer->getAppScale(), 3.0f);

    clock.setGameSpeed(4.0f);
    clock.step(20);
    EXPECT_FLOAT_EQ(timer->getGameDelta(), 0.04f); // 0.02 x 4 x 0.5
    EXPECT_FLOAT_EQ(timer->getAppDelta(), 0.06f);  // 0.02 x 1 x 3

    // The clamped 0.1 is what gets scaled: 0.1 x 4 x 0.5 = 0.2 for the game and 0.1 x 1 x 3 = 0.3
    // for the app.
    clock.step(500); // the clamp holds for timers too
    EXPECT_FLOAT_EQ(timer->getGameDelta(), 0.2f);
    EXPECT_FLOAT_EQ(timer->getAppDelta(), 0.3f);
}

TEST_F(ClockTest, SettersUpdateTheTimerAtOnce)
{
    // No step follows the setters below, so the values read must come from the setters applying
    // themselves to the clock's last deltas.
    cManualTime clock;
    clock.step(20);
    Timer* timer = clock.getTimer("t");
    timer->setGameScale(2.0f);
    EXPECT_FLOAT_EQ(timer->getGameDelta(), 0.04f);
    timer->setAppScale(0.5f);
    EXPECT_FLOAT_EQ(timer->getAppDelta(), 0.01f);
    timer->setPaused(true);
    EXPECT_TRUE(timer->isPaused());
    EXPECT_FLOAT_EQ(timer->getGameDelta(), 0.0f);
    EXPECT_FLOAT_EQ(timer->getAppDelta(), 0.01f);
    // Resuming brings back 0.02 x 2 = 0.04 at once, so pausing loses neither the scale nor the
    // current frame's step.
    timer->setPaused(false);
    EXPECT_FALSE(timer->isPaused());
    EXPECT_FLOAT_EQ(timer->getGameDelta(), 0.04f);
}

TEST_F(ClockTest, PausedTimerStopsOnlyTheGameDelta)
{
    cManualTime clock;
    Timer* timer = clock.getTimer("map_timer");
    timer->setPaused(true);
    timer->setAppScale(2.0f);
    clock.setGameSpeed(3.0f);
    clock.setAppSpeed(0.5f);
    for (int i = 0; i < 3; ++i) {
        clock.step(40);
        EXPECT_FLOAT_EQ(timer->getGameDelta(), 0.0f);
        EXPECT_FLOAT_EQ(timer->getAppDelta(), 0.04f); // 0.04 x 0.5 x 2
    }
    EXPECT_FLOAT_EQ(clock.getGameDelta(), 0.12f); // the clock itself goes on
}

TEST_F(ClockTest, TimersCarryForcedFrames)
{
    cManualTime clock;
    Timer* timer = clock.getTimer("t");
    // Unlike the clock's speeds, a timer's scale does apply to a forced step: 0.0001 x 10 = 0.001.
    timer->setGameScale(10.0f);
    clock.advance(50);
    clock.skipFrames(0);
    EXPECT_FLOAT_EQ(timer->getGameDelta(), 0.001f);
    EXPECT_FLOAT_EQ(timer->getAppDelta(), 0.0001f);
}

TEST_F(ClockTest, EveryTimerIsUpdatedEachFrame)
{
    cManualTime clock;
    std::vector<Timer*> timers;
    // The names are out of order and two differ only in case, so an update that missed or merged
    // entries would leave a timer at 0.004.
    for (const char* name : {"c", "a", "b", "map_timer", "A"})
        timers.push_back(clock.getTimer(name));
    clock.step(70);
    for (Timer* timer : timers) {
        EXPECT_FLOAT_EQ(timer->getGameDelta(), 0.07f);
        EXPECT_FLOAT_EQ(timer->getAppDelta(), 0.07f);
    }
}

// ---------------------------------------------------------------- a whole run

TEST_F(ClockTest, SimulatedSecondsAddUpToTheirRealTime)
{
    // The start lies 4096 ms before the wrap, so the run crosses it on the way. Three frames make
    // 50 ms, and 600 frames make 10000 ms.
    cManualTime clock(0xFFFFF000u);
    double game = 0.0;
    double real = 0.0;
    for (int i = 0; i < 600; ++i) { // ten seconds of 60 Hz frames: 16, 17, 17, ...
        clock.step(i % 3 == 0 ? 16 : 17);
        game += clock.getGameDelta();
        real += clock.getRealDelta();
    }
    // The tolerance covers the float rounding of 600 summed deltas.
    EXPECT_NEAR(game, 10.0, 1e-3);
    EXPECT_NEAR(real, 10.0, 1e-3);
    // Exactly 1000 ms does not close a second, so the first count closes on frame 61 with 16 ms
    // carried over. Later counts close on frames 121, 181 and so on, with 60 frames each.
    EXPECT_EQ(clock.getFps(), 60u);
}
