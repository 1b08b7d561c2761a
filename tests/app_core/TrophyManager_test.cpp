/*
 * Checks how TrophyManager earns trophies by a direct award or by counted actions, and how it
 * announces, remembers and stores them. The fixture starts it over a small ini of three trophy
 * sections and listens to onEarned, so the order of the announcements can be compared as a list.
 * Awards and counted progress both end in the same announcement, once for each trophy earned. The
 * last test starts the manager without its ini, outside the fixture.
 */
#include "app/TrophyManager.h"

#include "engine/base/Delegate.h"
#include "engine/base/EnumRegistry.h"
#include "engine/base/Exception.h"
#include "tests/app_core/ProgressFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

class TrophyManagerTest : public test::ProgressFixture
{
protected:
    void SetUp() override
    {
        // The sections cover the kinds of target: a number above one step of counting (5), an
        // empty value, and a small number (2). Trophies without a section, such as
        // TROPHY_GREAT_WARLORD, have no target either.
        putData("config/trophy/trophies.ini", "[COMMON]\nx=1\n"
                                              "[TROPHY_SEASONED_MASON]\nactions_need=5\npicture_earned=a.png\n"
                                              "[TROPHY_SKILL_SOVEREIGN]\nactions_need=\n"
                                              "[TROPHY_EXTERMINATOR]\nactions_need=2\n");
        startServices();
        addPlayer("Ann");
        trophies.emplace();
        // The listener is added after the manager is made, so events holds what is earned from
        // here on.
        trophies->onEarned.add(new MethodDelegate1<TrophyManagerTest, void, eTrophy>(this, &TrophyManagerTest::heard));
    }
    void heard(eTrophy trophy) { events.push_back(trophy); }
    // Awards the ids from first to last, both included, in rising order.
    void awardRange(int first, int last)
    {
        for (int id = first; id <= last; ++id)
            trophies->award(eTrophy(id));
    }

    std::optional<TrophyManager> trophies;
    std::vector<eTrophy> events;
};

TEST_F(TrophyManagerTest, TheFirstAwardEarnsAnnouncesAndRemembersATrophyOnce)
{
    trophies->award(TROPHY_GOOD_DEAL);
    // The second award of an earned trophy is silent: it adds neither an event nor a recent entry.
    trophies->award(TROPHY_GOOD_DEAL);
    EXPECT_TRUE(trophies->isEarned(TROPHY_GOOD_DEAL));
    EXPECT_FALSE(trophies->isEarned(TROPHY_EXPERT_TRADER));
    EXPECT_EQ(events, std::vector<eTrophy>{TROPHY_GOOD_DEAL});
    EXPECT_EQ(trophies->getRecentTrophies(), std::vector<eTrophy>{TROPHY_GOOD_DEAL});
    trophies->clearRecentTrophies();
    EXPECT_TRUE(trophies->getRecentTrophies().empty());
    EXPECT_TRUE(trophies->isEarned(TROPHY_GOOD_DEAL));
}

TEST_F(TrophyManagerTest, CountedActionsEarnTheTrophyWhenTheyReachItsTarget)
{
    // The counts are 2, 4 and 6 against a target of 5. The check stands before the addition, so it
    // sees 0, 2 and 4, all too few; the third step passes the target without hitting it and still
    // earns the trophy.
    for (int call = 0; call < 3; ++call)
    {
        EXPECT_FALSE(trophies->isEarned(TROPHY_SEASONED_MASON)) << call;
        trophies->addProgress(TROPHY_SEASONED_MASON, 2);
    }
    EXPECT_TRUE(trophies->isEarned(TROPHY_SEASONED_MASON));
    EXPECT_EQ(trophies->getActionCount(TROPHY_SEASONED_MASON), 6u);
    // Counting goes on after the trophy is earned, without a second announcement.
    trophies->addProgress(TROPHY_SEASONED_MASON, 2);
    EXPECT_EQ(trophies->getActionCount(TROPHY_SEASONED_MASON), 8u);
    EXPECT_EQ(events, std::vector<eTrophy>{TROPHY_SEASONED_MASON});
    // The counter stops at the largest count instead of wrapping round to a small one.
    trophies->addProgress(TROPHY_SEASONED_MASON, 0xFFFFFFFFu);
    EXPECT_EQ(trophies->getActionCount(TROPHY_SEASONED_MASON), 0xFFFFFFFFu);
}

