#include "tests/common/TempFolder.h"
#include "tests/common/TestPaths.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs the tool with the arguments after the output file; its exit status.
int makeLevel(const std::string& nodesAndSeed, const std::string& file, const std::string& rest)
{
    const std::string command =
        "'" + std::string(test::kLevelMakerPath) + "' " + nodesAndSeed + " '" + file + "' " + rest + " 2>/dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The decorations of a seed are the same whichever compiler built the tool: each place's y is
// drawn before its x.
TEST(LevelMaker, TheSameSeedGivesTheSameDecorations)
{
    const test::TempFolder temp;
    const std::string file = temp / "level.xml";
    ASSERT_EQ(makeLevel("4 1", file, "3"), 0);
    const std::string text = test::readFile(file);
    EXPECT_NE(
        text.find("  <objects>\n"
                  "    <decor picture=\"game/objects/dressing/rock.png\" position=\"108.2,39.9\" layer=\"-60\"/>\n"
                  "    <decor picture=\"game/objects/dressing/tree.png\" position=\"83.0,46.5\" layer=\"0\"/>\n"
                  "    <decor picture=\"game/objects/dressing/tree.png\" position=\"39.8,39.1\" layer=\"0\"/>\n"
                  "  </objects>\n"),
        std::string::npos)
        << text;
}

struct sSite
{
    std::string tag;
    std::map<std::string, std::string> attributes;
};

// The huts, obstacles and camps of the level text, with their attributes.
std::vector<sSite> readSites(const std::string& text)
{
    std::vector<sSite> sites;
    for (size_t open = text.find('<'); open != std::string::npos; open = text.find('<', open + 1))
    {
        const size_t tagEnd = text.find(' ', open);
        const std::string tag = text.substr(open + 1, tagEnd - open - 1);
        if (tag != "hut" && tag != "obstacle" && tag != "enemy_spawner")
            continue;
        sSite& site = sites.emplace_back();
        site.tag = tag;
        const size_t close = text.find("/>", open);
        for (size_t equals = text.find("=\"", tagEnd); equals < close; equals = text.find("=\"", equals + 1))
        {
            const size_t nameStart = text.rfind(' ', equals) + 1;
            const size_t valueEnd = text.find('"', equals + 2);
            site.attributes[text.substr(nameStart, equals - nameStart)] =
                text.substr(equals + 2, valueEnd - equals - 2);
        }
    }
    return sites;
}

std::set<std::string> splitNames(const std::string& list)
{
    std::set<std::string> names;
    std::istringstream in(list);
    for (std::string name; std::getline(in, name, ',');)
        names.insert(name);
    return names;
}

// The busy level's sites: as many of each kind as asked, each on a node of its own in the grid,
// huts of four workers (level 2) with their door on their node, workplaces that grow again, every
// fourth a pile, and camps that send their thieves at exactly the piles.
TEST(LevelMaker, BusyLevelSitesStandOnTheirOwnNodesAndCampsTargetEveryPile)
{
    const test::TempFolder temp;
    const std::string file = temp / "busy.xml";
    ASSERT_EQ(makeLevel("100 1", file, "5 --huts 7 --workplaces 10 --spawners 2"), 0);
    const std::string text = test::readFile(file);
    const std::vector<sSite> sites = readSites(text);
    std::map<std::string, int> kinds;
    std::set<std::string> nodes;
    std::set<std::string> piles;
    std::vector<std::string> targets;
    for (const sSite& site : sites)
    {
        const std::string& name = site.attributes.at("name");
        const std::string node = site.tag == "hut"             ? site.attributes.at("door_node")
                                 : site.tag == "enemy_spawner" ? site.attributes.at("spawn_node")
                                                               : site.attributes.at("work_nodes");
        EXPECT_TRUE(nodes.insert(node).second) << name << " shares node " << node;
        EXPECT_GE(std::stoi(node), 1) << name;
        EXPECT_LE(std::stoi(node), 100) << name;
        if (site.tag == "hut")
        {
            ++kinds["hut"];
            EXPECT_EQ(site.attributes.at("current_level"), "2") << name;
            // Two workers build a hut of level 2: two nodes, the door's among them.
            EXPECT_EQ(splitNames(site.attributes.at("build_nodes")).size(), 2u) << name;
            EXPECT_EQ(splitNames(site.attributes.at("build_nodes")).count(node), 1u) << name;
        }
        else if (site.tag == "obstacle")
        {
            const bool pile = name.rfind("Pile", 0) == 0;
            ++kinds[pile ? "pile" : "bush"];
            if (pile)
                piles.insert(name);
            EXPECT_EQ(site.attributes.at("periodic"), "1") << name;
            EXPECT_EQ(site.attributes.at("ini"),
                      pile ? "config/game/objects/enemies/wood_pile.ini" : "config/game/objects/obstacles/bush.ini");
        }
        else
        {
            ++kinds["camp"];
            EXPECT_EQ(site.attributes.at("enemy"), "THIEF") << name;
            // Two warriors tear a camp down: two nodes to stand on.
            EXPECT_EQ(splitNames(site.attributes.at("destroy_nodes")).size(), 2u) << name;
            targets.push_back(site.attributes.at("target_objects"));
        }
    }
    EXPECT_EQ(kinds, (std::map<std::string, int>{{"bush", 8}, {"camp", 2}, {"hut", 7}, {"pile", 2}}));
    for (const std::string& list : targets)
        EXPECT_EQ(splitNames(list), piles);
}

// The kinds are mixed over the grid: each half of the node ids holds huts, bushes and a camp.
TEST(LevelMaker, BusyLevelKindsSpreadOverTheGrid)
{
    const test::TempFolder temp;
    const std::string file = temp / "busy.xml";
    ASSERT_EQ(makeLevel("400 3", file, "--huts 10 --workplaces 40 --spawners 2"), 0);
    std::map<std::string, std::set<bool>> halves;
    for (const sSite& site : readSites(test::readFile(file)))
    {
        const std::string node = site.tag == "hut"             ? site.attributes.at("door_node")
                                 : site.tag == "enemy_spawner" ? site.attributes.at("spawn_node")
                                                               : site.attributes.at("work_nodes");
        halves[site.tag].insert(std::stoi(node) > 200);
    }
    for (const char* tag : {"hut", "obstacle", "enemy_spawner"})
        EXPECT_EQ(halves[tag].size(), 2u) << tag;
}

// Bad arguments: the usage on stderr, exit 1 and no file.
TEST(LevelMaker, BadArgumentsWriteNothing)
{
    const struct
    {
        const char* nodesAndSeed;
        const char* rest;
    } cases[] = {
        {"10 1", "--huts"},                      // an option without its count
        {"10 1", "--huts -2"},                   // a negative count
        {"10 1", "--houses 2"},                  // an unknown option
        {"10 1", "3 4"},                         // a second count where an option belongs
        {"10 1", "--huts 6 --workplaces 5"},     // more sites than nodes
        {"10 1", "--workplaces 3 --spawners 1"}, // camps without a pile to steal
        {"x 1", ""},                             // a node count that is no number
    };
    const test::TempFolder temp;
    for (const auto& bad : cases)
    {
        const std::string file = temp / "bad.xml";
        EXPECT_EQ(makeLevel(bad.nodesAndSeed, file, bad.rest), 1) << bad.rest;
        EXPECT_FALSE(std::filesystem::exists(file)) << bad.rest;
    }
}

} // namespace
