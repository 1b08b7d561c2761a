/*
 * Checks the player's campaign progress in UserData: the selected campaign and, for each campaign,
 * the current level and the locked and started flags. A test sets values on the object or writes
 * raw texts into the player's record, then runs save() or load() and compares the other side.
 * Writing to the file is a separate step of prefs, so tests of the file save twice: user data into
 * prefs, then prefs to disk. The second fixture covers runs without a selected player and stores
 * that cannot be read.
 */
#include "app/UserData.h"

#include "engine/base/Exception.h"
#include "tests/app_core/ProgressFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class UserDataTest : public test::ProgressFixture
{
protected:
    void SetUp() override
    {
        startServices();
        addPlayer("Ann");
    }

    UserData user;
};

TEST_F(UserDataTest, AFreshPlayerPlaysTheNormalCampaignFromItsFirstLevel)
{
    user.load();
    EXPECT_EQ(user.getCampaign(), CAMPAIGN_NORMAL);
    EXPECT_EQ(user.getCurrentLevel(), 1u);
    EXPECT_FALSE(user.isCampaignLocked(CAMPAIGN_NORMAL));
    EXPECT_TRUE(user.isCampaignLocked(CAMPAIGN_EXTRA));
    EXPECT_FALSE(user.isCampaignStarted());
    user.setCampaign(CAMPAIGN_EXTRA);
    // The started flag is asked in both campaigns, as it answers for the selected one.
    EXPECT_FALSE(user.isCampaignStarted());
    EXPECT_EQ(UserData::getInstance(), &user);
    EXPECT_EQ(iUserData::getInstance(), &user);
    // A second object is refused while the fixture's own is alive; both getInstance() calls keep
    // leading to the first.
    EXPECT_THROW(UserData(), Debug::Exception);
}

TEST_F(UserDataTest, EachCampaignKeepsItsOwnCurrentLevelThroughASaveAndALoad)
{
    // Level and started flag go to the campaign selected at the time: 4 and started to the normal
    // one, 2 and not started to the extra one.
    user.setCurrentLevel(4);
    user.setCampaignStarted();
    user.setCampaign(CAMPAIGN_EXTRA);
    user.setCampaignLocked(CAMPAIGN_EXTRA, false);
    user.setCurrentLevel(2);
    user.setCampaignCompleted(true);
    user.save();
    saveAndReload();
    prefs->setCurrentUser(0);

    // The object still has the extra campaign selected from before the save. Switching away first
    // proves that load() brings the selection back from the store.
    user.setCampaign(CAMPAIGN_NORMAL);
    user.load();
    EXPECT_EQ(user.getCampaign(), CAMPAIGN_EXTRA);
    EXPECT_EQ(user.getCurrentLevel(), 2u);
    EXPECT_FALSE(user.isCampaignStarted());
    EXPECT_FALSE(user.isCampaignLocked(CAMPAIGN_EXTRA));
    user.setCampaign(CAMPAIGN_NORMAL);
    EXPECT_EQ(user.getCurrentLevel(), 4u);
    EXPECT_TRUE(user.isCampaignStarted());
    // The completed flag belongs to the run, not to the profile.
    EXPECT_TRUE(user.isCampaignCompleted());
    EXPECT_EQ(playerValue("campaign"), "extra");
    EXPECT_EQ(playerValue("extra_campaign_locked"), "0");
    EXPECT_EQ(playerValue("normal_current_level"), "4");
}

TEST_F(UserDataTest, ValuesThatDoNotReadKeepTheirDefaultsWithAWarningAndTheRestLoads)
{
    struct Case
    {
        const char* key;
        const char* value;
        // The end of the warning, which says what is used in place of the value.
        const char* outcome;
    };
    const Case cases[] = {
        {"campaign", "bogus", "the normal campaign stays"},      {"normal_current_level", "0", "level 1 is taken"},
        {"normal_campaign_started", "yes", "the default stays"}, {"extra_current_level", "soon", "the default stays"},
        {"extra_campaign_locked", "2", "the default stays"},
    };
    // The expected warnings are collected in the order of the table, and the comparison includes
    // the order, so the rows must follow the order in which load() reads the keys.
    std::vector<std::string> expected;
    for (const Case& c : cases)
    {
        setPlayerValue(c.key, c.value);
        expected.push_back(std::string("WARNING Progress - player \"Ann\": value \"") + c.value + "\" of key \"" +
                           c.key + "\" is not valid, " + c.outcome);
    }
    // Two values that give no warning stand among the bad ones. The "1" is taken over although its
    // neighbours fail, and the empty text leaves the normal campaign unlocked as by default.
    setPlayerValue("extra_campaign_started", "1");
    setPlayerValue("normal_campaign_locked", "");
    user.load();
    EXPECT_EQ(warnings(), expected);
    EXPECT_EQ(user.getCampaign(), CAMPAIGN_NORMAL);
    EXPECT_EQ(user.getCurrentLevel(), 1u);
    EXPECT_FALSE(user.isCampaignStarted());
    EXPECT_FALSE(user.isCampaignLocked(CAMPAIGN_NORMAL));
    EXPECT_TRUE(user.isCampaignLocked(CAMPAIGN_EXTRA));
    user.setCampaign(CAMPAIGN_EXTRA);
    EXPECT_EQ(user.getCurrentLevel(), 1u);
    EXPECT_TRUE(user.isCampaignStarted());
}

