// The finale, the extra campaign's last level: its report, and the chain its objects make: the
// boulder hides the ice key, the lit beacon melts the drift, and the drift hides the skill of running.
#include "tests/common/TestPaths.h"
#include "tests/tools/LevelCheckRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kFinaleGolden = std::string(test::kSourceRoot) + "/tests/fixtures/level_check_extra_02.txt";

using FinaleLevel = LevelCheckRun;

// The beacon's site, the boulder across the ice key's road, the drift across the skill's, the hidden
// key and skill, the counting house's clerk and the toll post he empties, and the five goals; no
// error or warning on the way.
TEST_F(FinaleLevel, TheFinaleGivesTheStoredReportTwiceAlike)
{
    expectGoldenTwice(test::kDataFolder, "extra 2", kFinaleGolden);
    EXPECT_EQ(errors.find("ERROR"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("WARNING"), std::string::npos) << errors;
}

// What each step of the chain opens, and what it leaves hidden.
TEST_F(FinaleLevel, TheBoulderFreesTheKeyAndTheLitBeaconTheSkill)
{
    struct sStep
    {
        const char* command;
        std::vector<std::string> after;
    };
    const sStep steps[] = {
        {"clear Boulder",
         {"  Boulder   cleared ", "  Drift     standing not clearable ", "  IceKey    available ",
          "  RunSkill  hidden "}},
        {"build Beacon",
         {"  Beacon   custom    prepared level 1/2 ", "  Drift     cleared ", "  IceKey    hidden ",
          "  RunSkill  available "}},
    };
    for (const sStep& step : steps)
    {
        SCOPED_TRACE(step.command);
        ASSERT_EQ(run(test::kDataFolder, std::string("extra 2 --command '") + step.command + "' --frames 60"), 0)
            << errors;
        const size_t at = output.find("after the command");
        ASSERT_NE(at, std::string::npos) << output;
        const std::string after = output.substr(at);
        for (const std::string& line : step.after)
            EXPECT_NE(after.find(line), std::string::npos) << line << "\n" << after;
    }
}

} // namespace
