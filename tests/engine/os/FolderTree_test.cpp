/*
 * Checks which folders may be wiped and how the contents of a folder are set aside. Each test
 * works in a temporary home, so the data and state roots lie inside it. setFolderAside moves
 * entries into a batch folder such as aside/today below the folder itself and returns the path of
 * the batch with the moved names; an empty path means that no batch was made. The tests then
 * compare this result with what is left on disk.
 */
#include "engine/os/FolderTree.h"

#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Lists one level only, dot entries included. The names are sorted because directory_iterator has
// no fixed order; a missing folder makes it throw.
std::vector<std::string> namesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A temporary HOME with the XDG folders derived from it, and a game folder in the user data root.
class FolderTree : public testing::Test
{
protected:
    FolderTree() { env.setHome(home()); }

    std::string home() const { return temp / "home"; }
    std::string userFolder() const { return home() + "/.local/share/Maker/Game"; }
    std::string commonFolder() const { return home() + "/.local/state/Maker/Game"; }

    // The order matters: env is destroyed first, while the temporary folder still exists.
    test::TempFolder temp;
    test::EnvironmentOverride env;
};

TEST_F(FolderTree, OnlyFoldersInsideTheDataAndStateRootsMayBeWiped)
{
    // A folder must lie strictly below a root, so share/Maker passes and share itself does not,
    // with or without a slash at the end. Relative paths and paths with "." or ".." are refused,
    // even share/./Maker, which would end up inside.
    const struct
    {
        std::string path;
        bool wipeable;
    } cases[] = {
        {userFolder(), true},
        {userFolder() + "/", true},
        {commonFolder(), true},
        {home() + "/.local/share/Maker", true},
        {home() + "/.local/share", false},
        {home() + "/.local/share/", false},
        {home() + "/.local/state", false},
        {home(), false},
        {home() + "/", false},
        {home() + "/Documents", false},
        {"/", false},
        {"", false},
        {"/tmp", false},
        {".local/share/Maker/Game", false},
        {userFolder() + "/../../..", false},
        {home() + "/.local/share/./Maker", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(os::isWipeableFolder(c.path), c.wipeable) << c.path;
}

TEST_F(FolderTree, SetsAsideFilesAndFoldersWholeButNotDotEntriesOrEarlierSetAsides)
{
    test::put(userFolder() + "/config.ini", "settings");
    // The explicit length keeps the bytes after the zero: 5 + 1 + 5 = 11. Without it the string
    // would end at "store".
    test::put(userFolder() + "/profiles/a/data.plsv", std::string("store\0bytes", 11));
    test::put(userFolder() + "/.keep", "dot");
    test::put(userFolder() + "/aside/earlier/data.plsv", "earlier");

    const os::sSetAside moved = os::setFolderAside(userFolder(), "aside", "today");

    EXPECT_EQ(moved.folder, userFolder() + "/aside/today");
    // Only top-level entries are named, so "profiles" stands for its whole tree. The "aside"
    // folder has to be skipped, as it cannot be moved into its own subfolder.
    EXPECT_EQ(moved.names, (std::vector<std::string>{"config.ini", "profiles"}));
    EXPECT_EQ(test::readFile(moved.folder + "/config.ini"), "settings");
    EXPECT_EQ(test::readFile(moved.folder + "/profiles/a/data.plsv"), std::string("store\0bytes", 11));
    EXPECT_EQ(test::readFile(userFolder() + "/.keep"), "dot");
    EXPECT_EQ(test::readFile(userFolder() + "/aside/earlier/data.plsv"), "earlier");
    EXPECT_FALSE(fs::exists(userFolder() + "/config.ini"));
    EXPECT_FALSE(fs::exists(userFolder() + "/profiles"));
}

TEST_F(FolderTree, NothingToMoveMakesNoFolderAndATakenNameGetsANumber)
{
    test::put(userFolder() + "/.keep", "dot");
    // A dot entry alone does not count as something to move, and no empty "aside" folder may be
    // left behind.
    EXPECT_EQ(os::setFolderAside(userFolder(), "aside", "today").folder, "");
    EXPECT_FALSE(fs::exists(userFolder() + "/aside"));

    for (const char* expected : {"today", "today-2", "today-3"})
    {
        // Each round writes the file again, because the round before moved it away. Its text is
        // the name of the batch it should land in.
        test::put(userFolder() + "/file.txt", expected);
        const os::sSetAside moved = os::setFolderAside(userFolder(), "aside", "today");
        EXPECT_EQ(moved.folder, userFolder() + "/aside/" + expected);
    }
    // A later round that overwrote an earlier batch would show here as the wrong text.
    for (const char* batch : {"today", "today-2", "today-3"})
        EXPECT_EQ(test::readFile(userFolder() + "/aside/" + batch + "/file.txt"), batch);
}

TEST_F(FolderTree, LinksAreMovedAsLinksAndTheirTargetsStay)
{
    const std::string outside = temp / "outside";
    test::put(outside + "/precious/photo.png", "photo");
    test::put(outside + "/notes.txt", "notes");
    fs::create_directories(userFolder());
    // One link to a folder, one to a file and one to nothing: a move that followed links would
    // carry off the targets or fail on the missing one.
    fs::create_directory_symlink(outside + "/precious", userFolder() + "/folder_link");
    fs::create_symlink(outside + "/notes.txt", userFolder() + "/file_link");
    fs::create_symlink(temp / "missing", userFolder() + "/dangling_link");

    const os::sSetAside moved = os::setFolderAside(userFolder(), "aside", "today");

    EXPECT_EQ(moved.names, (std::vector<std::string>{"dangling_link", "file_link", "folder_link"}));
    // read_symlink reads the link itself, so it works for the dangling one too. The targets are
    // absolute and stay valid from the deeper folder.
    EXPECT_EQ(fs::read_symlink(moved.folder + "/folder_link"), outside + "/precious");
    EXPECT_EQ(fs::read_symlink(moved.folder + "/file_link"), outside + "/notes.txt");
    EXPECT_EQ(fs::read_symlink(moved.folder + "/dangling_link"), temp / "missing");
    EXPECT_EQ(test::readFile(outside + "/precious/photo.png"), "photo");
    EXPECT_EQ(test::readFile(outside + "/notes.txt"), "notes");
}

TEST_F(FolderTree, TheFolderItselfAsALinkIsRemovedWithoutTouchingItsTarget)
{
    const std::string outside = temp / "outside";
    test::put(outside + "/photo.png", "x");
    // Only the parent is created, since the link takes the place of the game folder itself.
    fs::create_directories(fs::path(userFolder()).parent_path());
    fs::create_directory_symlink(outside, userFolder());

    EXPECT_EQ(os::setFolderAside(userFolder(), "aside", "today").folder, "");

    // symlink_status does not follow links, so a link left behind would be noticed whatever its
    // target is.
    EXPECT_FALSE(fs::exists(fs::symlink_status(userFolder())));
    EXPECT_EQ(namesIn(outside), std::vector<std::string>{"photo.png"});
}

TEST_F(FolderTree, AFileThisProcessHoldsOpenStays)
{
    test::put(userFolder() + "/game.log", "--- Log started\n");
    test::put(userFolder() + "/sound.log", "x");
    // The stream has to stay open during the call, as that is what keeps game.log in place;
    // sound.log is not held and moves.
    std::ofstream openLog(userFolder() + "/game.log", std::ios::app);

    const os::sSetAside moved = os::setFolderAside(userFolder(), "aside", "today");

    EXPECT_EQ(moved.names, std::vector<std::string>{"sound.log"});
    EXPECT_TRUE(fs::exists(userFolder() + "/game.log"));
}

TEST_F(FolderTree, ARefusedFolderIsLeftAsItIs)
{
    test::put(home() + "/Documents/letter.txt", "x");
    test::put(home() + "/.local/share/other.txt", "x");

    // One folder above the roots, one beside them and one root itself: setting aside is refused
    // for the same folders that isWipeableFolder rejects.
    for (const std::string& folder : {home(), home() + "/Documents", home() + "/.local/share"})
        EXPECT_EQ(os::setFolderAside(folder, "aside", "today").folder, "") << folder;

    // The full listing would also reveal an "aside" folder made before the refusal.
    EXPECT_EQ(namesIn(home() + "/Documents"), std::vector<std::string>{"letter.txt"});
    EXPECT_EQ(namesIn(home() + "/.local/share"), std::vector<std::string>{"other.txt"});
}

} // namespace
