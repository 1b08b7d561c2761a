#include "app/LevelManager.h"
#include "app/TrophyManager.h"
#include "app/UserData.h"
#include "engine/base/EnumRegistry.h"
#include "engine/files/FileManager.h"
#include "engine/files/Prefs.h"
#include "engine/files/ResourceManager.h"
#include "engine/platform/UserDataVersion.h"
#include "tests/common/RecordingLogManager.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TestPaths.h"
#include "tests/data/ShippedLevels.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kPlayFolder = std::string(test::kSourceRoot) + "/tests/fixtures/play";
const std::string kProofFolder = std::string(test::kSourceRoot) + "/tests/fixtures/play/proofs";
const std::string kWinScript = std::string(test::kSourceRoot) + "/tests/fixtures/play/normal_01.script";

// A stored play: "<campaign>_<NN>.script" plays level NN of the campaign, its log beside it.
struct sStoredPlay
{
    std::string name;
    std::string script;
    std::string log;
    std::string arguments;
};

std::vector<sStoredPlay> storedPlays()
{
    std::vector<sStoredPlay> plays;
    for (const auto& entry : std::filesystem::directory_iterator(kPlayFolder))
    {
        if (entry.path().extension() != ".script")
            continue;
        const std::string name = entry.path().stem().string();
        const size_t split = name.rfind('_');
        std::filesystem::path log = entry.path();
        log.replace_extension(".log");
        plays.push_back({name, entry.path().string(), log.string(),
                         name.substr(0, split) + " " + std::to_string(std::stoi(name.substr(split + 1)))});
    }
    std::sort(plays.begin(), plays.end(),
              [](const sStoredPlay& a, const sStoredPlay& b) { return a.script < b.script; });
    return plays;
}

// A level file shipped in the data folder and its proof: "<campaign>_<NN>" under the proofs folder.
struct sShippedLevel
{
    std::string name;
    std::string arguments;
};

std::vector<sShippedLevel> shippedLevels()
{
    std::vector<sShippedLevel> levels;
    for (const test::sLevel& level : test::shippedLevels(test::kDataFolder))
        levels.push_back({std::string(level.campaign) + "_" + level.number,
                          std::string(level.campaign) + " " + std::to_string(std::stoi(level.number))});
    return levels;
}

// The number of the normal campaign's last shipped level: "04".
std::string lastNormalLevel()
{
    std::string last;
    for (const test::sLevel& level : test::shippedLevels(test::kDataFolder))
        if (std::string(level.campaign) == "normal")
            last = level.number;
    return last;
}

// The first line where the texts differ, as "line N: stored '...', now '...'".
std::string firstDifference(const std::string& stored, const std::string& now)
{
    std::istringstream a(stored);
    std::istringstream b(now);
    std::string lineA;
    std::string lineB;
    for (size_t line = 1;; ++line)
    {
        const bool moreA = bool(std::getline(a, lineA));
        const bool moreB = bool(std::getline(b, lineB));
        if (!moreA && !moreB)
            return "no line differs";
        if (!moreA || !moreB || lineA != lineB)
            return "line " + std::to_string(line) + ": stored '" + (moreA ? lineA : "(end)") + "', now '" +
                   (moreB ? lineB : "(end)") + "'";
    }
}

// The value of a "<word> <value>" line of a play's end.
std::string endValue(const std::string& log, const std::string& word)
{
    const size_t at = log.rfind("\n" + word + " ");
    if (at == std::string::npos)
        return {};
    const size_t begin = at + word.size() + 2;
    return log.substr(begin, log.find('\n', begin) - begin);
}

