#include "engine/platform/CounterText.h"

#include "engine/base/iStringManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

class cFakeStrings : public iStringManager
{
public:
    bool hasString(const RBS::String& key) override { return m_texts.count(key.toUtf8()) != 0; }
    RBS::String getString(const RBS::String& key) override { return RBS::String::fromUtf8(m_texts.at(key.toUtf8())); }
    void reload() override {}
    void addFile(const RBS::String&, bool) override {}

private:
    std::map<std::string, std::string> m_texts = {
        {"format_time", "%1%:%2%"},
        {"goal_counter_game", "%2%/%1%"},
        {"goal_counter_start", "%1% (now %2%)"},
    };
};

TEST(CounterText, TimeShowsMinutesAndSeconds)
{
    cFakeStrings strings;
    EXPECT_EQ(formatTime(0), "0:0");
    EXPECT_EQ(formatTime(59), "0:59");
    EXPECT_EQ(formatTime(125), "2:5");
    EXPECT_EQ(formatTime(6000), "100:0");
}

TEST(CounterText, TheGoalCounterGivesTheTargetAsFirstAndTheCurrentAsSecondNumber)
{
    cFakeStrings strings;
    EXPECT_EQ(formatGoalCounter("Gather food: %1%", 3, 10, true), "Gather food: 3/10");
    EXPECT_EQ(formatGoalCounter("Gather food: %1%", 3, 10, false), "Gather food: 10 (now 3)");
    EXPECT_EQ(formatGoalCounter("No counter here", 3, 10, true), "No counter here");
}

} // namespace
