#include "tests/common/TempFolder.h"
#include "tests/tools/LevelCheckRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// level_check --effects --panels on the data folder the build assembles: the panels, then the first
// goal's trail from the oak it names to its line, until it has gone.
TEST_F(LevelCheckRun, TheFirstSampleLevelsInterfaceEffectsOverItsPanels)
{
    ASSERT_EQ(run(DATA_FOLDER, "normal 1 --panels --effects"), 0) << errors;
    EXPECT_EQ(output, test::readFile(SOURCE_ROOT "/tests/fixtures/level_check_effects_panels_01.txt"));
    EXPECT_NE(output.find("goal trail of \"clear_trees\" from Oak1"), std::string::npos);
    EXPECT_NE(output.find("state 2 at 219.0,88.0, 0 live, gone"), std::string::npos) << "it ends by itself";
}

} // namespace