TEST_F(TrophyManagerTest, ATrophyWithoutTargetIsNeverEarnedByCountingAndKeepsNoCounterKey)
{
    // One trophy has an empty target in the ini, the other no section. Even the largest count,
    // with one more action on top, must not earn them.
    for (eTrophy trophy : {TROPHY_SKILL_SOVEREIGN, TROPHY_GREAT_WARLORD})
    {
        trophies->addProgress(trophy, 0xFFFFFFFFu);
        trophies->addProgress(trophy, 1);
        EXPECT_FALSE(trophies->isEarned(trophy));
    }
    trophies->save();
    EXPECT_FALSE(prefs->hasKey("trophy_skill_sovereign_done", iPrefs::kCurrentUser));
    EXPECT_FALSE(prefs->hasKey("trophy_great_warlord_done", iPrefs::kCurrentUser));
    // A trophy with a target stores its counter even at 0, and the earned key is written without a
    // target too.
    EXPECT_EQ(playerValue("trophy_seasoned_mason_done"), "0");
    EXPECT_EQ(playerValue("trophy_great_warlord_earned"), "0");
    EXPECT_TRUE(events.empty());
}

TEST_F(TrophyManagerTest, EarningAllOfTheFirst34AwardsJustAHeroRightAfterTheLast)
{
    // Ids 0 to 32 are 33 trophies, one short of the 34 that the hero trophy asks for.
    awardRange(0, 32);
    EXPECT_FALSE(trophies->isEarned(TROPHY_JUST_A_HERO));
    trophies->clearRecentTrophies();
    events.clear();
    trophies->award(TROPHY_UNHARRIED_WINNER);
    const std::vector<eTrophy> lastTwo{TROPHY_UNHARRIED_WINNER, TROPHY_JUST_A_HERO};
    EXPECT_EQ(events, lastTwo);
    EXPECT_EQ(trophies->getRecentTrophies(), lastTwo);

    // Revoked, the hero trophy comes back only through the first award of another trophy.
    trophies->revoke(TROPHY_JUST_A_HERO);
    events.clear();
    // TROPHY_GOOD_DEAL is already earned, so awarding it again changes nothing and does not look
    // at the hero trophy. TROPHY_THE_INVADER is new, and its award brings the hero trophy back.
    trophies->award(TROPHY_GOOD_DEAL);
    EXPECT_FALSE(trophies->isEarned(TROPHY_JUST_A_HERO));
    trophies->award(TROPHY_THE_INVADER);
    EXPECT_EQ(events, (std::vector<eTrophy>{TROPHY_THE_INVADER, TROPHY_JUST_A_HERO}));
}

TEST_F(TrophyManagerTest, SavedTrophiesLoadBackAndALoadStartsFromNothing)
{
    awardRange(0, 3);
    trophies->addProgress(TROPHY_EXTERMINATOR, 1);
    trophies->addProgress(TROPHY_SEASONED_MASON, 7);
    trophies->save();
    saveAndReload();
    prefs->setCurrentUser(0);
    EXPECT_EQ(playerValue("trophy_sweet_success_earned"), "1");
    EXPECT_EQ(playerValue("trophy_seasoned_mason_done"), "7");

    TrophyManager* first = &*trophies;
    // This award is not saved, so the load has to drop it. What remains are ids 0 to 3 and the
    // mason trophy, earned by 7 actions against 5; the exterminator keeps 1 of its 2.
    first->award(TROPHY_THE_INVADER);
    first->load();
    for (int id = 0; id < TROPHY_COUNT; ++id)
        EXPECT_EQ(first->isEarned(eTrophy(id)), id <= 3 || id == TROPHY_SEASONED_MASON) << id;
    EXPECT_EQ(first->getActionCount(TROPHY_EXTERMINATOR), 1u);
    EXPECT_EQ(first->getActionCount(TROPHY_SEASONED_MASON), 7u);
    // A reset forgets the player's trophies but keeps the targets.
    first->reset();
    EXPECT_FALSE(first->isEarned(TROPHY_SWEET_SUCCESS));
    // Two actions reach the target of 2 from zero, which works only if the reset left the target
    // in place.
    first->addProgress(TROPHY_EXTERMINATOR, 2);
    EXPECT_TRUE(first->isEarned(TROPHY_EXTERMINATOR));
}

TEST(TrophyManagerIni, AMissingIniFailsTheStart)
{
    test::DataTree tree;
    tree.putData("config/config.ini", "[Game]\n");
    tree.start();
    cResourceManager resources;
    EXPECT_THROW(TrophyManager(), Debug::Exception);
}

} // namespace
