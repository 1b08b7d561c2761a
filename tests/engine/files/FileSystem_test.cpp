/*
 * Runs the path, existence, deletion, copy, folder creation and special folder functions against a
 * real disk, and checks how the byte buffer owns its memory. Disk tests work inside their own
 * temporary folder, prepared with test helpers and the standard library. Copied files and created
 * folders are checked by the same independent means, so an error in one function under test cannot
 * hide an error in another. The special folder tests share a fixture that redirects the home
 * folder before each test body runs.
 */
#include "engine/files/FileSystem.h"

#include "engine/files/ByteBuffer.h"
#include "tests/common/TempFolder.h"

#include "tests/common/StringText.h"
#include <gtest/gtest.h>

using RBS::String;

namespace {

using test::str;

// Only a leading forward slash decides. Drive letters, a leading backslash and prefixes such as
// "user:" all count as relative, which is why createFolders ignores "C:/Games/New" further down.
TEST(FileSystem, AbsolutePathsStartWithASlash)
{
    EXPECT_TRUE(isAbsolutePath("/"));
    EXPECT_TRUE(isAbsolutePath("/tmp"));
    EXPECT_TRUE(isAbsolutePath("/home/user/Documents/x.txt"));
    EXPECT_TRUE(isAbsolutePath("//server"));
    EXPECT_FALSE(isAbsolutePath(""));
    EXPECT_FALSE(isAbsolutePath("a"));
    EXPECT_FALSE(isAbsolutePath("c:"));
    EXPECT_FALSE(isAbsolutePath("C:/Games"));
    EXPECT_FALSE(isAbsolutePath("user:config.ini"));
    EXPECT_FALSE(isAbsolutePath("config/config.ini"));
    EXPECT_FALSE(isAbsolutePath("\\tmp"));
    EXPECT_FALSE(isAbsolutePath("./x"));
}

TEST(FileSystem, ExistenceFoldersAndDeletion)
{
    test::TempFolder temp;
    test::writeFile(temp / "File.txt", "x");
    std::filesystem::create_directory(temp / "Folder");
    EXPECT_TRUE(fileExists(str(temp / "File.txt")));
    EXPECT_FALSE(fileExists(str(temp / "file.txt"))); // the disk is case-sensitive
    // A folder also counts as existing, so a caller that needs a file has to ask isDirectory as
    // well.
    EXPECT_TRUE(fileExists(str(temp / "Folder")));
    EXPECT_FALSE(fileExists(str(temp / "missing")));
    EXPECT_FALSE(fileExists(String()));
    EXPECT_TRUE(isDirectory(str(temp / "Folder")));
    EXPECT_FALSE(isDirectory(str(temp / "File.txt")));
    EXPECT_FALSE(isDirectory(str(temp / "missing")));
    // The folder is empty, so the standard remove would delete it; deleteFile has to refuse it
    // because it is a folder.
    EXPECT_FALSE(deleteFile(str(temp / "Folder")));
    EXPECT_TRUE(deleteFile(str(temp / "File.txt")));
    EXPECT_FALSE(fileExists(str(temp / "File.txt")));
    // Deleting a file that is already gone reports false rather than success.
    EXPECT_FALSE(deleteFile(str(temp / "File.txt")));
}

TEST(FileSystem, NonAsciiNamesAreUtf8OnDisk)
{
    test::TempFolder temp;
    // Joining with an empty name gives the temporary folder with its trailing separator, so a
    // String can be appended directly.
    const String name = str(temp / "") + String::fromUtf8("caf\xC3\xA9.txt");
    // The literal is split because a hex escape takes every hex digit that follows it, and the "b"
    // of "ber" would be read as part of the escape.
    createFolders(str(temp / "") + String::fromUtf8("\xC3\x9C" "ber"));
    EXPECT_TRUE(std::filesystem::is_directory(temp / "\xC3\x9C" "ber"));
    test::writeFile(temp / "caf\xC3\xA9.txt", "x");
    EXPECT_TRUE(fileExists(name));
}

TEST(FileSystem, CopyFileCopiesInBlocksOverAnExistingTarget)
{
    test::TempFolder temp;
    std::string bytes;
    // Multiplying by 7 and wrapping to a byte runs through all 256 values, zero and line ends
    // included, so a copy that treats the data as text would show. The length is no round block
    // size: with blocks of 4096, for example, the last one would hold 1808 bytes.
    for (int i = 0; i < 10000; ++i)
        bytes += char(i * 7);
    test::writeFile(temp / "from", bytes);
    // The target must be replaced, whereas std::filesystem::copy_file fails by default when the
    // target exists.
    test::writeFile(temp / "to", "a much older and different target");
    EXPECT_TRUE(copyFile(str(temp / "from"), str(temp / "to")));
    EXPECT_EQ(test::readFile(temp / "to"), bytes);
    EXPECT_EQ(test::readFile(temp / "from"), bytes);
}

// Reading zero bytes from the source is not a failure: the target must still be created and
// success reported.
TEST(FileSystem, CopyFileOfAnEmptyFile)
{
    test::TempFolder temp;
    test::writeFile(temp / "from", "");
    EXPECT_TRUE(copyFile(str(temp / "from"), str(temp / "to")));
    EXPECT_TRUE(std::filesystem::exists(temp / "to"));
    EXPECT_EQ(test::readFile(temp / "to"), "");
}

// The source has to be opened before the target is touched. In the opposite order "keep me" would
// be truncated and an empty "absent" would be left behind.
TEST(FileSystem, CopyFileFromAMissingSourceLeavesTheTarget)
{
    test::TempFolder temp;
    test::writeFile(temp / "to", "keep me");
    EXPECT_FALSE(copyFile(str(temp / "missing"), str(temp / "to")));
    EXPECT_EQ(test::readFile(temp / "to"), "keep me");
    EXPECT_FALSE(copyFile(str(temp / "missing"), str(temp / "absent")));
    EXPECT_FALSE(std::filesystem::exists(temp / "absent"));
}

TEST(FileSystem, CopyFileToAnUncreatableTargetFails)
{
    test::TempFolder temp;
    test::writeFile(temp / "from", "data");
    // The parent folders do not exist, and copyFile does not create them.
    EXPECT_FALSE(copyFile(str(temp / "from"), str(temp / "no/folder/to")));
    std::filesystem::create_directory(temp / "dir");
    EXPECT_FALSE(copyFile(str(temp / "from"), str(temp / "dir")));
    EXPECT_TRUE(std::filesystem::is_directory(temp / "dir"));
    EXPECT_EQ(test::readFile(temp / "from"), "data");
}

TEST(FileSystem, CreateFoldersMakesEveryMissingComponentWithItsCase)
{
    test::TempFolder temp;
    const std::string games = temp / "Games";
    std::filesystem::create_directory(games);
    // Two levels are missing here, so the parent has to be made before the child.
    createFolders(str(games + "/New/Sub"));
    EXPECT_TRUE(std::filesystem::is_directory(games + "/New"));
    EXPECT_TRUE(std::filesystem::is_directory(games + "/New/Sub"));
    EXPECT_FALSE(std::filesystem::exists(games + "/new"));
    // Already there: nothing changes; a trailing slash and runs of separators are fine.
    createFolders(str(games + "//New\\Sub/"));
    // On this disk a backslash is an ordinary name character, so Other/Deep appears only if
    // createFolders itself treats backslashes as separators.
    createFolders(str(games + "\\Other\\\\Deep"));
    EXPECT_TRUE(std::filesystem::is_directory(games + "/Other/Deep"));
}

TEST(FileSystem, CreateFoldersOfARelativePathCreatesNothing)
{
    test::TempFolder temp;
    const auto old = std::filesystem::current_path();
    // The process moves into the empty temporary folder so that anything created from a relative
    // path would land there and be noticed.
    std::filesystem::current_path(temp.path());
    createFolders("Rel/Sub");
    createFolders("C:/Games/New");
    createFolders("");
    // The working folder belongs to the whole process, so it is put back before the check and
    // before the temporary folder goes away.
    std::filesystem::current_path(old);
    EXPECT_TRUE(std::filesystem::is_empty(temp.path()));
}

TEST(FileSystem, CreateFoldersStopsAtAFileInTheWay)
{
    test::TempFolder temp;
    test::writeFile(temp / "blocker", "x");
    // The call must return without throwing, and the file must not be replaced by a folder.
    createFolders(str(temp / "blocker/Sub"));
    EXPECT_TRUE(std::filesystem::is_regular_file(temp / "blocker"));
}

TEST(FileSystem, ModuleFolderIsTheExecutablesFolderInItsRealCase)
{
    // On Linux this link names the running executable, which gives an expected value independent
    // of getModuleFolder.
    const std::string expected = std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/";
    EXPECT_EQ(getModuleFolder().toUtf8(), expected);
}

class SpecialFolders : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Home lies inside the temporary folder, so the results do not depend on the user who runs
        // the tests.
        env.setHome(home / "Home");
        std::filesystem::create_directory(home / "Home");
    }

    test::TempFolder home;
    // Declared after the folder, so it is destroyed first, while the folder still exists.
    test::EnvironmentOverride env;
};

