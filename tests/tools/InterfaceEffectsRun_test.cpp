#include "tests/common/TempFolder.h"
#include "tests/common/TestPaths.h"
#include "tests/tools/LevelCheckRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// level_check --effects --panels on the data folder the build assembles: the panels, then the first
// goal's trail from the oak it names to its line, until it has gone; then, as the village has no
// skill charger, the fly trail from the terrain's centre into the two visible skill slots, until it
// has gone.
TEST_F(LevelCheckRun, TheFirstSampleLevelsInterfaceEffectsOverItsPanels)
{
    ASSERT_EQ(run(test::kDataFolder, "normal 1 --panels --effects"), 0) << errors;
    EXPECT_EQ(output,
              test::readFile(std::string(test::kSourceRoot) + "/tests/fixtures/level_check_effects_panels_01.txt"));
    EXPECT_NE(output.find("goal trail of \"clear_trees\" from Oak1"), std::string::npos);
    EXPECT_NE(output.find("state 2 at 219.0,61.0, 0 live, gone"), std::string::npos) << "it ends by itself";
    EXPECT_NE(output.find("fly trail from the terrain's centre at 512.0,384.0 (started at 512.0,362.0), 2 branches"),
              std::string::npos);
    EXPECT_NE(output.find("branch: 892.0,558.0 862.0,658.0\n  branch: 892.0,558.0 922.0,658.0"), std::string::npos)
        << "split 100 above the panel, into the work and run slots";
    EXPECT_NE(output.find("0 branches running, at 922.0,658.0, 0 live, gone"), std::string::npos)
        << "it ends by itself";
}

} // namespace
