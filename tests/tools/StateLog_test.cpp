#include "tools/play_level/StateLog.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// The loop's state lines in the log "game" are printed at the run time of each, two in one frame as
// well; its other lines and the same text in another log are not. Every line still goes to stderr as
// it would without a log manager, and the manager goes with the log.
TEST(StateLog, PrintsEachStateLineOfTheLoopsLogAndPassesEveryLineToStderr)
{
    std::ostringstream out;
    uint32_t runTime = 0;
    testing::internal::CaptureStderr();
    {
        StateLog log(out, runTime);
        writeLogLine("game", eLogLevel::Notice, "Level loop state 0");
        runTime = 3660;
        writeLogLine("game", eLogLevel::Notice, "Level loop state 3");
        writeLogLine("game", eLogLevel::Notice, "Level loop state 4");
        writeLogLine("game", eLogLevel::Error, "Game has thrown an error:");
        writeLogLine("sound", eLogLevel::Notice, "Level loop state 9");
    }
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out.str(), "0 state 0\n3660 state 3\n3660 state 4\n");
    EXPECT_EQ(errors, "[game] NOTICE\tLevel loop state 0\n"
                      "[game] NOTICE\tLevel loop state 3\n"
                      "[game] NOTICE\tLevel loop state 4\n"
                      "[game] ERROR\tGame has thrown an error:\n"
                      "[sound] NOTICE\tLevel loop state 9\n");
    EXPECT_EQ(iLogManager::getInstance(), nullptr);
}

} // namespace
