// Every shipped level's world reads full at play size: its first frame, measured by the level check's
// --look, inside the window (tools/level_check/Look.h); one run a campaign, as the level check's
// loading of the data folder's pictures takes seconds.
#include "tests/common/TestPaths.h"
#include "tests/data/ShippedLevels.h"
#include "tests/tools/LevelCheckRun.h"
#include "tools/level_check/Look.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

class ShippedLevelLook : public LevelCheckRun
{
};

TEST_F(ShippedLevelLook, EachIsBusyEnoughToReadAsAPlaceAndCalmEnoughForItsWork)
{
    std::map<std::string, std::vector<test::sLevel>> campaigns;
    for (const test::sLevel& level : test::shippedLevels(test::kDataFolder))
        campaigns[level.campaign].push_back(level);
    EXPECT_EQ(campaigns.size(), 2u);
    for (const auto& [campaign, levels] : campaigns)
    {
        ASSERT_EQ(run(test::kDataFolder, campaign + " " + test::levelList(levels) + " --look"), 0) << errors;
        const std::vector<std::string> looks = levelOutputs(output);
        ASSERT_EQ(looks.size(), levels.size()) << output;
        for (size_t index = 0; index < looks.size(); ++index)
        {
            SCOPED_TRACE(campaign + " " + levels[index].number);
            float edges = 0.0f;
            float calm = 0.0f;
            ASSERT_EQ(std::sscanf(looks[index].c_str(), "edges %f calm blocks %f", &edges, &calm), 2) << looks[index];
            EXPECT_GE(edges, kLeastEdges) << "too few pixels on an edge: a thin world";
            EXPECT_LE(edges, kMostEdges) << "too many pixels on an edge: the work objects are lost in it";
            EXPECT_LE(calm, kMostCalmBlocks) << "too many blocks without detail: plains larger than a hut";
        }
    }
}

} // namespace
