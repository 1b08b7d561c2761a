/*
 * Checks the lookup that maps a path written in any letter case to the entries that exist on disk
 * below a root. The tests build real folders in a temporary folder and compare the whole resulting
 * string, including the parts that match nothing. The last test changes one folder between
 * lookups, so an answer taken from an outdated listing would fail.
 */
#include "engine/os/CaseBlindPath.h"

#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

TEST(CaseBlindPath, MatchesExistingComponentsInAnyCase)
{
    test::TempFolder temp;
    std::filesystem::create_directories(temp / "Config/Game");
    test::writeFile(temp / "Config/Game/Objects.INI", "x");
    // Two folders that differ only in case need a case-sensitive file system. Capitals come first
    // in byte order, so "EXACT", which equals neither name, resolves to "Exact".
    std::filesystem::create_directories(temp / "Exact");
    std::filesystem::create_directories(temp / "exact");
    const std::string root = temp.path().string();
    struct Case
    {
        const char* relative;
        const char* expected;
    };
    const Case cases[] = {
        {"config/game/objects.ini", "/Config/Game/Objects.INI"},
        {"CONFIG/GAME/OBJECTS.INI", "/Config/Game/Objects.INI"},
        {"Config//Game/objects.ini", "/Config/Game/Objects.INI"},
        // From the first component without a match on, the rest stays as written.
        {"config/New/Sub/File.txt", "/Config/New/Sub/File.txt"},
        {"config/game/objects.ini/Below", "/Config/Game/Objects.INI/Below"},
        // An exact match wins; otherwise the first in byte order.
        {"exact", "/exact"},
        {"Exact", "/Exact"},
        {"EXACT", "/Exact"},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(os::findCaseBlindPath(root, c.relative), root + c.expected) << c.relative;
        // A root that already ends in a slash gets no second one. For an empty relative path the
        // root comes back as given, here with its slash, hence the separate expectation.
        EXPECT_EQ(os::findCaseBlindPath(root + "/", c.relative), root + (*c.expected ? c.expected : "/")) << c.relative;
    }
}

TEST(CaseBlindPath, AMissingFolderKeepsEverythingAsWritten)
{
    test::TempFolder temp;
    const std::string missing = temp / "Missing";
    EXPECT_EQ(os::findCaseBlindPath(missing, "A/b"), missing + "/A/b");
}

// A kept listing follows every later change of its folder: entries added, removed and renamed,
// and the folder replaced by another one of the same name.
TEST(CaseBlindPath, AKeptListingFollowsChangesOfItsFolder)
{
    // The settle time is shared by the whole process. The destructor sets it on every way out of
    // the test, so later tests do not run with 0.
    struct KeepEveryListing
    {
        KeepEveryListing() { os::setCaseBlindListingSettleTime(0); }
        ~KeepEveryListing() { os::setCaseBlindListingSettleTime(1'000'000'000); }
    } keep;
    test::TempFolder temp;
    const std::filesystem::path folder = temp / "Data";
    std::filesystem::create_directories(folder);
    test::writeFile(folder / "Old.txt", "x");
    const std::string root = temp.path().string();
    // Past the coarsest tick of a file system's change times.
    const auto nextTick = [] { std::this_thread::sleep_for(std::chrono::milliseconds(30)); };

    // New.txt does not exist yet, so only "data" is corrected. A listing kept from this call must
    // not answer the same question once the file is written.
    EXPECT_EQ(os::findCaseBlindPath(root, "data/new.TXT"), root + "/Data/new.TXT");
    EXPECT_EQ(os::findCaseBlindPath(root, "data/OLD.txt"), root + "/Data/Old.txt");
    nextTick();
    test::writeFile(folder / "New.txt", "x");
    EXPECT_EQ(os::findCaseBlindPath(root, "data/new.TXT"), root + "/Data/New.txt");
    nextTick();
    std::filesystem::rename(folder / "Old.txt", folder / "Renamed.txt");
    EXPECT_EQ(os::findCaseBlindPath(root, "data/OLD.txt"), root + "/Data/OLD.txt");
    EXPECT_EQ(os::findCaseBlindPath(root, "data/renamed.TXT"), root + "/Data/Renamed.txt");
    nextTick();
    // The new folder has the same path but other contents, so a listing recognised by its path
    // alone would still find Renamed.txt.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    test::writeFile(folder / "Other.txt", "x");
    EXPECT_EQ(os::findCaseBlindPath(root, "data/renamed.TXT"), root + "/Data/renamed.TXT");
    EXPECT_EQ(os::findCaseBlindPath(root, "data/OTHER.txt"), root + "/Data/Other.txt");
}

} // namespace
