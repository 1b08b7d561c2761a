#pragma once

#include "tests/common/TempFolder.h"
#include "tests/common/TestPaths.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// The parts of a run of several (--report with others): each part's lines after its line
// "== <part>", by part.
inline std::map<std::string, std::string> partsOf(const std::string& output)
{
    std::map<std::string, std::string> parts;
    std::istringstream lines(output);
    std::string* part = nullptr;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("== ", 0) == 0)
            part = &parts[line.substr(3)];
        else if (part)
            *part += line + "\n";
    return parts;
}

// The output of a run of several levels ("normal 1,2,5 --look") by level, in the order given: each
// level's lines after its line "=== level <n>". A run of one level prints no such line: its output.
inline std::vector<std::string> levelOutputs(const std::string& output)
{
    if (output.rfind("=== level ", 0) != 0)
        return {output};
    std::vector<std::string> levels;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("=== level ", 0) == 0)
            levels.emplace_back();
        else if (!levels.empty())
            levels.back() += line + "\n";
    return levels;
}

// The level check run on a data folder, with its home in a temporary folder. It draws through the
// system's OpenGL driver, whose allocations are not ours to check.
class LevelCheckRun : public ::testing::Test
{
protected:
    // Runs the tool; returns its exit status and keeps what it printed.
    int run(const std::string& dataFolder, const std::string& arguments)
    {
        const std::string command = "HOME='" + temp / "home" + "' ASAN_OPTIONS=detect_leaks=0 '" +
                                    std::string(test::kLevelCheckPath) + "' '" + dataFolder + "' " + arguments + " >'" +
                                    temp / "out" + "' 2>'" + temp / "err" + "'";
        const int status = std::system(command.c_str());
        output = test::readFile(temp / "out");
        errors = test::readFile(temp / "err");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The check of `arguments` passes and prints the golden file, the same bytes twice.
    void expectGoldenTwice(const std::string& dataFolder, const std::string& arguments, const std::string& golden)
    {
        ASSERT_EQ(run(dataFolder, arguments), 0) << errors;
        const std::string first = output;
        EXPECT_EQ(first, test::readFile(golden));
        ASSERT_EQ(run(dataFolder, arguments), 0) << errors;
        EXPECT_EQ(output, first);
    }

    // A copy of the data folder's configuration and levels (the extra campaign's too), files rather
    // than links.
    std::filesystem::path copyData(const std::string& name = "assets")
    {
        const std::filesystem::path copy = temp.path() / name;
        std::filesystem::create_directory(copy);
        for (const char* folder : {"config", "levels", "xml", "effects", "game", "common", "characters", "ce"})
            std::filesystem::copy(std::string(test::kDataFolder) + "/" + std::string(folder), copy / folder,
                                  std::filesystem::copy_options::recursive);
        return copy;
    }

    // A copy of the data folder whose file of the level folder ("levels/02") has `from` replaced by `to`.
    std::string copyWithLevelChange(const std::string& levelFolder, const std::string& from, const std::string& to)
    {
        const std::filesystem::path copy = copyData();
        const std::filesystem::path level = copy / levelFolder / "level.xml";
        std::string text = test::readFile(level);
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
        std::filesystem::remove(level);
        std::ofstream(level, std::ios::binary) << text;
        return copy.string();
    }

    // With the level file changed as copyWithLevelChange does, the check of `arguments` exits 1 and
    // its errors hold the message; the copy is removed afterwards.
    void expectBrokenLevel(const std::string& levelFolder, const std::string& arguments, const std::string& from,
                           const std::string& to, const std::string& message)
    {
        const std::string data = copyWithLevelChange(levelFolder, from, to);
        EXPECT_EQ(run(data, arguments), 1) << to;
        EXPECT_NE(errors.find(message), std::string::npos) << errors;
        std::filesystem::remove_all(data);
    }

    test::TempFolder temp;
    std::string output;
    std::string errors;
};
