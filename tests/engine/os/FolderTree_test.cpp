#include "engine/os/FolderTree.h"

#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A temporary HOME with the XDG folders derived from it, and a game folder in the user data root.
class FolderTree : public testing::Test
{
protected:
    FolderTree() { env.setHome(home()); }

    std::string home() const { return temp / "home"; }
    std::string userFolder() const { return home() + "/.local/share/Maker/Game"; }
    std::string commonFolder() const { return home() + "/.local/state/Maker/Game"; }

    test::TempFolder temp;
    test::EnvironmentOverride env;
};

TEST_F(FolderTree, OnlyFoldersInsideTheDataAndStateRootsMayBeWiped)
{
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

TEST_F(FolderTree, WipesFilesAndSubFoldersButSkipsDotEntries)
{
    test::put(userFolder() + "/config.ini", "x");
    test::put(userFolder() + "/profiles/a/data.plsv", "x");
    test::put(userFolder() + "/.keep", "x");

    os::deleteFolderTree(userFolder());

    EXPECT_FALSE(fs::exists(userFolder() + "/config.ini"));
    EXPECT_FALSE(fs::exists(userFolder() + "/profiles"));
    // The dot entry stays, and with it the folder.
    EXPECT_TRUE(fs::exists(userFolder() + "/.keep"));

    fs::remove(userFolder() + "/.keep");
    os::deleteFolderTree(userFolder());
    EXPECT_FALSE(fs::exists(userFolder()));
}

TEST_F(FolderTree, LinksGoAndTheirTargetsStay)
{
    const std::string outside = temp / "outside";
    test::put(outside + "/precious/photo.png", "x");
    test::put(outside + "/notes.txt", "x");
    fs::create_directories(userFolder());
    fs::create_directory_symlink(outside + "/precious", userFolder() + "/folder_link");
    fs::create_symlink(outside + "/notes.txt", userFolder() + "/file_link");
    fs::create_symlink(temp / "missing", userFolder() + "/dangling_link");

    os::deleteFolderTree(userFolder());

    EXPECT_FALSE(fs::exists(fs::symlink_status(userFolder())));
    EXPECT_TRUE(fs::exists(outside + "/precious/photo.png"));
    EXPECT_TRUE(fs::exists(outside + "/notes.txt"));
}

TEST_F(FolderTree, TheFolderItselfAsALinkIsRemovedWithoutTouchingItsTarget)
{
    const std::string outside = temp / "outside";
    test::put(outside + "/photo.png", "x");
    fs::create_directories(fs::path(userFolder()).parent_path());
    fs::create_directory_symlink(outside, userFolder());

    os::deleteFolderTree(userFolder());

    EXPECT_FALSE(fs::exists(fs::symlink_status(userFolder())));
    EXPECT_TRUE(fs::exists(outside + "/photo.png"));
}

TEST_F(FolderTree, AFileThisProcessHoldsOpenStays)
{
    test::put(userFolder() + "/game.log", "--- Log started\n");
    test::put(userFolder() + "/sound.log", "x");
    std::ofstream openLog(userFolder() + "/game.log", std::ios::app);

    os::deleteFolderTree(userFolder());

    EXPECT_TRUE(fs::exists(userFolder() + "/game.log"));
    EXPECT_FALSE(fs::exists(userFolder() + "/sound.log"));
}

TEST_F(FolderTree, ARefusedFolderIsLeftAsItIs)
{
    test::put(home() + "/Documents/letter.txt", "x");
    test::put(home() + "/.local/share/other.txt", "x");

    os::deleteFolderTree(home());
    os::deleteFolderTree(home() + "/Documents");
    os::deleteFolderTree(home() + "/.local/share");

    EXPECT_TRUE(fs::exists(home() + "/Documents/letter.txt"));
    EXPECT_TRUE(fs::exists(home() + "/.local/share/other.txt"));
}

} // namespace
