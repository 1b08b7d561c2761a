/*
 * Runs the level check's hints option on the first level: against the stored data, with one hint
 * spoilt in a copy, and beside options it does not go with.
 */
#include "tests/common/TestPaths.h"
#include "tests/tools/LevelCheckRun.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using HintsRun = LevelCheckRun;

TEST_F(HintsRun, TheVillagesHintsGiveTheStoredData)
{
    ASSERT_EQ(run(test::kDataFolder, "0 1 --hints"), 0) << errors;
    EXPECT_EQ(output, test::readFile(std::string(test::kSourceRoot) + "/tests/fixtures/level_check_hints_01.txt"));
}

// An object that is no workplace drops its entry, is named by file, section and key, and fails
// the check.
TEST_F(HintsRun, ACustomHintOnNoWorkplaceFailsTheCheck)
{
    const std::filesystem::path copy = copyData();
    const std::filesystem::path file = copy / "levels/01/hints.ini";
    std::string text = test::readFile(file);
    // The sender's line is taken along so that the object line of this very hint is changed.
    const std::string from = "event_sender = Store\nobject = Well\n";
    ASSERT_NE(text.find(from), std::string::npos);
    text.replace(text.find(from), from.size(), "event_sender = Store\nobject = nothing\n");
    std::filesystem::remove(file);
    std::ofstream(file, std::ios::binary) << text;
    EXPECT_EQ(run(copy.string(), "0 1 --hints"), 1);
    EXPECT_NE(errors.find("\nlevels/01/hints.ini: [HINT_CUSTOM_1] object: \"nothing\" is no workplace of the level\n"),
              std::string::npos)
        << errors;
    // The hints are still printed although the check fails, without the dropped entry.
    EXPECT_NE(output.find("custom hints: 0\n"), std::string::npos) << output;
}

TEST_F(HintsRun, TheOptionStandsAlone)
{
    // Status 2 is a refused command line, unlike the 1 of a fault in the data.
    EXPECT_EQ(run(test::kDataFolder, "0 1 --hints --tutorial"), 2);
    EXPECT_EQ(run(test::kDataFolder, "0 1 --hints --frames 3"), 2);
}

} // namespace
