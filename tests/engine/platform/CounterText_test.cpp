/*
 * Checks the time and goal texts, whose layout comes from string table templates; a fake table has
 * to exist before the formatting.
 */
#include "engine/platform/CounterText.h"

#include "tests/common/FakeStringManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::initializer_list<std::pair<const std::string, std::string>> kTexts = {
    {"format_time", "%1%:%2%"},
    {"goal_counter_game", "%2%/%1%"},
    {"goal_counter_start", "%1% (now %2%)"},
};

TEST(CounterText, TimeShowsMinutesAndSeconds)
{
    test::FakeStringManager strings(kTexts);
    EXPECT_EQ(formatTime(0), "0:0");
    EXPECT_EQ(formatTime(59), "0:59");
    EXPECT_EQ(formatTime(125), "2:5");
    EXPECT_EQ(formatTime(6000), "100:0");
}

TEST(CounterText, TheGoalCounterGivesTheTargetAsFirstAndTheCurrentAsSecondNumber)
{
    test::FakeStringManager strings(kTexts);
    // With true the "goal_counter_game" template "%2%/%1%" is used: target 10 is the first number
    // and current 3 the second, giving "3/10", which then fills the %1% of the goal's text.
    EXPECT_EQ(formatGoalCounter("Gather food: %1%", 3, 10, true), "Gather food: 3/10");
    EXPECT_EQ(formatGoalCounter("Gather food: %1%", 3, 10, false), "Gather food: 10 (now 3)");
    EXPECT_EQ(formatGoalCounter("No counter here", 3, 10, true), "No counter here");
}

} // namespace
