// Every shipped level's world reads full at play size: its first frame, measured by the level check's
// --look, inside the window (tools/level_check/Look.h); a test per level folder found.
#include "tests/common/TestPaths.h"
#include "tests/data/ShippedLevels.h"
#include "tests/tools/LevelCheckRun.h"
#include "tools/level_check/Look.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

class ShippedLevelLook : public LevelCheckRun, public ::testing::WithParamInterface<test::sLevel>
{
};

TEST_P(ShippedLevelLook, IsBusyEnoughToReadAsAPlaceAndCalmEnoughForItsWork)
{
    const test::sLevel& level = GetParam();
    ASSERT_EQ(run(test::kDataFolder, std::string(level.campaign) + " " + level.number + " --look"), 0) << errors;
    float edges = 0.0f;
    float calm = 0.0f;
    ASSERT_EQ(std::sscanf(output.c_str(), "edges %f calm blocks %f", &edges, &calm), 2) << output;
    EXPECT_GE(edges, kLeastEdges) << "too few pixels on an edge: a thin world";
    EXPECT_LE(edges, kMostEdges) << "too many pixels on an edge: the work objects are lost in it";
    EXPECT_LE(calm, kMostCalmBlocks) << "too many blocks without detail: plains larger than a hut";
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLevelLook, ::testing::ValuesIn(test::shippedLevels(test::kDataFolder)),
                         [](const ::testing::TestParamInfo<test::sLevel>& shipped) {
                             return std::string(shipped.param.campaign) + "_" + shipped.param.number;
                         });

} // namespace
