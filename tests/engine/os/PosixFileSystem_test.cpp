/*
 * Runs the os file functions on real files and folders under temporary folders, then checks the
 * disk with a further os call, std::filesystem or stat. The refusals matter as much as the
 * successes: a delete or rename that returns false must leave the entries in place. The special
 * folder tests share a fixture that points HOME at a temporary folder, so each one sets variables
 * or writes a user-dirs.dirs file first and asks for the path afterwards.
 */
#include "engine/os/PosixFileSystem.h"

#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

void touch(const std::string& path)
{
    test::writeFile(path, "x");
}

TEST(OsFileSystem, ExistenceAndFolders)
{
    test::TempFolder temp;
    touch(temp / "file");
    EXPECT_TRUE(os::pathExists(temp / "file"));
    EXPECT_FALSE(os::isDirectory(temp / "file"));
    EXPECT_TRUE(os::pathExists(temp.path().string()));
    EXPECT_TRUE(os::isDirectory(temp.path().string()));
    EXPECT_FALSE(os::pathExists(temp / "missing"));
    EXPECT_FALSE(os::isDirectory(temp / "missing"));
    // An empty path names nothing; it is not taken for the current folder.
    EXPECT_FALSE(os::pathExists(""));
}

TEST(OsFileSystem, DeleteRemovesFilesOnly)
{
    test::TempFolder temp;
    touch(temp / "file");
    std::filesystem::create_directory(temp / "folder");
    EXPECT_TRUE(os::deleteFile(temp / "file"));
    EXPECT_FALSE(os::pathExists(temp / "file"));
    EXPECT_FALSE(os::deleteFile(temp / "file"));
    // The folder is empty, so the refusal comes from its being a folder and not from its content.
    EXPECT_FALSE(os::deleteFile(temp / "folder"));
    EXPECT_TRUE(os::isDirectory(temp / "folder"));
}

TEST(OsFileSystem, RenameMovesAFileAndReplacesFilesOnly)
{
    test::TempFolder temp;
    test::writeFile(temp / "new", "new text");
    test::writeFile(temp / "old", "old text");
    EXPECT_TRUE(os::renameFile(temp / "new", temp / "old"));
    EXPECT_FALSE(os::pathExists(temp / "new"));
    EXPECT_EQ(test::readFile(temp / "old"), "new text");

    // A folder in the way is never replaced, empty or not; the source stays.
    std::filesystem::create_directories(temp / "full/inside");
    std::filesystem::create_directory(temp / "empty");
    for (const char* folder : {"full", "empty"}) {
        EXPECT_FALSE(os::renameFile(temp / "old", temp / folder)) << folder;
        EXPECT_TRUE(os::isDirectory(temp / folder)) << folder;
        EXPECT_EQ(test::readFile(temp / "old"), "new text") << folder;
    }
    EXPECT_FALSE(os::renameFile(temp / "missing", temp / "other"));
    EXPECT_FALSE(os::pathExists(temp / "other"));
    // The parent no/such does not exist, and a rename makes no folders on the way.
    EXPECT_FALSE(os::renameFile(temp / "old", temp / "no/such/folder"));
    EXPECT_FALSE(os::renameFile("", temp / "other"));
    EXPECT_FALSE(os::renameFile(temp / "old", ""));
    EXPECT_TRUE(os::pathExists(temp / "old"));
}