TEST_F(UserDataTest, ALevelAboveAnyCountLoadsAsStored)
{
    // load() checks a level against its lower bound and not against the number of levels, so 250
    // comes back without a warning.
    setPlayerValue("normal_current_level", "250");
    user.load();
    EXPECT_EQ(user.getCurrentLevel(), 250u);
    EXPECT_TRUE(warnings().empty());
}

TEST_F(UserDataTest, MemoryOnlyKeysNeverReachTheFile)
{
    // A key that starts with "#" can be set and read like others but is left out when prefs writes
    // its file.
    setPlayerValue("#cutscene", "3");
    setPlayerValue("#loop_after_cutscene", "4");
    user.save();
    ASSERT_TRUE(prefs->save());
    const std::string file = test::readFile(userFolder() + "/data.plsv");
    // Finding an ordinary key proves that the file was written and is readable as text; without it
    // the two searches below would pass on an empty file.
    EXPECT_NE(file.find("normal_current_level"), std::string::npos);
    EXPECT_EQ(file.find("#cutscene"), std::string::npos);
    EXPECT_EQ(file.find("#loop_after_cutscene"), std::string::npos);
    prefs->reload();
    prefs->setCurrentUser(0);
    EXPECT_FALSE(prefs->hasKey("#cutscene", iPrefs::kCurrentUser));
    EXPECT_EQ(playerValue("normal_current_level"), "1");
}

class UserDataWithoutPlayerTest : public test::ProgressFixture
{
protected:
    // A new run: new services over the files as they are now.
    void restart()
    {
        // Both old services go before new ones start, so nothing held in memory can hide what the
        // files contain.
        prefs.reset();
        resources.reset();
        startServices();
    }
};

TEST_F(UserDataWithoutPlayerTest, LoadsTheResetValuesAndWritesNoPlayerKeyIntoTheGlobalRecord)
{
    startServices();
    // A global value under a player's key name. It must neither be read as the player's campaign
    // nor be overwritten by the save.
    prefs->set("campaign", "extra", iPrefs::kGlobalUser);
    UserData user;
    // The first pass runs with no player in the store, the second with a player who exists but is
    // not selected. The closing check on record 0 shows that this player received nothing either.
    for (int current : {-1, 1})
    {
        SCOPED_TRACE(current);
        if (current == 1)
        {
            prefs->addUser("Ann");
            prefs->setCurrentUser(-1);
        }
        user.load();
        EXPECT_EQ(user.getCampaign(), CAMPAIGN_NORMAL);
        user.setCurrentLevel(3);
        user.save();
        EXPECT_EQ(prefs->get("campaign", iPrefs::kGlobalUser), "extra");
        EXPECT_FALSE(prefs->hasKey("normal_current_level", iPrefs::kGlobalUser));
    }
    EXPECT_FALSE(prefs->hasKey("normal_current_level", 0));
}

TEST_F(UserDataWithoutPlayerTest, RejectedStoresStayAsideByteForByteThroughTheNewPlayersSave)
{
    putUser("data.plsv", "first damaged store");
    startServices();
    EXPECT_TRUE(prefs->isCorrupted());
    // The first start has moved its damaged file aside, so a second one can be put under the usual
    // name. It gets a name with a number and does not replace the first.
    putUser("data.plsv", "second damaged store");
    restart();
    EXPECT_TRUE(prefs->isCorrupted());
    EXPECT_EQ(test::readFile(userFolder() + "/data.plsv.corrupt"), "first damaged store");
    EXPECT_EQ(test::readFile(userFolder() + "/data.plsv.corrupt2"), "second damaged store");

    addPlayer("Ann");
    UserData user;
    user.setCurrentLevel(2);
    user.save();
    ASSERT_TRUE(prefs->save());
    EXPECT_EQ(test::readFile(userFolder() + "/data.plsv.corrupt"), "first damaged store");
    EXPECT_EQ(test::readFile(userFolder() + "/data.plsv.corrupt2"), "second damaged store");
    // The store written by the new player reads as sound, so this start moves nothing aside.
    restart();
    EXPECT_FALSE(prefs->isCorrupted());
    prefs->setCurrentUser(0);
    user.load();
    EXPECT_EQ(user.getCurrentLevel(), 2u);
}

} // namespace
