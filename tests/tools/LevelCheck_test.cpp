/*
 * Drives the level check tool as a separate process and judges it by its exit status, its printed
 * report, its error text and its saved pictures. The tests go through the fixture's run(), which
 * refills output and errors each time; status 0 is a passed check, 1 a fault in the data or in
 * what was asked of the level, 2 a command line answered with the usage. Reports are compared with
 * stored files, pictures with the colours the picture maker paints in, and broken data is made in
 * copies of the data folder. Broken files and shipped effects run as parameterised tests.
 */
#include "tests/common/PngPicture.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TestPaths.h"
#include "tests/tools/LevelCheckRun.h"
#include "tools/picture_maker/DressingPictures.h"
#include "tools/picture_maker/FigurePictures.h"
#include "tools/picture_maker/GroundPainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using test::readPng;

using LevelCheck = LevelCheckRun;

// The campaign may be given as 0 or as its name, normal: both have to print the same stored
// report.
TEST_F(LevelCheck, TheSampleLevelGivesTheStoredReport)
{
    ASSERT_EQ(run(test::kDataFolder, "0 1"), 0) << errors;
    EXPECT_EQ(output, test::readFile(std::string(test::kSourceRoot) + "/tests/fixtures/level_check_normal_01.txt"));
    EXPECT_EQ(run(test::kDataFolder, "normal 1"), 0) << errors;
    EXPECT_EQ(output, test::readFile(std::string(test::kSourceRoot) + "/tests/fixtures/level_check_normal_01.txt"));
}

// The walk is printed after the level's report, so the output is split at the walk's first line
// and each half compared with its own stored file.
TEST_F(LevelCheck, AProbeWalksOverTheBridgeAsStored)
{
    ASSERT_EQ(run(test::kDataFolder, "0 1 --walk 7 22"), 0) << errors;
    const size_t walk = output.find("walk from node id 7");
    ASSERT_NE(walk, std::string::npos) << output;
    EXPECT_EQ(output.substr(0, walk),
              test::readFile(std::string(test::kSourceRoot) + "/tests/fixtures/level_check_normal_01.txt"));
    EXPECT_EQ(output.substr(walk),
              test::readFile(std::string(test::kSourceRoot) + "/tests/fixtures/level_check_walk_01.txt"));
    // The arguments are well formed and just name a node the level lacks, so the status is 1 and
    // not the 2 of a wrong command line.
    EXPECT_EQ(run(test::kDataFolder, "0 1 --walk 7 99"), 1);
    EXPECT_NE(errors.find("No road node has the id 99."), std::string::npos) << errors;
}

// Finds the probe by averaging the places of the pixels that have exactly the smock's colour, and
// compares that middle with the point where it should be half way.
TEST_F(LevelCheck, TheFrameOfAWalkShowsTheProbeMidWay)
{
    const std::string frame = temp / "walk.png";
    ASSERT_EQ(run(test::kDataFolder, "0 1 --walk 7 22 --frame '" + frame + "'"), 0) << errors;
    const test::sPngPicture picture = readPng(frame);
    ASSERT_EQ(picture.width, pictures::kGroundWidth);
    // Half of the road lies behind the probe when the frame is taken: it crosses the meadow west
    // of the bridge. The hut's workers stand at its door (node 4 at 300,550), away from the way.
    double sumX = 0.0;
    double sumY = 0.0;
    unsigned smock = 0;
    for (unsigned y = 0; y < picture.height; ++y)
        for (unsigned x = 0; x < picture.width; ++x)
        {
            const sRgba pixel = picture.at(x, y);
            // The box runs from x 261 to 339 and from y 491 to 569, further above the door than
            // below it. Workers inside it wear the same smock and would pull the average away from
            // the probe.
            const bool atDoor = x > 260 && x < 340 && y > 490 && y < 570;
            if (!atDoor && pixel.r == pictures::kWorkerSmock.r && pixel.g == pictures::kWorkerSmock.g &&
                pixel.b == pictures::kWorkerSmock.b)
            {
                sumX += x;
                sumY += y;
                ++smock;
            }
        }
    // This has to stop the test before the divisions below: without a smock pixel they would
    // divide by zero, and a few stray pixels would give a meaningless middle.
    ASSERT_GT(smock, 20u);
    EXPECT_NEAR(sumX / smock, 485.0, 15.0);
    EXPECT_NEAR(sumY / smock, 385.0, 15.0);
}

