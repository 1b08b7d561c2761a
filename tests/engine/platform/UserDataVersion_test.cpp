#include "engine/platform/UserDataVersion.h"

#include "tests/common/RecordingLogManager.h"
#include "tests/engine/files/DataTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr const char* kShipped = "[UserData]\r\nversion = 1.2.B\r\n";

class UserDataVersion : public testing::Test
{
protected:
    UserDataVersion()
    {
        tree.putData("config/config.ini", "[Game]\r\n");
        tree.putData("config/version.ini", kShipped);
    }

    std::string commonFolder() const { return tree.home() + "/.local/state/Maker/Product"; }
    bool hasLine(eLogLevel level, const std::string& text)
    {
        for (const test::LogLine& line : logs.lines("game"))
            if (line == test::LogLine(level, text))
                return true;
        return false;
    }

    test::RecordingLogManager logs;
    test::DataTree tree;
};

TEST_F(UserDataVersion, WipesUserAndCommonDataUnlessTheVersionsMatch)
{
    const struct
    {
        std::optional<std::string> userVersion;
        bool wiped;
        eLogLevel level;
        const char* line;
    } cases[] = {
        {std::nullopt, true, eLogLevel::Warning, "  cannot determine the version of local storage, perform cleanup.\r\n"},
        {"1.2.B", false, eLogLevel::Notice, "  local storage is up-to-date.\r\n"},
        {"1.2.b", false, eLogLevel::Notice, "  local storage is up-to-date.\r\n"},
        {"1.1", true, eLogLevel::Warning, "  local storage is out of date, perform cleanup.\r\n"},
        {"", true, eLogLevel::Warning, "  local storage is out of date, perform cleanup.\r\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.userVersion.value_or("(no file)"));
        if (c.userVersion)
            tree.putUser("version.ini", "[UserData]\r\nversion = " + *c.userVersion + "\r\n");
        tree.putUser("profiles/player.plsv", "progress");
        test::put(commonFolder() + "/shared.dat", "shared");
        iFileManager& files = tree.start();
        logs.clear();

        checkUserDataVersion();

        EXPECT_TRUE(hasLine(c.level, c.line));
        EXPECT_EQ(fs::exists(tree.userFolder() + "/profiles/player.plsv"), !c.wiped);
        EXPECT_EQ(fs::exists(commonFolder() + "/shared.dat"), !c.wiped);
        if (c.wiped)
        {
            // The shipped version is in place, readable at once, and nothing else is left.
            EXPECT_EQ(test::readAll(files, "user:version.ini"), kShipped);
            EXPECT_EQ(test::namesIn(tree.userFolder()), std::vector<std::string>{"version.ini"});
            EXPECT_EQ(fs::status(tree.userFolder()).permissions() & fs::perms::all, fs::perms::owner_all);
        }
        fs::remove_all(tree.userFolder());
        fs::remove_all(commonFolder());
    }
}

TEST_F(UserDataVersion, AnOpenLogSurvivesTheWipe)
{
    tree.putUser("version.ini", "[UserData]\r\nversion = 0.9\r\n");
    tree.putUser("game.log", "--- Log started\r\n");
    tree.start();
    std::ofstream openLog(tree.userFolder() + "/game.log", std::ios::app);

    checkUserDataVersion();

    EXPECT_EQ(test::namesIn(tree.userFolder()), (std::vector<std::string>{"game.log", "version.ini"}));
}

TEST_F(UserDataVersion, AVersionFileThatCannotBeReplacedIsAnErrorAndLeavesNoScratchFile)
{
    // A folder in the version file's place cannot be replaced by a file.
    fs::create_directories(tree.userFolder() + "/version.ini");
    tree.start();

    copyVersionFile(0);

    EXPECT_TRUE(hasLine(eLogLevel::Error, "  can't write user:version.ini, the next start cleans up again.\r\n"));
    EXPECT_EQ(test::namesIn(tree.userFolder()), std::vector<std::string>{"version.ini"});
    EXPECT_TRUE(fs::is_directory(tree.userFolder() + "/version.ini"));
}

} // namespace
