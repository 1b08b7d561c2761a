/*
 * Exercises the start-up check that compares the user's version.ini with the shipped one and, when
 * they differ, moves the old data into a dated set-aside folder. Each test of that check puts its
 * user files in place first, then calls tree.start(), then runs the check with a fixed day so that
 * folder names are predictable. Results are read from the returned folder and holdsStore, from the
 * recorded log lines and from the folders on disk. The last test calls the copying of the version
 * file on its own to see how a failed write ends.
 */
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
// A store as the game writes it would do; its bytes only have to arrive unchanged.
const std::string kStore = std::string("UGDC") + std::string(16, '\x7f') + std::string("\0\x01players", 10);

// std::tm counts years from 1900 and months from 0, so 2026-12-16 is stored as 126, 11, 16.
std::tm dayOf(int year, int month, int day)
{
    std::tm date{};
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    return date;
}

const std::tm kToday = dayOf(2026, 12, 16);

class UserDataVersion : public testing::Test
{
protected:
    UserDataVersion()
    {
        tree.putData("config/config.ini", "[Game]\r\n");
        tree.putData("config/version.ini", kShipped);
    }

    std::string commonFolder() const { return tree.home() + "/.local/state/Maker/Product"; }
    // Level and text must both match exactly, including the trailing \r\n.
    bool hasLine(eLogLevel level, const std::string& text)
    {
        for (const test::LogLine& line : logs.lines("game"))
            if (line == test::LogLine(level, text))
                return true;
        return false;
    }
    // The state a clean-up must leave behind: with the shipped version in place, the next start
    // finds matching versions and moves nothing.
    void expectOnlyTheShippedVersionAndTheSetAsideFolder(iFileManager& files)
    {
        EXPECT_EQ(test::readAll(files, "user:version.ini"), kShipped);
        EXPECT_EQ(test::namesIn(tree.userFolder()), (std::vector<std::string>{"set-aside", "version.ini"}));
    }

    test::RecordingLogManager logs;
    test::DataTree tree;
};

