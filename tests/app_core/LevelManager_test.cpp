/*
 * Exercises the player's level progress: counting level files, storing results, unlocking, medals,
 * the total score and reading it all back. Each test puts level files in a temporary data folder,
 * starts the services, makes the manager and then compares its answers with the stored values or
 * the logged warnings. Results go to the campaign currently set in the user data, so tests switch
 * that campaign to look at the other one.
 */
#include "app/LevelManager.h"

#include "app/UserData.h"
#include "tests/app_core/ProgressFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

namespace {

class LevelManagerTest : public test::ProgressFixture
{
protected:
    // Levels of both campaigns, the services, a current player and the managers.
    void make(int normalLevels, int extraLevels = 1)
    {
        // The level files are written first because the services and the manager start from the
        // folder as it stands.
        putLevels("", normalLevels);
        putLevels("ce/", extraLevels);
        startServices();
        addPlayer("Ann");
        levels.emplace();
    }
    void win(int level, int seconds, eMedal medal, int score = 0)
    {
        levels->setLevelResult({level, seconds, medal, score});
    }

    // Declared before the manager, so it is destroyed after it; the services in the base class
    // outlive both.
    UserData user;
    std::optional<LevelManager> levels;
};

TEST_F(LevelManagerTest, CountsTheConsecutiveLevelFilesOfEachCampaign)
{
    // Files 1 to 12 and 14 leave a gap at 13, where counting must stop. The call of make(0, 2)
    // adds no normal level and starts the services over the files put here.
    putLevels("", 12);
    putData("levels/14/level.xml", "<level/>");
    make(0, 2);
    EXPECT_EQ(levels->getLevelCount(CAMPAIGN_NORMAL), 12u);
    EXPECT_EQ(levels->getLevelCount(CAMPAIGN_EXTRA), 2u);
    EXPECT_EQ(levels->getLevelCount(CAMPAIGN_COUNT), 0u);
    EXPECT_EQ(levels->getLevelCount(), 12);
    user.setCampaign(CAMPAIGN_EXTRA);
    EXPECT_EQ(levels->getLevelCount(), 2);
}

TEST_F(LevelManagerTest, AFreshPlayerHasTheFirstLevelOfEachCampaignUnlockedAndNothingElse)
{
    // Both campaigns have a level 2, so its locked state below comes from the missing progress and
    // not from the range check.
    make(3, 2);
    for (eCampaign campaign : {CAMPAIGN_NORMAL, CAMPAIGN_EXTRA})
    {
        EXPECT_EQ(levels->getCampaignLevelState(campaign, 1), LEVEL_STATE_UNLOCKED);
        EXPECT_EQ(levels->getCampaignLevelState(campaign, 2), LEVEL_STATE_LOCKED);
    }
    EXPECT_EQ(levels->getBestMedal(1), MEDAL_NONE);
    for (eMedal medal : {MEDAL_GOLD, MEDAL_SILVER, MEDAL_BRONZE, MEDAL_NONE})
        EXPECT_EQ(levels->countMedals(medal), 0);
    EXPECT_EQ(levels->getTotalScore(), 0);
}

TEST_F(LevelManagerTest, AWonRunKeepsTheBestTimeAccumulatesMedalsAndAddsItsScore)
{
    make(4);
    // Three runs of one level: the times 200, 150 and 180 keep 150, and the scores add up to 100 +
    // 50 + 25 = 175. The last run wins no medal and must not clear the earlier ones.
    win(3, 200, MEDAL_BRONZE, 100);
    win(3, 150, MEDAL_GOLD, 50);
    win(3, 180, MEDAL_NONE, 25);
    levels->save();
    EXPECT_EQ(playerValue("normal_level_03_time"), "150");
    // The flags stand in the order gold, silver, bronze. Each medal won keeps its own flag, so the
    // later gold leaves the bronze set.
    EXPECT_EQ(playerValue("normal_level_03_medals"), "1,0,1");
    EXPECT_EQ(levels->getBestMedal(3), MEDAL_GOLD);
    EXPECT_EQ(levels->countMedals(MEDAL_BRONZE), 1);
    EXPECT_EQ(levels->countMedals(MEDAL_GOLD), 1);
    EXPECT_EQ(levels->countMedals(MEDAL_SILVER), 0);
    // The third run was won without a medal, yet there is no count for that.
    EXPECT_EQ(levels->countMedals(MEDAL_NONE), 0);
    EXPECT_EQ(levels->getTotalScore(), 175);
    // Passed out of order: level 3 reads passed while 2 is still locked, and 4 is unlocked.
    EXPECT_EQ(levels->getLevelState(2), LEVEL_STATE_LOCKED);
    EXPECT_EQ(levels->getLevelState(3), LEVEL_STATE_PASSED);
    EXPECT_EQ(levels->getLevelState(4), LEVEL_STATE_UNLOCKED);
    // The results belong to the current campaign only.
    user.setCampaign(CAMPAIGN_EXTRA);
    EXPECT_EQ(levels->getBestMedal(3), MEDAL_NONE);
    EXPECT_EQ(levels->getCampaignLevelState(CAMPAIGN_NORMAL, 3), LEVEL_STATE_PASSED);
}

TEST_F(LevelManagerTest, LevelsOutsideTheCampaignReadLockedAndTakeNoResult)
{
    make(2);
    // With two levels, 3 is the first number past the end. INT_MAX would overflow in a range check
    // that adds 1 to it.
    for (int level : {0, 3, -1, INT_MAX})
    {
        EXPECT_EQ(levels->getLevelState(level), LEVEL_STATE_LOCKED) << level;
        EXPECT_EQ(levels->getBestMedal(level), MEDAL_NONE) << level;
    }
    win(3, 10, MEDAL_GOLD, 500);
    win(0, 10, MEDAL_GOLD, 500);
    EXPECT_EQ(levels->getTotalScore(), 0);
    EXPECT_EQ(levels->countMedals(MEDAL_GOLD), 0);
    EXPECT_EQ(warnings(), (std::vector<std::string>{
                              "WARNING LevelManager - result of level 3 ignored: campaign \"normal\" has 2 levels",
                              "WARNING LevelManager - result of level 0 ignored: campaign \"normal\" has 2 levels"}));
}

TEST_F(LevelManagerTest, SavedResultsLoadBackOnAFreshManager)
{
    make(3, 2);
    win(1, 90, MEDAL_SILVER, 300);
    win(2, 95, MEDAL_GOLD, 400);
    user.setCampaign(CAMPAIGN_EXTRA);
    win(1, 70, MEDAL_BRONZE, 200);
    // This hands the results to the store; saveAndReload then takes them through the file, so the
    // fresh manager reads what a later run would.
    levels->save();
    saveAndReload();

    LevelManager* first = &*levels;
    // Gathers the total score, the state and best medal of levels 1 to 3 in both campaigns and the
    // medal counts into one list, so two managers compare in a single check. It changes the
    // current campaign and leaves the extra one set.
    const auto answers = [&](const LevelManager& manager) {
        std::vector<int> all{manager.getTotalScore()};
        for (eCampaign campaign : {CAMPAIGN_NORMAL, CAMPAIGN_EXTRA})
        {
            user.setCampaign(campaign);
            for (int level = 1; level <= 3; ++level)
                all.insert(all.end(), {manager.getLevelState(level), manager.getBestMedal(level)});
        }
        for (eMedal medal : {MEDAL_GOLD, MEDAL_SILVER, MEDAL_BRONZE})
            all.push_back(manager.countMedals(medal));
        return all;
    };
    const std::vector<int> before = answers(*first);
    // The expected answers were taken while the first manager lived; its pointer must not be used
    // from here on.
    levels.reset();
    levels.emplace();
    levels->load();
    EXPECT_EQ(answers(*levels), before);
    // The score spans both campaigns: 300 + 400 + 200.
    EXPECT_EQ(levels->getTotalScore(), 900);
    levels->save();
    EXPECT_EQ(playerValue("normal_level_02_passed"), "1");
    // A level not yet passed is written too, as "0".
    EXPECT_EQ(playerValue("normal_level_03_passed"), "0");
    EXPECT_EQ(playerValue("extra_level_01_time"), "70");
    EXPECT_EQ(playerValue("total_score"), "900");
}

TEST_F(LevelManagerTest, StoredMedalTextsAreCutOrPaddedToThreeFlags)
{
    make(4);
    setPlayerValue("normal_level_01_medals", "1");
    setPlayerValue("normal_level_02_medals", "1,1,1,1");
    setPlayerValue("normal_level_03_medals", "0,0,1");
    // An entry that is no number and an empty one both read as 0, which leaves 0,0,1 and so a
    // bronze medal.
    setPlayerValue("normal_level_04_medals", "x,,1");
    levels->load();
    EXPECT_EQ(levels->getBestMedal(1), MEDAL_GOLD);
    EXPECT_EQ(levels->getBestMedal(2), MEDAL_GOLD);
    EXPECT_EQ(levels->getBestMedal(3), MEDAL_BRONZE);
    EXPECT_EQ(levels->getBestMedal(4), MEDAL_BRONZE);
    // The texts read as 1,0,0 and 1,1,1 and twice 0,0,1, which makes two gold, one silver and
    // three bronze flags.
    EXPECT_EQ(levels->countMedals(MEDAL_GOLD), 2);
    EXPECT_EQ(levels->countMedals(MEDAL_SILVER), 1);
    EXPECT_EQ(levels->countMedals(MEDAL_BRONZE), 3);
}

TEST_F(LevelManagerTest, TheTotalScoreStaysWithinTheNumbersItIsWrittenAs)
{
    make(1);
    // This fits an unsigned 32-bit number but not an int, so the total is held at INT_MAX, and
    // adding 10 must not overflow it.
    setPlayerValue("total_score", "4294967295");
    levels->load();
    EXPECT_EQ(levels->getTotalScore(), INT_MAX);
    win(1, 10, MEDAL_NONE, 10);
    EXPECT_EQ(levels->getTotalScore(), INT_MAX);
    levels->reset();
    // A negative score on a total of 0 stops at 0.
    win(1, 10, MEDAL_NONE, -50);
    EXPECT_EQ(levels->getTotalScore(), 0);
    setPlayerValue("total_score", "lots");
    levels->load();
    EXPECT_EQ(levels->getTotalScore(), 0);
    EXPECT_EQ(
        warnings().back(),
        "WARNING Progress - player \"Ann\": value \"lots\" of key \"total_score\" is not valid, the default stays");
}

TEST_F(LevelManagerTest, WithoutACurrentPlayerNothingIsReadOrWritten)
{
    putLevels("", 2);
    startServices();
    // The value belongs to the global user. Without a current player it must not be taken for
    // progress, so level 1 below reads unlocked and not passed.
    prefs->set("normal_level_01_passed", "1", iPrefs::kGlobalUser);
    LevelManager manager;
    manager.load();
    EXPECT_EQ(manager.getLevelState(1), LEVEL_STATE_UNLOCKED);
    manager.setLevelResult({2, 5, MEDAL_GOLD, 7});
    manager.save();
    // Saving must not fall back to the global user when there is no player to write for.
    EXPECT_FALSE(prefs->hasKey("normal_level_02_passed", iPrefs::kGlobalUser));
    EXPECT_FALSE(prefs->hasKey("total_score", iPrefs::kGlobalUser));
}

} // namespace
