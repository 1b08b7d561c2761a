// The level lint on a small fixture level (tests/fixtures/levels/lint/01, dressed by
// tools/dress_levels.py --file) laid over the first level of a copy of the data folder, whose side
// files it keeps: the fixture has no fault, and each broken copy of it is caught and named in its
// line of the report.
#include "tests/common/TestPaths.h"
#include "tests/tools/LevelCheckRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kFixture = std::string(test::kSourceRoot) + "/tests/fixtures/levels/lint/01/level.xml";
const char* const kLevel = "levels/01/level.xml";

// A change to a file of the copy: `from` replaced by `to`, or the file removed without `from`.
struct sChange
{
    const char* file;
    const char* from;
    const char* to;
};

struct sBrokenCase
{
    const char* name;
    std::vector<sChange> changes;
    // The report's line that names the fault.
    const char* fault;
};

class LevelLint : public LevelCheckRun
{
protected:
    // The copy with the fixture as its first level; the panels' fonts, the ambient loops, the full
    // screen's side fillers and the scenery's pictures too.
    fs::path makeCopy()
    {
        const fs::path copy = copyData();
        for (const char* folder : {"fonts", "ambient", "pictures", "game/objects/scenery"})
            fs::copy(std::string(test::kDataFolder) + "/" + std::string(folder), copy / folder,
                     fs::copy_options::recursive | fs::copy_options::skip_existing);
        fs::copy_file(kFixture, copy / kLevel, fs::copy_options::overwrite_existing);
        return copy;
    }

    static void apply(const fs::path& copy, const sChange& change)
    {
        const fs::path file = copy / change.file;
        if (!change.from)
        {
            ASSERT_TRUE(fs::remove(file)) << change.file;
            return;
        }
        std::string text = test::readFile(file);
        const size_t at = text.find(change.from);
        ASSERT_NE(at, std::string::npos) << change.file << ": " << change.from;
        text.replace(at, std::string(change.from).size(), change.to);
        fs::remove(file);
        std::ofstream(file, std::ios::binary) << text;
    }

    int lint(const fs::path& copy) { return run(copy.string(), "normal 1 --lint"); }
};

TEST_F(LevelLint, TheFixtureLevelHasNoFault)
{
    EXPECT_EQ(lint(makeCopy()), 0) << output << errors;
    EXPECT_EQ(output, "no faults\n");
}

class BrokenLevel : public LevelLint, public ::testing::WithParamInterface<sBrokenCase>
{
};

TEST_P(BrokenLevel, TheFaultIsCaughtAndNamed)
{
    const fs::path copy = makeCopy();
    for (const sChange& change : GetParam().changes)
        ASSERT_NO_FATAL_FAILURE(apply(copy, change));
    EXPECT_EQ(lint(copy), 1) << output << errors;
    EXPECT_NE(output.find(std::string(GetParam().fault) + "\n"), std::string::npos) << output << errors;
}

