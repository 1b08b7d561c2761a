/*
 * Exercises the file manager against real folders and packs in a temporary tree: name lookup,
 * translation overlay, root folders, writing, listing, copying and start-up failures. A test lays
 * out its files, settings and environment first and then calls start(), which scans the tree,
 * reads config.ini and app.path and builds an index keyed by lower-case names. Reading goes by
 * that index, so files added later stay unknown until rescan() or registerFile(). The pack tests
 * add a key and written packs to the same fixture, and the last one reads packed files from two
 * threads at once.
 */
#include "engine/files/FileManager.h"

#include "engine/base/Language.h"
#include "engine/files/LogManager.h"
#include "tests/common/MessageOf.h"
#include "tests/common/TempFolder.h"
#include "tests/engine/files/DataTree.h"
#include "tests/engine/files/PackWriter.h"

#include <gtest/gtest.h>

#include "tests/common/StringText.h"
#include <algorithm>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

using test::str;

using test::messageOf;
using test::put;
using test::readAll;
using test::writeAll;

// Keeps the order in which listFiles() delivers the keys, so the expected lists in the tests check
// the order as well as the content. The keys become UTF-8 strings so that they compare with plain
// literals and print readably on failure.
std::vector<std::string> list(iFileManager& files, const char* folder, bool recursive)
{
    std::list<RBS::String> keys;
    files.listFiles(keys, folder, recursive);
    std::vector<std::string> result;
    for (const RBS::String& key : keys)
        result.push_back(key.toUtf8());
    return result;
}

// The mask drops the file type bits and leaves the nine permission bits, so results compare
// directly with octal modes such as 0700. A path that cannot be examined gives 0xFFFF, which lies
// above 0777 and so can't be mistaken for a real mode.
unsigned permissionsOf(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? unsigned(info.st_mode & 0777) : 0xFFFFu;
}

// A data folder "assets" in a game folder, HOME (created) in the same temporary folder.
class FileManagerTest : public ::testing::Test, public test::DataTree
{
protected:
    void SetUp() override
    {
        fs::create_directories(home());
        // Mixed case on disk and Windows line ends are deliberate input: start() has to find this
        // file under its lower-case key and still read the language as de.
        putData("Config/Config.INI", "[Game]\r\nlanguage = de\r\n");
    }
};

TEST_F(FileManagerTest, NamesOpenUnderAnyCaseAndSeparators)
{
    putData("Levels/01/Level.XML", "<level/>");
    // The pack extension counts only in its exact case. A file ending in .arf would be opened as a
    // pack and stop the start with this content, while .ARF stays an ordinary file.
    putData("Packs/DATA.ARF", "not read as a pack");
    cFileManager& manager = start();
    EXPECT_EQ(readAll(manager, "packs/data.arf"), "not read as a pack");
    // Backslashes equal slashes, runs of separators count as one, and leading backslashes are
    // dropped for this lookup, so all five spellings reach the key config/config.ini.
    for (const char* name : {"Config\\Config.INI", "config//config.ini", "config/config.ini", "CONFIG/CONFIG.INI",
                             "\\\\config\\\\config.ini"})
        EXPECT_EQ(readAll(manager, name), "[Game]\r\nlanguage = de\r\n") << name;
    for (const char* name : {"levels/01/level.xml", "LEVELS\\01\\LEVEL.XML", "levels//01/Level.xml"})
        EXPECT_EQ(readAll(manager, name), "<level/>") << name;
    // The real case on disk, not the key.
    EXPECT_EQ(manager.getRealPath("levels/01/level.xml").toUtf8(), assets() + "/Levels/01/Level.XML");
    EXPECT_EQ(manager.getStoredFileName("levels/01/level.xml").toUtf8(), "Level.XML");
    EXPECT_EQ(manager.getStoredFileName("Levels/01/Missing.Xml").toUtf8(), "Missing.Xml") << "not indexed: as asked";
    EXPECT_EQ(iFileManager::getInstance(), &manager);
}

TEST_F(FileManagerTest, MissingNamesAreNotFound)
{
    cFileManager& manager = start();
    // The two calls differ for an unknown name: open() throws, exists() just answers false.
    EXPECT_EQ(messageOf([&] { manager.open("config/missing.ini", FILE_MODE_READ); }), "error_file_not_found");
    EXPECT_FALSE(manager.exists("config/missing.ini"));
}

TEST_F(FileManagerTest, TheTranslatedCopyWinsForReading)
{
    // The three names cover the possible states: x has a plain and a translated copy, y exists
    // only in the active language, and z only in another one.
    putData("config/x.ini", "plain x");
    putData("Local/DE/Config/X.ini", "translated x");
    putData("local/de/config/y.ini", "translated y");
    putData("local/fr/config/z.ini", "french z");
    cFileManager& manager = start();
    EXPECT_EQ(Language::getLanguage(), "de");
    EXPECT_EQ(readAll(manager, "config/x.ini"), "translated x");
    // The overlay adds a second way to a translated file; its own path under local/de keeps
    // working.
    EXPECT_EQ(readAll(manager, "local/de/config/x.ini"), "translated x");
    EXPECT_TRUE(manager.exists("config/y.ini"));
    EXPECT_EQ(readAll(manager, "Config/Y.ini"), "translated y");
    EXPECT_FALSE(manager.exists("config/z.ini"));
    // Translated files are listed under their plain keys. x.ini appears once although two copies
    // exist, y.ini appears although its plain folder has no such file, and the French z.ini is
    // left out.
    const std::vector<std::string> expected = {"config/app.path", "config/config.ini", "config/x.ini", "config/y.ini"};
    EXPECT_EQ(list(manager, "config", false), expected);
    // The overlay comes back after a rescan.
    manager.rescan();
    EXPECT_EQ(readAll(manager, "config/x.ini"), "translated x");
}

