// The crossing, the extra campaign's first level: its report, the ghost lifted by the store's
// upgrade, the trader gone with his hut, the cyclops chain at the ford, the player's progress there,
// and the figures' pictures and sounds made.
#include "tests/common/TestPaths.h"
#include "tests/data/ShippedLevels.h"
#include "tests/tools/DataIni.h"
#include "tests/tools/LevelCheckRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const std::string kCrossingGolden = std::string(test::kSourceRoot) + "/tests/fixtures/level_check_extra_01.txt";
const std::string kStoreBuiltGolden =
    std::string(test::kSourceRoot) + "/tests/fixtures/level_check_extra_01_store_built.txt";

class CrossingLevel : public LevelCheckRun
{
protected:
    // The run of the arguments matches the golden text, twice alike.
    void expectGoldenTwice(const std::string& arguments, const std::string& golden)
    {
        LevelCheckRun::expectGoldenTwice(test::kDataFolder, arguments, golden);
        EXPECT_EQ(errors.find("ERROR"), std::string::npos) << errors;
    }

    // The part of the output after the command's frames.
    std::string afterCommand() const
    {
        const size_t after = output.find("after the command");
        EXPECT_NE(after, std::string::npos) << output;
        return after == std::string::npos ? std::string() : output.substr(after);
    }
};

// The ghost on the north spur, the trader by the hut, the wizard before the bridge's rock and the
// chain of two cyclops camps at the ford, the second locked and its log with it.
TEST_F(CrossingLevel, TheCrossingGivesTheStoredReportTwiceAlike) { expectGoldenTwice("extra 1", kCrossingGolden); }

// The store reaches level 2: the ghost fades away and frees the north spur; the rest waits.
TEST_F(CrossingLevel, TheStoreAtLevelTwoLiftsTheGhostTwiceAlike)
{
    expectGoldenTwice("extra 1 --command 'build Store' --frames 120", kStoreBuiltGolden);
    const std::string after = afterCommand();
    EXPECT_NE(after.find("  Ghost     gone inflictor Store:2 locks 13 (open)\n"), std::string::npos) << after;
}

TEST_F(CrossingLevel, TheTraderLeavesWithHisRuinedHut)
{
    ASSERT_EQ(run(test::kDataFolder, "extra 1"), 0) << errors;
    EXPECT_NE(output.find("  Peddler   shown needs food 5 gives money 3 "), std::string::npos) << output;
    ASSERT_EQ(run(test::kDataFolder, "extra 1 --command 'ruin Home' --frames 1"), 0) << errors;
    const std::string after = afterCommand();
    EXPECT_NE(after.find("  Peddler   hidden needs food 5 gives money 3 "), std::string::npos) << after;
    EXPECT_NE(after.find("  Ghost     present "), std::string::npos) << after;
}

// With the ford camp waiting for the berry bush in place of its toll, clearing the bush clears the
// camp: its cyclops walks through the ford to the hill camp, which wakes and blocks its road, and
// the fallen log it waits for can be cleared now.
TEST_F(CrossingLevel, TheFordCampsCyclopsWakesTheHillCamp)
{
    const std::string data = copyWithLevelChange("ce/levels/01", "request_resources=\"0,0,0,10\"",
                                                 "request_obstacle=\"Berries\" msg_hover=\"cyclops_log_hover\"");
    ASSERT_EQ(run(data, "extra 1"), 0) << errors;
    EXPECT_NE(output.find("  chain FordCamp (waiting, locks 6 (locked)) -> HillCamp (locked, locks 9 (open))\n"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("  FallenLog locked "), std::string::npos) << output;

    ASSERT_EQ(run(data, "extra 1 --command 'clear Berries' --frames 300"), 0) << errors;
    const size_t cleared = output.find("  frame 0 event object_cleared \"FordCamp\"\n");
    const size_t activated = output.find(" event cyclops_activated \"HillCamp\"\n");
    ASSERT_NE(cleared, std::string::npos) << output;
    ASSERT_NE(activated, std::string::npos) << output;
    EXPECT_LT(cleared, activated);
    const std::string after = afterCommand();
    EXPECT_NE(after.find("  chain FordCamp (cleared, locks 6 (open)) -> HillCamp (waiting, locks 9 (locked))\n"),
              std::string::npos)
        << after;
    EXPECT_NE(after.find("  FallenLog standing clearable "), std::string::npos) << after;
    EXPECT_NE(after.find("walking cyclopes: 0\n"), std::string::npos) << after;
}

// How many level folders the data folder holds for the campaign ("normal", "extra").
size_t shippedCount(const std::string& campaign)
{
    const std::vector<test::sLevel> levels = test::shippedLevels(test::kDataFolder);
    return size_t(std::count_if(levels.begin(), levels.end(),
                                [&](const test::sLevel& level) { return level.campaign == campaign; }));
}

TEST_F(CrossingLevel, AFreshPlayersProgressCountsTheCrossing)
{
    ASSERT_EQ(run(test::kDataFolder, "extra 1 --progress"), 0) << errors;
    const std::string counts = "level counts: normal " + std::to_string(shippedCount("normal")) + ", extra " +
                               std::to_string(shippedCount("extra")) + "\n";
    EXPECT_EQ(output.rfind("campaign extra, level 1, a fresh player\n" + counts, 0), 0u) << output;
}

// Every picture the figures' inis name is painted into the data folder, every sound they name is a
// section of the sound list whose file is made, and the camp's walking cyclops has its ini.
TEST(CrossingData, EveryPictureAndSoundOfTheFiguresIsMade)
{
    const data_ini::Sections sounds = data_ini::readIni("config/audio/sounds.ini");
    for (const char* kind : {"ghost", "trader", "wizard", "cyclops_camp", "cyclops_walker"})
    {
        SCOPED_TRACE(kind);
        const std::string file = std::string("config/game/objects/npc/") + kind + ".ini";
        ASSERT_TRUE(data_ini::isMade(file));
        size_t pictures = 0;
        for (const auto& [section, keys] : data_ini::readIni(file))
            for (const auto& [key, value] : keys)
            {
                if (key == "picture")
                {
                    EXPECT_TRUE(data_ini::isMade(value)) << section << ": " << value;
                    ++pictures;
                }
                if (key == "actor_ini")
                {
                    EXPECT_TRUE(data_ini::isMade(value)) << value;
                }
                if ((section == "SOUND" && key != "queue_channel") || key == "action_sound")
                {
                    const auto found = sounds.find(value);
                    ASSERT_NE(found, sounds.end()) << value;
                    EXPECT_TRUE(data_ini::isMade(found->second.at("path1"))) << value;
                }
            }
        EXPECT_GT(pictures, 0u);
    }
}

// The extra campaign's order sounds, which the click input reads on its levels, name listed sounds
// for each kind of character.
TEST(CrossingData, TheExtraCampaignsOrderSoundsAreListed)
{
    const data_ini::Sections sounds = data_ini::readIni("config/audio/sounds.ini");
    const data_ini::Sections orders = data_ini::readIni("ce/config/game/characters/task_sounds.ini");
    for (const char* kind : {"WORKER", "CLERK", "WARRIOR"})
        for (const char* key : {"task_accepted", "task_declined"})
        {
            const auto section = orders.find(kind);
            ASSERT_NE(section, orders.end()) << kind;
            const auto sound = section->second.find(key);
            ASSERT_NE(sound, section->second.end()) << kind << " " << key;
            EXPECT_EQ(sounds.count(sound->second), 1u) << kind << " " << key << ": " << sound->second;
        }
}

} // namespace
