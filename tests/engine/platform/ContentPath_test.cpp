/*
 * Checks that a content path is the campaign's prefix followed by the pattern with the level
 * number filled in, first with campaign and number passed in, then with both taken from the user
 * data.
 */
#include "engine/platform/ContentPath.h"
#include "tests/common/FakeUserData.h"

#include <gtest/gtest.h>

namespace {

TEST(ContentPath, PutsTheCampaignsPrefixBeforeTheFilledPattern)
{
    struct Case
    {
        const char* pattern;
        unsigned campaign;
        unsigned number;
        const char* path;
    };
    const Case cases[] = {
        {"levels/%02d/level.xml", 0, 5, "levels/05/level.xml"},
        {"levels/%02d/level.xml", 1, 5, "ce/levels/05/level.xml"},
        {"levels/%02d", 1, 12, "ce/levels/12"},
        {"config/game/common.ini", 1, 3, "ce/config/game/common.ini"},
        // Only two campaigns exist: other indexes have no prefix.
        {"levels/%d", 2, 1, "levels/1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(contentPathByIndex(c.pattern, c.campaign, c.number), c.path) << c.pattern << " " << c.campaign;
    EXPECT_EQ(contentPrefix(0), "");
    EXPECT_EQ(contentPrefix(1), "ce/");
    EXPECT_EQ(contentPrefix(7), "");
}

TEST(ContentPath, TheCurrentLevelsPathFollowsTheUserData)
{
    EXPECT_EQ(campaignContentPath("levels/%02d/level.xml"), "levels/01/level.xml"); // no user data yet
    // From here on the fake supplies campaign 1 and level 7. Its fields are read at each call, so
    // the changes below show in the next path without further steps.
    test::FakeUserData user(1, 7);
    EXPECT_EQ(campaignContentPath("levels/%02d/level.xml"), "ce/levels/07/level.xml");
    user.campaign = 0;
    user.level = 12;
    EXPECT_EQ(campaignContentPath("levels/%02d"), "levels/12");
}

} // namespace
