/*
 * Tests the data the game is delivered with rather than made-up samples: trophies, tips,
 * cut-scenes and texts. The files are copied from the source tree into the temporary data folder,
 * then read by the managers. An edit of those files that breaks the expected trophies or scenes
 * fails here.
 */
#include "app/LevelManager.h"
#include "app/SceneManager.h"
#include "app/TipManager.h"
#include "app/TrophyManager.h"
#include "app/UserData.h"
#include "engine/base/Format.h"
#include "engine/files/StringManager.h"
#include "tests/app_core/ProgressFixture.h"
#include "tests/common/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace {

// The committed data folder's progress files and sample levels, read by the managers.
class ShippedProgressTest : public test::ProgressFixture
{
protected:
    void SetUp() override
    {
        const std::filesystem::path assets = std::string(test::kSourceRoot) + "/assets";
        for (const char* file :
             {"config/trophy/trophies.ini", "xml/tips.xml", "cutscenes/cutscenes.ini", "xml/strings.xml"})
            putData(file, test::readFile((assets / file).string()));
        // Only the presence of a level file counts here, so each becomes an empty element at the
        // same relative path, which keeps the campaigns apart.
        for (const std::filesystem::directory_entry& entry : std::filesystem::recursive_directory_iterator(assets))
            if (entry.path().filename() == "level.xml")
                putData(std::filesystem::relative(entry.path(), assets).string(), "<level/>");
        startServices();
    }
};

TEST_F(ShippedProgressTest, EveryCountedTrophyHasATargetAndNoOtherOne)
{
    TrophyManager trophies;
    // The ids expected to have a target. A trophy that gains or loses its target in the ini needs
    // the same change here.
    const std::set<int> counted{5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 20, 22, 23, 25, 26, 28, 29};
    for (int id = 0; id < TROPHY_COUNT; ++id)
    {
        // The largest 32-bit amount reaches whatever target is set, so a trophy still not earned
        // has none.
        trophies.addProgress(eTrophy(id), 0xFFFFFFFFu);
        EXPECT_EQ(trophies.isEarned(eTrophy(id)), counted.count(id) == 1) << toString(eTrophy(id)).toUtf8();
    }
}

// The cut-scenes around the campaign's levels: before the first, after the first and after each
// region's last level; none around the others.
const std::map<int, int> kScenesBefore = {{1, 3}};
// From level to scene number: scene 4 plays after level 6, for example.
const std::map<int, int> kScenesAfter = {{1, 2}, {6, 4}, {12, 5}, {19, 6}, {26, 7}, {33, 8}};

// Gives -1 for a level not in the map, the manager's own answer for no scene.
int sceneAt(const std::map<int, int>& scenes, int level)
{
    const auto found = scenes.find(level);
    return found == scenes.end() ? -1 : found->second;
}

TEST_F(ShippedProgressTest, EverySampleLevelOffersTipsWithTextsAndTheCutScenesAroundItAreThePlannedOnes)
{
    cStringManager strings;
    UserData user;
    LevelManager levels;
    SceneManager scenes;
    TipManager tips;
    // Without this check an empty campaign would skip the loop and pass.
    ASSERT_GE(levels.getLevelCount(), 1);
    EXPECT_EQ(scenes.getNewGameScene(), 1);
    for (int level = 1; level <= levels.getLevelCount(); ++level)
    {
        EXPECT_EQ(scenes.getSceneBeforeLevel(level), sceneAt(kScenesBefore, level)) << level;
        EXPECT_EQ(scenes.getSceneAfterLevel(level), sceneAt(kScenesAfter, level)) << level;
        for (int shown = 0; shown < 3; ++shown)
        {
            const unsigned tip = tips.peekTip(level);
            ASSERT_NE(tip, 0u) << level;
            // The number is padded to two digits, so tip 7 needs the text "tip_07".
            EXPECT_TRUE(strings.hasString(RBS::format("tip_%02d", tip))) << tip;
            EXPECT_FALSE(tips.getTip(level).startsWith("tip_")) << tip;
        }
    }
}

} // namespace