const sBrokenCase kBrokenCases[] = {
    {"NodeOffTheGameArea",
     {{kLevel, "<node id=\"5\" position=\"700,300\"/>", "<node id=\"5\" position=\"1100,300\"/>"}},
     "levels/01/level.xml: node 5: lies off the game area on a 4:3 screen"},
    {"NodeUnderTheGoalPanel",
     {{kLevel, "<node id=\"5\" position=\"700,300\"/>", "<node id=\"5\" position=\"350,60\"/>"}},
     "levels/01/level.xml: node 5: lies under the goal panel on a 4:3 screen"},
    {"ObjectUnderTheStoragePanel",
     {{kLevel, "name=\"Berries\" position=\"450,330\"", "name=\"Berries\" position=\"450,720\""}},
     "levels/01/level.xml: Berries: lies under the storage panel on 4:3 and 16:9 screens"},
    {"ClickAreaReachingUnderTheStoragePanel",
     {{kLevel, "name=\"Home\" position=\"300,470\"", "name=\"Home\" position=\"300,690\""}},
     "levels/01/level.xml: Home: its click area reaches under the storage panel on 4:3 and 16:9 screens"},
    {"EdgeNamingAMissingNode",
     {{kLevel, "<edge node1=\"3\" node2=\"4\"/>", "<edge node1=\"3\" node2=\"7\"/>"}},
     "levels/01/level.xml: line 20: the edge's node2 names node index 7, but the level has 5 nodes (0 to 4); the "
     "edge is left out"},
    {"NodeIdTwice",
     {{kLevel, "<node id=\"5\"", "<node id=\"4\""}},
     "levels/01/level.xml: node 4: the id is used twice (line 15 and line 16); objects find only the last"},
    {"NodeNoRoadLeadsTo",
     {{kLevel, "<edge node1=\"2\" node2=\"3\"/>", ""}},
     "levels/01/level.xml: node 4: no road leads there from the door of Home (node 1)"},
    {"WorkNodeOffTheRoads",
     {{kLevel, "<node id=\"5\" position=\"700,300\"/>",
       "<node id=\"5\" position=\"700,300\"/><node id=\"6\" position=\"450,250\"/>"},
      {kLevel, "name=\"Berries\" position=\"450,330\" work_nodes=\"3\"",
       "name=\"Berries\" position=\"450,330\" work_nodes=\"6\""}},
     "levels/01/level.xml: Berries: work_nodes names node 6, which no road joins"},
    {"GoalNamingAMissingObject",
     {{kLevel, "objects=\"Oak\"", "objects=\"Oak,Elm\""}},
     "levels/01/level.xml: goal fell_oak: names the object Elm, which the level lacks"},
    {"OverlappingClickAreas",
     {{kLevel, "name=\"Berries\" position=\"450,330\"", "name=\"Berries\" position=\"650,398\""}},
     "levels/01/level.xml: Berries: takes the clicks on 0% of its click area only; the click area of Oak covers "
     "it"},
    {"GoalMetAtTheStart",
     {{kLevel, "text=\"goal_01_clean\"/>",
       "text=\"goal_01_clean\"/><goal type=\"resource\" name=\"gather_food\" resource=\"food\" count=\"20\" "
       "text=\"goal_01_food\"/>"}},
     "levels/01/level.xml: goal gather_food: is met at the level's start"},
    {"DecorationOnARoad",
     {{kLevel, "fence.png\" position=\"226,375\"", "fence.png\" position=\"450,405\""}},
     "levels/01/level.xml: fence at 450,405: stands on a road"},
    // Its middle off the road, its picture over it: measured at the size it is drawn.
    {"DecorationReachingOverARoad",
     {{kLevel, "fence.png\" position=\"226,375\"", "fence.png\" position=\"450,418\""}},
     "levels/01/level.xml: fence at 450,418: stands on a road"},
    {"DecorationOverAClickArea",
     {{kLevel, "stones.png\" position=\"546,221\"", "stones.png\" position=\"450,335\""}},
     "levels/01/level.xml: stones at 450,335: covers the click area of Berries"},
    {"TooLittleScenery",
     {{kLevel, "<!-- scenery: written by tools/dress_levels.py, do not edit by hand -->", "<!--"},
      {kLevel, "<!-- end of scenery -->", "-->"}},
     "levels/01/level.xml: scenery: 0 decorations; a level needs 30 (tools/dress_levels.py places them)"},
    {"SceneryAskingForRandomNumbers",
     {{kLevel, "smoke.ini\" scenery=\"1\"", "smoke.ini\" scenery=\"1\" randomize=\"1\""}},
     "levels/01/level.xml: line 64 smoke: asks for randomize: scenery draws nothing from the game's random numbers"},
    {"AnimatedSceneryWithoutAScale",
     {{kLevel, "sheep.ini\" scenery=\"1\" scale=\"1,1\"", "sheep.ini\" scenery=\"1\""}},
     "levels/01/level.xml: line 65 sheep: has no scale: an animated object or scroller without one is drawn at "
     "none"},
    {"TooFewAnimatedObjects",
     {{kLevel, "<!-- scenery: written by tools/dress_levels.py, do not edit by hand -->", "<!--"},
      {kLevel, "<!-- end of scenery -->", "-->"}},
     "levels/01/level.xml: scenery: 0 animated objects; a level needs 4 (tools/dress_levels.py places them)"},
    {"MissingTextKey",
     {{kLevel, "text=\"goal_01_clean\"", "text=\"goal_01_fell\""}},
     "levels/01/level.xml: line 9 text: names the text goal_01_fell, which no string table holds"},
    {"EmptyGermanText",
     {{"xml/strings.xml", "<Data ss:Type=\"String\">Ein neues Zuhause</Data>", "<Data ss:Type=\"String\"></Data>"}},
     "xml/strings.xml: start_message_01_title: no de text (named by levels/01/start_message.ini)"},
    {"MissingStartMessage",
     {{"levels/01/start_message.ini", nullptr, nullptr}},
     "levels/01/start_message.ini: file: missing: the level has no start message"},
    {"MissingStartPicture",
     {{"levels/pictures/start_01.png", nullptr, nullptr}},
     "levels/01/level.xml: start picture: missing: neither levels/pictures/start_01.png nor "
     "levels/01/start_01.png"},
    {"MissingPicture",
     {{"config/game/guide/level_01.ini", "guide/level_01.png", "guide/nothing.png"}},
     "config/game/guide/level_01.ini: [PICTURE] picture: names the picture ce/game/interface/guide/nothing.png, "
     "which does not exist"},
    {"NoTipForTheLevel",
     {{"xml/tips.xml", "tip</Data></Cell><Cell><Data ss:Type=\"String\">1<",
       "tip</Data></Cell><Cell><Data ss:Type=\"String\">9<"}},
     "xml/tips.xml: level 1: no tip is marked for the level"},
    {"MissingHintsFile",
     {{"levels/01/hints.ini", nullptr, nullptr}},
     "levels/01/hints.ini: file: missing: the level has no hints file"},
    {"MissingAmbientEntry",
     {{"config/audio/ambient.ini", "[LEVELS_NORMAL]\nlevel_01 = ambient/meadow.ogg", "[LEVELS_NORMAL]"}},
     "config/audio/ambient.ini: [LEVELS_NORMAL] level_01: missing: the level has no ambient entry of its own"},
    {"MissingGuideScreenPage",
     {{"ce/config/menu/guide/normal_01.ini", nullptr, nullptr}},
     "ce/config/menu/guide/normal_01.ini: file: missing: the level has no page on the guide screen"},
    {"MissingInLevelGuidePage",
     {{"config/game/guide/level_01.ini", nullptr, nullptr}},
     "config/game/guide/level_01.ini: file: missing: the level has no page in the level's guide"},
};

INSTANTIATE_TEST_SUITE_P(Cases, BrokenLevel, ::testing::ValuesIn(kBrokenCases),
                         [](const ::testing::TestParamInfo<sBrokenCase>& test) { return test.param.name; });

} // namespace
