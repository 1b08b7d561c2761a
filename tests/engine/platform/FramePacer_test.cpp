/*
 * Checks how frame-rate settings become sleep periods in milliseconds, and how a pacer turns those
 * periods into sleeps and thread priorities. The fixture advances a fake clock by hand between
 * beginFrame and endFrame, and the fake records the sleeps and priority changes that the tests
 * compare. One pacer lives through a whole test, so the priority left by one frame is where the
 * next one starts.
 */
#include "engine/platform/FramePacer.h"

#include "tests/common/FakePacerClock.h"
#include "tests/common/FakeSettings.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

TEST(FramePeriods, ComeFromTheSleepSectionWithMaxFpsAsTheDefault)
{
    struct Case
    {
        std::map<std::string, std::string> sleep;
        uint32_t frame, minimized, inactive, lostDevice;
    };
    // A period is 1000 / fps rounded down: 60 gives 16, 3 gives 333 and 1001 gives 0. A key left
    // out takes the max_fps value, but an explicit 0 counts as set and gives 0.
    const Case cases[] = {
        {{}, 0, 0, 0, 0},
        {{{"max_fps", "60"}}, 16, 16, 16, 16},
        {{{"max_fps", "60"}, {"max_fps_minimized", "0"}}, 16, 0, 16, 16},
        {{{"max_fps", "60"}, {"max_fps_minimized", "10"}, {"max_fps_inactive", "20"}, {"max_fps_lost_device", "3"}},
         16, 100, 50, 333},
        {{{"max_fps", "1000"}, {"max_fps_inactive", "1001"}}, 1, 1, 0, 1},
        // Text that holds no number keeps the default.
        {{{"max_fps", "fast"}, {"max_fps_minimized", "slow"}}, 0, 0, 0, 0},
        {{{"max_fps", "25"}, {"max_fps_minimized", ""}}, 40, 40, 40, 40},
    };
    for (const Case& c : cases)
    {
        test::FakeSettings settings;
        for (const auto& [key, value] : c.sleep)
            settings.values["Sleep/" + key] = value;
        const sFramePeriods periods = sFramePeriods::fromSettings(settings);
        EXPECT_EQ(periods.frame, c.frame);
        EXPECT_EQ(periods.minimized, c.minimized);
        EXPECT_EQ(periods.inactive, c.inactive);
        EXPECT_EQ(periods.lostDevice, c.lostDevice);
    }
}

class FramePacer : public testing::Test
{
protected:
    // Four different periods, so the time slept tells which one was picked.
    FramePacer() { pacer.setPeriods({16, 100, 50, 333}); }

    // One frame that takes `work` milliseconds; returns what was slept (0 for no sleep).
    uint32_t frame(uint32_t work, const sWindowState& state)
    {
        // Only the sleeps are cleared; the priorities pile up over the frames of a test.
        clock.sleeps.clear();
        pacer.beginFrame();
        clock.time += work;
        pacer.endFrame(state);
        return clock.sleeps.empty() ? 0 : clock.sleeps.front();
    }

    // Declared before the pacer, which refers to it and still sets the priority in its destructor.
    test::FakePacerClock clock;
    cFramePacer pacer{clock};
};

TEST_F(FramePacer, SleepsTheRestOfThePeriodThatTheWindowStatePicks)
{
    struct Case
    {
        sWindowState state;
        uint32_t work;
        uint32_t slept;
        bool lowered;
    };
    // The sleep is the period less the work: 16 - 5 = 11, 100 - 10 = 90, and none once the work
    // reaches the period. The last row shows that a lost device keeps its own period, 333 - 10 =
    // 323, even with throttling off.
    const Case cases[] = {
        {{false, true, true, true}, 5, 11, false},
        {{false, true, true, true}, 16, 0, false},
        {{false, true, true, true}, 40, 0, false},
        {{true, true, true, true}, 10, 90, true},   // minimized
        {{true, false, true, true}, 10, 90, true},  // minimized wins over inactive
        {{false, false, true, true}, 10, 40, true}, // inactive
        {{false, true, true, false}, 10, 323, true}, // lost device
        // Throttling off: minimized or inactive windows run at the frame period, at normal priority.
        {{true, true, false, true}, 10, 6, false},
        {{false, false, false, true}, 10, 6, false},
        {{true, false, false, false}, 10, 323, true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(frame(c.work, c.state), c.slept) << c.state.minimized << c.state.active << c.state.throttling
                                                   << c.state.deviceReady << " work " << c.work;
        EXPECT_EQ(pacer.isPriorityLowered(), c.lowered);
    }
}

TEST_F(FramePacer, SetsThePriorityOnlyWhenItChanges)
{
    const sWindowState normal;
    const sWindowState minimized{true, true, true, true};
    frame(1, normal);
    EXPECT_TRUE(clock.priorities.empty()) << "the thread starts at normal priority";
    frame(1, minimized);
    frame(1, minimized);
    // Going from minimized to inactive stays below normal, so nothing is recorded.
    frame(1, {false, false, true, true});
    EXPECT_EQ(clock.priorities, std::vector<os::eThreadPriority>{os::eThreadPriority::BelowNormal});
    frame(1, normal);
    frame(1, normal);
    EXPECT_EQ(clock.priorities,
              (std::vector<os::eThreadPriority>{os::eThreadPriority::BelowNormal, os::eThreadPriority::Normal}));
}

TEST_F(FramePacer, MeasuresAcrossTheWrapOfTheClock)
{
    // Adding 10 wraps the time to 4; the unsigned difference is still 10, which leaves 16 - 10 =
    // 6.
    clock.time = 0xFFFFFFFAu;
    EXPECT_EQ(frame(10, sWindowState()), 6u);
}

TEST_F(FramePacer, ZeroPeriodsNeverSleep)
{
    pacer.setPeriods({});
    EXPECT_EQ(frame(0, sWindowState()), 0u);
    EXPECT_EQ(frame(0, {true, false, true, false}), 0u);
}

TEST(FramePacerPriority, IsNormalAgainWhenTheLoopEndsOrThePacerGoes)
{
    // Outlives the inner scope, so the change made by the pacer's destructor can be read.
    test::FakePacerClock clock;
    {
        cFramePacer pacer(clock);
        pacer.beginFrame();
        pacer.endFrame({true, true, true, true});
        pacer.restoreNormalPriority();
        EXPECT_FALSE(pacer.isPriorityLowered());
        pacer.restoreNormalPriority(); // already normal: nothing more
        // Lowers the priority again to give the destructor something to restore: the fourth entry
        // below.
        pacer.endFrame({true, true, true, true});
    }
    EXPECT_EQ(clock.priorities, (std::vector<os::eThreadPriority>{os::eThreadPriority::BelowNormal, os::eThreadPriority::Normal,
                                                                   os::eThreadPriority::BelowNormal, os::eThreadPriority::Normal}));
}

} // namespace