TEST_F(FileManagerTest, TheLanguageSettingChoosesTheOverlay)
{
    struct Case
    {
        const char* config;
        const char* language;
        const char* x;    // what config/x.ini reads
        bool yExists;     // whether config/y.ini answers
    };
    // The setting's case is kept for getLanguage() but ignored when the folder is looked up, so DE
    // still finds local/de. Of a list such as "de, en" the first entry counts. A language without
    // a folder, like fr, just leaves the plain files.
    const Case cases[] = {
        {"[Game]\nlanguage = DE\n", "DE", "translated x", true},
        {"[Game]\nlanguage = de, en\n", "de", "translated x", true},
        {"[Game]\nlanguage = fr\n", "fr", "plain x", false},
        // No language: no overlay at all (not every translation under its folder name).
        {"[Game]\nlanguage =\n", "", "plain x", false},
        {"[Other]\nlanguage = de\n", "", "plain x", false},
    };
    putData("config/x.ini", "plain x");
    putData("local/de/config/x.ini", "translated x");
    putData("local/de/config/y.ini", "translated y");
    for (const Case& c : cases) {
        // The language is read during start(), so the setting has to be rewritten before each new
        // manager is made.
        putData("Config/Config.INI", c.config);
        cFileManager& manager = start();
        EXPECT_EQ(Language::getLanguage(), c.language) << c.config;
        EXPECT_EQ(readAll(manager, "config/x.ini"), c.x) << c.config;
        EXPECT_EQ(manager.exists("config/y.ini"), c.yExists) << c.config;
        // With an empty language, cutting only the local/ part from the path would leave
        // de/config/x.ini as a key; no case may let that name answer.
        EXPECT_FALSE(manager.exists("de/config/x.ini")) << c.config;
    }
}

TEST_F(FileManagerTest, TheAppPathIsReadInTheDataFoldersLanguageAndThePlayersLanguageServesTheRest)
{
    struct Case
    {
        const char* what;
        const char* dataLanguage; // the data folder's config.ini
        const char* own;          // the player's choice in the user folder's config.ini, if any
        const char* locale;       // LANG
        const char* userFolder;   // under ~/.local/share
        const char* language;
        const char* x; // what config/x.ini reads
    };
    // In the second case de gives Hersteller/Produkt, where the stored en is found, so x.ini reads
    // plain. In the third, app.path is read in en and gives Maker/Product, and the locale then
    // switches to de, so x.ini reads translated.
    const Case cases[] = {
        {"the data folder's language", "de", "", "C", "Hersteller/Produkt", "de", "translated x"},
        {"the player chose another", "de", "en", "C", "Hersteller/Produkt", "en", "plain x"},
        {"the locale asks for another", "en", "", "de_DE.UTF-8", "Maker/Product", "de", "translated x"},
        {"no translated path", "fr", "", "C", "Maker/Product", "fr", "plain x"},
    };
    putData("local/de/config/app.path", "Hersteller/Produkt");
    putData("config/x.ini", "plain x");
    putData("local/de/config/x.ini", "translated x");
    // The header row names the columns id, en and de; en and de are the languages that the
    // player's setting and the locale switch to in the cases.
    putData("xml/strings.xml", "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"><Worksheet><Table>"
                               "<Row><Cell><Data>id</Data></Cell><Cell><Data>en</Data></Cell><Cell><Data>de</Data>"
                               "</Cell></Row></Table></Worksheet></Workbook>");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Clears the user folder of the round before, so that a language stored there can't carry
        // over into a later case.
        fs::remove_all(home() + "/.local");
        putData("Config/Config.INI", std::string("[Game]\nlanguage = ") + c.dataLanguage + "\n");
        // An empty string, not a null pointer, stands for no choice. The file has to lie in the
        // folder that the data language leads to, otherwise start() would not come across it.
        if (*c.own)
            put(home() + "/.local/share/" + c.userFolder + "/config.ini",
                std::string("[Game]\nlanguage = ") + c.own + "\n");
        env.setLocale("", "", "", c.locale);
        cFileManager& manager = start();
        EXPECT_EQ(manager.getUserFolder().toUtf8(), home() + "/.local/share/" + c.userFolder + "/");
        EXPECT_EQ(manager.getCommonFolder().toUtf8(), home() + "/.local/state/" + c.userFolder + "/");
        EXPECT_EQ(Language::getLanguage(), c.language);
        EXPECT_EQ(readAll(manager, "config/x.ini"), c.x);
    }
}

TEST_F(FileManagerTest, RootsLieUnderTheXdgFolders)
{
    cFileManager& manager = start();
    EXPECT_EQ(manager.getDataFolder().toUtf8(), assets() + "/");
    EXPECT_EQ(manager.getCommonFolder().toUtf8(), home() + "/.local/state/Maker/Product/");
    EXPECT_EQ(manager.getUserFolder().toUtf8(), home() + "/.local/share/Maker/Product/");
    EXPECT_EQ(manager.getDocsFolder().toUtf8(), home() + "/Documents/");
    EXPECT_EQ(manager.getDesktopFolder().toUtf8(), home() + "/Desktop/");
    // The user root is private; the other roots are made only when something is written there.
    EXPECT_EQ(permissionsOf(home() + "/.local/share/Maker"), 0700u);
    EXPECT_EQ(permissionsOf(userFolder()), 0700u);
    // Has to run before the writes below, because writing to docs: and common: creates two of
    // these folders.
    for (const char* untouched : {"/.local/state", "/Documents", "/Desktop"})
        EXPECT_FALSE(fs::exists(home() + untouched)) << untouched;
    writeAll(manager, "docs:Stats/001.txt", "d");
    EXPECT_EQ(test::readFile(home() + "/Documents/Stats/001.txt"), "d");
    // The prefix of a root ignores case too: written through Common:, the file answers under
    // common: afterwards.
    writeAll(manager, "Common:Shared/State.txt", "s");
    EXPECT_EQ(test::readFile(home() + "/.local/state/Maker/Product/Shared/State.txt"), "s");
    EXPECT_EQ(readAll(manager, "common:shared/state.txt"), "s");
}