TEST(OsFileSystem, CreateDirectoryReportsWhatHappened)
{
    test::TempFolder temp;
    // The mode expected below depends on the umask: 0777 without the bits of 022 is 0755. The
    // umask belongs to the whole process, so the old one is put back straight after the call.
    const mode_t old = umask(022);
    EXPECT_EQ(os::createDirectory(temp / "New"), os::CreateResult::Created);
    umask(old);
    EXPECT_TRUE(os::isDirectory(temp / "New"));
    // The name keeps its case: a folder New does not answer to new.
    EXPECT_FALSE(os::pathExists(temp / "new"));
    struct stat info;
    // The test stops here on failure, since info would hold no values.
    ASSERT_EQ(stat((temp / "New").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0755u);
    EXPECT_EQ(os::createDirectory(temp / "New"), os::CreateResult::AlreadyExists);
    // Only the last part of a path is created, so the missing parent a makes this fail.
    EXPECT_EQ(os::createDirectory(temp / "a/b"), os::CreateResult::Failed);
}

TEST(OsFileSystem, ListingIsSortedAndMarksFolders)
{
    test::TempFolder temp;
    touch(temp / "b.txt");
    touch(temp / "A.txt");
    touch(temp / ".hidden");
    std::filesystem::create_directory(temp / "sub");
    std::filesystem::create_directory_symlink(temp / "sub", temp / "link");
    const std::vector<os::DirEntry> entries = os::listDirectory(temp.path().string());
    // The count leaves out the . and .. entries, and a wrong one stops the test before the indexes
    // below run past the end.
    ASSERT_EQ(entries.size(), 5u);
    // The order is by byte value and not by locale: the dot is 0x2E, A is 0x41 and b is 0x62, so
    // capitals come before small letters.
    EXPECT_EQ(entries[0].name, ".hidden");
    EXPECT_EQ(entries[1].name, "A.txt");
    EXPECT_EQ(entries[2].name, "b.txt");
    EXPECT_EQ(entries[3].name, "link");
    EXPECT_EQ(entries[4].name, "sub");
    EXPECT_FALSE(entries[1].isDirectory);
    // A link is judged by its target, so a link to a folder counts as a folder.
    EXPECT_TRUE(entries[3].isDirectory);
    EXPECT_TRUE(entries[4].isDirectory);
    // A missing folder and an empty one give the same result, so a caller cannot tell them apart
    // by it.
    EXPECT_TRUE(os::listDirectory(temp / "missing").empty());
    EXPECT_TRUE(os::listDirectory(temp / "sub").empty());
}

TEST(OsFileSystem, ExecutablePathAndFolder)
{
    const std::string path = os::getExecutablePath();
    EXPECT_EQ(path, std::filesystem::read_symlink("/proc/self/exe").string());
    // This ties the test to the name of its own binary: if the test target is renamed, the name
    // here must follow.
    EXPECT_EQ(std::filesystem::path(path).filename(), "engine_os_tests");
    EXPECT_EQ(os::getExecutableFolder(), std::filesystem::path(path).parent_path().string());
}

class OsSpecialFolders : public ::testing::Test
{
protected:
    void SetUp() override { env.setHome(home.path().string()); }

    void writeUserDirs(const std::string& folder, const std::string& text)
    {
        std::filesystem::create_directories(folder);
        test::writeFile(folder + "/user-dirs.dirs", text);
    }

    test::TempFolder home;
    test::EnvironmentOverride env;
};

TEST_F(OsSpecialFolders, DefaultsUnderHome)
{
    const std::string h = home.path().string();
    EXPECT_EQ(os::getSpecialFolderPath(os::SpecialFolder::CommonData), h + "/.local/state");
    EXPECT_EQ(os::getSpecialFolderPath(os::SpecialFolder::UserData), h + "/.local/share");
    EXPECT_EQ(os::getSpecialFolderPath(os::SpecialFolder::Documents), h + "/Documents");
    EXPECT_EQ(os::getSpecialFolderPath(os::SpecialFolder::Desktop), h + "/Desktop");
    // Only asked for, not created.
    EXPECT_FALSE(std::filesystem::exists(h + "/.local"));
}

TEST_F(OsSpecialFolders, XdgBaseVariablesWin)
{
    // The slash at the end is dropped from the result.
    env.set("XDG_DATA_HOME", home / "data/");
    env.set("XDG_STATE_HOME", home / "state");
    EXPECT_EQ(os::getSpecialFolderPath(os::SpecialFolder::UserData), home / "data");
    EXPECT_EQ(os::getSpecialFolderPath(os::SpecialFolder::CommonData), home / "state");
}

TEST_F(OsSpecialFolders, RelativeOrEmptyXdgValuesAreIgnored)
{
    env.set("XDG_DATA_HOME", "relative/data");
    env.set("XDG_STATE_HOME", "");
    EXPECT_EQ(os::getSpecialFolderPath(os::SpecialFolder::UserData), home / ".local/share");
    EXPECT_EQ(os::getSpecialFolderPath(os::SpecialFolder::CommonData), home / ".local/state");
}

TEST_F(OsSpecialFolders, UserDirsFileNamesDocumentsAndDesktop)
{
    // $HOME is expanded, the slash after My Docs is dropped, and the comment and the music line
    // are passed over.
    writeUserDirs(home / ".config",
                  "# This file is written by xdg-user-dirs-update\n"
                  "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                  "XDG_DOCUMENTS_DIR=\"/srv/My Docs/\"\n"
                  "XDG_MUSIC_DIR=\"$HOME/Musik\"\n");
    EXPECT_EQ(os::getSpecialFolderPath(os::SpecialFolder::Desktop), home / "Schreibtisch");
    EXPECT_EQ(os::getSpecialFolderPath(os::SpecialFolder::Documents), "/srv/My Docs");
}

TEST_F(OsSpecialFolders, UserDirsFileUnderXdgConfigHome)
{
    // The file in .config must lose although it exists. Desktop is named in neither file and gets
    // its default.
    env.set("XDG_CONFIG_HOME", home / "cfg");
    writeUserDirs(home / "cfg", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    writeUserDirs(home / ".config", "XDG_DOCUMENTS_DIR=\"$HOME/Wrong\"\n");
    EXPECT_EQ(os::getSpecialFolderPath(os::SpecialFolder::Documents), home / "Dokumente");
    EXPECT_EQ(os::getSpecialFolderPath(os::SpecialFolder::Desktop), home / "Desktop");
}

TEST_F(OsSpecialFolders, UnusableUserDirsLinesFallBack)
{
    // The first value is not absolute and the second key only begins like XDG_DESKTOP_DIR, so
    // neither line counts.
    writeUserDirs(home / ".config",
                  "XDG_DOCUMENTS_DIR=\"relative\"\n"
                  "XDG_DESKTOP_DIRX=\"$HOME/Nope\"\n");
    EXPECT_EQ(os::getSpecialFolderPath(os::SpecialFolder::Documents), home / "Documents");
    EXPECT_EQ(os::getSpecialFolderPath(os::SpecialFolder::Desktop), home / "Desktop");
}

TEST_F(OsSpecialFolders, HomeWithATrailingSlash)
{
    env.set("HOME", home.path().string() + "/");
    EXPECT_EQ(os::getSpecialFolderPath(os::SpecialFolder::UserData), home / ".local/share");
}

} // namespace
