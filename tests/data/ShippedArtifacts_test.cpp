// Every shipped level that config/game/artifacts.ini lists for an artifact's piece holds that piece
// behind an artifact goal, and the level check's report shows its slot counting the pieces of the
// earlier listed levels as found, out of all of them: a test per listed level that the data folder
// has, so that a new level of the plan is checked without a change here.
#include "tests/common/TestPaths.h"
#include "tests/data/ShippedLevels.h"
#include "tests/tools/DataIni.h"
#include "tests/tools/LevelCheckRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const kArtifactsFile = "config/game/artifacts.ini";

// One piece of an artifact on its level: the level's number and how many listed levels come
// before it and in all.
struct sPiece
{
    std::string artifact;
    unsigned level = 0;
    unsigned before = 0;
    unsigned total = 0;
};

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::vector<unsigned> numbersOf(const std::string& list)
{
    std::vector<unsigned> numbers;
    std::istringstream items(list);
    for (std::string item; std::getline(items, item, ',');)
        numbers.push_back(unsigned(std::stoul(item)));
    return numbers;
}

// The listed pieces whose level the data folder has.
std::vector<sPiece> shippedPieces()
{
    std::vector<unsigned> shipped;
    for (const test::sLevel& level : test::shippedLevels(test::kDataFolder))
        if (std::string(level.campaign) == "normal")
            shipped.push_back(unsigned(std::stoul(level.number)));
    std::vector<sPiece> pieces;
    for (const auto& [section, keys] : data_ini::readIni(kArtifactsFile))
    {
        const auto found = keys.find("appear_levels");
        if (found == keys.end())
            continue;
        const std::vector<unsigned> levels = numbersOf(found->second);
        for (size_t index = 0; index < levels.size(); ++index)
            if (std::find(shipped.begin(), shipped.end(), levels[index]) != shipped.end())
                pieces.push_back({lowered(section), levels[index], unsigned(index), unsigned(levels.size())});
    }
    return pieces;
}

// The report's line of the artifact's slot without the name: "0/4", "none (3/3)".
std::string slotOf(const std::string& report, const std::string& artifact)
{
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("  " + artifact + " ", 0) == 0)
            return line.substr(line.find_first_not_of(' ', artifact.size() + 2));
    return {};
}

class ShippedArtifactPiece : public LevelCheckRun, public ::testing::WithParamInterface<sPiece>
{
};

TEST_P(ShippedArtifactPiece, LiesBehindAnArtifactGoalAndItsSlotCountsTheEarlierPieces)
{
    const sPiece& piece = GetParam();
    ASSERT_EQ(run(test::kDataFolder, "normal " + std::to_string(piece.level)), 0) << errors;
    EXPECT_EQ(slotOf(output, piece.artifact), std::to_string(piece.before) + "/" + std::to_string(piece.total));
    EXPECT_NE(output.find(" gives artifact " + piece.artifact + " "), std::string::npos) << output;
    const size_t goals = output.find("\ngoals: ");
    ASSERT_NE(goals, std::string::npos) << output;
    EXPECT_NE(output.find(" artifact \"", goals), std::string::npos) << "no artifact goal\n" << output.substr(goals);
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedArtifactPiece, ::testing::ValuesIn(shippedPieces()),
                         [](const ::testing::TestParamInfo<sPiece>& piece) {
                             return piece.param.artifact + "_" + std::to_string(piece.param.level);
                         });

} // namespace
