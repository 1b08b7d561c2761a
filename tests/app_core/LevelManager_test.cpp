#include "app/LevelManager.h"

#include "tests/engine/files/DataTree.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LevelManager, CountsTheConsecutiveLevelFilesOfEachCampaign)
{
    test::DataTree tree;
    for (int level : {1, 2, 3, 5})
        tree.putData("levels/0" + std::to_string(level) + "/level.xml", "<level/>");
    tree.putData("ce/levels/01/level.xml", "<level/>");
    tree.putData("config/config.ini", "[Game]\n");
    tree.start();

    LevelManager levels;
    EXPECT_EQ(levels.getLevelCount(CAMPAIGN_NORMAL), 3u);
    EXPECT_EQ(levels.getLevelCount(CAMPAIGN_EXTRA), 1u);
    EXPECT_EQ(levels.getLevelCount(CAMPAIGN_COUNT), 0u);
}

} // namespace
