/*
 * Runs the level check with --tutorial and compares its result and text: 0 with the steps or the
 * reason there are none, 1 for wrong tutorial data, 2 when another option is given beside it.
 */
#include "tests/common/TestPaths.h"
#include "tests/tools/LevelCheckRun.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using TutorialRun = LevelCheckRun;

TEST_F(TutorialRun, TheVillagesTutorialGivesTheStoredSteps)
{
    ASSERT_EQ(run(test::kDataFolder, "0 1 --tutorial"), 0) << errors;
    EXPECT_EQ(output, test::readFile(std::string(test::kSourceRoot) + "/tests/fixtures/level_check_tutorial_01.txt"));
}

TEST_F(TutorialRun, ALevelWithoutTutorialSaysWhy)
{
    // Having no tutorial is no failure: the result stays 0 and the reason is the whole output.
    ASSERT_EQ(run(test::kDataFolder, "0 2 --tutorial"), 0) << errors;
    EXPECT_EQ(output, "tutorial: none (levels/02/tutorial.ini does not exist)\n");
    ASSERT_EQ(run(test::kDataFolder, "1 1 --tutorial"), 0) << errors;
    EXPECT_EQ(output, "tutorial: none outside the first campaign\n");
}

// A data error still lists the steps, names the file, section and key, and fails the check.
TEST_F(TutorialRun, AStepNumberOutsideTheFileFailsTheCheck)
{
    const std::filesystem::path copy = copyData();
    const std::filesystem::path file = copy / "levels/01/tutorial.ini";
    std::string text = test::readFile(file);
    const std::string from = "next_steps = 2\n";
    // Without this stop, replace() would throw on npos.
    ASSERT_NE(text.find(from), std::string::npos);
    text.replace(text.find(from), from.size(), "next_steps = 0\n");
    // Removed first so that the write makes a new file; if the copy were a link, its target would
    // keep its text.
    std::filesystem::remove(file);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // run.
    std::ofstream(file, std::ios::binary) << text;
    EXPECT_EQ(run(copy.string(), "0 1 --tutorial"), 1);
    EXPECT_NE(errors.find("\nlevels/01/tutorial.ini: [STEP_1] next_steps: no step \"0\" (1 to 5)\n"), std::string::npos)
        << errors;
    // The bad 0 is listed as "next none".
    EXPECT_NE(output.find("step 1\n  delay 0.5, start event none, start object none\n  next none,"), std::string::npos)
        << output;
}

TEST_F(TutorialRun, TheOptionStandsAlone)
{
    EXPECT_EQ(run(test::kDataFolder, "0 1 --tutorial --frames 3"), 2);
    EXPECT_EQ(run(test::kDataFolder, "0 1 --tutorial --panels"), 2);
}

} // namespace