TEST_F(FileManagerTest, RootsFollowTheXdgVariables)
{
    // The variables and the user-dirs.dirs file are in place before start(), whose manager reports
    // the roots derived from them.
    env.set("XDG_DATA_HOME", temp / "data");
    env.set("XDG_STATE_HOME", temp / "state");
    env.set("XDG_CONFIG_HOME", temp / "config");
    // Covers both forms of entry: one relative to $HOME, which has to be expanded, and one
    // absolute path, which is taken as it is.
    put(temp / "config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\nXDG_DESKTOP_DIR=\"" + (temp / "Desk") + "\"\n");
    cFileManager& manager = start();
    EXPECT_EQ(manager.getCommonFolder().toUtf8(), temp / "state/Maker/Product/");
    EXPECT_EQ(manager.getUserFolder().toUtf8(), temp / "data/Maker/Product/");
    EXPECT_EQ(manager.getDocsFolder().toUtf8(), home() + "/Papers/");
    EXPECT_EQ(manager.getDesktopFolder().toUtf8(), temp / "Desk/");
    writeAll(manager, "docs:Stats/001.txt", "d");
    EXPECT_EQ(test::readFile(home() + "/Papers/Stats/001.txt"), "d");
    writeAll(manager, "DESKTOP:report.zip", "z");
    EXPECT_EQ(test::readFile(temp / "Desk/report.zip"), "z");
}

TEST_F(FileManagerTest, AnExistingUserRootKeepsItsPermissions)
{
    fs::create_directories(userFolder());
    // Differs on purpose from the 0700 that start() gives a user root it creates itself, so a
    // changed mode would show.
    fs::permissions(userFolder(), fs::perms(0755));
    start();
    EXPECT_EQ(permissionsOf(userFolder()), 0755u);
}

TEST_F(FileManagerTest, TheAppPathMustBeAPlainRelativePath)
{
    struct Case
    {
        const char* text;
        const char* userFolder; // under XDG_DATA_HOME; null when construction must fail
    };
    // A byte order mark and blanks around the text are dropped, backslashes become slashes, and
    // doubled or trailing slashes collapse. What is left must be a non-empty relative path without
    // "." or ".." parts and without control characters, so a tab is fine at the end but not inside
    // a name. The literal with \x9C is split because the following "be" would otherwise be read as
    // more hex digits.
    const Case cases[] = {
        {"Maker/Product", "Maker/Product/"},
        {"\xEF\xBB\xBF  Maker\\Product \r\n", "Maker/Product/"},
        {"Maker//Product/", "Maker/Product/"},
        {"\xC3\x9C" "ber/Spiel", "\xC3\x9C" "ber/Spiel/"},
        {"", nullptr},
        {" \r\n\t", nullptr},
        {"\xEF\xBB\xBF", nullptr},
        {"../escape", nullptr},
        {"Maker/../..", nullptr},
        {"Maker\\..\\..", nullptr},
        {"/absolute/folder", nullptr},
        {"\\absolute", nullptr},
        {".", nullptr},
        {"./.", nullptr},
        {"Maker/./Product", nullptr},
        {"Maker/Pro\tduct", nullptr},
    };
    for (const Case& c : cases) {
        putData("config/app.path", c.text);
        if (c.userFolder) {
            EXPECT_EQ(start().getUserFolder().toUtf8(), home() + "/.local/share/" + c.userFolder) << c.text;
            continue;
        }
        // Lets go of the previous case's manager first, so that an instance found below could only
        // come from the failed start.
        files.reset();
        EXPECT_EQ(messageOf([&] { start(); }), "Can't determine game folder") << c.text;
        // A failed start leaves no half-made manager behind.
        EXPECT_EQ(iFileManager::getInstance(), nullptr);
    }
    // Seen from ~/.local/share, ../escape would be ~/.local/escape, the second path checked here.
    EXPECT_FALSE(fs::exists(temp / "escape"));
    EXPECT_FALSE(fs::exists(home() + "/.local/escape"));
}

TEST_F(FileManagerTest, MissingStartFilesStopTheStart)
{
    for (const char* removed : {"Config/Config.INI", "config/app.path"}) {
        // Puts config.ini back after the first round removed it, so that the second round fails
        // because of app.path alone.
        SetUp();
        fs::remove(assets() + "/" + removed);
        // Without this the manager made by an earlier start could still be the registered instance
        // when the null check runs.
        files.reset();
        EXPECT_EQ(messageOf([&] { start(); }), "error_file_not_found") << removed;
        EXPECT_EQ(iFileManager::getInstance(), nullptr);
    }
}

