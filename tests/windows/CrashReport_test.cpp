/*
 * Starts a program that crashes on request and checks what it leaves behind: its exit code, one
 * new zip on the desktop and an empty temp folder. runCrashingProgram gathers these in an sRun,
 * finding the zip by comparing the desktop before and after the run. expectOneReport then unpacks
 * that zip and looks for the report text, the dump, the system description and the user folder's
 * config.ini. The desktop is the real one and outlives the run, so expectOneReport deletes the zip
 * once it has looked through it.
 */
#include "engine/os/PosixFileSystem.h"
#include "tests/windows/WindowsTest.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <unzip.h>

// After unzip.h, which declares what it uses.
#include <iowin32.h>

namespace {

namespace fs = std::filesystem;

std::set<fs::path> crashZipsOn(const fs::path& desktop)
{
    std::set<fs::path> zips;
    // With an error code passed, a desktop that can't be opened gives an empty range, and so an
    // empty set instead of an exception.
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(desktop, ignored))
        if (entry.path().filename().wstring().rfind(L"Tales__Part_2_crash_", 0) == 0)
            zips.insert(entry.path());
    return zips;
}

std::map<std::string, std::string> readZipEntries(const fs::path& path)
{
    std::map<std::string, std::string> entries;
    zlib_filefunc64_def functions;
    // These functions make minizip read the path as wide characters, so a desktop under a
    // non-ASCII profile name opens too. A zip that doesn't open gives an empty map, which fails
    // the caller's first entry count.
    fill_win32_filefunc64W(&functions);
    unzFile zip = unzOpen2_64(path.wstring().c_str(), &functions);
    if (!zip)
        return entries;
    for (int found = unzGoToFirstFile(zip); found == UNZ_OK; found = unzGoToNextFile(zip))
    {
        char name[512];
        unz_file_info64 info;
        unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        std::string bytes(static_cast<size_t>(info.uncompressed_size), '\0');
        unzOpenCurrentFile(zip);
        unzReadCurrentFile(zip, bytes.data(), static_cast<unsigned>(bytes.size()));
        unzCloseCurrentFile(zip);
        entries[name] = bytes;
    }
    unzClose(zip);
    return entries;
}

// The report's UTF-16 text as ASCII (its other letters dropped).
std::string asciiOf(const std::string& utf16)
{
    std::string text;
    // Starts at 2 to step over the byte order mark, then takes pairs of low and high byte: 43 00
    // adds "C", 1C 04 is dropped for its high byte.
    for (size_t i = 2; i + 1 < utf16.size(); i += 2)
        if (utf16[i + 1] == 0)
            text += utf16[i];
    return text;
}

struct sRun
{
    // Stays 0, with no zips, when the program could not be started; expectOneReport then fails on
    // the zip count.
    DWORD exitCode = 0;
    std::vector<fs::path> zips;
    bool tempLeftEmpty = false;
};

// Runs the crashing program beside this one with a user folder and a temp folder of its own.
sRun runCrashingProgram(const wchar_t* mode)
{
    const test::WideTempFolder data("J\xC3\xBCrgen");
    const test::WideTempFolder temp;
    fs::create_directories(data.path() / "user");
    std::ofstream(data.path() / "user" / "config.ini") << "[Sleep]\n";
    const fs::path desktop = test::pathOfUtf8(os::getSpecialFolderPath(os::SpecialFolder::Desktop));
    // Taken before the start, so zips left by earlier runs are not counted as this one's.
    const std::set<fs::path> before = crashZipsOn(desktop);
    sRun run;
    {
        // CreateProcessW below passes no environment block, so the child inherits this process's
        // variables: they have to be set before it starts.
        const test::ScopedVariable tmp(L"TMP", temp.path().wstring());
        const test::ScopedVariable tempVariable(L"TEMP", temp.path().wstring());
        const test::ScopedVariable drivers(L"ALSOFT_DRIVERS", L"null");
        const fs::path program = test::pathOfUtf8(os::getExecutableFolder() + "/" CRASHING_PROGRAM_NAME);
        std::wstring command = L"\"" + program.wstring() + L"\" " + mode + L" \"" + data.path().wstring() + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        // CreateProcessW may write into the command line, so it gets the string's own buffer.
        if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
            return run;
        WaitForSingleObject(process.hProcess, 120000);
        GetExitCodeProcess(process.hProcess, &run.exitCode);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    for (const fs::path& zip : crashZipsOn(desktop))
        if (!before.count(zip))
            run.zips.push_back(zip);
    run.tempLeftEmpty = fs::is_empty(temp.path());
    return run;
}

void expectOneReport(const sRun& run, const std::string& dumpExtension, const std::string& firstFrame)
{
    ASSERT_EQ(run.zips.size(), 1u);
    const std::map<std::string, std::string> entries = readZipEntries(run.zips[0]);
    const std::string zipName = run.zips[0].filename().string();
    // Drops the four characters of ".zip"; the report's entries are named by what is left.
    const std::string stem = zipName.substr(0, zipName.size() - 4);
    // Asserted, not expected, because at() on the next line would throw for a missing entry.
    ASSERT_EQ(entries.count(stem + ".info"), 1u) << zipName;
    const std::string text = asciiOf(entries.at(stem + ".info"));
    EXPECT_NE(text.find("Call stack"), std::string::npos) << text;
    EXPECT_NE(text.find(firstFrame), std::string::npos) << text;
    EXPECT_EQ(entries.count(stem + dumpExtension), 1u);
    ASSERT_EQ(entries.count(stem + ".dxdiag"), 1u);
    EXPECT_NE(entries.at(stem + ".dxdiag").find("System: Windows"), std::string::npos);
    EXPECT_EQ(entries.count("userdata/config.ini"), 1u);
    EXPECT_TRUE(run.tempLeftEmpty);
    std::error_code ignored;
    fs::remove(run.zips[0], ignored);
}

TEST(WindowsCrashReport, AWriteToAProtectedPageLeavesOneZipOnTheDesktop)
{
    const sRun run = runCrashingProgram(L"write-protected");
    EXPECT_NE(run.exitCode, 0u);
    expectOneReport(run, ".dmp", "Access Violation");
}

TEST(WindowsCrashReport, AnEscapingExceptionLeavesOneZipOnTheDesktop)
{
    const sRun run = runCrashingProgram(L"exception");
    EXPECT_EQ(run.exitCode, 1u);
    expectOneReport(run, ".dump", "Generate Debug::Exception with message:");
}

} // namespace