// The runner on a data folder, with its home in a temporary folder. It draws through the system's
// OpenGL driver, whose allocations are not ours to check.
class PlayLevel : public ::testing::Test
{
protected:
    // Runs the tool; returns its exit status and keeps what it printed.
    int run(const std::string& dataFolder, const std::string& arguments)
    {
        const std::string command = "HOME='" + temp / "home" + "' ASAN_OPTIONS=detect_leaks=0 '" +
                                    std::string(test::kPlayLevelPath) + "' '" + dataFolder + "' " + arguments + " >'" +
                                    temp / "out" + "' 2>'" + temp / "err" + "'";
        const int status = std::system(command.c_str());
        output = test::readFile(temp / "out");
        errors = test::readFile(temp / "err");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string writeScript(const std::string& text)
    {
        const std::string file = temp / "test.script";
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    // The data folder of dataWithVillageEdit with `from` replaced by `to` in the village's file.
    std::string dataWithVillageChange(const std::string& from, const std::string& to)
    {
        return dataWithVillageEdit([&](std::string& text) {
            const size_t at = text.find(from);
            EXPECT_NE(at, std::string::npos) << from;
            if (at != std::string::npos)
                text.replace(at, from.size(), to);
        });
    }
    // The data folder of dataWithVillageEdit with what the village's "goals" element holds replaced.
    std::string dataWithVillageGoals(const std::string& goals)
    {
        return dataWithVillageEdit([&](std::string& text) {
            const size_t begin = text.find("<goals>");
            const size_t end = text.find("</goals>");
            ASSERT_TRUE(begin != std::string::npos && end != std::string::npos);
            text.replace(begin + std::strlen("<goals>"), end - begin - std::strlen("<goals>"), goals);
        });
    }
    // A data folder of links to the built one's folders, but for a copy of "levels" whose village
    // file is the text the edit made of it.
    std::string dataWithVillageEdit(const std::function<void(std::string&)>& edit)
    {
        const std::filesystem::path data = temp.path() / "data";
        std::filesystem::create_directory(data);
        for (const auto& entry : std::filesystem::directory_iterator(test::kDataFolder))
            if (entry.path().filename() != "levels")
                std::filesystem::create_directory_symlink(entry.path(), data / entry.path().filename());
        std::filesystem::copy(std::string(test::kDataFolder) + "/levels", data / "levels",
                              std::filesystem::copy_options::recursive);
        const std::filesystem::path level = data / "levels" / "01" / "level.xml";
        std::string text = test::readFile(level);
        edit(text);
        std::filesystem::remove(level);
        std::ofstream(level, std::ios::binary) << text;
        return data.string();
    }

    // Nothing the sanitizers report.
    void expectSanitizersQuiet() const
    {
        EXPECT_EQ(errors.find("runtime error"), std::string::npos) << errors;
        EXPECT_EQ(errors.find("AddressSanitizer"), std::string::npos) << errors;
    }

    test::TempFolder temp;
    std::string output;
    std::string errors;
};

// One stored play, a case of its own.
class StoredPlay : public PlayLevel, public ::testing::WithParamInterface<sStoredPlay>
{
};

// The stored script wins its level (result 1, or 2 on a campaign's last level) and prints the stored
// log, the same bytes twice; nothing of the player's is written.
TEST_P(StoredPlay, WinsItsLevelWithTheStoredLogTwiceAlike)
{
    const sStoredPlay& play = GetParam();
    ASSERT_EQ(run(test::kDataFolder, play.arguments + " '" + play.script + "'"), 0) << errors;
    const std::string first = output;
    EXPECT_TRUE(first.find("\nresult 1\n") != std::string::npos || first.find("\nresult 2\n") != std::string::npos)
        << first;
    EXPECT_EQ(first, test::readFile(play.log));
    ASSERT_EQ(run(test::kDataFolder, play.arguments + " '" + play.script + "'"), 0) << errors;
    EXPECT_EQ(output, first);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(temp.path() / "home"))
        EXPECT_FALSE(entry.is_regular_file()) << entry.path() << ": the play wrote a player's file";
}

// One shipped level, a case of its own.
class LevelProof : public PlayLevel, public ::testing::WithParamInterface<sShippedLevel>
{
};

// Every shipped level has the automatic player's proof, whose script wins it with gold and prints the
// stored log. A log that no longer matches is written beside the build and its first difference named;
// scripts/record-proofs.sh records the level's proof again.
TEST_P(LevelProof, WinsWithGoldAsStored)
{
    const sShippedLevel& level = GetParam();
    const std::string script = kProofFolder + "/" + level.name + ".script";
    const std::string log = kProofFolder + "/" + level.name + ".log";
    ASSERT_TRUE(std::filesystem::exists(script) && std::filesystem::exists(log))
        << level.name << " has no proof: run scripts/record-proofs.sh " << level.name;
    ASSERT_EQ(run(test::kDataFolder, level.arguments + " '" + script + "'"), 0) << level.name << ": " << errors;
    const std::string stored = test::readFile(log);
    EXPECT_TRUE(endValue(output, "result") == "1" || endValue(output, "result") == "2") << level.name << ": not won";
    EXPECT_EQ(endValue(output, "medal"), "gold") << level.name;
    EXPECT_EQ(endValue(output, "seconds"), endValue(stored, "seconds")) << level.name;
    if (output != stored)
    {
        const std::filesystem::path now = std::filesystem::path(test::kProofOutputFolder) / (level.name + ".log");
        std::filesystem::create_directories(now.parent_path());
        std::ofstream(now, std::ios::binary) << output;
        ADD_FAILURE() << level.name << "'s proof log differs at " << firstDifference(stored, output)
                      << "; the new log is " << now.string() << "; scripts/record-proofs.sh " << level.name
                      << " records the proof again";
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelProof, ::testing::ValuesIn(shippedLevels()),
                         [](const ::testing::TestParamInfo<sShippedLevel>& shipped) { return shipped.param.name; });

// The data folder ships levels of both campaigns, so the proofs above cannot pass by finding none.
TEST(LevelProofs, TheDataFolderShipsLevelsOfBothCampaigns)
{
    const std::vector<sShippedLevel> levels = shippedLevels();
    EXPECT_TRUE(std::any_of(levels.begin(), levels.end(), [](const auto& l) { return l.name == "normal_01"; }));
    EXPECT_TRUE(std::any_of(levels.begin(), levels.end(), [](const auto& l) { return l.name == "extra_01"; }));
}

INSTANTIATE_TEST_SUITE_P(Golden, StoredPlay, ::testing::ValuesIn(storedPlays()),
                         [](const ::testing::TestParamInfo<sStoredPlay>& stored) { return stored.param.name; });

// Each target kind is clicked the real way (moved to, pressed, released: a step takes three frames,
// the first click starting play before it is taken) and an undo takes the waiting order back; the
// unfinished play stops at the time limit with exit 2 and prints how far it got.
TEST_F(PlayLevel, TargetsByNameNumberAndPointUndoAndTheTimeLimit)
{
    // Without the village's tutorial, whose first step would hold every click back.
    const std::string data = dataWithVillageChange("<level", "<level");
    std::filesystem::remove(std::filesystem::path(data) / "levels" / "01" / "tutorial.ini");
    // The oaks and the store take the hut's four workers; the well's order waits, and the undo takes it.
    const std::string script =
        writeScript("4.4 click #163\n4.4 click 470,545\n4.4 click Store\n4.4 click Well\n4.4 undo\n");
    EXPECT_EQ(run(data, "normal 1 '" + script + "' --max-time 5"), 2) << errors;
    // The start message is closed 0.5 s after it has appeared.
    const char* const expected = "2260 state 2\n"
                                 "3660 state 3\n"
                                 "4400 click \"Oak1\" #163 at 100,395\n"
                                 "4420 state 4\n"
                                 "4420 event object_clicked \"Oak1\"\n"
                                 "4460 click 470,545 at 470,545\n"
                                 "4480 event object_clicked \"Oak2\"\n"
                                 "4520 click \"Store\" #381 at 835,419\n"
                                 "4540 event storage_changed \"\" change \"-8\" resource \"wood\"\n"
                                 "4540 event object_clicked \"Store\"\n"
                                 "4580 click \"Well\" #36 at 300,310\n"
                                 "4600 event storage_changed \"\" change \"-1\" resource \"wood\"\n"
                                 "4600 event object_clicked \"Well\"\n"
                                 "4640 undo\n"
                                 "4640 event storage_changed \"\" change \"1\" resource \"wood\"\n"
                                 "5000 end\n"
                                 "result 0\n"
                                 "medal none\n";
    EXPECT_NE(output.find(expected), std::string::npos) << output;
}

// A level won by its start stock goes from waiting for its first click through play to won in one
// frame: each state is printed at the run time it was entered, the two passed in that frame too.
TEST_F(PlayLevel, ALevelWonByItsStartStockPrintsEveryStateItPasses)
{
    // The village starts with 20 food.
    const std::string data = dataWithVillageGoals(
        R"(<goal type="resource" name="gather_food" resource="food" count="20" text="goal_01_food"/>)");
    EXPECT_EQ(run(data, "normal 1 '" + writeScript("# no click\n") + "'"), 0) << errors;
    EXPECT_NE(output.find("3660 state 3\n3680 state 4\n3680 state 5\n3700 state 6\n"), std::string::npos) << output;
    EXPECT_NE(output.find("\nresult 1\n"), std::string::npos) << output;
    expectSanitizersQuiet();
}

// The automatic player wins the village with gold, following its tutorial (whose trophy comes), the
// same clicks twice; the script it writes replays to the same log.
TEST_F(PlayLevel, TheAutomaticPlayerWinsTheVillageAndItsScriptReplaysAlike)
{
    const std::string script = temp / "auto.script";
    ASSERT_EQ(run(test::kDataFolder, "normal 1 --auto --write-script '" + script + "'"), 0) << errors;
    const std::string played = output;
    EXPECT_EQ(endValue(played, "result"), "1");
    EXPECT_EQ(endValue(played, "medal"), "gold");
    EXPECT_NE(endValue(played, "trophies").find("diligent_apprentice"), std::string::npos) << played;
    // The tutorial's window is closed by its button, a screen point.
    EXPECT_NE(played.find(" click screen "), std::string::npos) << played;
    const std::string written = test::readFile(script);
    ASSERT_EQ(run(test::kDataFolder, "normal 1 '" + script + "'"), 0) << errors;
    EXPECT_EQ(output, played);
    ASSERT_EQ(run(test::kDataFolder, "normal 1 --auto --write-script '" + script + "'"), 0) << errors;
    EXPECT_EQ(test::readFile(script), written);
    expectSanitizersQuiet();
}

// At a person's pace the automatic player clicks at most once a second and still wins the village
// with gold; a pace outside 1 to 60 seconds is refused.
TEST_F(PlayLevel, TheAutomaticPlayerAtAPersonsPaceClicksOnceASecondAtMost)
{
    ASSERT_EQ(run(test::kDataFolder, "normal 1 --auto --click-pace 1"), 0) << errors;
    EXPECT_EQ(endValue(output, "medal"), "gold");
    std::istringstream lines(output);
    std::vector<long> clicks;
    for (std::string line; std::getline(lines, line);)
        if (line.find(" click ") != std::string::npos)
            clicks.push_back(std::stol(line));
    ASSERT_GT(clicks.size(), 5u) << output;
    for (size_t click = 1; click < clicks.size(); ++click)
        EXPECT_GE(clicks[click] - clicks[click - 1], 1000) << "click " << click << " at " << clicks[click] << " ms";
    for (const char* pace : {"0", "61", "x"})
    {
        EXPECT_EQ(run(test::kDataFolder, std::string("normal 1 --auto --click-pace ") + pace), 1) << pace;
        EXPECT_NE(errors.find("usage: play_level"), std::string::npos) << errors;
    }
}

// Cut short, the automatic player exits 2 and says what each unfinished goal waits for.
TEST_F(PlayLevel, TheAutomaticPlayerCutShortSaysWhatItWaitsFor)
{
    EXPECT_EQ(run(test::kDataFolder, "normal 1 --auto --max-time 8"), 2) << errors;
    EXPECT_NE(output.find("\nwaiting for goal \"gather_food\": "), std::string::npos) << output;
    EXPECT_NE(output.find("(stock "), std::string::npos) << output;
    EXPECT_NE(output.find("waiting for goal \"open_spur\": "), std::string::npos) << output;
    EXPECT_NE(output.find("\"Boulder\": "), std::string::npos) << output;
}

// The names of the trophies the data folder's trophy list has, in its order.
std::vector<std::string> trophyNames()
{
    std::vector<std::string> names;
    std::istringstream ini(test::readFile(std::string(test::kDataFolder) + "/config/trophy/trophies.ini"));
    const std::string prefix = "[TROPHY_";
    for (std::string line; std::getline(ini, line);)
        if (line.rfind(prefix, 0) == 0 && line.back() == ']')
        {
            std::string name = line.substr(prefix.size(), line.size() - prefix.size() - 1);
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
            names.push_back(name);
        }
    return names;
}

// The names of a ", "-separated list.
std::vector<std::string> listed(const std::string& list)
{
    std::vector<std::string> names;
    for (size_t start = 0; start < list.size();)
    {
        const size_t end = std::min(list.find(", ", start), list.size());
        names.push_back(list.substr(start, end - start));
        start = end + 2;
    }
    return names;
}

// The text after `word` on the run's last line that begins with it.
std::string lastLineAfter(const std::string& run, const std::string& word)
{
    const size_t at = run.rfind("\n" + word + " ");
    if (at == std::string::npos)
        return {};
    const size_t start = at + word.size() + 2;
    return run.substr(start, run.find('\n', start) - start);
}

// Each trophy with the level of the run that earned it: "normal 12".
void noteEarnedLevels(const std::string& run, const std::string& campaign, std::map<std::string, std::string>& levels)
{
    std::istringstream lines(run);
    for (std::string line; std::getline(lines, line);)
        if (const size_t at = line.find(" trophies "); line.find(" result ") == 2 && at != std::string::npos)
            for (const std::string& trophy : listed(line.substr(at + std::strlen(" trophies "))))
                levels.emplace(trophy, campaign + " " + line.substr(0, 2));
}

// One player plays the normal campaign from its first level (the tutorial followed) to its last and
// then the extra campaign from its first to its last, the store saved and read back between levels
// as the game's stages go: every level won with gold, the runs those the level table shows, and the
// store read back at the end holds every trophy, just_a_hero and the_invader among them. Each
// campaign is a case of its own (a sanitized run of forty levels takes minutes on a busy machine):
// the first leaves the player's folder and its run in test::kCampaignFolder for the second, which CTest
// runs after it. The second prints the level on which each trophy came.
const std::string kCampaignUser = std::string(test::kCampaignFolder) + "/user";
const std::string kNormalCampaignRun = std::string(test::kCampaignFolder) + "/normal.log";

TEST_F(PlayLevel, TheAutomaticPlayerPlaysTheNormalCampaignWithANewPlayer)
{
    std::filesystem::remove_all(test::kCampaignFolder);
    std::filesystem::create_directories(test::kCampaignFolder);
    ASSERT_EQ(run(test::kDataFolder, "normal --campaign --user-folder '" + kCampaignUser + "'"), 0) << errors;
    const std::string normal = output;
    test::writeFile(kNormalCampaignRun, normal);
    EXPECT_EQ(normal, test::readFile(kProofFolder + "/campaign_normal.log"))
        << "scripts/record-proofs.sh stores the run anew";
    EXPECT_EQ(normal.rfind("01 result 1 medal gold ", 0), 0u) << normal;
    EXPECT_NE(normal.find("\n" + lastNormalLevel() + " result 2 medal gold "), std::string::npos) << normal;
    // Its levels of the crown and the heart, its last level and gold on every level earn their
    // trophies, and winning it opens the extra campaign.
    const std::vector<std::string> heldAfterNormal = listed(lastLineAfter(normal, "held"));
    for (const char* trophy : {"diligent_apprentice", "knight_of_crown", "knight_of_heart", "courageous_liberator",
                               "unharried_winner"})
        EXPECT_NE(std::find(heldAfterNormal.begin(), heldAfterNormal.end(), trophy), heldAfterNormal.end()) << trophy;
    EXPECT_EQ(lastLineAfter(normal, "open"), "normal, extra");
}

TEST_F(PlayLevel, ThePlayerOfTheNormalCampaignPlaysTheExtraCampaignAndHoldsEveryTrophy)
{
    const std::string normal = test::readFile(kNormalCampaignRun);
    ASSERT_FALSE(normal.empty()) << "the normal campaign's case leaves its run in " << kNormalCampaignRun;
    ASSERT_EQ(run(test::kDataFolder, "extra --campaign --user-folder '" + kCampaignUser + "'"), 0) << errors;
    const std::string extra = output;
    EXPECT_EQ(extra, test::readFile(kProofFolder + "/campaign_extra.log"))
        << "scripts/record-proofs.sh stores the run anew";
    EXPECT_EQ(extra.rfind("01 result 1 medal gold ", 0), 0u) << extra;
    std::vector<std::string> held = listed(lastLineAfter(extra, "held"));
    std::sort(held.begin(), held.end());
    std::vector<std::string> every = trophyNames();
    ASSERT_EQ(every.size(), 36u);
    std::map<std::string, std::string> earnedOn;
    noteEarnedLevels(normal, "normal", earnedOn);
    noteEarnedLevels(extra, "extra", earnedOn);
    for (const std::string& trophy : every)
        std::printf("%-22s %s\n", trophy.c_str(), earnedOn.count(trophy) ? earnedOn[trophy].c_str() : "not earned");
    std::sort(every.begin(), every.end());
    EXPECT_EQ(held, every) << "the store read back after the extra campaign";
    EXPECT_EQ(earnedOn["the_invader"].rfind("extra ", 0), 0u) << earnedOn["the_invader"];
    EXPECT_TRUE(
        std::filesystem::exists(std::filesystem::path(kCampaignUser) / "Emberleaf" / "Settlement" / "data.plsv"));
    EXPECT_EQ(run(test::kDataFolder, "normal --campaign --from 0"), 1);
    EXPECT_NE(errors.find("usage: play_level"), std::string::npos) << errors;
}

// The campaign's lines of a run by level: "01" -> "result 1 medal gold score 418 ...".
std::map<std::string, std::string> campaignLines(const std::string& run)
{
    std::map<std::string, std::string> lines;
    std::istringstream in(run);
    for (std::string line; std::getline(in, line);)
        if (line.find(" result ") == 2)
            lines[line.substr(0, 2)] = line.substr(3);
    return lines;
}

// The game's start on the user folder the tool wrote: its version check, the store and the progress
// managers read as the platform and the general loop read them.
struct sGameStart
{
    // XDG_DATA_HOME and XDG_STATE_HOME, set before the members after it are made.
    struct sRoots
    {
        sRoots(const std::string& data, const std::string& state)
        {
            env.set("XDG_DATA_HOME", data);
            env.set("XDG_STATE_HOME", state);
        }
        test::EnvironmentOverride env;
    };

    sGameStart(const std::string& userRoot, const std::string& stateRoot) : roots(userRoot, stateRoot) {}

    sRoots roots;
    test::RecordingLogManager logs;
    const std::filesystem::path data = std::filesystem::path(test::kDataFolder).lexically_normal();
    cFileManager files{RBS::String::fromUtf8(data.filename().string()), "arf",
                       RBS::String::fromUtf8(data.parent_path().string())};
    cResourceManager resources;
    const sUserDataSetAside setAside = checkUserDataVersion();
    cPrefs prefs{true};
    UserData user;
    LevelManager levels;
    TrophyManager trophies;
};

// The tool's user folder is the one the game reads at its start, with XDG_DATA_HOME naming it: the
// game finds its version there (no clean-up), the tool's player with the campaign started (no
// opening scene again), the medals and the trophies the tool printed, and the total of the scores
// it printed.
TEST_F(PlayLevel, TheGameStartsOnTheCampaignsUserFolderAndFindsWhatTheToolPrinted)
{
    const std::string user = temp / "user";
    ASSERT_EQ(run(test::kDataFolder, "normal --campaign --from 4 --to 5 --user-folder '" + user + "'"), 0) << errors;
    const std::map<std::string, std::string> printed = campaignLines(output);
    ASSERT_EQ(printed.size(), 2u) << output;
    EXPECT_TRUE(std::filesystem::exists(user + "/Emberleaf/Settlement/version.ini"));

    sGameStart game(user, temp / "state");
    EXPECT_NE(std::find(game.logs.lines("game").begin(), game.logs.lines("game").end(),
                        test::LogLine(eLogLevel::Notice, "  local storage is up-to-date.\r\n")),
              game.logs.lines("game").end());
    EXPECT_TRUE(game.setAside.folder.isEmpty());
    EXPECT_FALSE(std::filesystem::exists(user + "/Emberleaf/Settlement/set-aside"));
    game.prefs.reload();
    ASSERT_EQ(game.prefs.getUserCount(), 1);
    EXPECT_EQ(game.prefs.getUserName(0).toUtf8(), "Anonymous");
    EXPECT_EQ(game.prefs.getCurrentUser(), 0);
    game.user.load();
    game.levels.load();
    game.trophies.load();

    EXPECT_EQ(game.user.getCampaign(), CAMPAIGN_NORMAL);
    EXPECT_TRUE(game.user.isCampaignStarted());
    int total = 0;
    for (const auto& [level, line] : printed)
    {
        SCOPED_TRACE(level);
        EXPECT_EQ(game.levels.getCampaignLevelState(CAMPAIGN_NORMAL, std::stoi(level)), LEVEL_STATE_PASSED);
        EXPECT_EQ(game.levels.getBestMedal(std::stoi(level)), MEDAL_GOLD) << line;
        EXPECT_EQ(line.rfind("result 1 medal gold score ", 0), 0u) << line;
        total += std::stoi(line.substr(std::strlen("result 1 medal gold score ")));
        const size_t trophies = line.find(" trophies ");
        ASSERT_NE(trophies, std::string::npos) << line;
        for (const std::string& trophy : listed(line.substr(trophies + std::strlen(" trophies "))))
            EXPECT_TRUE(
                game.trophies.isEarned(EnumRegistry<eTrophy>::get().find(RBS::String::fromUtf8(trophy), TROPHY_COUNT)))
                << trophy;
    }
    EXPECT_EQ(game.levels.getTotalScore(), total) << "the scores printed are the scores saved";
}

// A campaign begun at a level on a new player's folder plays that level as the level alone plays it
// for a new player (as the game's -test does): the automatic player's unseen trials of its policies
// read the player's store and leave it as it was. Level 27 has a trial that loses past the bronze
// time, where the timer hint is shown and saved as shown.
TEST_F(PlayLevel, ACampaignBegunAtALevelPlaysItAsTheLevelAloneDoes)
{
    ASSERT_EQ(run(test::kDataFolder, "normal 27 --auto"), 0) << errors;
    const std::string alone = output;
    ASSERT_EQ(run(test::kDataFolder, "normal --campaign --from 27 --to 27 --user-folder '" + temp / "user" + "'"), 0)
        << output << errors;
    EXPECT_EQ(endValue(alone, "medal"), "gold");
    EXPECT_EQ(output.rfind("27 result 1 medal gold ", 0), 0u) << output;
    EXPECT_NE(output.find(" seconds " + endValue(alone, "seconds") + " trophies"), std::string::npos)
        << output << "alone: " << endValue(alone, "seconds") << " s";
}

// A click on an object the level lacks stops the play with exit 1 and names the script's line.
TEST_F(PlayLevel, AnUnknownObjectNamesItsLine)
{
    const std::string script = writeScript("3 click Oak1\n# then\n4 click Nowhere\n");
    EXPECT_EQ(run(test::kDataFolder, "normal 1 '" + script + "'"), 1);
    EXPECT_NE(errors.find(script + ":3: the level has no object 'Nowhere'"), std::string::npos) << errors;
    expectSanitizersQuiet();
}

// A script that does not read, a level that does not load and bad arguments exit 1 with a message.
TEST_F(PlayLevel, BadScriptsLevelsAndArgumentsExitWithOne)
{
    EXPECT_EQ(run(test::kDataFolder, "normal 1 '" + writeScript("1 click Oak1\n0.5 undo\n") + "'"), 1);
    EXPECT_NE(errors.find("test.script:2: the time goes back"), std::string::npos) << errors;
    EXPECT_EQ(run(test::kDataFolder, "normal 1 '" + temp / "missing.script" + "'"), 1);
    EXPECT_NE(errors.find("missing.script: the script cannot be read"), std::string::npos) << errors;
    expectSanitizersQuiet();
    // The level's world fails to load midway, once the level and the managers exist.
    const std::string broken = dataWithVillageChange("buildings/hut.ini", "buildings/missing.ini");
    EXPECT_EQ(run(broken, "normal 1 '" + kWinScript + "'"), 1);
    EXPECT_NE(errors.find("levels/01/level.xml"), std::string::npos) << errors;
    expectSanitizersQuiet();
    // The level's own file is missing: the level rules fail first.
    EXPECT_EQ(run(test::kDataFolder, "normal 99 '" + kWinScript + "'"), 1);
    EXPECT_NE(errors.find("levels/99/level.xml"), std::string::npos) << errors;
    expectSanitizersQuiet();
    EXPECT_EQ(run(test::kDataFolder, "normal 1 '" + kWinScript + "' --step 0"), 1);
    EXPECT_NE(errors.find("usage: play_level"), std::string::npos) << errors;
}

} // namespace
