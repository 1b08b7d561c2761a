#include "engine/os/Clock.h"
#include "engine/os/SystemTime.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// The clock logs to "game"; without a log manager that is stderr, which the tests keep quiet.
class RealClockTest : public testing::Test
{
protected:
    void SetUp() override { testing::internal::CaptureStderr(); }
    void TearDown() override { testing::internal::GetCapturedStderr(); }
};

} // namespace

TEST_F(RealClockTest, IsTheClockSingletonAndStartsAtTheSystemTime)
{
    const uint32_t before = os::getTickCount();
    cTime clock;
    const uint32_t after = os::getTickCount();
    EXPECT_EQ(iTime::getInstance(), &clock);
    EXPECT_LE(uint32_t(clock.getFrameTime() - before), uint32_t(after - before));
    EXPECT_FLOAT_EQ(clock.getGameDelta(), 0.004f);
}

TEST_F(RealClockTest, UpdateMeasuresARealPause)
{
    cTime clock;
    clock.update();
    os::sleepMs(30);
    clock.update();
    EXPECT_GE(clock.getRealDelta(), 0.029f);
    EXPECT_LT(clock.getRealDelta(), 5.0f); // a loaded machine may be slow, never backwards
    EXPECT_LE(clock.getGameDelta(), 0.1f);
    EXPECT_LE(clock.getAppDelta(), 0.1f);
    EXPECT_LT(uint32_t(clock.getSystemTime() - clock.getFrameTime()), 5000u);
}