TEST_F(UserDataVersion, SetsAsideUserAndCommonDataUnlessTheVersionsMatchAndLosesNothing)
{
    // Letter case does not matter when versions are compared, so 1.2.b matches 1.2.B. An empty
    // version counts as out of date, whereas a missing or damaged file cannot be determined; these
    // share the folder suffix "unknown". In "../1.0 beta/x" the slashes and the space each become
    // an underscore, giving ".._1.0_beta_x", a single folder name that cannot lead out of
    // set-aside.
    const struct
    {
        // No value means that no version.ini is written for the case.
        std::optional<std::string> userVersionFile;
        const char* setAside; // nullptr: nothing set aside
        eLogLevel level;
        const char* line;
    } cases[] = {
        {std::nullopt, "2026-12-16-unknown", eLogLevel::Warning,
         "  cannot determine the version of local storage, perform cleanup.\r\n"},
        {"[UserData]\r\nversion = 1.2.B\r\n", nullptr, eLogLevel::Notice, "  local storage is up-to-date.\r\n"},
        {"[UserData]\r\nversion = 1.2.b\r\n", nullptr, eLogLevel::Notice, "  local storage is up-to-date.\r\n"},
        {"[UserData]\r\nversion = 1.1\r\n", "2026-12-16-1.1", eLogLevel::Warning,
         "  local storage is out of date, perform cleanup.\r\n"},
        {"[UserData]\r\nversion = \r\n", "2026-12-16-unknown", eLogLevel::Warning,
         "  local storage is out of date, perform cleanup.\r\n"},
        // A version that is no file name keeps its safe characters.
        {"[UserData]\r\nversion = ../1.0 beta/x\r\n", "2026-12-16-.._1.0_beta_x", eLogLevel::Warning,
         "  local storage is out of date, perform cleanup.\r\n"},
        // Damaged: the ini reader refuses a key given twice.
        {"[UserData]\r\nversion = 1.2.B\r\nversion = 1.1\r\n", "2026-12-16-unknown", eLogLevel::Warning,
         "  cannot determine the version of local storage, perform cleanup.\r\n"},
        {std::string("\x89\x00\xff[[\r\n\x01", 8), "2026-12-16-unknown", eLogLevel::Warning,
         "  cannot determine the version of local storage, perform cleanup.\r\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.userVersionFile.value_or("(no file)"));
        if (c.userVersionFile)
            tree.putUser("version.ini", *c.userVersionFile);
        tree.putUser("data.plsv", kStore);
        tree.putUser("profiles/player/notes.txt", "progress");
        test::put(commonFolder() + "/shared.dat", "shared");
        iFileManager& files = tree.start();
        // Drops lines from the start and from earlier rounds, so a match below comes from the
        // check itself.
        logs.clear();

        const sUserDataSetAside setAside = checkUserDataVersion(kToday);

        EXPECT_TRUE(hasLine(c.level, c.line));
        if (!c.setAside)
        {
            EXPECT_TRUE(setAside.folder.isEmpty());
            EXPECT_FALSE(setAside.holdsStore);
            EXPECT_EQ(test::readFile(tree.userFolder() + "/data.plsv"), kStore);
            EXPECT_EQ(test::readFile(commonFolder() + "/shared.dat"), "shared");
            // The user's own spelling survives: a file with 1.2.b is not rewritten with the
            // shipped text.
            EXPECT_EQ(test::readAll(files, "user:version.ini"), *c.userVersionFile);
        }
        else
        {
            // The returned folder is relative to the user folder; the common folder gets a
            // set-aside of the same relative name.
            const std::string relative = std::string("set-aside/") + c.setAside;
            EXPECT_EQ(setAside.folder.toUtf8(), relative);
            EXPECT_TRUE(setAside.holdsStore);
            const std::string aside = tree.userFolder() + "/" + relative;
            EXPECT_TRUE(hasLine(eLogLevel::Warning, "  what was there has been set aside in " + aside + ".\r\n"));
            // Every byte arrives, the old version file among them.
            EXPECT_EQ(test::readFile(aside + "/data.plsv"), kStore);
            EXPECT_EQ(test::readFile(aside + "/profiles/player/notes.txt"), "progress");
            EXPECT_EQ(test::readFile(aside + "/version.ini"), c.userVersionFile.value_or(""));
            // The comparison above expects an empty string when there was no file, so existence is
            // checked separately to tell a missing file from an empty one.
            EXPECT_EQ(fs::exists(aside + "/version.ini"), c.userVersionFile.has_value());
            EXPECT_EQ(test::readFile(commonFolder() + "/" + relative + "/shared.dat"), "shared");
            EXPECT_EQ(test::namesIn(commonFolder()), std::vector<std::string>{"set-aside"});
            expectOnlyTheShippedVersionAndTheSetAsideFolder(files);
        }
        // Both folders must go before the next round. A set-aside left from the same day would
        // push an equal name to "-2", and leftover files would be moved along with the new ones.
        fs::remove_all(tree.userFolder());
        fs::remove_all(commonFolder());
    }
}

TEST_F(UserDataVersion, AFirstStartWithNothingToMoveMakesNoFolder)
{
    iFileManager& files = tree.start();

    const sUserDataSetAside setAside = checkUserDataVersion(kToday);

    // The version is unknown here as well, but without data to move the check just installs the
    // shipped file.
    EXPECT_TRUE(setAside.folder.isEmpty());
    EXPECT_FALSE(setAside.holdsStore);
    EXPECT_EQ(test::readAll(files, "user:version.ini"), kShipped);
    EXPECT_EQ(test::namesIn(tree.userFolder()), std::vector<std::string>{"version.ini"});
    EXPECT_FALSE(fs::exists(commonFolder() + "/set-aside"));
}

TEST_F(UserDataVersion, OnlyTheStoreOrItsSecondCopyCountsAsThePlayersStore)
{
    // Each file is the sole content of the user folder in its round, so holdsStore depends on that
    // name alone. "data.plsv.corrupt" shows that the whole name has to match, not just its
    // beginning.
    const struct
    {
        const char* file;
        bool store;
    } cases[] = {{"data.plsv", true}, {"temp_data.plsv", true}, {"data.plsv.corrupt", false}, {"game.cfg", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        tree.putUser(c.file, "x");
        tree.start();

        const sUserDataSetAside setAside = checkUserDataVersion(kToday);

        EXPECT_EQ(setAside.folder.toUtf8(), "set-aside/2026-12-16-unknown");
        EXPECT_EQ(setAside.holdsStore, c.store);
        fs::remove_all(tree.userFolder());
    }
}

TEST_F(UserDataVersion, LaterCleanUpsKeepEarlierSetAsidesAndASecondOneOnTheSameDayTakesTheNextName)
{
    tree.putUser("data.plsv", "first");
    tree.start();
    ASSERT_EQ(checkUserDataVersion(kToday).folder.toUtf8(), "set-aside/2026-12-16-unknown");
    // The first check installed the shipped version. Left in place, it would match and the second
    // check would set nothing aside.
    fs::remove(tree.userFolder() + "/version.ini");
    tree.putUser("data.plsv", "second");
    iFileManager& files = tree.start();

    const sUserDataSetAside second = checkUserDataVersion(kToday);

    EXPECT_EQ(second.folder.toUtf8(), "set-aside/2026-12-16-unknown-2");
    EXPECT_TRUE(second.holdsStore);
    const std::string aside = tree.userFolder() + "/set-aside/";
    EXPECT_EQ(test::namesIn(aside), (std::vector<std::string>{"2026-12-16-unknown", "2026-12-16-unknown-2"}));
    EXPECT_EQ(test::readFile(aside + "2026-12-16-unknown/data.plsv"), "first");
    EXPECT_EQ(test::readFile(aside + "2026-12-16-unknown-2/data.plsv"), "second");
    expectOnlyTheShippedVersionAndTheSetAsideFolder(files);

    // Another day's clean-up takes that day's name.
    tree.putUser("version.ini", "[UserData]\r\nversion = 1.0\r\n");
    tree.start();
    // Nothing has this name yet, so no number is added; month and day are padded to two digits.
    EXPECT_EQ(checkUserDataVersion(dayOf(2027, 1, 2)).folder.toUtf8(), "set-aside/2027-01-02-1.0");
    EXPECT_EQ(test::readFile(aside + "2026-12-16-unknown/data.plsv"), "first");
}

TEST_F(UserDataVersion, ALinkInTheUserFolderIsSetAsideAsALinkAndItsTargetIsNotTouched)
{
    const std::string outside = tree.temp / "outside";
    test::put(outside + "/photo.png", "picture");
    tree.putUser("data.plsv", kStore);
    // Following the link would pull files from outside the user folder into the set-aside, so the
    // link itself has to move with its target path unchanged.
    fs::create_directory_symlink(outside, tree.userFolder() + "/pictures");
    tree.start();

    const sUserDataSetAside setAside = checkUserDataVersion(kToday);

    const std::string link = tree.userFolder() + "/" + setAside.folder.toUtf8() + "/pictures";
    ASSERT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), outside);
    EXPECT_EQ(test::namesIn(outside), std::vector<std::string>{"photo.png"});
    EXPECT_EQ(test::readFile(outside + "/photo.png"), "picture");
}