TEST_F(FileManagerTest, LogsGoToTheUserRoot)
{
    start();
    // Created after start(), when the user root is known; the test below this one covers the
    // opposite order.
    cLogManager logs;
    writeLogLine("game", eLogLevel::Notice, "hello");
    // Searches for the level, a tab and the text instead of comparing the whole file, because a
    // log may hold more than this one line.
    EXPECT_NE(test::readFile(userFolder() + "/game.log").find("NOTICE\thello"), std::string::npos);
}

TEST_F(FileManagerTest, AStartErrorSurvivesALogManagerThatCannotWriteYet)
{
    // The exception's own log line would need the user root, which is not known yet: it goes to
    // stderr, and the exception still reaches the caller.
    cLogManager logs;
    fs::remove(assets() + "/config/app.path");
    const fs::path previous = fs::current_path();
    // A log opened by bare name would land in the current folder. Moving that folder into the
    // temporary tree lets the walk below find such a file, and the old folder is restored before
    // the checks that follow.
    fs::current_path(temp.path());
    EXPECT_EQ(messageOf([&] { start(); }), "error_file_not_found");
    fs::current_path(previous);
    EXPECT_EQ(iFileManager::getInstance(), nullptr);
    for (const auto& entry : fs::recursive_directory_iterator(temp.path()))
        EXPECT_NE(entry.path().filename(), "game.log") << entry.path();
}

TEST_F(FileManagerTest, WrittenFilesAreReadBack)
{
    cFileManager& manager = start();
    writeAll(manager, "user:New/Deeper/File.txt", "hello");
    // The folders keep the case they were written with.
    EXPECT_EQ(test::readFile(userFolder() + "/New/Deeper/File.txt"), "hello");
    EXPECT_EQ(readAll(manager, "USER:new/deeper/file.txt"), "hello");
    // Appending under another case has to reach the existing File.txt; a second file FILE.TXT
    // would leave "hello" alone in the first one.
    writeAll(manager, "user:new/deeper/FILE.TXT", " world", FILE_MODE_APPEND);
    EXPECT_EQ(readAll(manager, "user:New/Deeper/File.txt"), "hello world");
    // The default mode of writeAll() replaces the content, so nothing of "hello world" may remain.
    writeAll(manager, "user:New/Deeper/File.txt", "again");
    EXPECT_EQ(readAll(manager, "user:new/deeper/file.txt"), "again");
    // The append went through new/deeper, and this shows that it reused New instead of creating a
    // second folder beside it.
    EXPECT_FALSE(fs::exists(userFolder() + "/new"));
}

TEST_F(FileManagerTest, WritingFindsExistingFilesAndFoldersWhateverTheCase)
{
    putUser("Profile.DAT", "old");
    putUser("Saves/first.sav", "1");
    cFileManager& manager = start();
    writeAll(manager, "user:PROFILE.dat", "new");
    EXPECT_EQ(test::readFile(userFolder() + "/Profile.DAT"), "new");
    EXPECT_FALSE(fs::exists(userFolder() + "/PROFILE.dat"));
    // A new file goes into the folder that exists under another case.
    writeAll(manager, "user:SAVES/Second.sav", "2");
    EXPECT_EQ(test::readFile(userFolder() + "/Saves/Second.sav"), "2");
    EXPECT_FALSE(fs::exists(userFolder() + "/SAVES"));
    // For a file that does not exist yet, the path takes the case of folders found on disk and
    // keeps the rest as asked: saves becomes Saves, while Other has no counterpart and stays.
    EXPECT_EQ(manager.getRealPath("user:saves/third.sav").toUtf8(), userFolder() + "/Saves/third.sav");
    EXPECT_EQ(manager.getRealPath("user:Other/Third.sav").toUtf8(), userFolder() + "/Other/Third.sav");
}

TEST_F(FileManagerTest, AFileAddedBehindItsBackStaysUnknownUntilRescan)
{
    cFileManager& manager = start();
    putUser("Later.txt", "later");
    putData("config/later.ini", "data");
    // open() for reading trusts the index alone, in the user root as well as in the data folder,
    // so both new files are refused although they exist.
    EXPECT_EQ(messageOf([&] { manager.open("user:later.txt", FILE_MODE_READ); }), "error_file_not_found");
    EXPECT_EQ(messageOf([&] { manager.open("config/later.ini", FILE_MODE_READ); }), "error_file_not_found");
    // exists() looks at the disk for names it does not know.
    EXPECT_TRUE(manager.exists("user:later.txt"));
    // remove() leaves a name it does not know alone.
    manager.remove("user:later.txt");
    EXPECT_TRUE(fs::exists(userFolder() + "/Later.txt"));
    manager.rescan();
    EXPECT_EQ(readAll(manager, "user:later.txt"), "later");
    EXPECT_EQ(readAll(manager, "config/later.ini"), "data");
    // Now that the rescan has made the name known, remove() deletes the file, again whatever the
    // case. exists() has to say false afterwards by index and by disk, since it consults both.
    manager.remove("User:LATER.txt");
    EXPECT_FALSE(fs::exists(userFolder() + "/Later.txt"));
    EXPECT_FALSE(manager.exists("user:later.txt"));
}

TEST_F(FileManagerTest, RescanRecreatesAWipedUserRoot)
{
    cFileManager& manager = start();
    writeAll(manager, "user:data.plsv", "d");
    fs::remove_all(userFolder());
    // The rescan drops entries whose files are gone and makes the user root again, private as on
    // the first start, while the data folder stays readable.
    manager.rescan();
    EXPECT_FALSE(manager.exists("user:data.plsv"));
    EXPECT_EQ(permissionsOf(userFolder()), 0700u);
    EXPECT_EQ(readAll(manager, "config/app.path"), "Maker/Product");
}

