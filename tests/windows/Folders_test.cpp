/*
 * Checks where the os layer finds the Windows folders and how it reads Windows paths: drives,
 * shares, both slashes. The special folders come back with forward slashes and no slash at the
 * end, and parentOf and startsWith rely on that to compare them as plain text. The player folder
 * given to os::setDataFolders is state of the whole process, so the test that sets one also puts
 * the system's folders back. The path rules are tables of a path and its expected answer.
 */
#include "engine/files/FileSystem.h"
#include "engine/os/PosixFileSystem.h"
#include "engine/os/RuntimeFolder.h"
#include "tests/windows/WindowsTest.h"

#include <gtest/gtest.h>

namespace {

bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// Cuts at the last slash: "C:/Users/Ana" gives "C:/Users". A path with no slash comes back whole.
std::string parentOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

// The Linux variables that name these folders there change nothing on Windows.
TEST(WindowsFolders, TheFourRootsAreTheUsersFoldersAndTheMachinesOwn)
{
    const test::WideTempFolder elsewhere("xdg");
    const test::ScopedVariable data(L"XDG_DATA_HOME", elsewhere.path().wstring());
    const test::ScopedVariable state(L"XDG_STATE_HOME", elsewhere.path().wstring());
    os::setDataFolders("");
    const std::string user = os::getSpecialFolderPath(os::SpecialFolder::UserData);
    const std::string common = os::getSpecialFolderPath(os::SpecialFolder::CommonData);
    const std::string documents = os::getSpecialFolderPath(os::SpecialFolder::Documents);
    const std::string desktop = os::getSpecialFolderPath(os::SpecialFolder::Desktop);
    for (const std::string& folder : {user, common, documents, desktop})
    {
        SCOPED_TRACE(folder);
        EXPECT_TRUE(os::isAbsolutePath(RBS::String::fromUtf8(folder)));
        EXPECT_TRUE(os::isDirectory(folder));
        // parentOf knows only the forward slash, and a slash at the end would make it return the
        // same folder; the checks below depend on both.
        EXPECT_EQ(folder.find('\\'), std::string::npos);
        EXPECT_NE(folder.back(), '/');
    }
    // The roaming application data, the documents and the desktop are the user's own; the common
    // root is the machine's, outside every profile.
    EXPECT_TRUE(user.ends_with("/Roaming") || user.ends_with("/Application Data")) << user;
    // Two steps up from "C:/Users/Ana/AppData/Roaming" is "C:/Users/Ana". Documents and desktop
    // are then held only to the folder above that, "C:/Users".
    const std::string profile = parentOf(parentOf(user));
    EXPECT_TRUE(startsWith(documents, parentOf(profile))) << documents;
    EXPECT_TRUE(startsWith(desktop, parentOf(profile))) << desktop;
    EXPECT_NE(documents, desktop);
    EXPECT_FALSE(startsWith(common, profile)) << common;
}

TEST(WindowsFolders, AToolsPlayerFolderStandsForTheUserAndCommonRoots)
{
    // Read before the override, to compare with once it is taken back.
    const std::string system = os::getSpecialFolderPath(os::SpecialFolder::UserData);
    const test::WideTempFolder folder("Jürgen");
    os::setDataFolders(folder.utf8());
    EXPECT_EQ(os::getSpecialFolderPath(os::SpecialFolder::UserData), folder.utf8());
    EXPECT_EQ(os::getSpecialFolderPath(os::SpecialFolder::CommonData), folder.utf8());
    // The desktop is not redirected: it stays the system's even with a player folder set.
    EXPECT_NE(os::getSpecialFolderPath(os::SpecialFolder::Desktop), folder.utf8());
    os::setDataFolders("");
    EXPECT_EQ(os::getSpecialFolderPath(os::SpecialFolder::UserData), system);
}

TEST(WindowsFolders, PathsFromADriveOrAShareAreAbsolute)
{
    // "C:relative" depends on the current folder of drive C and "/rooted-without-drive" on the
    // current drive, so neither names one place by itself.
    const struct
    {
        const char* path;
        bool absolute;
    } cases[] = {{"C:/Program Files/Settlement", true},
                 {"c:\\Users\\J\xC3\xBCrgen", true},
                 {"//server/share/game", true},
                 {"\\\\server\\share", true},
                 {"C:relative", false},
                 {"assets/levels", false},
                 {"/rooted-without-drive", false},
                 {"", false}};
    for (const auto& item : cases)
        EXPECT_EQ(os::isAbsolutePath(RBS::String::fromUtf8(item.path)), item.absolute) << item.path;
}

TEST(WindowsFolders, TheRootOfAPathIsItsDriveOrItsShare)
{
    // The length takes in the slash after the root when there is one: "C:/" is 3 and
    // "//server/share/" is 2 + 6 + 1 + 5 + 1 = 15, while "\\server\share" ends without it at 14. A
    // path with neither drive nor share gives 0.
    const struct
    {
        const char* path;
        size_t root;
    } cases[] = {{"C:/Users/Ana/Documents", 3}, {"c:\\", 3},     {"//server/share/Documents/Settlement", 15},
                 {"\\\\server\\share", 14},     {"//server", 8}, {"Documents/Settlement", 0},
                 {"/rooted-without-drive", 0}};
    for (const auto& item : cases)
        EXPECT_EQ(os::getRootLength(item.path), item.root) << item.path;
}

// The folders of a file under the documents folder, however its path was joined: "/" or "\\", and
// runs of them.
TEST(WindowsFolders, FoldersAreMadeOnADrivePath)
{
    const test::WideTempFolder temp("settlement-folders");
    const std::string base = temp.utf8();
    // The cases below speak of a drive path, so a temp folder on a share would make them test
    // something else.
    ASSERT_EQ(os::getRootLength(base), 3u) << base;
    const struct
    {
        std::string given;
        std::string made;
    } cases[] = {
        {base + "/Documents//Settlement/Ana", base + "/Documents/Settlement/Ana"},
        {base + "\\J\xC3\xBCrgen\\Settlement\\", base + "/J\xC3\xBCrgen/Settlement"},
    };
    for (const auto& item : cases)
    {
        // The last part is made as a folder as well, with or without a separator after it. The
        // check uses the plain spelling, so doubled or backward slashes must not leave differently
        // named folders.
        createFolders(RBS::String::fromUtf8(item.given));
        EXPECT_TRUE(os::isDirectory(item.made)) << item.given;
    }
}

TEST(WindowsFolders, TheExecutableAndRuntimeFoldersAreRealFolders)
{
    const std::string executable = os::getExecutablePath();
    EXPECT_TRUE(executable.ends_with("/windows_platform_tests.exe")) << executable;
    // The folder has no slash at its end, so callers add their own before a file name.
    EXPECT_EQ(os::getExecutableFolder(), parentOf(executable));
    EXPECT_TRUE(os::isDirectory(os::getRuntimeFolder())) << os::getRuntimeFolder();
}

} // namespace
