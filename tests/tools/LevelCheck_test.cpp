#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The level check run on a data folder, with its home in a temporary folder.
class LevelCheck : public ::testing::Test
{
protected:
    // Runs the tool; returns its exit status and keeps what it printed.
    int run(const std::string& dataFolder, const std::string& arguments)
    {
        const std::string command = "HOME='" + temp / "home" + "' '" LEVEL_CHECK_PATH "' '" + dataFolder + "' " +
                                    arguments + " >'" + temp / "out" + "' 2>'" + temp / "err" + "'";
        const int status = std::system(command.c_str());
        output = test::readFile(temp / "out");
        errors = test::readFile(temp / "err");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    test::TempFolder temp;
    std::string output;
    std::string errors;
};

TEST_F(LevelCheck, TheCommittedDataFolderGivesTheStoredReport)
{
    ASSERT_EQ(run(SOURCE_ROOT "/assets", "0 1 6"), 0) << errors;
    EXPECT_EQ(output, test::readFile(SOURCE_ROOT "/tests/fixtures/level_check_normal_01.txt"));
    EXPECT_EQ(run(SOURCE_ROOT "/assets", "normal 1 6"), 0) << errors;
    EXPECT_EQ(output, test::readFile(SOURCE_ROOT "/tests/fixtures/level_check_normal_01.txt"));
}

TEST_F(LevelCheck, AMissingConfigurationFileIsNamed)
{
    const std::filesystem::path copy = temp.path() / "assets";
    std::filesystem::create_directory(copy);
    for (const char* folder : {"config", "levels", "xml"})
        std::filesystem::copy(SOURCE_ROOT "/assets/" + std::string(folder), copy / folder,
                              std::filesystem::copy_options::recursive);
    ASSERT_EQ(run(copy.string(), "0 1"), 0) << errors;
    std::filesystem::remove(copy / "config/game/artifacts.ini");
    EXPECT_EQ(run(copy.string(), "0 1"), 1);
    EXPECT_NE(errors.find("The resource 'config/game/artifacts.ini' is not loaded."), std::string::npos) << errors;
    EXPECT_EQ(output, "");
}

TEST_F(LevelCheck, BadArgumentsShowTheUsage)
{
    for (const char* arguments : {"", "0", "2 1", "normal 0", "extra -1", "0 1 x", "0 1 2 3"})
    {
        EXPECT_EQ(run(SOURCE_ROOT "/assets", arguments), 2) << arguments;
        EXPECT_EQ(errors.rfind("usage: level_check", 0), 0u) << arguments;
    }
}

} // namespace