// Looks at single points where one known thing lies on top, so a wrong drawing order shows as the
// colour of whatever covers it.
TEST_F(LevelCheck, TheSavedFrameShowsTheLevelInDrawOrder)
{
    const std::string frame = temp / "frame.png";
    ASSERT_EQ(run(test::kDataFolder, "0 1 --frame '" + frame + "'"), 0) << errors;
    const test::sPngPicture picture = readPng(frame);
    ASSERT_EQ(picture.width, pictures::kGroundWidth);
    ASSERT_EQ(picture.height, pictures::kGroundHeight);
    // The obstacle Oak1's crown (its standing tree picture is centred on 100,395; the crown's
    // centre is 8 above) and the Boulder's stone beside the north spur.
    const sRgba crown = picture.at(100, 387);
    EXPECT_EQ(crown.r, pictures::kTreeCrown.r);
    EXPECT_EQ(crown.g, pictures::kTreeCrown.g);
    EXPECT_EQ(crown.b, pictures::kTreeCrown.b);
    const sRgba boulder = picture.at(360, 220);
    EXPECT_EQ(boulder.g, pictures::kRock.g);
    // The meadow as the ground picture has it on a bare spot (clear of the scenery and of the cloud
    // shadows' first place), and the river's water (a ground-band object) through the clear part of
    // the overlay, where the ground picture keeps the bare river bed.
    const test::sPngPicture ground = readPng(std::string(test::kDataFolder) + "/levels/01/ground.png");
    const sRgba meadow = picture.at(330, 672);
    EXPECT_GT(meadow.g, meadow.r + 20);
    // The same green as in the ground picture means that nothing was drawn or blended over this
    // spot.
    EXPECT_EQ(meadow.g, ground.at(330, 672).g);
    const sRgba river = picture.at(600, 300);
    const sRgba bed = ground.at(600, 300);
    // The ground picture is fully clear here, but its colour channels still hold the river bed,
    // which the blue is compared with below.
    EXPECT_EQ(bed.a, 0);
    EXPECT_GT(river.b, river.g);
    EXPECT_GT(river.b, bed.b) << "water and light, not the bare river bed";
}

// The first run shows that the copy is complete, so the failure of the second comes from the file
// removed in between.
TEST_F(LevelCheck, AMissingConfigurationFileIsNamed)
{
    const std::filesystem::path copy = copyData();
    ASSERT_EQ(run(copy.string(), "0 1"), 0) << errors;
    std::filesystem::remove(copy / "config/game/artifacts.ini");
    EXPECT_EQ(run(copy.string(), "0 1"), 1);
    EXPECT_NE(errors.find("The resource 'config/game/artifacts.ini' is not loaded."), std::string::npos) << errors;
    // The missing file stops the tool before it prints a line of the report.
    EXPECT_EQ(output, "");
}

// A broken file of a copy of the data folder: what breaks it (`from` replaced by `to`, or a new file
// when `from` is empty) and the error the check names. A case of its own: each check of a copy of the
// data folder under the sanitizers takes a while on a busy machine.
struct sBrokenFile
{
    // Becomes part of the test's name, so it has to be unique in the table and made of letters and
    // digits, as the test library demands.
    const char* name;
    std::string file;
    std::string from;
    std::string to;
    std::string error;
};

