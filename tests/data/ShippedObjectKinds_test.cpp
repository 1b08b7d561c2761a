// The normal campaign brings back what it teaches: every kind of object a level file can place (each
// object file under config/game/objects/ that no other object file names as its actor; the files of a
// kind's region forms, which share its [OBJECT] name and rules, count as the kind) stands in at least
// three of its levels.
#include "tests/common/TempFolder.h"
#include "tests/common/TestPaths.h"
#include "tests/data/ShippedLevels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace {

const char* const kObjectsFolder = "config/game/objects";
constexpr unsigned kLevelsPerKind = 3;

// The object files of the shared folder (each kind's own file, not the rules "objects_*.ini") and
// the files they name as their actors.
std::set<std::string> placeableKinds(const std::filesystem::path& data)
{
    std::set<std::string> kinds;
    std::set<std::string> actors;
    const std::regex actorLine(R"(actor_ini\s*=\s*(\S+))");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data / kObjectsFolder))
    {
        const std::filesystem::path& file = entry.path();
        if (!entry.is_regular_file() || file.extension() != ".ini" || file.parent_path() == data / kObjectsFolder)
            continue;
        kinds.insert(std::filesystem::relative(file, data).generic_string());
        const std::string text = test::readFile(file.string());
        for (std::sregex_iterator match(text.begin(), text.end(), actorLine), end; match != end; ++match)
            actors.insert((*match)[1].str());
    }
    for (const std::string& actor : actors)
        kinds.erase(actor);
    return kinds;
}

// For each object file, the normal levels whose level file names it.
std::map<std::string, std::set<std::string>> levelsByKind(const std::filesystem::path& data)
{
    std::map<std::string, std::set<std::string>> levels;
    const std::regex iniAttribute(R"(ini="([^"]+)\")");
    for (const test::sLevel& level : test::shippedLevels(data))
    {
        if (std::string(level.campaign) != "normal")
            continue;
        const std::string text = test::readFile((data / level.path() / "level.xml").string());
        for (std::sregex_iterator match(text.begin(), text.end(), iniAttribute), end; match != end; ++match)
            levels[(*match)[1].str()].insert(level.number);
    }
    return levels;
}

// The object file's [OBJECT] name (its first "name" key): the rules it takes.
std::string objectNameOf(const std::filesystem::path& file)
{
    const std::string text = test::readFile(file.string());
    static const std::regex nameLine(R"((?:^|\n)name\s*=\s*(\S+))");
    std::smatch match;
    return std::regex_search(text, match, nameLine) ? match[1].str() : file.generic_string();
}

TEST(ShippedCampaign, EveryObjectKindStandsInAtLeastThreeNormalLevels)
{
    const std::filesystem::path data = test::kDataFolder;
    const std::set<std::string> kinds = placeableKinds(data);
    ASSERT_TRUE(kinds.contains("config/game/objects/buildings/hut.ini"));
    EXPECT_FALSE(kinds.contains("config/game/objects/npc/cyclops_walker.ini"));
    const auto levels = levelsByKind(data);
    // The levels of each [OBJECT] name, over all the files of that name.
    std::map<std::string, std::set<std::string>> levelsByName;
    for (const std::string& kind : kinds)
        if (const auto found = levels.find(kind); found != levels.end())
            levelsByName[objectNameOf(data / kind)].insert(found->second.begin(), found->second.end());
    for (const std::string& kind : kinds)
        EXPECT_GE(levelsByName[objectNameOf(data / kind)].size(), kLevelsPerKind) << kind;
}

} // namespace
