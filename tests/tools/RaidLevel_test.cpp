#include "tests/common/TestPaths.h"
#include "tests/tools/LevelCheckRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kRaidGolden = std::string(test::kSourceRoot) + "/tests/fixtures/level_check_frames_04.txt";

class RaidLevel : public LevelCheckRun
{
};

// A minute of the raid without a click: a thief comes for the wood pile, takes it and escapes; a
// destroyer marches on the store, holds back the workers while it is on the map, ruins the store and
// walks home; the guard keeps the north road closed. Twice alike.
TEST_F(RaidLevel, TheRaidGivesTheStoredMinuteTwiceAlike)
{
    expectGoldenTwice(test::kDataFolder, "normal 4 --frames 3600", kRaidGolden);
    EXPECT_EQ(errors.find("Sanitizer"), std::string::npos) << errors;
}

// The barracks at level 2 relieves the guard: its road opens and, with a way home, it is gone.
TEST_F(RaidLevel, TheBarracksAtLevelTwoOpensTheNorthRoad)
{
    ASSERT_EQ(run(test::kDataFolder, "normal 4"), 0) << errors;
    EXPECT_NE(output.find("  NorthGuard    guarding barracks Barracks:2 locks 15 (locked) relief none\n"),
              std::string::npos)
        << output;
    ASSERT_EQ(run(test::kDataFolder, "normal 4 --command 'build Barracks' --frames 60"), 0) << errors;
    const size_t after = output.find("after the command");
    ASSERT_NE(after, std::string::npos) << output;
    EXPECT_NE(output.find("event object_upgraded \"Barracks\" level \"2\"\n"), std::string::npos) << output;
    EXPECT_NE(output.find("  NorthGuard    gone barracks Barracks:2 locks 15 (open) relief none\n", after),
              std::string::npos)
        << output.substr(after);
}

} // namespace
