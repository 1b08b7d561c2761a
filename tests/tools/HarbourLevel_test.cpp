#include "tests/common/TempFolder.h"
#include "tests/tools/LevelCheckRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

const char* const kHarbourGolden = SOURCE_ROOT "/tests/fixtures/level_check_normal_02.txt";
const char* const kPierClearedGolden = SOURCE_ROOT "/tests/fixtures/level_check_pier_cleared_02.txt";

class HarbourLevel : public LevelCheckRun
{
protected:
    // A copy of the data folder whose harbour level file has `from` replaced by `to`.
    std::string copyWithHarbourChange(const std::string& from, const std::string& to)
    {
        const std::filesystem::path copy = temp.path() / "assets";
        std::filesystem::create_directory(copy);
        for (const char* folder : {"config", "levels", "xml", "effects", "game", "common", "characters"})
            std::filesystem::copy(DATA_FOLDER "/" + std::string(folder), copy / folder,
                                  std::filesystem::copy_options::recursive);
        const std::filesystem::path level = copy / "levels/02/level.xml";
        std::string text = test::readFile(level);
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
        std::filesystem::remove(level);
        std::ofstream(level, std::ios::binary) << text;
        return copy.string();
    }
};

TEST_F(HarbourLevel, TheHarbourGivesTheStoredReportTwiceAlike)
{
    ASSERT_EQ(run(DATA_FOLDER, "normal 2"), 0) << errors;
    const std::string first = output;
    EXPECT_EQ(first, test::readFile(kHarbourGolden));
    ASSERT_EQ(run(DATA_FOLDER, "normal 2"), 0) << errors;
    EXPECT_EQ(output, first);
}

// Two minutes after the pier is cleared: the sawmill has put out its first logs and waits for them to
// be carried off, the ship has sailed in, unloaded its one batch and sailed out again.
TEST_F(HarbourLevel, AClearedPierBringsTheShipWhileTheSawmillFillsItsPile)
{
    const std::string arguments = "normal 2 --command 'clear Pier' --frames 7200";
    ASSERT_EQ(run(DATA_FOLDER, arguments), 0) << errors;
    const size_t command = output.find("command \"clear Pier\"");
    ASSERT_NE(command, std::string::npos) << output;
    EXPECT_EQ(output.substr(0, command), test::readFile(kHarbourGolden));
    const std::string first = output.substr(command);
    EXPECT_EQ(first, test::readFile(kPierClearedGolden));
    ASSERT_EQ(run(DATA_FOLDER, arguments), 0) << errors;
    EXPECT_EQ(output.substr(command), first);
    EXPECT_EQ(errors.find("Sanitizer"), std::string::npos) << errors;
}

TEST_F(HarbourLevel, BadProducerDataStopsTheCheckWithItsMessage)
{
    struct sCase
    {
        const char* from;
        const char* to;
        const char* message;
    };
    const sCase cases[] = {
        {"obstacle=\"Logs\"", "obstacle=\"Home\"",
         "The object \"Mill\" has thrown an error:\nCan't find a product 'Home'."},
        {"obstacle=\"Logs\"", "", "The object \"Mill\" has thrown an error:\nProduct obstacle is not specified."},
        {"pier=\"Pier\"", "", "The object \"Cog\" has thrown an error:\nPier is not specified."},
        {"resources=\"6,0,0,0\" product=\"Crates\"", "resources=\"6,0,0,0\"",
         "The object \"Cog\" has thrown an error:\nProduct is not specified."},
    };
    for (const sCase& c : cases)
    {
        const std::string data = copyWithHarbourChange(c.from, c.to);
        EXPECT_EQ(run(data, "normal 2"), 1) << c.to;
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
        std::filesystem::remove_all(data);
    }
}

} // namespace
