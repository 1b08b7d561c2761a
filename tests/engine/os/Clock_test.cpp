/*
 * Checks the millisecond sleep and the tick count against each other and against steady_clock,
 * with loose upper bounds that leave room for a busy machine.
 */
#include "engine/os/Clock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

TEST(OsClock, SleepWaitsAtLeastTheTimeAndTheTickCountFollows)
{
    const auto start = std::chrono::steady_clock::now();
    const uint32_t before = os::getTickCount();
    os::sleepMs(30);
    // Unsigned subtraction stays right when the count wraps: 5 - 0xFFFFFFFB is 10.
    const uint32_t elapsed = os::getTickCount() - before;
    const auto measured = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    EXPECT_GE(measured.count(), 30);
    EXPECT_GE(elapsed, 29u); // the two clocks may straddle a millisecond differently
    EXPECT_LT(elapsed, 5000u);
}

TEST(OsClock, TickCountNeverGoesBack)
{
    uint32_t previous = os::getTickCount();
    for (int i = 0; i < 1000; ++i)
    {
        const uint32_t now = os::getTickCount();
        // A step back by 1 would wrap to 4294967295, so this one bound also catches a falling
        // count.
        EXPECT_LT(now - previous, 1000u);
        previous = now;
    }
}

// Only a lower bound: a busy machine may oversleep, never undersleep.
TEST(OsClock, SleepWaitsAtLeastItsTimeAndZeroReturns)
{
    const uint32_t before = os::getTickCount();
    os::sleepMs(0);
    os::sleepMs(3);
    EXPECT_GE(os::getTickCount() - before, 3u);
}

} // namespace
