/*
 * Runs a small crashing program in a child process and checks the archive it leaves under Desktop.
 * runCrashingProgram gathers the exit status, the file names and the first archive's entries into
 * an sRun. Each test then compares the status itself and hands the sRun to expectOneReport.
 */
#include "tests/common/TempFolder.h"
#include "tests/common/TestPaths.h"
#include "tests/common/ZipEntries.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct sRun
{
    int status = -1;
    std::vector<std::string> desktop;           // file names
    std::map<std::string, std::string> entries; // of the first archive there
    bool tempLeftEmpty = false;
};

// Runs the crashing program in a fresh home with boxes that answer by themselves.
sRun runCrashingProgram(const char* mode)
{
    test::TempFolder home;
    test::TempFolder temp;
    fs::create_directories(home.path() / "user");
    std::ofstream(home.path() / "user" / "config.ini") << "[Sleep]\n";
    // The environment is changed after the fork, in the child, so the test process keeps its own
    // HOME and TMPDIR.
    const pid_t pid = fork();
    if (pid == 0)
    {
        setenv("HOME", home.path().c_str(), 1);
        setenv("TMPDIR", temp.path().c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("DISPLAY");
        setenv("SETTLEMENT_NO_MESSAGE_BOXES", "1", 1);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        execl(test::kCrashingProgramPath, test::kCrashingProgramPath, mode, static_cast<char*>(nullptr));
        // Reached only when execl fails; _exit leaves without running the exit handlers copied
        // from the test process.
        _exit(127);
    }
    sRun run;
    int status = 0;
    waitpid(pid, &status, 0);
    // A signal gives 128 plus its number, so SIGSEGV (11 on Linux) reads as 139.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::error_code ignored;
    // With the error code a missing Desktop gives an empty loop instead of an exception, and the
    // size check fails later.
    for (const auto& entry : fs::directory_iterator(home.path() / "Desktop", ignored))
    {
        if (run.desktop.empty())
            run.entries = test::readZipEntries(entry.path().string());
        run.desktop.push_back(entry.path().filename().string());
    }
    run.tempLeftEmpty = fs::is_empty(temp.path());
    return run;
}

void expectOneReport(const sRun& run, const std::string& dumpExtension, const std::string& firstFrame)
{
    ASSERT_EQ(run.desktop.size(), 1u);
    const std::string& zipName = run.desktop[0];
    EXPECT_EQ(zipName.rfind("Tales__Part_2_crash_", 0), 0u) << zipName;
    // Cuts the four characters of ".zip"; the entries inside carry the same stem.
    const std::string stem = zipName.substr(0, zipName.size() - 4);
    const auto& entries = run.entries;
    ASSERT_EQ(entries.count(stem + ".info"), 1u) << zipName;
    const std::string& info = entries.at(stem + ".info");
    ASSERT_GE(info.size(), 2u);
    EXPECT_EQ(info.substr(0, 2), "\xFF\xFE");
    // The call stack names the function that failed, from the program's own debug information.
    std::string text;
    // Skips the two-byte mark and keeps the low byte of each UTF-16 unit, which is enough for
    // ASCII text.
    for (size_t i = 2; i + 1 < info.size(); i += 2)
        text += info[i];
    EXPECT_NE(text.find(firstFrame), std::string::npos) << text;
    EXPECT_NE(text.find("CrashingProgram.cpp, Line: "), std::string::npos) << text;
    EXPECT_EQ(entries.count(stem + dumpExtension), 1u);
    ASSERT_EQ(entries.count(stem + ".dxdiag"), 1u);
    // The tests' sound goes to OpenAL's null output.
    EXPECT_NE(entries.at(stem + ".dxdiag").find("\nSound Renderer: OpenAL Soft\n"), std::string::npos);
    EXPECT_EQ(entries.count("userdata/config.ini"), 1u);
    EXPECT_TRUE(run.tempLeftEmpty);
}

TEST(CrashReport, AWriteToAProtectedPageLeavesOneReportOnTheDesktop)
{
    const sRun run = runCrashingProgram("write-protected");
    EXPECT_EQ(run.status, 128 + SIGSEGV);
    expectOneReport(run, ".dmp", "writeToProtectedPage");
}

TEST(CrashReport, AnEscapingExceptionLeavesOneReportOnTheDesktop)
{
    const sRun run = runCrashingProgram("exception");
    // An exception ends in a plain exit code, not a signal, and its dump entry is ".dump" instead
    // of ".dmp".
    EXPECT_EQ(run.status, 1);
    expectOneReport(run, ".dump", "Generate Debug::Exception with message:");
}

} // namespace