const std::string kVillageFile = "levels/01/level.xml";
const std::string kFlagFile = "config/game/objects/dressing/flag.ini";
// Each text to replace must stand in the shipped file exactly as here, or the case fails before
// the tool runs. The entry without one creates a further rules file that holds just [FLAG], a
// section the shipped files have already. The last entry asks for level 3 where the rules end at
// 2.
const sBrokenFile kBrokenFiles[] = {
    {"NoTerrain", kVillageFile, "<terrain texture=\"levels/01/ground.png\"/>", "",
     "'levels/01/level.xml', line 2: the level has no terrain."},
    {"APictureNotLoaded", kVillageFile, "game/objects/dressing/rock.png", "game/objects/dressing/stone.png",
     "The resource 'game/objects/dressing/stone.png' is not loaded."},
    {"AnIniNotLoaded", kVillageFile, "dressing/bird.ini", "dressing/hawk.ini",
     "The resource 'config/game/objects/dressing/hawk.ini' is not loaded."},
    {"AFlagTurnedTraderWithNoTradeInTheLevelFile", kFlagFile, "type = animated", "type = npc_trader",
     "Need resource type is not specified."},
    {"ARulesSectionDefinedTwice", "config/game/objects/objects_more.ini", "", "[FLAG]\n",
     "The section [FLAG] is defined several times in 'object_*.ini' files."},
    {"AHutWithoutRulesSection", "config/game/objects/objects_buildings.ini", "[HUT]", "[HOUSE]",
     "Can't find a section 'HUT' in the 'objects_*.ini' files."},
    {"ANegativePerLevelEntry", "config/game/objects/objects_buildings.ini", "need_wood = 6,12", "need_wood = -1,12",
     "The value '-1' of \"need_wood\" in the section [HUT] is not a count."},
    {"ALevelAboveTheRulesMax", kVillageFile, "current_level=\"2\" max_level=\"2\"",
     "current_level=\"3\" max_level=\"2\"",
     "The attribute \"current_level\" = '3' is not a level from 0 to the rules' max level 2."},
};

// A case's name in the test's name.
void PrintTo(const sBrokenFile& broken, std::ostream* out) { *out << broken.name; }

// Takes the run and the copying from LevelCheckRun, which is a test fixture already, and adds just
// the access to the case.
class BrokenLevelFile : public LevelCheckRun, public ::testing::WithParamInterface<sBrokenFile>
{
};

// Applies the case's one change to a fresh copy and wants status 1, the error's text and no list
// of objects.
TEST_P(BrokenLevelFile, IsReported)
{
    const sBrokenFile& broken = GetParam();
    const std::filesystem::path copy = copyData();
    const std::string file = (copy / broken.file).string();
    // Without a text to replace, the file starts empty and the replacement at 0 of length 0 leaves
    // just the new text. The file is not read then, as it does not exist yet.
    std::string text = broken.from.empty() ? std::string() : test::readFile(file);
    const size_t found = broken.from.empty() ? 0 : text.find(broken.from);
    // Stops here when the shipped file no longer holds the text; replacing at npos would throw.
    ASSERT_NE(found, std::string::npos);
    text.replace(found, broken.from.size(), broken.to);
    test::writeFile(file, text);
    EXPECT_EQ(run(copy.string(), "0 1"), 1);
    EXPECT_NE(errors.find(broken.error), std::string::npos) << errors;
    // The fault has to end the check before the report gets to its objects.
    EXPECT_EQ(output.find("objects in creation order"), std::string::npos);
    EXPECT_EQ(errors.find("Sanitizer"), std::string::npos) << errors;
}

// The last argument names each test after its case instead of its number, as in
// Cases/BrokenLevelFile.IsReported/NoTerrain.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenLevelFile, ::testing::ValuesIn(kBrokenFiles),
                         [](const ::testing::TestParamInfo<sBrokenFile>& broken) { return broken.param.name; });

// The first case takes the type away altogether, the second spells it with a capital, as a type's
// name has to match in case, too. Both messages have to give the file and the line of the goals.
TEST_F(LevelCheck, AGoalThatCannotBeMadeStopsTheCheckNamingTheLevelFile)
{
    const struct
    {
        const char* from;
        const char* to;
        const char* error;
    } cases[] = {
        {"<goal type=\"clean\"", "<goal", "Can't read a goal type.\n(levels/01/level.xml, goals at line 9)"},
        {"<goal type=\"resource\"", "<goal type=\"Resource\"",
         "Can't create goal with type = 'Resource'\n(levels/01/level.xml, goals at line 9)"},
    };
    int number = 0;
    for (const auto& c : cases)
    {
        // Each copy gets a number for its folder name, as both lie in the same temporary folder
        // and copying over the files of the first would fail.
        const std::filesystem::path copy = copyData(std::to_string(++number));
        const std::string file = (copy / "levels/01/level.xml").string();
        std::string text = test::readFile(file);
        const size_t found = text.find(c.from);
        ASSERT_NE(found, std::string::npos) << c.from;
        text.replace(found, std::strlen(c.from), c.to);
        test::writeFile(file, text);
        EXPECT_EQ(run(copy.string(), "0 1"), 1) << c.from;
        EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
        EXPECT_EQ(output.find("goals:"), std::string::npos) << c.from;
    }
}

