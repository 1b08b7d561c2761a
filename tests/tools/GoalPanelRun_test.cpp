#include "tests/common/TempFolder.h"
#include "tests/common/TestPaths.h"
#include "tests/tools/LevelCheckRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// level_check --panels on the data folder the build assembles.
class GoalPanelRun : public LevelCheckRun
{
protected:
    int run(const std::string& arguments) { return LevelCheckRun::run(test::kDataFolder, arguments); }
};

// Past the gold time: its warnings ran, it dropped; the four goals of the start stand in two rows, the
// well's line waits until its goal comes.
TEST_F(GoalPanelRun, TheFirstSampleLevelsPanelAfterTheGoldTime)
{
    ASSERT_EQ(run("normal 1 --panels --elapsed 55 --frames 360 --frame '" + temp / "panel.png" + "'"), 0);
    EXPECT_EQ(output, test::readFile(std::string(test::kSourceRoot) + "/tests/fixtures/level_check_goal_panel_01.txt"));
    EXPECT_FALSE(test::readFile(temp / "panel.png").empty());
}

TEST_F(GoalPanelRun, TheOptionsOfOtherRunsOrABadTimeAreRefused)
{
    for (const char* arguments :
         {"normal 1 --panels --elapsed -3", "normal 1 --panels --elapsed x", "normal 1 --panels --effect fire --at 0,0",
          "normal 1 --elapsed 3 --command 'clear Oak1'"})
        EXPECT_EQ(run(arguments), 2) << arguments;
}

} // namespace
