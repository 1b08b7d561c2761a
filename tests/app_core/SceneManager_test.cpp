/*
 * Checks which cut-scene plays at a new game and before or after a level, as read from an ini in a
 * temporary data folder. The tests write the lines of its level section, make the managers and
 * compare scene numbers, where -1 means that no scene plays.
 */
#include "app/SceneManager.h"

#include "app/LevelManager.h"
#include "app/UserData.h"
#include "engine/base/Exception.h"
#include "engine/base/iResourceManager.h"
#include "tests/app_core/ProgressFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

class SceneManagerTest : public test::ProgressFixture
{
protected:
    void make(const std::string& section)
    {
        // The campaigns differ in length on purpose: level 4 exists only in the extra one, so the
        // normal campaign must refuse it even when the ini names it.
        putLevels("", 3);
        putLevels("ce/", 4);
        putData("cutscenes/cutscenes.ini", "[LEVEL_CUTSCENES]\n" + section + "[CUTSCENE_1]\nstage=a.ini\n");
        startServices();
        // The level manager comes first, since the scene choice depends on the campaign's level
        // count.
        levels.emplace();
        scenes.emplace();
    }

    UserData user;
    std::optional<LevelManager> levels;
    std::optional<SceneManager> scenes;
};

TEST_F(SceneManagerTest, ChoosesTheNormalCampaignsScenesByLevel)
{
    make("new_game=1\n01_before=2\n02_after=3\n04_before=9\n");
    EXPECT_EQ(scenes->getNewGameScene(), 1);
    EXPECT_EQ(scenes->getSceneBeforeLevel(1), 2);
    EXPECT_EQ(scenes->getSceneAfterLevel(1), -1);
    EXPECT_EQ(scenes->getSceneBeforeLevel(2), -1);
    EXPECT_EQ(scenes->getSceneAfterLevel(2), 3);
    // Levels outside the campaign's, also one the ini names.
    for (int level : {0, 4, -1})
    {
        EXPECT_EQ(scenes->getSceneBeforeLevel(level), -1) << level;
        EXPECT_EQ(scenes->getSceneAfterLevel(level), -1) << level;
    }
    // The extra campaign has none, whatever the ini holds.
    user.setCampaign(CAMPAIGN_EXTRA);
    EXPECT_EQ(scenes->getNewGameScene(), -1);
    EXPECT_EQ(scenes->getSceneBeforeLevel(1), -1);
    EXPECT_EQ(scenes->getSceneAfterLevel(2), -1);
    // The ini was released after reading.
    EXPECT_THROW(resources->getIni("cutscenes/cutscenes.ini"), Debug::Exception);
    EXPECT_TRUE(warnings().empty());
}

TEST_F(SceneManagerTest, SceneZeroIsAScene)
{
    // 0 is a valid scene number, so only -1 may be read as none.
    make("new_game=0\n03_after=0\n");
    EXPECT_EQ(scenes->getNewGameScene(), 0);
    EXPECT_EQ(scenes->getSceneAfterLevel(3), 0);
}

TEST_F(SceneManagerTest, AValueThatIsNoSceneNumberPlaysNoSceneWithAWarning)
{
    // An empty value also means no scene, but without a warning: the only one expected below is
    // for "soon".
    make("new_game=soon\n01_before=\n02_before=7\n");
    EXPECT_EQ(scenes->getNewGameScene(), -1);
    EXPECT_EQ(scenes->getSceneBeforeLevel(1), -1);
    EXPECT_EQ(scenes->getSceneBeforeLevel(2), 7);
    EXPECT_EQ(warnings(), (std::vector<std::string>{"WARNING SceneManager - \"cutscenes/cutscenes.ini\" "
                                                    "[LEVEL_CUTSCENES] new_game: \"soon\" is no scene number, no "
                                                    "scene plays"}));
}

TEST_F(SceneManagerTest, AMissingIniFailsTheStart)
{
    putLevels("", 1);
    startServices();
    // With levels and a level manager in place, the missing ini is what makes the constructor
    // throw.
    LevelManager manager;
    EXPECT_THROW(SceneManager(), Debug::Exception);
    // A failed construction must not leave an instance registered.
    EXPECT_EQ(SceneManager::getInstance(), nullptr);
}

} // namespace