// The workplaces' lines of the report, by name.
std::string workplaceLine(const std::string& report, const std::string& name, size_t from = 0)
{
    // The line break and two spaces before the name and the space after it make it match a whole
    // name at the start of a line, so Well is not found inside a longer name or in an event.
    const size_t start = report.find("\n  " + name + " ", from);
    // With the line break before the name at 10 and the next one at 50, this cuts 39 characters
    // from 11 on, the line without either break. A name that is not listed gives an empty string,
    // in which the callers' searches then fail.
    return start == std::string::npos ? std::string()
                                      : report.substr(start + 1, report.find('\n', start + 1) - start - 1);
}

// Runs the two opposite commands on the same obstacle and wants the lock on node 28 to follow its
// state.
TEST_F(LevelCheck, AClearedBoulderFreesTheNorthSpurWhileARestoredOneKeepsItLocked)
{
    for (const auto& [command, event, state] : {std::tuple{"clear Boulder", "object_cleared", " cleared "},
                                                {"restore Boulder", "obstacle_restored", " standing "}})
    {
        // The collapse plays out over the frames.
        ASSERT_EQ(run(test::kDataFolder, std::string("0 1 --command '") + command + "' --frames 90"), 0) << errors;
        EXPECT_NE(output.find(std::string("frame 0 event ") + event + " \"Boulder\"\n"), std::string::npos) << output;
        // The boulder is listed in the report before the command as well, so the search goes first
        // to the part after the command and then to its obstacles. If that part is missing, the
        // outer search starts at npos and finds nothing either.
        const size_t obstacles = output.find("\nobstacles:", output.find("\nafter the command"));
        ASSERT_NE(obstacles, std::string::npos) << output;
        const std::string boulder = workplaceLine(output, "Boulder", obstacles);
        EXPECT_NE(boulder.find(state), std::string::npos) << boulder;
        // Made a string first, so that the text is compared and not two pointers.
        const bool cleared = std::string(state) == " cleared ";
        EXPECT_NE(boulder.find(cleared ? "locks 28 (open)" : "locks 28 (locked)"), std::string::npos) << boulder;
        EXPECT_EQ(errors.find("Sanitizer"), std::string::npos) << errors;
    }
}

// First follows one build through its event, score and line in the report, then tries commands
// that change a building and commands that have nothing to do.
TEST_F(LevelCheck, AScriptCommandChangesItsBuildingAndPrintsItsEvents)
{
    ASSERT_EQ(run(test::kDataFolder, "0 1 --command 'build Store' --frames 60"), 0) << errors;
    const size_t command = output.find("command \"build Store\", then 60 frames of 1/60 s:\n");
    ASSERT_NE(command, std::string::npos) << output;
    // The report in front of the command has to be the plain run's, untouched by the option.
    EXPECT_EQ(output.substr(0, command),
              test::readFile(std::string(test::kSourceRoot) + "/tests/fixtures/level_check_normal_01.txt"));
    const std::string commandRun = output.substr(command);
    EXPECT_NE(commandRun.find("\n  frame 0 event object_upgraded \"Store\" level \"1\"\n"), std::string::npos)
        << commandRun;
    // A scripted build is no finished work: it scores nothing.
    EXPECT_NE(commandRun.find("\nafter the command, score 0\n"), std::string::npos) << commandRun;
    EXPECT_NE(workplaceLine(commandRun, "Store").find(" level 1/2 standing "), std::string::npos) << commandRun;
    EXPECT_NE(workplaceLine(commandRun, "Store").find(" bonus 1"), std::string::npos) << commandRun;

    struct sCase
    {
        const char* command;
        const char* event; // empty: none
        const char* name;
        const char* state;
    };
    // The last two commands meet a building they do not fit: the Store is still a site and cannot
    // be ruined, and the ruined Well is not built again. They leave its state as it was and set
    // off no event, but the run still passes.
    for (const sCase& c :
         {sCase{"repair Well", "object_repaired \"Well\"", "Well", " level 1/1 standing "},
          sCase{"ruin Home", "object_ruined \"Home\"", "Home", " level 2/2 ruined "},
          sCase{"ruin Store", "", "Store", " level 0/2 site "}, sCase{"build Well", "", "Well", " level 1/1 ruined "}})
    {
        ASSERT_EQ(run(test::kDataFolder, std::string("0 1 --command '") + c.command + "' --frames 30"), 0)
            << c.command << errors;
        const size_t after = output.find("\nafter the command");
        ASSERT_NE(after, std::string::npos) << c.command << output;
        const size_t start = output.find("frame 0 command");
        // Also catches a missing command line: npos is the largest value and so never less than
        // the other place.
        ASSERT_LT(start, after) << c.command << output;
        const std::string events = output.substr(start, after - start);
        // Compares two answers: whether an event was printed at all and whether the case expects
        // one.
        EXPECT_EQ(events.find(" event ") != std::string::npos, *c.event != '\0') << c.command << events;
        // An empty text is found in any string, so for the cases without an event the line above
        // is the one that tests.
        EXPECT_NE(events.find(c.event), std::string::npos) << c.command << events;
        EXPECT_NE(workplaceLine(output, c.name, after).find(c.state), std::string::npos) << c.command << output;
        EXPECT_EQ(errors.find("Sanitizer"), std::string::npos) << c.command << errors;
    }
}

