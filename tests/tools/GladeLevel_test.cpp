/*
 * Runs the level check tool on the third normal level and compares what it prints with a stored
 * report or with expected lines. The tests go through the fixture's run(), which replaces output
 * and errors on every call, so a position found in one run's text counts only until the next run.
 * The last test breaks copies of the data folder and looks for the error that names the object.
 */
#include "tests/common/TempFolder.h"
#include "tests/common/TestPaths.h"
#include "tests/tools/LevelCheckRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kGladeGolden = std::string(test::kSourceRoot) + "/tests/fixtures/level_check_normal_03.txt";

using GladeLevel = LevelCheckRun;

TEST_F(GladeLevel, TheGladeGivesTheStoredReportTwiceAlike)
{
    expectGoldenTwice(test::kDataFolder, "normal 3", kGladeGolden);
}

TEST_F(GladeLevel, ClickingTheLibraryPaysItsResearchAndQueuesIt)
{
    ASSERT_EQ(run(test::kDataFolder, "normal 3 --click Library"), 0) << errors;
    // The heading splits the output: the text before it has to be the plain run's report byte for
    // byte, the text after it belongs to the click.
    const size_t clicks = output.find("clicks, one a frame:\n");
    ASSERT_NE(clicks, std::string::npos) << output;
    EXPECT_EQ(output.substr(0, clicks), test::readFile(kGladeGolden));
    const std::string clicked = output.substr(clicks);
    EXPECT_NE(clicked.find("  frame 1 click Library: over \"Library\"\n"), std::string::npos) << clicked;
    for (const char* line :
         {"  frame 1 event storage_changed \"\" change \"-6\" resource \"wood\"\n",
          "  frame 1 event storage_changed \"\" change \"-2\" resource \"money\"\n",
          "after the clicks: 1 waiting orders, 0 fights ordered\n", "\n  Library  research_place ordered "})
        EXPECT_NE(clicked.find(line), std::string::npos) << line << clicked;
    EXPECT_EQ(errors.find("Sanitizer"), std::string::npos) << errors;
}

// The crystal waits behind the boulder: cleared, the boulder frees its node and the crystal comes
// up to be taken. Left alone, the charger is full after its 20 s, once.
TEST_F(GladeLevel, TheClearedBoulderShowsTheCrystalAndTheChargerFillsOnce)
{
    ASSERT_EQ(run(test::kDataFolder, "normal 3 --command 'clear Boulder' --frames 120"), 0) << errors;
    // The object lines are searched from here on, as the report before the command may list the
    // same objects in their earlier state.
    const size_t after = output.find("\nafter the command");
    ASSERT_NE(after, std::string::npos) << output;
    EXPECT_NE(output.find("  frame 0 event object_cleared \"Boulder\"\n"), std::string::npos) << output;
    const std::string commandRun = output.substr(after);
    for (const char* line : {"\n  Crystal   available shown gives artifact crystal ", "\n  Boulder   cleared ",
                             "\n  Library  research_place prepared "})
        EXPECT_NE(commandRun.find(line), std::string::npos) << line << commandRun;
    EXPECT_NE(commandRun.find(" locks 10 (open) "), std::string::npos) << commandRun;

    ASSERT_EQ(run(test::kDataFolder, "normal 3 --frames 1800"), 0) << errors;
    // 1800 frames of 1/60 s are 30 s, past the charger's 20 s. The second search starts one
    // character after the first hit, so it cannot find the same event again.
    const size_t charged = output.find(" event skill_charger_charged \"Charger\"\n");
    ASSERT_NE(charged, std::string::npos) << output;
    EXPECT_EQ(output.find(" event skill_charger_charged", charged + 1), std::string::npos) << output;
    EXPECT_EQ(errors.find("Sanitizer"), std::string::npos) << errors;
}

TEST_F(GladeLevel, BadResearchDataStopsTheCheckWithItsMessage)
{
    struct sCase
    {
        const char* from;
        const char* to;
        const char* message;
    };
    // Each text to replace has to stand in the level file as written here, and its first
    // occurrence is the one changed. Leaving "13" of "13,14" gives one node for two characters,
    // the first message.
    const sCase cases[] = {
        {"work_nodes=\"13,14\"", "work_nodes=\"13\"",
         "The object has 1 of research nodes, but 2 characters are required for this task."},
        {"time=\"12\"", "time=\"12\" inflictor=\"Nobody\"", "Can't find an inflictor 'Nobody'."},
        {"time=\"12\"", "time=\"-4\"", "The research time '-4' is not a time."},
    };
    for (const sCase& c : cases)
        expectBrokenLevel("levels/03", "normal 3", c.from, c.to,
                          "The object \"Library\" has thrown an error:\n" + std::string(c.message));
}

} // namespace
