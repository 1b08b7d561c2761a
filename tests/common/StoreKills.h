#pragma once

#include "engine/base/Format.h"
#include "engine/files/FileManager.h"
#include "engine/files/Prefs.h"
#include "tests/common/DyingFileManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

// A game killed at every moment of a save, then started again and killed at every moment of that
// start's save, keeps its player. Shared by the Linux tests (a forked child per start) and the
// Windows ones (a program per start).
namespace test::store_kills {

const uint32_t kPayloadSize = 16 * 1024;

// What one start found in the store.
struct sStart
{
    int players = -1; // -1: the start died before it could tell
    RBS::String name;
    uint32_t generation = 0;
    bool corrupted = false;
};

inline sStart describe(const cPrefs& prefs)
{
    sStart found{prefs.getUserCount(), RBS::String(), 0, prefs.isCorrupted()};
    if (found.players > 0)
    {
        found.name = prefs.getUserName(0);
        found.generation = toUnsigned(prefs.get("generation", 0), 0);
        // A payload filled with the generation's byte: a store cut anywhere cannot pass as whole.
        std::string payload(kPayloadSize, '\0');
        if (prefs.get("payload", payload.data(), kPayloadSize, 0) != kPayloadSize ||
            payload != std::string(kPayloadSize, char(found.generation)))
            found.corrupted = true;
    }
    return found;
}

// One start of the game as far as its store goes, on a file manager whose process dies at moment
// `dieAt` of its changes to the disk (0: never): the store is loaded (what was found goes to the
// report file), the player "Ann" made when there is none, and the next generation saved. Returns
// 0 when the save succeeded, 1 when it failed.
inline int startAndSave(const RBS::String& gameFolder, int dieAt, const std::string& reportPath)
{
    DyingFileManager files("assets", "arf", gameFolder, dieAt);
    cPrefs prefs(true);
    prefs.reload();
    const sStart found = describe(prefs);
    {
        std::ofstream report(reportPath, std::ios::binary | std::ios::trunc);
        report << found.players << ' ' << found.generation << ' ' << found.corrupted << ' ' << found.name.toUtf8();
    }
    if (prefs.getUserCount() == 0)
    {
        prefs.addUser("Ann");
        prefs.setCurrentUser(0);
    }
    const uint32_t next = found.generation + 1;
    prefs.set("generation", toString(next), 0);
    const std::string payload(kPayloadSize, char(next));
    prefs.set("payload", payload.data(), kPayloadSize, 0);
    return prefs.save() ? 0 : 1;
}

// What a start wrote to the report file; players -1 when it wrote nothing (it died first).
inline sStart readReport(const std::string& reportPath)
{
    sStart found;
    std::ifstream report(reportPath, std::ios::binary);
    std::string name;
    if (report >> found.players >> found.generation >> found.corrupted)
    {
        report.get();
        std::getline(report, name);
        found.name = RBS::String::fromUtf8(name);
    }
    return found;
}

// The run: for every moment of the first start's save in turn, that start killed there, then for
// every moment of a second start in turn (its load, which may put the data file back, and its save)
// that one killed there, and a third start that finds the player. `start` runs one start in a
// process of its own (startAndSave) and returns how that process ended; `userFolder` is the store's
// folder; `check` loads the store in this process. Each run begins with a store saved whole
// (generation 1).
inline void killEveryMomentTwice(const std::function<int(int dieAt, const std::string& report)>& start,
                                 const std::filesystem::path& userFolder, const std::filesystem::path& scratch,
                                 const std::function<sStart()>& check)
{
    namespace fs = std::filesystem;
    const std::string report = (scratch / "report.txt").string();
    const fs::path afterFirst = scratch / "after-first";
    int runs = 0;
    for (int first = 1;; ++first)
    {
        fs::remove_all(userFolder);
        ASSERT_EQ(start(0, report), 0) << "the first store could not be saved";
        const int firstEnd = start(first, report);
        ASSERT_TRUE(firstEnd == 0 || firstEnd == DyingFileManager::kKilledStatus)
            << "first " << first << ": " << firstEnd;
        fs::remove_all(afterFirst);
        fs::copy(userFolder, afterFirst, fs::copy_options::recursive);
        for (int second = 1;; ++second)
        {
            SCOPED_TRACE("killed at moment " + std::to_string(first) + " of the first save, " + std::to_string(second) +
                         " of the second start");
            ++runs;
            fs::remove_all(userFolder);
            fs::copy(afterFirst, userFolder, fs::copy_options::recursive);
            std::remove(report.c_str());
            const int secondEnd = start(second, report);
            ASSERT_TRUE(secondEnd == 0 || secondEnd == DyingFileManager::kKilledStatus) << secondEnd;
            const sStart second_ = readReport(report);
            if (second_.players >= 0)
            {
                EXPECT_EQ(second_.players, 1);
                EXPECT_EQ(second_.name, "Ann");
                EXPECT_FALSE(second_.corrupted);
                // The first start saved generation 2 or was killed before its store was whole.
                EXPECT_TRUE(second_.generation == 1 || second_.generation == 2) << second_.generation;
            }
            const sStart third = check();
            EXPECT_EQ(third.players, 1);
            EXPECT_EQ(third.name, "Ann");
            EXPECT_FALSE(third.corrupted);
            // Never older than what the second start found; at most its own save.
            const uint32_t floor = second_.players >= 0 ? second_.generation : 1;
            EXPECT_TRUE(third.generation >= floor && third.generation <= 3) << third.generation << " after " << floor;
            if (::testing::Test::HasFailure() || secondEnd == 0)
                break;
        }
        if (::testing::Test::HasFailure() || firstEnd == 0)
            break;
    }
    // A save has some dozen moments: each start was killed at every one of them.
    EXPECT_GT(runs, 100);
}

} // namespace test::store_kills