// The click input on the sample level: NorthPine up the spur cannot be reached while the Boulder
// locks it, the well's repair is paid and queued, open ground hovers nothing.
TEST_F(LevelCheck, ClicksGoThroughTheClickInputAndPrintWhatTheySetOff)
{
    // The clicks are played in the order given, one a frame, so NorthPine belongs to frame 1, Well
    // to frame 2 and the bare point to frame 3.
    ASSERT_EQ(run(test::kDataFolder, "0 1 --click NorthPine --click Well --click 10,10"), 0) << errors;
    const size_t clicks = output.find("clicks, one a frame:\n");
    ASSERT_NE(clicks, std::string::npos) << output;
    EXPECT_EQ(output.substr(0, clicks),
              test::readFile(std::string(test::kSourceRoot) + "/tests/fixtures/level_check_normal_01.txt"));
    const std::string clicked = output.substr(clicks);
    for (const char* line :
         {"  frame 1 click NorthPine: over \"NorthPine\"\n", "  frame 1 event object_clicked \"NorthPine\"\n",
          "  frame 1 hint \"<color 0,0,0>No road leads there.\"\n", "  frame 1 blinking Boulder\n",
          "  frame 2 click Well: over \"Well\"\n",
          "  frame 2 event storage_changed \"\" change \"-1\" resource \"wood\"\n",
          "  frame 2 event object_clicked \"Well\"\n", "  frame 3 click 10,10: over nothing\n"})
        EXPECT_NE(clicked.find(line), std::string::npos) << line << clicked;
    // The third click hits nothing, so its frame may print the click's own line but no event.
    EXPECT_EQ(clicked.find("frame 3 event"), std::string::npos) << clicked;
    EXPECT_NE(workplaceLine(clicked, "Well").find(" ordered "), std::string::npos) << clicked;
    EXPECT_EQ(errors.find("Sanitizer"), std::string::npos) << errors;

    // A click that is neither an object's name nor a point is found out against the level and
    // gives status 1. The arguments below are refused by their form or combination and give 2.
    EXPECT_EQ(run(test::kDataFolder, "0 1 --click Shed"), 1);
    EXPECT_NE(errors.find("The click 'Shed' names no object of the level and is no point x,y."), std::string::npos)
        << errors;
    for (const char* arguments :
         {"0 1 --click", "0 1 --click Well --command 'build Store'", "0 1 --click Well --walk 7 22",
          "0 1 --click Well --effects", "0 1 --click Well --effect fire --at 1,2", "0 1 --click Well --frames 3"})
    {
        EXPECT_EQ(run(test::kDataFolder, arguments), 2) << arguments;
        // Searching backwards from position 0 can match at the start alone, so this asks whether
        // the errors begin with the usage.
        EXPECT_EQ(errors.rfind("usage: level_check", 0), 0u) << arguments;
    }
}

// The three faults are an unknown command word, an unknown object and no object at all; the last
// is reported like an unknown one.
TEST_F(LevelCheck, ACommandThatCannotRunIsReported)
{
    for (const auto& [command, error] :
         {std::pair{"raze Store", "The command 'raze Store' has no known command word."},
          std::pair{"build Shed", "The command 'build Shed' names no object of the level."},
          std::pair{"build", "The command 'build' names no object of the level."}})
    {
        EXPECT_EQ(run(test::kDataFolder, std::string("0 1 --command '") + command + "'"), 1) << command;
        EXPECT_NE(errors.find(error), std::string::npos) << command << errors;
        EXPECT_EQ(errors.find("Sanitizer"), std::string::npos) << command << errors;
    }
}

