/*
 * Runs the level check tool on the second normal level, plain, with a command and with broken
 * data. The plain report serves twice: it is compared whole, and it has to stand unchanged in
 * front of a command's output. The broken cases run on changed copies of the data folder.
 */
#include "tests/common/TempFolder.h"
#include "tests/common/TestPaths.h"
#include "tests/tools/LevelCheckRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kHarbourGolden = std::string(test::kSourceRoot) + "/tests/fixtures/level_check_normal_02.txt";
const std::string kPierClearedGolden =
    std::string(test::kSourceRoot) + "/tests/fixtures/level_check_pier_cleared_02.txt";

using HarbourLevel = LevelCheckRun;

TEST_F(HarbourLevel, TheHarbourGivesTheStoredReportTwiceAlike)
{
    expectGoldenTwice(test::kDataFolder, "normal 2", kHarbourGolden);
}

// Two minutes after the pier is cleared: the sawmill has put out its first logs and waits for them to
// be carried off, the ship has sailed in, unloaded its one batch and sailed out again.
TEST_F(HarbourLevel, AClearedPierBringsTheShipWhileTheSawmillFillsItsPile)
{
    // 7200 frames of 1/60 s are the two minutes.
    const std::string arguments = "normal 2 --command 'clear Pier' --frames 7200";
    ASSERT_EQ(run(test::kDataFolder, arguments), 0) << errors;
    const size_t command = output.find("command \"clear Pier\"");
    ASSERT_NE(command, std::string::npos) << output;
    EXPECT_EQ(output.substr(0, command), test::readFile(kHarbourGolden));
    const std::string first = output.substr(command);
    EXPECT_EQ(first, test::readFile(kPierClearedGolden));
    ASSERT_EQ(run(test::kDataFolder, arguments), 0) << errors;
    // The place found in the first run is used again, so the report before the command has to be
    // as long in the second run, too.
    EXPECT_EQ(output.substr(command), first);
    EXPECT_EQ(errors.find("Sanitizer"), std::string::npos) << errors;
}

TEST_F(HarbourLevel, BadProducerDataStopsTheCheckWithItsMessage)
{
    struct sCase
    {
        const char* from;
        const char* to;
        const char* message;
    };
    // Only the first match in the level file is replaced, so the last case takes the resources
    // along to reach the product that stands right after them.
    const sCase cases[] = {
        {"obstacle=\"Logs\"", "obstacle=\"Home\"",
         "The object \"Mill\" has thrown an error:\nCan't find a product 'Home'."},
        {"obstacle=\"Logs\"", "", "The object \"Mill\" has thrown an error:\nProduct obstacle is not specified."},
        {"pier=\"Pier\"", "", "The object \"Cog\" has thrown an error:\nPier is not specified."},
        {"resources=\"6,0,0,0\" product=\"Crates\"", "resources=\"6,0,0,0\"",
         "The object \"Cog\" has thrown an error:\nProduct is not specified."},
    };
    for (const sCase& c : cases)
        expectBrokenLevel("levels/02", "normal 2", c.from, c.to, c.message);
}

} // namespace
