#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace {

// level_check --panels on the data folder the build assembles. It draws through the system's OpenGL
// driver, whose allocations are not ours to check.
class GoalPanelRun : public ::testing::Test
{
protected:
    int run(const std::string& arguments)
    {
        const std::string command = "HOME='" + temp / "home" +
                                    "' ASAN_OPTIONS=detect_leaks=0 '" LEVEL_CHECK_PATH "' '" DATA_FOLDER "' " +
                                    arguments + " >'" + temp / "out" + "' 2>'" + temp / "err" + "'";
        const int status = std::system(command.c_str());
        output = test::readFile(temp / "out");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    test::TempFolder temp;
    std::string output;
};

// Past the gold time: its warnings ran, it dropped; the store's line waits behind the first two.
TEST_F(GoalPanelRun, TheFirstSampleLevelsPanelAfterTheGoldTime)
{
    ASSERT_EQ(run("normal 1 --panels --elapsed 175 --frames 360 --frame '" + temp / "panel.png" + "'"), 0);
    EXPECT_EQ(output, test::readFile(SOURCE_ROOT "/tests/fixtures/level_check_goal_panel_01.txt"));
    EXPECT_FALSE(test::readFile(temp / "panel.png").empty());
}

TEST_F(GoalPanelRun, TheOptionsOfOtherRunsOrABadTimeAreRefused)
{
    for (const char* arguments : {"normal 1 --panels --elapsed -3", "normal 1 --panels --elapsed x",
                                  "normal 1 --panels --effects", "normal 1 --elapsed 3 --command 'clear Oak1'"})
        EXPECT_EQ(run(arguments), 2) << arguments;
}

} // namespace
