// Every shipped level of both campaigns under the level check (a level folder found is checked
// without a change here): it loads without an error or a warning (its tutorial and hints files too),
// it passes the lint, failing with each fault the lint names, and together the levels show every
// object kind the loader has a creator for and every goal kind the goal factory makes.
#include "engine/base/EnumRegistry.h"
#include "game/interface/GoalFactory.h"
#include "game/objects/ObjectLoader.h"
#include "tests/common/TestPaths.h"
#include "tests/data/ShippedLevels.h"
#include "tests/tools/LevelCheckRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

using test::sLevel;

std::string arguments(const sLevel& level) { return std::string(level.campaign) + " " + level.number; }

// The lines of the text holding an error or a warning of the log.
std::string troubleLines(const std::string& text)
{
    std::istringstream in(text);
    std::string found;
    for (std::string line; std::getline(in, line);)
        if (line.find("ERROR") != std::string::npos || line.find("WARNING") != std::string::npos)
            found += line + "\n";
    return found;
}

// The word before the line's first double quote.
std::string wordBeforeQuote(const std::string& line)
{
    std::istringstream words(line.substr(0, line.find('"')));
    std::string last;
    for (std::string word; words >> word;)
        last = word;
    return last;
}

// The kinds of the report's objects ("<tag> <kind> "<name>" layer ...", the tag may be empty) and
// the types of its goals ("<n> <type> "<name>" ...").
void collectKinds(const std::string& report, std::set<std::string>& objects, std::set<std::string>& goals)
{
    std::istringstream in(report);
    std::set<std::string>* part = nullptr;
    for (std::string line; std::getline(in, line);)
    {
        if (line.rfind("objects in creation order:", 0) == 0)
            part = &objects;
        else if (line.rfind("goals:", 0) == 0)
            part = &goals;
        else if (line.empty() || line[0] != ' ')
            part = nullptr;
        else if (part && line.find('"') != std::string::npos)
            part->insert(wordBeforeQuote(line));
    }
}

// The parts of the level's check beyond its report and its lint: the tutorial and hints files a
// level of the first campaign reads (the second's have none).
std::string sideParts(const sLevel& level)
{
    std::string parts;
    const fs::path folder = fs::path(test::kDataFolder) / "levels" / level.number;
    if (std::string(level.campaign) == "normal")
        for (const char* side : {"tutorial", "hints"})
            if (fs::exists(folder / (std::string(side) + ".ini")))
                parts += std::string(" --") + side;
    return parts;
}

// The levels in runs of the level check: those of a campaign with the same side parts in one run, as
// its loading of the data folder's pictures takes seconds. By campaign and side parts.
std::map<std::pair<std::string, std::string>, std::vector<sLevel>> checkRuns(const std::vector<sLevel>& levels)
{
    std::map<std::pair<std::string, std::string>, std::vector<sLevel>> runs;
    for (const sLevel& level : levels)
        runs[{level.campaign, sideParts(level)}].push_back(level);
    return runs;
}

// Every kind of the creator tables is among the kinds the reports show.
void expectEveryKindShown(const std::set<std::string>& objects, const std::set<std::string>& goals)
{
    // No managers: the loader indexes no rules and keeps only its creator table.
    const Game::ObjectLoader loader;
    const std::vector<eObjectType> created = loader.getCreatedKinds();
    EXPECT_FALSE(created.empty());
    for (const eObjectType kind : created)
    {
        const std::string name = EnumRegistry<eObjectType>::get().toName(kind).toUtf8();
        EXPECT_TRUE(objects.count(name) > 0) << "no shipped level shows an object of the kind " << name;
    }
    Game::registerGoalTypes();
    const std::vector<RBS::String> types = Game::GoalFactory::instance().getTypes();
    EXPECT_FALSE(types.empty());
    for (const RBS::String& type : types)
        EXPECT_TRUE(goals.count(type.toUtf8()) > 0) << "no shipped level shows a goal of the kind " << type.toUtf8();
}

// Each fault the lint names, as a failure of the level.
void expectNoLintFault(const std::string& lint, const std::string& level)
{
    if (lint == "no faults\n")
        return;
    std::istringstream faults(lint);
    for (std::string fault; std::getline(faults, fault);)
        ADD_FAILURE() << level << ": " << fault;
}

class SampleLevels : public LevelCheckRun
{
protected:
    // Runs the check and expects it to exit 0 without a line of an error or a warning.
    void expectClean(const std::string& check)
    {
        EXPECT_EQ(run(test::kDataFolder, check), 0) << check << "\n" << errors;
        EXPECT_EQ(troubleLines(output + errors), "") << check;
    }
};

// One check of each level serves them all.
TEST_F(SampleLevels, EachIsCleanAndLintFreeAndTogetherTheyShowEveryObjectAndGoalKindTheGameMakes)
{
    const std::vector<sLevel> levels = test::shippedLevels(test::kDataFolder);
    EXPECT_GE(levels.size(), 6u);
    std::set<std::string> objects;
    std::set<std::string> goals;
    for (const auto& [run, runLevels] : checkRuns(levels))
    {
        const std::string check = run.first + " " + test::levelList(runLevels) + " --report --lint" + run.second;
        expectClean(check);
        const std::vector<std::string> checked = levelOutputs(output);
        ASSERT_EQ(checked.size(), runLevels.size()) << check << "\n" << output;
        for (size_t index = 0; index < checked.size(); ++index)
        {
            const std::map<std::string, std::string> parts = partsOf(checked[index]);
            for (const char* part : {"report", "lint"})
                ASSERT_EQ(parts.count(part), 1u) << arguments(runLevels[index]) << "\n" << checked[index];
            collectKinds(parts.at("report"), objects, goals);
            expectNoLintFault(parts.at("lint"), arguments(runLevels[index]));
        }
    }
    expectEveryKindShown(objects, goals);
}

} // namespace