TEST_F(FileManagerTest, ListingsOfTheDataFolderAndTheRoots)
{
    putData("readme.txt", "r");
    putData("config/sub/deep.ini", "d");
    // Dot names and the CVS folder are left out of the scan. The match on CVS is by exact case,
    // which is why the file in the lower-case cvs folder is listed.
    putData(".hidden", "h");
    putData(".svn/entries", "s");
    putData("CVS/Root", "c");
    putData("cvs/kept.txt", "k");
    putUser("config.ini", "u");
    putUser("Sub/X.dat", "x");
    cFileManager& manager = start();
    struct Case
    {
        const char* folder;
        bool recursive;
        std::vector<std::string> expected;
    };
    // An empty folder name means the data folder; with recursion it also takes in the user root,
    // whose keys carry their prefix. Without recursion only files directly in the folder appear,
    // never subfolders. A trailing slash or backslash changes nothing, and an unknown folder gives
    // an empty list, not an error.
    const Case cases[] = {
        {"user:", false, {"user:config.ini"}},
        {"USER:/", false, {"user:config.ini"}},
        {"user:", true, {"user:config.ini", "user:sub/x.dat"}},
        {"user:sub", false, {"user:sub/x.dat"}},
        {"", false, {"readme.txt"}},
        {"", true, {"config/app.path", "config/config.ini", "config/sub/deep.ini", "cvs/kept.txt", "readme.txt",
                    "user:config.ini", "user:sub/x.dat"}},
        {"config", false, {"config/app.path", "config/config.ini"}},
        {"Config\\", false, {"config/app.path", "config/config.ini"}},
        {"config", true, {"config/app.path", "config/config.ini", "config/sub/deep.ini"}},
        {"config/sub/", false, {"config/sub/deep.ini"}},
        {"common:", true, {}},
        {"nothing", true, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list(manager, c.folder, c.recursive), c.expected) << c.folder << " " << c.recursive;
}

TEST_F(FileManagerTest, CopyFollowsTheTranslationAndIndexesOnRequest)
{
    putData("config/x.ini", "plain x");
    putData("local/de/config/x.ini", "translated x");
    cFileManager& manager = start();
    // The last argument decides whether the copy enters the index. The source is looked up like
    // any reading name, so the translated text is what gets copied.
    manager.copy("Config/X.ini", "user:Backup/x.ini", true);
    EXPECT_EQ(test::readFile(userFolder() + "/Backup/x.ini"), "translated x");
    EXPECT_EQ(readAll(manager, "user:backup/x.ini"), "translated x");

    manager.copy("config/app.path", "user:app.copy", false);
    // exists() finds the unindexed copy on disk, but open() doesn't until registerFile() adds that
    // one name, which costs no full rescan.
    EXPECT_TRUE(manager.exists("user:app.copy"));
    EXPECT_EQ(messageOf([&] { manager.open("user:app.copy", FILE_MODE_READ); }), "error_file_not_found");
    manager.registerFile("user:APP.copy");
    EXPECT_EQ(readAll(manager, "user:app.copy"), "Maker/Product");

    // A missing source leaves the target as it was.
    manager.copy("config/missing.ini", "user:backup/x.ini", true);
    EXPECT_EQ(readAll(manager, "user:backup/x.ini"), "translated x");
    // Registering a name with no file behind it must not create an entry, or exists() would answer
    // true for it.
    manager.registerFile("user:never.txt");
    EXPECT_FALSE(manager.exists("user:never.txt"));
}

TEST_F(FileManagerTest, NamesThatWouldLeaveTheirRootAreRefused)
{
    putData("config/x.ini", "x");
    cFileManager& manager = start();
    // Where config/../../../escape would lead: the first step up returns to assets, the second to
    // the game folder, the third to the temporary folder.
    const std::string outside = temp / "escape";
    // The zero unit is added separately because a literal would end at it. A check by parts sees
    // "..", a zero and nothing equal to "..", but a system call stops at the zero and would get
    // the parent folder.
    const RBS::String withNul = RBS::String("user:..") + RBS::String::Unit(0) + "/escape";
    const RBS::String names[] = {
        "../escape",
        "config/../../../escape",
        "user:../escape",
        "user:..\\..\\escape",
        "USER:a/../../escape",
        "common:../../escape",
        "docs:../escape",
        "desktop:..",
        str(outside),
        str("\\" + outside),
        str("user:" + outside),
        str("user:\\" + outside),
        withNul,
    };
    for (const RBS::String& name : names) {
        const std::string shown = name.toUtf8();
        EXPECT_EQ(messageOf([&] { manager.open(name, FILE_MODE_READ); }), "error_file_not_found") << shown;
        EXPECT_EQ(messageOf([&] { manager.open(name, FILE_MODE_WRITE); }), "error_file_cannot_create") << shown;
        EXPECT_EQ(messageOf([&] { manager.open(name, FILE_MODE_APPEND); }), "error_file_cannot_create") << shown;
        EXPECT_FALSE(manager.exists(name)) << shown;
        EXPECT_TRUE(manager.getRealPath(name).isEmpty()) << shown;
        // These four calls report nothing here, so the checks after the loop look for their
        // traces: a file outside, a stolen copy, or a changed x.ini.
        manager.copy("config/x.ini", name, true);
        manager.copy(name, "user:stolen.txt", true);
        manager.registerFile(name);
        manager.remove(name);
    }
    EXPECT_FALSE(fs::exists(outside));
    EXPECT_FALSE(manager.exists("user:stolen.txt"));
    EXPECT_EQ(readAll(manager, "config/x.ini"), "x");
    // Names inside their root may still look odd.
    writeAll(manager, "user:a..b/..c", "fine");
    EXPECT_EQ(test::readFile(userFolder() + "/a..b/..c"), "fine");
}

TEST_F(FileManagerTest, AFileThatCannotBeCreatedIsNotIndexed)
{
    putUser("blocked", "a file, not a folder");
    cFileManager& manager = start();
    // A plain file stands where the folder is needed, so the system refuses with "Not a
    // directory", and its text is passed on in brackets. The failed write must leave no index
    // entry, or reading would try a file that was never made.
    EXPECT_EQ(messageOf([&] { manager.open("user:blocked/x.txt", FILE_MODE_WRITE); }),
              "error_file_cannot_create (Not a directory)");
    EXPECT_FALSE(manager.exists("user:blocked/x.txt"));
    EXPECT_EQ(messageOf([&] { manager.open("user:blocked/x.txt", FILE_MODE_READ); }), "error_file_not_found");
}

TEST_F(FileManagerTest, NamesThatDifferOnlyInCaseOnDiskResolveTheSameWayEveryTime)
{
    putData("Dup/A.txt", "upper folder");
    putData("dup/a.txt", "lower folder");
    putData("Same.TXT", "upper file");
    putData("same.txt", "lower file");
    cFileManager& manager = start();
    // Between two folders the upper-case spelling wins, between two files in one folder the
    // lower-case one. A directory walk has no guaranteed order, so the repeat after rescan()
    // checks that the choice doesn't depend on it.
    EXPECT_EQ(readAll(manager, "dup/a.txt"), "upper folder");
    EXPECT_EQ(readAll(manager, "same.txt"), "lower file");
    manager.rescan();
    EXPECT_EQ(readAll(manager, "DUP/A.TXT"), "upper folder");
    EXPECT_EQ(readAll(manager, "SAME.TXT"), "lower file");
}

TEST_F(FileManagerTest, LinkedFolderLoopsAreWalkedOnce)
{
    putUser("x.txt", "x");
    // Link a points to the user root itself and b to its parent, which contains the root again.
    // Followed without remembering visited folders, they would yield x.txt once more as a/x.txt,
    // a/a/x.txt and so on without end.
    fs::create_directory_symlink(".", userFolder() + "/a");
    fs::create_directory_symlink("..", userFolder() + "/b");
    cFileManager& manager = start();
    const std::vector<std::string> expected = {"user:x.txt"};
    EXPECT_EQ(list(manager, "user:", true), expected);
}

const char* const kPackKey = "file manager key!";

// Reads one byte at a time until a read gives nothing.
std::string readByteByByte(iFile& file)
{
    std::string bytes;
    char byte;
    // Reads on from wherever the file stands, so a caller that wants the whole content again has
    // to seek to the start first.
    while (file.read(&byte, 1) == 1)
        bytes += byte;
    return bytes;
}

// The file manager with the pack key set and packs written by the test writer.
class FileManagerPackTest : public FileManagerTest
{
protected:
    void putPack(const std::string& relative, const test::PackWriter& writer) { putData(relative, writer.build()); }
    test::PackWriter pack() const { return test::PackWriter(kPackKey); }

    // A member, so the key is set before the test body calls start(). pack() writes with the same
    // key, which is what makes the packs readable.
    test::ScopedPackKey key{kPackKey};
};

TEST_F(FileManagerPackTest, PackedFilesAnswerUnderThePackFolder)
{
    // Entries appear under the folder that holds the pack, without the pack's own name:
    // Config/Extra.INI in Packs/Data.arf becomes packs/config/extra.ini. Backslashes in stored
    // names are treated like slashes.
    putPack("Packs/Data.arf", pack().add("Config/Extra.INI", "extra").add("sound\\music.ogg", "music"));
    cFileManager& manager = start();
    EXPECT_EQ(readAll(manager, "packs/config/extra.ini"), "extra");
    EXPECT_EQ(readAll(manager, "PACKS\\Sound\\Music.OGG"), "music");
    EXPECT_TRUE(manager.exists("Packs/Config/Extra.ini"));
    // The pack file itself is not a data file.
    EXPECT_EQ(messageOf([&] { manager.open("packs/data.arf", FILE_MODE_READ); }), "error_file_not_found");
    const std::vector<std::string> expected = {"packs/config/extra.ini", "packs/sound/music.ogg"};
    EXPECT_EQ(list(manager, "packs", true), expected);
    // A pack keeps no letter case of its names.
    EXPECT_EQ(manager.getStoredFileName("Packs/Config/Extra.Ini").toUtf8(), "Extra.Ini");
}

TEST_F(FileManagerPackTest, TheKeyFileAtTheTopOfTheDataFolderIsNoDataFile)
{
    putData(kPackKeyFileName, kPackKey);
    // The same name one folder lower is an ordinary file; only the one at the top is kept out of
    // the index.
    putData(std::string("sub/") + kPackKeyFileName, "a file that is only named so");
    putPack("data.arf", pack().add("inside.txt", "packed"));
    cFileManager& manager = start();
    EXPECT_EQ(messageOf([&] { manager.open(kPackKeyFileName, FILE_MODE_READ); }), "error_file_not_found");
    const std::vector<std::string> top = list(manager, "", false);
    EXPECT_EQ(std::count(top.begin(), top.end(), kPackKeyFileName), 0);
    EXPECT_EQ(std::count(top.begin(), top.end(), "inside.txt"), 1);
    EXPECT_EQ(readAll(manager, std::string("sub/") + kPackKeyFileName), "a file that is only named so");
    EXPECT_EQ(readAll(manager, "inside.txt"), "packed");
}

TEST_F(FileManagerPackTest, TheSecondArgumentIsThePackExtension)
{
    putPack("data.dat", pack().add("inside.txt", "packed"));
    putData("other.arf", "a plain file");
    // With dat as the extension, .arf loses its meaning, so other.arf is read as plain text
    // instead of failing as a broken pack.
    cFileManager& manager = start("dat");
    EXPECT_EQ(manager.getDataFolder().toUtf8(), assets() + "/");
    EXPECT_EQ(readAll(manager, "inside.txt"), "packed");
    EXPECT_EQ(readAll(manager, "other.arf"), "a plain file");
}

TEST_F(FileManagerPackTest, FilesOnDiskAndPacksFoundEarlierWin)
{
    putData("config/x.ini", "disk x");
    putPack("a.arf", pack().add("config/x.ini", "a x").add("sub/y.txt", "a y").add("z.txt", "a z"));
    putPack("b.arf", pack().add("z.txt", "b z").add("w.txt", "b w"));
    // Subfolders are scanned after their folder's files.
    putPack("sub/c.arf", pack().add("y.txt", "c y").add("v.txt", "c v"));
    cFileManager& manager = start();
    struct Case
    {
        const char* name;
        const char* content;
    };
    // A file on disk beats any pack. z.txt is in a.arf and b.arf, and a.arf comes first. a.arf
    // also holds sub/y.txt and is read before the folder sub, so it beats the y.txt of sub/c.arf;
    // v.txt has no rival and comes from there.
    const Case cases[] = {
        {"config/x.ini", "disk x"}, {"sub/y.txt", "a y"}, {"z.txt", "a z"}, {"w.txt", "b w"}, {"sub/v.txt", "c v"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readAll(manager, c.name), c.content) << c.name;
}

TEST_F(FileManagerPackTest, TheStartFilesAndTranslationsMayComeFromAPack)
{
    // With the loose copies gone, start() can succeed only if packs are opened before config.ini
    // and app.path are read.
    fs::remove(assets() + "/Config/Config.INI");
    fs::remove(assets() + "/config/app.path");
    putPack("base.arf", pack()
                            .add("Config/Config.INI", "[Game]\nlanguage = de\n")
                            .add("config/app.path", "Maker/Product")
                            .add("config/x.ini", "plain x")
                            .add("local/de/config/x.ini", "translated x")
                            .add("local/de/config/y.ini", "translated y"));
    cFileManager& manager = start();
    EXPECT_EQ(manager.getUserFolder().toUtf8(), userFolder() + "/");
    EXPECT_EQ(readAll(manager, "config/x.ini"), "translated x");
    EXPECT_EQ(readAll(manager, "config/y.ini"), "translated y");
}

TEST_F(FileManagerPackTest, PackedFilesAreReadOnly)
{
    putPack("data.arf", pack().add("data/x.ini", "packed x").add("data/y.ini", "packed y"));
    cFileManager& manager = start();
    // Copying a packed file copies nothing.
    manager.copy("data/x.ini", "user:x.copy", true);
    EXPECT_FALSE(manager.exists("user:x.copy"));
    EXPECT_FALSE(fs::exists(userFolder() + "/x.copy"));
    // Writing makes a file on disk that answers from then on.
    EXPECT_EQ(manager.getRealPath("data/x.ini").toUtf8(), assets() + "/data/x.ini");
    // No folder data exists on disk, only in the pack, so the new folder and file take the case
    // asked for here. The index entry has to switch from the pack to this file.
    writeAll(manager, "Data/X.ini", "written x");
    EXPECT_EQ(test::readFile(assets() + "/Data/X.ini"), "written x");
    EXPECT_EQ(readAll(manager, "data/x.ini"), "written x");
    // Removing a packed name forgets it and leaves the pack alone.
    manager.remove("data/y.ini");
    EXPECT_FALSE(manager.exists("data/y.ini"));
    EXPECT_EQ(messageOf([&] { manager.open("data/y.ini", FILE_MODE_READ); }), "error_file_not_found");
    EXPECT_TRUE(fs::exists(assets() + "/data.arf"));
    // Removal only touched the index, so scanning the unchanged pack brings y.ini back.
    manager.rescan();
    EXPECT_EQ(readAll(manager, "data/y.ini"), "packed y");
}

TEST_F(FileManagerPackTest, PacksInTheUserAndCommonRootsAreNotOpened)
{
    // Were packs opened in these roots, this content would stop the start. The valid good.arf
    // covers the other half: even a readable pack there stays a single file and its entries do not
    // answer.
    putUser("broken.arf", "not a pack");
    putUser("good.arf", pack().add("inside.txt", "inside").build());
    put(home() + "/.local/state/Maker/Product/common.arf", "not a pack either");
    cFileManager& manager = start();
    EXPECT_EQ(readAll(manager, "user:broken.arf"), "not a pack");
    EXPECT_EQ(readAll(manager, "common:common.arf"), "not a pack either");
    EXPECT_FALSE(manager.exists("user:inside.txt"));
    EXPECT_FALSE(manager.exists("inside.txt"));
}

TEST_F(FileManagerPackTest, APackThatCannotBeReadStopsTheStart)
{
    // Without a pack there is nothing to unmask: no key is needed.
    setPackKey("");
    start();
    files.reset();
    struct Case
    {
        const char* what;
        const char* key;
        std::string bytes;
        const char* message;
    };
    const std::string good = pack().add("x.txt", "x").build();
    // The cut pack loses its last two bytes, which belong to the table, and so fails as a read
    // error. The plain text is longer than a header, so it is rejected for its content and not for
    // being too short.
    const Case cases[] = {
        {"no key", "", good, "error_pack_no_key"},
        {"a pack cut inside its table", kPackKey, good.substr(0, good.size() - 2), "error_pack_read_error"},
        {"no pack at all", kPackKey, "plain text, longer than a header", "error_pack_bad_format"},
    };
    for (const Case& c : cases) {
        setPackKey(c.key);
        // Each round overwrites the same file, so one bad pack is present at a time; its depth
        // shows that a failure in a subfolder also stops the whole start.
        putData("deep/folder/data.arf", c.bytes);
        EXPECT_EQ(messageOf([&] { start(); }), c.message) << c.what;
        EXPECT_EQ(iFileManager::getInstance(), nullptr) << c.what;
    }
}

TEST_F(FileManagerPackTest, RescanFindsNewPacks)
{
    putPack("first.arf", pack().add("one.txt", "1"));
    cFileManager& manager = start();
    putPack("second.arf", pack().add("two.txt", "2"));
    EXPECT_EQ(messageOf([&] { manager.open("two.txt", FILE_MODE_READ); }), "error_file_not_found");
    manager.rescan();
    EXPECT_EQ(readAll(manager, "one.txt"), "1");
    EXPECT_EQ(readAll(manager, "two.txt"), "2");
}

TEST_F(FileManagerPackTest, ShutDownLogsThatThePacksAreFreed)
{
    putPack("data.arf", pack().add("x.txt", "x"));
    start();
    cLogManager logs;
    // Destroys the manager while the log manager still lives, so that its closing lines can reach
    // game.log.
    files.reset();
    EXPECT_NE(test::readFile(userFolder() + "/game.log").find("NOTICE\t  free pack files"), std::string::npos);
}

TEST_F(FileManagerPackTest, PackedAndLooseFilesReadTheSameFromTwoThreadsAtOnce)
{
    // Runs from an empty file to 20000 bytes, so that reads of nothing, of a few bytes and of long
    // stretches are all compared.
    const size_t sizes[] = {0, 1, 15, 19, 20, 21, 333, 4096, 20000};
    test::PackWriter writer = pack();
    std::vector<std::string> names;
    for (size_t i = 0; i < std::size(sizes); ++i) {
        std::string bytes(sizes[i], '\0');
        // The term with i makes files differ, and j >> 5 keeps the pattern from repeating every
        // 256 bytes. In f7.bin byte 0 is 7 * 31 = 217 and byte 256 is 225, so data read from a
        // wrong offset would show.
        for (size_t j = 0; j < bytes.size(); ++j)
            bytes[j] = char((j * 7 + i * 31 + (j >> 5)) & 0xFF);
        names.push_back("f" + std::to_string(i) + ".bin");
        putData("loose/" + names.back(), bytes);
        writer.add(names.back(), bytes);
    }
    putPack("packed/all.arf", writer);
    cFileManager& manager = start();

    // One thread reads each packed file whole, again and again; the other byte by byte.
    std::vector<std::unique_ptr<iFile>> wholeFiles;
    std::vector<std::unique_ptr<iFile>> byteFiles;
    std::vector<std::string> loose;
    for (const std::string& name : names) {
        // The loose copies are read before the threads start and serve as the reference for both.
        loose.push_back(readAll(manager, str("loose/" + name)));
        // Each thread gets file objects of its own, because seek() and read() move a position that
        // the two must not share.
        wholeFiles.emplace_back(manager.open(str("packed/" + name), FILE_MODE_READ));
        byteFiles.emplace_back(manager.open(str("packed/" + name), FILE_MODE_READ));
    }
    // One round of single bytes takes 24505 reads that deliver data, against nine for whole files,
    // so the round counts differ to give both threads plenty to do.
    constexpr int kWholeRounds = 40;
    constexpr int kByteRounds = 2;
    // Each list is filled by one thread and looked at only after both joins, so no lock is needed.
    // The comparisons also wait until then.
    std::vector<std::string> wholeReads;
    std::vector<std::string> byteReads;
    std::thread whole([&] {
        for (int round = 0; round < kWholeRounds; ++round)
            for (const std::unique_ptr<iFile>& file : wholeFiles) {
                file->seek(0, 0);
                std::string bytes(file->getSize(), '\0');
                // Cuts the buffer to the count actually read, so that a short read shows up as a
                // difference and not as trailing zeros.
                bytes.resize(file->read(bytes.data(), uint32_t(bytes.size())));
                wholeReads.push_back(std::move(bytes));
            }
    });
    std::thread byByte([&] {
        for (int round = 0; round < kByteRounds; ++round)
            for (const std::unique_ptr<iFile>& file : byteFiles) {
                file->seek(0, 0);
                byteReads.push_back(readByteByByte(*file));
            }
    });
    // Both joins must come before the lists are used and before the locals captured by reference
    // go out of scope.
    whole.join();
    byByte.join();
    ASSERT_EQ(wholeReads.size(), kWholeRounds * names.size());
    ASSERT_EQ(byteReads.size(), kByteRounds * names.size());
    // Every round visits the files in the same order, so the remainder gives the file: read 20
    // belongs to 20 % 9 = 2, f2.bin.
    for (size_t i = 0; i < wholeReads.size(); ++i)
        ASSERT_EQ(wholeReads[i], loose[i % names.size()]) << names[i % names.size()];
    for (size_t i = 0; i < byteReads.size(); ++i)
        ASSERT_EQ(byteReads[i], loose[i % names.size()]) << names[i % names.size()];
}

} // namespace