TEST_F(SpecialFolders, DefaultsEndWithASlashAndAreNotCreated)
{
    const std::string h = home / "Home";
    EXPECT_EQ(getSpecialFolder(0).toUtf8(), h + "/.local/state/");
    EXPECT_EQ(getSpecialFolder(1).toUtf8(), h + "/.local/share/");
    EXPECT_EQ(getSpecialFolder(2).toUtf8(), h + "/Documents/");
    EXPECT_EQ(getSpecialFolder(3).toUtf8(), h + "/Desktop/");
    // Numbers outside 0 to 3 fall back to the folder of 0.
    EXPECT_EQ(getSpecialFolder(4).toUtf8(), h + "/.local/state/");
    EXPECT_EQ(getSpecialFolder(-1).toUtf8(), h + "/.local/state/");
    for (const char* folder : {"/.local/state", "/.local/share", "/Documents", "/Desktop"})
        EXPECT_FALSE(std::filesystem::exists(h + folder)) << folder;
}

TEST_F(SpecialFolders, XdgVariablesAndUserDirs)
{
    // One variable is set without a trailing slash and the next with one; both results must end in
    // exactly one.
    env.set("XDG_STATE_HOME", home / "State");
    env.set("XDG_DATA_HOME", home / "Data/");
    env.set("XDG_CONFIG_HOME", home / "Config");
    std::filesystem::create_directory(home / "Config");
    // The file is looked up below XDG_CONFIG_HOME, and $HOME in its values expands to the
    // overridden home. The folders it names do not exist and are returned all the same.
    test::writeFile(home / "Config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n"
                                                    "XDG_DESKTOP_DIR=\"$HOME/Arbeitsfl\xC3\xA4" "che\"\n");
    EXPECT_EQ(getSpecialFolder(0).toUtf8(), home / "State/");
    EXPECT_EQ(getSpecialFolder(1).toUtf8(), home / "Data/");
    EXPECT_EQ(getSpecialFolder(2).toUtf8(), home / "Home/Dokumente/");
    EXPECT_EQ(getSpecialFolder(3), String::fromUtf8(home / "Home/Arbeitsfl\xC3\xA4" "che/"));
}

TEST(ByteBuffer, OwnsAndFreesItsBlock)
{
    cByteBuffer buffer(4096);
    ASSERT_NE(buffer.getData(), nullptr);
    EXPECT_EQ(buffer.getSize(), 4096u);
    // Writing the last byte touches the far end of the block, where a block that is too small
    // would be overrun.
    buffer.getData()[4095] = 1;
    buffer.resize(10);
    EXPECT_EQ(buffer.getSize(), 10u);
    // Size zero means no block at all: the pointer becomes null, as in a default-constructed
    // buffer.
    buffer.resize(0);
    EXPECT_EQ(buffer.getData(), nullptr);
    EXPECT_EQ(buffer.getSize(), 0u);
    // Growing from empty must work again, and it gives release a block to free.
    buffer.resize(3);
    buffer.release();
    EXPECT_EQ(buffer.getData(), nullptr);
    EXPECT_EQ(buffer.getSize(), 0u);
    cByteBuffer empty;
    EXPECT_EQ(empty.getData(), nullptr);
}

} // namespace
