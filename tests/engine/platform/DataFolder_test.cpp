#include "engine/platform/DataFolder.h"

#include "tests/common/MessageOf.h"
#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string text(const RBS::String& string) { return string.toUtf8(); }

// A prefix with the program's folder bin/ in a temporary folder; the data folders the case puts
// beside the program and where an installation puts it.
class DataFolderLookup : public ::testing::Test
{
protected:
    std::string programFolder() const { return (temp.path() / "prefix/bin").string() + "/"; }
    std::string besideFolder() const { return programFolder() + kDataFolderName + "/"; }
    // The installed data folder, each ".." taken away.
    std::string installedFolder() const
    {
        return (fs::path(programFolder()) / getInstalledDataFolder()).lexically_normal().string() + "/";
    }

    void makeFolders(bool beside, bool installed) const
    {
        fs::create_directories(programFolder());
        if (beside)
            fs::create_directories(besideFolder());
        if (installed)
            fs::create_directories(installedFolder());
    }

    test::TempFolder temp;
};

TEST(JoinFolders, DotsTakeAwayFoldersButNeverTheRootWhetherASlashOrADrive)
{
    struct Case
    {
        const char* folder;
        const char* relative;
        const char* joined;
    };
    const Case cases[] = {
        {"/opt/game/bin", "", "/opt/game/bin/"},
        {"/opt/game/bin/", "../share/settlement", "/opt/game/share/settlement/"},
        {"/opt//game/./bin/", "./assets/", "/opt/game/bin/assets/"},
        {"/bin", "../../../share", "/share/"},
        {"/", "", "/"},
        // A drive keeps its letter as the root instead of gaining a "/" before it.
        {"Z:/work/game/bin/", "", "Z:/work/game/bin/"},
        {"C:/Program Files/Game", "../share/settlement", "C:/Program Files/share/settlement/"},
        {"c:/bin", "../../../share", "c:/share/"},
        {"D:", "assets", "D:/assets/"},
        {"D:/", "", "D:/"},
        // Only a letter and ":" at the very start make a drive.
        {"/Z:/work", "..", "/Z:/"},
        {"/data/C:/x/", "../..", "/data/"},
#ifdef _WIN32
        {"//server/share/game/bin/", "../share/settlement", "//server/share/game/share/settlement/"},
        {"//server/share", "../../x", "//server/share/x/"},
#else
        // Elsewhere "//" is the root like "/".
        {"//server/share/game/bin/", "../share/settlement", "/server/share/game/share/settlement/"},
#endif
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.folder) + " + " + c.relative);
        EXPECT_EQ(text(joinFolders(c.folder, c.relative)), c.joined);
    }
}

TEST_F(DataFolderLookup, TheInstalledFolderIsShareOfThePrefixTheProgramIsIn)
{
    EXPECT_STREQ(getInstalledDataFolder(), "../share/settlement");
    EXPECT_EQ(installedFolder(), (temp.path() / "prefix/share/settlement").string() + "/");
}

TEST_F(DataFolderLookup, TheFolderBesideTheProgramComesFirstThenTheInstalledOne)
{
    struct Case
    {
        const char* what;
        bool beside;
        bool installed;
        bool findsBeside;
    };
    const Case cases[] = {
        {"a build folder", true, false, true},
        {"an installation", false, true, false},
        {"both", true, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        fs::remove_all(temp.path() / "prefix");
        makeFolders(c.beside, c.installed);
        // The executable's folder with or without its "/".
        for (const std::string& program : {programFolder(), programFolder().substr(0, programFolder().size() - 1)})
        {
            const sDataFolder found = findDataFolder(RBS::String::fromUtf8(program));
            if (c.findsBeside)
            {
                EXPECT_EQ(text(found.parent), programFolder());
                EXPECT_EQ(text(found.name), kDataFolderName);
                EXPECT_EQ(text(found.path()), besideFolder());
                // The key beside the program and its data folder.
                EXPECT_EQ(text(found.keyFolder), programFolder());
            }
            else
            {
                EXPECT_EQ(text(found.parent), (temp.path() / "prefix/share").string() + "/");
                EXPECT_EQ(text(found.name), "settlement");
                EXPECT_EQ(text(found.path()), installedFolder());
                // The key inside the installed data folder, the game's own folder there.
                EXPECT_EQ(text(found.keyFolder), installedFolder());
            }
        }
    }
}

TEST_F(DataFolderLookup, AFileInPlaceOfTheFolderBesideTheProgramIsPassedOver)
{
    makeFolders(false, true);
    std::ofstream(programFolder() + kDataFolderName) << "not a folder";
    EXPECT_EQ(text(findDataFolder(RBS::String::fromUtf8(programFolder())).path()), installedFolder());
}

TEST_F(DataFolderLookup, WithoutEitherTheStartEndsNamingBoth)
{
    makeFolders(false, false);
    // An empty share/ of the prefix holds no data folder either.
    fs::create_directories(temp.path() / "prefix/share");
    EXPECT_EQ(test::messageOf([this] { findDataFolder(RBS::String::fromUtf8(programFolder())); }),
              "The game's data folder is missing: neither '" + besideFolder() + "' nor '" + installedFolder() +
                  "' exists.");
}

} // namespace