// A run of several parts loads the level once and prints each part as its run alone prints it: the
// village's report, tutorial and hints as stored, no lint fault.
TEST_F(LevelCheck, ARunOfSeveralPartsPrintsEachAsItsRunAlone)
{
    ASSERT_EQ(run(test::kDataFolder, "0 1 --lint --hints --report --tutorial"), 0) << errors;
    // The report comes first although the options name it third, so the parts are printed in the
    // tool's own order and not in that of the command line.
    EXPECT_EQ(output.rfind("== report\n", 0), 0u) << output;
    std::map<std::string, std::string> parts = partsOf(output);
    EXPECT_EQ(parts["report"],
              test::readFile(std::string(test::kSourceRoot) + "/tests/fixtures/level_check_normal_01.txt"));
    EXPECT_EQ(parts["tutorial"],
              test::readFile(std::string(test::kSourceRoot) + "/tests/fixtures/level_check_tutorial_01.txt"));
    EXPECT_EQ(parts["hints"],
              test::readFile(std::string(test::kSourceRoot) + "/tests/fixtures/level_check_hints_01.txt"));
    EXPECT_EQ(parts["lint"], "no faults\n");
    // Reading a part that is missing from the map adds it as an empty one, so a missing part fails
    // in its comparison above, and this count catches a part that nobody asked for.
    EXPECT_EQ(parts.size(), 4u) << output;
    // Only the parts asked.
    ASSERT_EQ(run(test::kDataFolder, "0 1 --report --hints"), 0) << errors;
    // Comparing the whole output proves that the two parts stand alone and in this order.
    EXPECT_EQ(output, "== report\n" + parts["report"] + "== hints\n" + parts["hints"]);
}

// A run of several levels prints after each level's line what the level's run alone prints; a level
// that does not load ends the run there with its error.
TEST_F(LevelCheck, ARunOfSeveralLevelsPrintsEachAsItsRunAlone)
{
    // Builds the expected text from single runs, each under its level's line. Level 2 comes before
    // level 1, so the run must keep the order given and not sort it.
    for (const char* parts : {" --report --lint", " --look"})
    {
        std::string alone;
        for (const char* level : {"2", "1"})
        {
            ASSERT_EQ(run(test::kDataFolder, std::string("0 ") + level + parts), 0) << errors;
            alone += std::string("=== level ") + level + "\n" + output;
        }
        ASSERT_EQ(run(test::kDataFolder, std::string("0 2,1") + parts), 0) << errors;
        EXPECT_EQ(output, alone) << parts;
    }
    EXPECT_EQ(run(test::kDataFolder, "0 1,99 --report"), 1);
    // Two, because the line of level 99 is printed before the level fails to load: level 1 has its
    // report, and level 99 just its heading.
    EXPECT_EQ(levelOutputs(output).size(), 2u) << output;
    EXPECT_NE(errors.find("99"), std::string::npos) << errors;
}

