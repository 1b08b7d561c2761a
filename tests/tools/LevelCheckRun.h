#pragma once

#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

// The level check run on a data folder, with its home in a temporary folder. It draws through the
// system's OpenGL driver, whose allocations are not ours to check.
class LevelCheckRun : public ::testing::Test
{
protected:
    // Runs the tool; returns its exit status and keeps what it printed.
    int run(const std::string& dataFolder, const std::string& arguments)
    {
        const std::string command = "HOME='" + temp / "home" +
                                    "' ASAN_OPTIONS=detect_leaks=0 '" LEVEL_CHECK_PATH "' '" + dataFolder + "' " +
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