TEST_F(UserDataVersion, AnOpenLogStaysInPlace)
{
    tree.putUser("version.ini", "[UserData]\r\nversion = 0.9\r\n");
    tree.putUser("game.log", "--- Log started\r\n");
    tree.start();
    // Kept open throughout the check. On POSIX a rename takes an open file along, so later log
    // lines would end up in the set-aside folder.
    std::ofstream openLog(tree.userFolder() + "/game.log", std::ios::app);

    const sUserDataSetAside setAside = checkUserDataVersion(kToday);

    EXPECT_EQ(test::namesIn(tree.userFolder()), (std::vector<std::string>{"game.log", "set-aside", "version.ini"}));
    EXPECT_EQ(test::namesIn(tree.userFolder() + "/" + setAside.folder.toUtf8()),
              std::vector<std::string>{"version.ini"});
    // The moved version.ini makes a set-aside folder but does not count as a store.
    EXPECT_FALSE(setAside.holdsStore);
}

TEST_F(UserDataVersion, AVersionFileThatCannotBeReplacedIsAnErrorAndLeavesNoScratchFile)
{
    // A folder in the version file's place cannot be replaced by a file.
    fs::create_directories(tree.userFolder() + "/version.ini");
    tree.start();

    // Called directly, so that no clean-up can move the blocking folder away first.
    copyVersionFile(0);

    EXPECT_TRUE(hasLine(eLogLevel::Error, "  can't write user:version.ini, the next start cleans up again.\r\n"));
    // A temporary file left beside the target would appear in this listing.
    EXPECT_EQ(test::namesIn(tree.userFolder()), std::vector<std::string>{"version.ini"});
    EXPECT_TRUE(fs::is_directory(tree.userFolder() + "/version.ini"));
}

} // namespace