// Each of these has to be turned down with status 2 and the usage, before it could be mistaken for
// a fault in the level.
TEST_F(LevelCheck, BadArgumentsShowTheUsage)
{
    // The list goes from missing and wrong words over options without their value, options given
    // twice and options that need or exclude one another, to broken lists of levels such as "1,"
    // and "1,,2". Several levels also need a part to print: "0 1,2" alone is refused, while a run
    // with --report or --look is not.
    for (const char* arguments : {"",
                                  "0",
                                  "2 1",
                                  "normal 0",
                                  "extra -1",
                                  "0 1 x",
                                  "0 1 6",
                                  "0 1 --frame",
                                  "0 1 --frame a.png --frame b.png",
                                  "0 1 --walk 7",
                                  "0 1 --walk x 22",
                                  "0 1 --walk 7 22 --walk 7 22",
                                  "0 1 --effect fire",
                                  "0 1 --at 1,2",
                                  "0 1 --effect lava --at 1,2",
                                  "0 1 --effect fire --at x",
                                  "0 1 --effect wizard --at 1,2",
                                  "0 1 --effect fire --at 1,2 --to 3,4",
                                  "0 1 --effect fire --at 1,2 --frames -3",
                                  "0 1 --effect fire --at 1,2 --walk 7 22",
                                  "0 1 --effect fire --effect smoke --at 1,2",
                                  "0 1 --frames 60 --walk 7 22",
                                  "0 1 --frames 60 --click Store",
                                  "0 1 --command",
                                  "0 1 --command 'build Store' --command 'build Store'",
                                  "0 1 --command 'build Store' --walk 7 22",
                                  "0 1 --command 'build Store' --effects",
                                  "0 1 --command 'build Store' --effect fire --at 1,2",
                                  "0 1 --report --frames 3",
                                  "0 1 --report --walk 7 22",
                                  "0 1 --report --frame a.png",
                                  "0 1 --report --progress",
                                  "0 1 --report --menu",
                                  "0 1 --lint --look",
                                  "0 1 --report --look",
                                  "0 1, --report",
                                  "0 ,1 --report",
                                  "0 1,,2 --report",
                                  "0 1,0 --report",
                                  "0 1,2",
                                  "0 1,2 --frames 3",
                                  "0 1,2 --walk 7 22",
                                  "0 1,2 --menu",
                                  "0 1,2 --progress",
                                  "0 1,2 --report --frame a.png"})
    {
        EXPECT_EQ(run(test::kDataFolder, arguments), 2) << arguments;
        EXPECT_EQ(errors.rfind("usage: level_check", 0), 0u) << arguments;
    }
}

// The whole output is compared with a stored run, so the effect's particles have to come out alike
// in every run.
TEST_F(LevelCheck, AFireOnTheSampleLevelGivesTheStoredRun)
{
    ASSERT_EQ(run(test::kDataFolder, "0 1 --effect fire --at 300,200"), 0) << errors;
    EXPECT_EQ(output, test::readFile(std::string(test::kSourceRoot) + "/tests/fixtures/level_check_effect_fire.txt"));
}

// A shipped effect and the check's arguments that play it (after "--effect"), a case of its own.
struct sShippedEffect
{
    // Names the test, which the arguments cannot do: those of the wizard hold spaces and signs
    // that a test's name must not have.
    const char* name;
    const char* arguments;
};

// The wizard is the one effect here that flies to a second point and so needs --to; the usage test
// above shows it refused without one, and fire refused with one.
const sShippedEffect kShippedEffects[] = {
    {"dust", "dust"},   {"puff", "puff"}, {"work", "work"},   {"pick", "pick"},
    {"skill", "skill"}, {"fire", "fire"}, {"smoke", "smoke"}, {"wizard", "wizard --to 600,300"}};

// The test library finds this by the type of its argument and prints the name in its messages
// instead of the struct's bytes.
void PrintTo(const sShippedEffect& effect, std::ostream* out) { *out << effect.name; }

class ShippedEffect : public LevelCheckRun, public ::testing::WithParamInterface<sShippedEffect>
{
};

// An effect that shows nothing would end as well, so the test also looks for the highest number of
// live particles in the printed lines.
TEST_P(ShippedEffect, ShowsParticlesAndEnds)
{
    const std::string effect = GetParam().arguments;
    ASSERT_EQ(run(test::kDataFolder, "0 1 --effect " + effect + " --at 300,200"), 0) << errors;
    EXPECT_NE(output.find("\nended after "), std::string::npos) << output;
    unsigned most = 0;
    // The number starts 6 characters on, after " live ", and four characters are cut for it. The
    // conversion skips leading spaces and stops at the first character that is no digit, so "  37"
    // gives 37.
    for (size_t at = output.find(" live "); at != std::string::npos; at = output.find(" live ", at + 1))
        most = std::max(most, unsigned(std::stoul(output.substr(at + 6, 4))));
    EXPECT_GT(most, 0u) << output;
    // A warning does not change the exit status, so it is looked for by itself.
    EXPECT_EQ(errors.find("WARNING"), std::string::npos) << errors;
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedEffect, ::testing::ValuesIn(kShippedEffects),
                         [](const ::testing::TestParamInfo<sShippedEffect>& effect) { return effect.param.name; });

