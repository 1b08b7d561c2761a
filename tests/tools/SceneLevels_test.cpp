#include "tests/common/TempFolder.h"
#include "tests/common/TestPaths.h"
#include "tests/tools/LevelCheckRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The levels of the four custom scenes, the shipped levels 13, 38, 39 and extra 6, on a copy of the
// data folder.
class SceneLevels : public LevelCheckRun
{
protected:
    SceneLevels() : data(copyData()) {}

    // The check of `arguments` on the copied data passes and prints the golden file, twice alike.
    void expectGolden(const std::string& arguments, const std::string& golden)
    {
        expectGoldenTwice(data, arguments, std::string(test::kSourceRoot) + "/tests/fixtures/" + golden);
        EXPECT_EQ(errors.find("Sanitizer"), std::string::npos) << errors;
    }

    // Replaces `from` by `to` in a file of the copied data.
    void change(const std::string& file, const std::string& from, const std::string& to)
    {
        std::string text = test::readFile(data / file);
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        std::filesystem::remove(data / file);
        std::ofstream(data / file, std::ios::binary) << text;
    }

    std::filesystem::path data;
};

// The shipped level 38: the shipyard's upgrade to level 2 hides it and launches one flying ship,
// which the level counts until it has flown off.
TEST_F(SceneLevels, TheShipyardsSecondLevelLaunchesItsShip)
{
    expectGolden("normal 38 --command 'build Shipyard' --frames 400", "level_check_scene_38.txt");
}

// Neither another building's upgrade to 2 (the store's) nor the shipyard's from 2 to 3 starts the
// flight.
TEST_F(SceneLevels, NoOtherUpgradeLaunchesAShip)
{
    struct sCase
    {
        const char* command;
        // The shipyard's levels, when changed: its start level and its highest.
        const char* shipyardLevels;
        const char* upgrade;
    };
    const sCase cases[] = {
        {"build Store", nullptr, "event object_upgraded \"Store\" level \"2\""},
        {"build Shipyard", "current_level=\"2\" max_level=\"3\"", "event object_upgraded \"Shipyard\" level \"3\""},
    };
    for (const sCase& c : cases)
    {
        if (c.shipyardLevels)
            change("levels/38/level.xml", "current_level=\"1\" ruined=\"1\" max_level=\"2\"", c.shipyardLevels);
        ASSERT_EQ(run(data, std::string("normal 38 --command '") + c.command + "' --frames 60"), 0) << errors;
        EXPECT_NE(output.find(c.upgrade), std::string::npos) << output;
        EXPECT_NE(output.find("custom scene: on object_upgraded of \"Shipyard\""), std::string::npos) << output;
        EXPECT_EQ(output.find("hidden"), std::string::npos) << c.command << "\n" << output;
        EXPECT_EQ(output.find("flying ships"), std::string::npos) << c.command << "\n" << output;
    }
}

// The shipped level 39: the ships come back 2, 5 and 9 s after the sandbar is cleared: frames 121
// (the float sum of 120 steps of 1/60 s falls just short of 2 s), 300 and 540.
TEST_F(SceneLevels, TheShipsArriveEachAfterItsDelay)
{
    expectGolden("normal 39 --command 'clear Sandbar' --frames 600", "level_check_scene_39.txt");
}

// The shipped extra level 6: the ships sail off 1, 4 and 7 s after the harbour chain is cleared:
// frames 61, 241 and 420.
TEST_F(SceneLevels, TheShipsDepartEachAfterItsDelay)
{
    expectGolden("extra 6 --command 'clear HarbourChain' --frames 480", "level_check_scene_extra_06.txt");
}

// The shipped level 13: clearing its landslide shakes the view for a second and a half and leaves it
// on its aligned place.
TEST_F(SceneLevels, TheQuakeEndsWithTheViewOnItsPlace)
{
    expectGolden("normal 13 --command 'clear Landslide' --frames 120", "level_check_scene_13.txt");
}

// The same levels in the other campaign (copied there with their ground, over a shipped level of
// that number where there is one): the trigger is cleared and no scene runs.
TEST_F(SceneLevels, TheOtherCampaignsLevelsOfTheSameNumbersRunNoScene)
{
    struct sCase
    {
        const char* from;
        const char* to;
        const char* arguments;
        const char* cleared;
    };
    const sCase cases[] = {
        {"levels/13", "ce/levels/13", "extra 13 --command 'clear Landslide' --frames 120",
         "event object_cleared \"Landslide\""},
        {"ce/levels/06", "levels/06", "normal 6 --command 'clear HarbourChain' --frames 480",
         "event object_cleared \"HarbourChain\""},
    };
    for (const sCase& c : cases)
    {
        std::filesystem::create_directories(data / c.to);
        for (const char* file : {"level.xml", "ground.png"})
            std::filesystem::copy_file(data / c.from / file, data / c.to / file,
                                       std::filesystem::copy_options::overwrite_existing);
        change(std::string(c.to) + "/level.xml", std::string(c.from) + "/ground.png",
               std::string(c.to) + "/ground.png");
        ASSERT_EQ(run(data, c.arguments), 0) << errors;
        EXPECT_NE(output.find(c.cleared), std::string::npos) << output;
        EXPECT_EQ(output.find("custom scene"), std::string::npos) << output;
        EXPECT_EQ(output.find("terrain off"), std::string::npos) << output;
        EXPECT_EQ(output.find("event object_cleared \"Caravel\""), std::string::npos) << output;
    }
}

// Every level needs the scenes' ini, whatever its number.
TEST_F(SceneLevels, WithoutTheScenesIniNoLevelLoads)
{
    std::filesystem::remove(data / "config/game/custom_scenes.ini");
    for (const char* arguments : {"normal 1", "normal 38"})
    {
        EXPECT_EQ(run(data, arguments), 1) << arguments;
        EXPECT_NE(errors.find("The resource 'config/game/custom_scenes.ini' is not loaded."), std::string::npos)
            << errors;
    }
}

} // namespace
