/*
 * Checks what a rename does to the disk and to the file manager's index together: a replaced
 * target, target folders made on the way, a translated target, and renames that are refused. The
 * index is filled when start() scans the folders, so a file that must be known beforehand is put
 * on disk first, and one that must stay unknown is put there afterwards. Results are read both
 * through the manager and straight from disk, since either could be right alone.
 */
#include "engine/files/FileManager.h"

#include "tests/common/TempFolder.h"
#include "tests/engine/files/DataTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;

using test::namesIn;
using test::put;
using test::readAll;
using test::writeAll;

// A data folder with the German overlay, HOME in the temporary folder.
class FileManagerRename : public ::testing::Test, public test::DataTree
{
protected:
    // Has to be in place before a test calls start(), which reads the language from it; de makes
    // local/de the overlay.
    void SetUp() override { putData("config/config.ini", "[Game]\nlanguage = de\n"); }
};

TEST_F(FileManagerRename, ReplacesTheTargetAndMovesTheIndexEntry)
{
    put(userFolder() + "/Config.INI", "old");
    cFileManager& manager = start();
    writeAll(manager, "user:config.ini.new", "new");
    EXPECT_TRUE(manager.rename("USER:config.ini.new", "user:config.ini"));
    EXPECT_EQ(readAll(manager, "user:config.ini"), "new");
    EXPECT_FALSE(manager.exists("user:config.ini.new"));
    EXPECT_THROW(manager.open("user:config.ini.new", FILE_MODE_READ), Debug::Exception);
    // The existing file of that name was replaced in its own case, not joined by a second one.
    EXPECT_EQ(namesIn(userFolder()), std::vector<std::string>{"Config.INI"});
    std::list<RBS::String> keys;
    // Keys are lower case even where the disk says Config.INI, so a single entry shows that the
    // moved file took over the target's key.
    manager.listFiles(keys, "user:", true);
    EXPECT_EQ(keys, std::list<RBS::String>{"user:config.ini"});
}

TEST_F(FileManagerRename, CreatesTheTargetsFolders)
{
    cFileManager& manager = start();
    writeAll(manager, "user:a.txt", "a");
    EXPECT_TRUE(manager.rename("user:a.txt", "user:Sub/Deeper/b.txt"));
    EXPECT_EQ(test::readFile(userFolder() + "/Sub/Deeper/b.txt"), "a");
    EXPECT_EQ(readAll(manager, "user:sub/deeper/b.txt"), "a");
}

TEST_F(FileManagerRename, ATranslatedNameRenamesOverTheTranslatedFile)
{
    put(assets() + "/config/x.ini", "plain");
    put(assets() + "/local/de/config/x.ini", "translated");
    cFileManager& manager = start();
    writeAll(manager, "user:x.ini", "moved");
    // With de active, config/x.ini stands for local/de/config/x.ini, so the translated copy is
    // replaced and the plain one keeps its text.
    EXPECT_TRUE(manager.rename("user:x.ini", "config/x.ini"));
    EXPECT_EQ(test::readFile(assets() + "/local/de/config/x.ini"), "moved");
    EXPECT_EQ(test::readFile(assets() + "/config/x.ini"), "plain");
    EXPECT_EQ(readAll(manager, "config/x.ini"), "moved");
}

TEST_F(FileManagerRename, FailuresChangeNothing)
{
    struct Case
    {
        const char* what;
        const char* from;
        const char* to;
    };
    const Case cases[] = {
        {"source never indexed", "user:late.txt", "user:target.txt"},
        {"source missing", "user:missing.txt", "user:target.txt"},
        {"target leaves its root", "user:source.txt", "user:../escape.txt"},
        {"target is absolute", "user:source.txt", "user:/tmp/escape.txt"},
        {"target is a folder", "user:source.txt", "user:folder"},
    };
    cFileManager& manager = start();
    writeAll(manager, "user:source.txt", "source");
    // The inner folder would be gone if a rename had replaced or cleared the target folder.
    fs::create_directories(userFolder() + "/folder/inside");
    put(userFolder() + "/late.txt", "made after the scan");
    for (const Case& c : cases) {
        EXPECT_FALSE(manager.rename(c.from, c.to)) << c.what;
        EXPECT_EQ(readAll(manager, "user:source.txt"), "source") << c.what;
        EXPECT_EQ(test::readFile(userFolder() + "/late.txt"), "made after the scan") << c.what;
        EXPECT_FALSE(manager.exists("user:target.txt")) << c.what;
        EXPECT_TRUE(fs::is_directory(userFolder() + "/folder/inside")) << c.what;
    }
    // The user root is .local/share/Maker/Product, so user:../escape.txt would have landed one
    // level up, here.
    EXPECT_FALSE(fs::exists(temp / "home/.local/share/Maker/escape.txt"));
}

} // namespace