// 30 frames of 1/60 s are the 0.50 s in the message. In the second run the word after the effect
// names the section to take from its file.
TEST_F(LevelCheck, AnEffectCutShortSaysSoAndOneOfAnUnknownSectionIsNamed)
{
    ASSERT_EQ(run(test::kDataFolder, "0 1 --effect smoke --at 300,200 --frames 30"), 0) << errors;
    EXPECT_NE(output.find("\ncut off after 30 frames (0.50 s) with "), std::string::npos) << output;
    EXPECT_EQ(run(test::kDataFolder, "0 1 --effect fire NONE --at 300,200"), 1);
    EXPECT_NE(errors.find("The section [NONE] is not in 'config/game/effects/ruin.ini'."), std::string::npos) << errors;
}

// Reads the table that --effects prints, one effect a line, and wants a frame at which each one
// was over.
TEST_F(LevelCheck, EveryObstacleAndFlyingEffectEndsOnTheSampleLevel)
{
    ASSERT_EQ(run(test::kDataFolder, "0 1 --effects"), 0) << errors;
    EXPECT_EQ(errors.find("WARNING"), std::string::npos) << errors;
    std::istringstream lines(output);
    std::string line;
    // The first line is the heading and not an effect, so it is taken off before the loop.
    std::getline(lines, line);
    EXPECT_EQ(line.rfind("effects between road nodes 0 ", 0), 0u) << output;
    std::vector<std::string> names;
    int ended = 0;
    while (std::getline(lines, line))
    {
        std::istringstream words(line);
        std::vector<std::string> fields;
        for (std::string word; words >> word;)
            fields.push_back(word);
        // Stops the test at a line too short for the fields read below.
        ASSERT_GE(fields.size(), 5u) << line;
        const bool particles = fields.back() == "particles" || fields.back() == "dots";
        EXPECT_TRUE(particles) << line;
        // Conjuring has two lines, one for showing and one for hiding, so its second word is kept
        // to tell them apart.
        names.push_back(fields[0] == "conjure" ? fields[0] + " " + fields[1] : fields[0]);
        // The columns differ between the effects, so the end is found by its word, gone or ended,
        // and the field after it holds the value.
        const auto end = std::find_if(fields.begin(), fields.end(),
                                      [](const std::string& field) { return field == "gone" || field == "ended"; });
        ASSERT_NE(end, fields.end()) << line;
        // A dash stands in that field when the effect had not ended by the last frame.
        EXPECT_NE(*(end + 1), "-") << "every effect ends: " << line;
        ended += *(end + 1) != "-";
    }
    EXPECT_EQ(names, (std::vector<std::string>{"take", "product", "collapse", "leaves", "conjure show", "conjure hide",
                                               "score", "ship", "batch", "mark", "route"}));
    // One for each name in the list above.
    EXPECT_EQ(ended, 11);
    // 20 frames are too few for some of the effects, which shows that the dash really appears and
    // that the test above could have failed.
    ASSERT_EQ(run(test::kDataFolder, "0 1 --effects --frames 20"), 0) << errors;
    EXPECT_NE(output.find("gone     -"), std::string::npos) << "cut short, some have not ended: " << output;
    EXPECT_EQ(run(test::kDataFolder, "0 1 --effects --walk 1 2"), 2);
}

// Takes the brightest red in a box around the fire's place and compares a point well away from it
// with the bare ground picture.
TEST_F(LevelCheck, TheFrameOfAnEffectShowsItAtHalfItsLife)
{
    const std::string frame = temp / "fire.png";
    ASSERT_EQ(run(test::kDataFolder, "0 1 --effect fire --at 300,200 --frame '" + frame + "'"), 0) << errors;
    const test::sPngPicture picture = readPng(frame);
    ASSERT_EQ(picture.width, pictures::kGroundWidth);
    unsigned brightest = 0;
    // The box reaches 70 above the fire's y 200 but 14 below it, as flames rise from their place.
    for (unsigned y = 130; y < 215; ++y)
        for (unsigned x = 270; x < 330; ++x)
            brightest = std::max<unsigned>(brightest, picture.at(x, y).r);
    EXPECT_GT(brightest, 200u) << "the flames burn over the meadow";
    const test::sPngPicture ground = readPng(std::string(test::kDataFolder) + "/levels/01/ground.png");
    // This point lies 200 below the fire, where the picture has to keep the ground's own value.
    EXPECT_EQ(picture.at(300, 400).r, ground.at(300, 400).r) << "and nowhere else";
}

} // namespace
