/*
 * Tests cSettings over real files in a temporary folder. The defaults file is only read, while the
 * user file lies over it key by key and receives what was set, either on save or when the settings
 * are destroyed. start() ends the running managers and builds the file manager, the log manager
 * and the settings, in that order, over what is on disk. Many tests therefore put files, start,
 * set values, reset `settings` to store them, and compare the bytes on disk and the lines of
 * game.log.
 */
#include "engine/files/Settings.h"

#include "engine/base/Format.h"
#include "engine/files/FileManager.h"
#include "engine/files/LogManager.h"
#include "tests/common/MessageOf.h"
#include "tests/common/TempFolder.h"
#include "tests/engine/files/DataTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char* const kDefaults = "[Game]\r\n"
                              "language = en\r\n"
                              "str_mode = 1\r\n"
                              "[Graphics]\r\n"
                              "width = 800\r\n"
                              "height = 600\r\n"
                              "fullscreen = 1\r\n"
                              "[Sleep]\r\n"
                              "max_fps = 60\r\n";

const char* const kUser = "[Graphics]\r\n"
                          "width = 1280\r\n"
                          "height =\r\n"
                          "[Player]\r\n"
                          "name = Ann Example\r\n";

using test::messageOf;
using test::namesIn;
using test::put;

// A data folder with a defaults file, HOME in a temporary folder; the file manager and the log
// manager live around the settings as they do in the program.
class Settings : public ::testing::Test, public test::DataTree
{
protected:
    void SetUp() override { putData("config/config.ini", kDefaults); }

    void TearDown() override
    {
        // The settings go first, since their destructor writes the user file through the file
        // manager and reports to the log; the file manager goes last.
        settings.reset();
        logs.reset();
        files.reset();
    }

    std::string userFile() const { return userFolder() + "/config.ini"; }
    std::string gameLog() const { return test::readFile(userFolder() + "/game.log"); }

    // Starts the managers over the files on disk now.
    cSettings& start()
    {
        // Same order as in TearDown, because DataTree::start() sets up the file manager anew and
        // its users must be gone by then. This reset also stores the previous settings, so it can
        // overwrite a user file that a test put in place while they were alive.
        settings.reset();
        logs.reset();
        DataTree::start();
        logs = std::make_unique<cLogManager>();
        settings = std::make_unique<cSettings>();
        return *settings;
    }

    std::unique_ptr<cLogManager> logs;
    std::unique_ptr<cSettings> settings;
};

TEST_F(Settings, TheUserFileOverlaysTheDefaultsKeyByKey)
{
    struct Case
    {
        const char* section;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"Graphics", "width", "1280"},      // both files: the user's
        {"Graphics", "height", "600"},      // empty in the user file: the default shows through
        {"Graphics", "fullscreen", "1"},    // defaults only
        {"Player", "name", "Ann Example"},  // user file only
        {"Sleep", "max_fps", "60"},
        {"Sleep", "max_fps_minimized", ""}, // neither file
        {"Nowhere", "width", ""},           // no such section
        {"graphics", "width", ""},          // names are case-sensitive
        {"Graphics", "Width", ""},
    };
    // The file has to be there before start(), because the settings read it when they are
    // constructed.
    put(userFile(), kUser);
    const iSettings& read = start();
    EXPECT_EQ(iSettings::getInstance(), settings.get());
    for (const Case& c : cases)
        EXPECT_EQ(read.get(c.section, c.key).toUtf8(), c.value) << c.section << "/" << c.key;

    // A key in neither file leaves the reader's own initial value.
    unsigned minimized = 25;
    fromString(minimized, read.get("Sleep", "max_fps_minimized"));
    EXPECT_EQ(minimized, 25u);
}

TEST_F(Settings, SetIsReadBackAtOnceButWrittenOnlyOnRequestOrAtTheEnd)
{
    cSettings& manager = start();
    manager.set("Graphics", "fullscreen", "0");
    manager.set("Sound", "mute", "1");     // a section neither file had
    manager.set("Sleep", "max_fps", "");   // an empty user value does not hide the default
    EXPECT_EQ(manager.get("Graphics", "fullscreen"), "0");
    EXPECT_EQ(manager.get("Sound", "mute"), "1");
    EXPECT_EQ(manager.get("Sleep", "max_fps"), "60");
    manager.set("Sound", "mute", "0");
    EXPECT_EQ(manager.get("Sound", "mute"), "0");
    // So far the values live in memory only, and a program that ended without save or the
    // destructor would lose them.
    EXPECT_FALSE(fs::exists(userFile()));
    manager.save();
    const std::string saved = test::readFile(userFile());
    EXPECT_NE(saved.find("[Sound]\r\nmute = 0\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("[Graphics]\r\nfullscreen = 0\r\n"), std::string::npos) << saved;
    // The defaults file is never written.
    EXPECT_EQ(test::readFile(assets() + "/config/config.ini"), kDefaults);
}

TEST_F(Settings, TheFirstRunCreatesTheUserFileWithExactlyTheKeysSet)
{
    cSettings& manager = start();
    manager.set("Sound", "mute", "1");
    manager.set("Graphics", "fullscreen", "0");
    settings.reset();
    // Sections are sorted by name, not by the order of the set calls: `Sound` was set first but
    // comes second. Each section is followed by two empty lines.
    EXPECT_EQ(test::readFile(userFile()), "[Graphics]\r\nfullscreen = 0\r\n\r\n\r\n"
                                          "[Sound]\r\nmute = 1\r\n\r\n\r\n");
    // No scratch file is left behind.
    EXPECT_EQ(namesIn(userFolder()), std::vector<std::string>({"config.ini", "game.log"}));
    const std::string log = gameLog();
    const size_t opened = log.find("\tNOTICE\t  open settings files\r\n");
    const size_t stored = log.find("\tNOTICE\t  store setting to file\r\n");
    EXPECT_NE(opened, std::string::npos);
    EXPECT_NE(stored, std::string::npos);
    EXPECT_LT(opened, stored);
    EXPECT_EQ(log.find("ERROR"), std::string::npos);

    // The next run reads the values back.
    EXPECT_EQ(start().get("Graphics", "fullscreen"), "0");
    EXPECT_EQ(settings->get("Sound", "mute"), "1");
}

TEST_F(Settings, ARunThatSetsNothingStillCreatesTheUserFile)
{
    start();
    // The store does not depend on a change: with no user keys it writes a file of zero bytes.
    settings.reset();
    ASSERT_TRUE(fs::is_regular_file(userFile()));
    EXPECT_EQ(test::readFile(userFile()), "");
}

TEST_F(Settings, UserKeysAreWrittenBackUnchangedAndDefaultsAreNotCopied)
{
    // The input has bare LF line ends and unsorted sections, to show what a rewrite changes and
    // what it keeps. The quotes make the outer spaces and the `//` part of the key and value, so
    // they must be written again.
    put(userFile(), "[Player]\nname = Ann Example\n[Graphics]\nwidth = 1280\n[Extra]\n\"  padded  \" = \" x // y \"\n");
    cSettings& manager = start();
    EXPECT_EQ(manager.get("Extra", "  padded  "), " x // y ");
    manager.set("Graphics", "height", "720");
    settings.reset();
    // Line ends become CR LF, and sections and keys are sorted, so the new `height` lands before
    // `width`. Defaults such as `max_fps` must not appear, or later changes to the defaults file
    // would no longer reach this user.
    EXPECT_EQ(test::readFile(userFile()), "[Extra]\r\n\"  padded  \" = \" x // y \"\r\n\r\n\r\n"
                                          "[Graphics]\r\nheight = 720\r\nwidth = 1280\r\n\r\n\r\n"
                                          "[Player]\r\nname = Ann Example\r\n\r\n\r\n");
    EXPECT_EQ(start().get("Extra", "  padded  "), " x // y ");
}

TEST_F(Settings, AFailedSaveIsLoggedNotThrownAndKeepsTheOldFile)
{
    struct Case
    {
        const char* what;
        std::function<void()> breakIt; // run after the settings were read
        const char* reason;            // in the ERROR line
    };
    // Each case blocks another step of the store: a folder sits where the scratch file has to be
    // created, a folder sits where the rename has to land, or the file manager is gone altogether.
    const Case cases[] = {
        {"the scratch file cannot be created",
         [this] { fs::create_directories(userFile() + ".new/inside"); }, "error_file_cannot_create"},
        {"the user file cannot be replaced",
         [this] {
             // A folder the rename cannot replace takes the user file's place after it was read.
             fs::rename(userFile(), userFolder() + "/kept.ini");
             // The inner folder keeps the obstacle from being empty, and gives the checks below
             // something to find afterwards.
             fs::create_directories(userFile() + "/inside");
         },
         "it cannot be replaced"},
        {"the file manager is gone", [this] { files.reset(); }, "there is no file manager"},
    };
    for (const Case& c : cases) {
        put(userFile(), kUser);
        cSettings& manager = start();
        manager.set("Sound", "mute", "1");
        c.breakIt();
        // The store runs in the destructor here, and an exception leaving a destructor would end
        // the program, so the failure may show up in the log only.
        EXPECT_NO_THROW(settings.reset()) << c.what;
        const std::string log = gameLog();
        const size_t line = log.find("\tERROR\tSettings were not stored to \"user:config.ini\": ");
        // An assertion that stops the test, because the next search starts at this position.
        ASSERT_NE(line, std::string::npos) << c.what << "\n" << log;
        EXPECT_NE(log.find(c.reason, line), std::string::npos) << c.what << "\n" << log;
        // Nothing half written: whatever stood under the user file's name is as it was, and no
        // scratch file is left behind.
        if (fs::is_directory(userFile()))
            EXPECT_TRUE(fs::is_directory(userFile() + "/inside")) << c.what;
        else
            EXPECT_EQ(test::readFile(userFile()), kUser) << c.what;
        EXPECT_FALSE(fs::is_regular_file(userFile() + ".new")) << c.what;
        // Clears whatever the case left, file or folder, so that neither an obstacle nor this
        // case's ERROR line can reach the next one.
        fs::remove_all(userFile());
        fs::remove_all(userFile() + ".new");
        fs::remove(userFolder() + "/kept.ini");
        fs::remove(userFolder() + "/game.log");
    }
}

TEST_F(Settings, ASecondInstanceThrowsAndTheFirstStays)
{
    cSettings& first = start();
    EXPECT_EQ(messageOf([] { cSettings second; }), "Object already exists.");
    // The failed constructor must not clear or replace the instance pointer on its way out.
    EXPECT_EQ(iSettings::getInstance(), &first);
    EXPECT_EQ(first.get("Sleep", "max_fps"), "60");
}

TEST_F(Settings, AMissingDefaultsFileStopsConstruction)
{
    // Starts the file manager alone, then takes the defaults away through it before any settings
    // exist.
    DataTree::start().remove("config/config.ini");
    EXPECT_EQ(messageOf([] { cSettings broken; }), "error_file_not_found");
    // The failed instance is gone: a new one can be made.
    EXPECT_EQ(iSettings::getInstance(), nullptr);
}

TEST_F(Settings, ADamagedUserFileIsMovedAsideAndTheDefaultsApply)
{
    std::string randomBytes(600, '\0');
    // A fixed pattern, the same on every run: it begins with 13, 151, 38. As 251 is prime and does
    // not divide 7919, the first 251 bytes take each value from 0 to 250 once, so zero and control
    // bytes are among them.
    for (size_t i = 0; i < randomBytes.size(); ++i)
        randomBytes[i] = char((i * 7919 + 13) % 251);
    const std::pair<const char*, std::string> cases[] = {
        {"a section twice", "[A]\nk = 1\n[A]\n"},
        {"a key before any section", "k = 1\n"},
        {"a bad section name", "[ ]\n"},
        {"random bytes", randomBytes},
    };
    for (const auto& [what, damaged] : cases) {
        put(userFile(), damaged);
        cSettings& manager = start();
        EXPECT_EQ(manager.get("Graphics", "width"), "800") << what;
        // The damaged content must survive byte for byte under the new name, so the user can still
        // recover it.
        EXPECT_EQ(test::readFile(userFile() + ".corrupt"), damaged) << what;
        EXPECT_NE(gameLog().find("WARNING\tThe damaged \"user:config.ini\" was moved to \"user:config.ini.corrupt\""),
                  std::string::npos) << what << "\n" << gameLog();
        // The next save writes a sound file again.
        manager.set("Graphics", "width", "640");
        settings.reset();
        EXPECT_EQ(start().get("Graphics", "width"), "640") << what;
        // Has to come before the removal: the destructor writes the user file and would bring it
        // back. Left to the next start(), it would even overwrite the damaged file that the next
        // round puts there.
        settings.reset();
        fs::remove(userFile());
        fs::remove(userFile() + ".corrupt");
    }
}

TEST_F(Settings, TheDamagedKeyIsQuotedWithItsControlBytesEscaped)
{
    // The key stands before any section, which makes the file damaged and gets the key quoted in
    // the log. Written raw, ESC followed by `[2J` would clear a terminal that shows the log.
    put(userFile(), "k\x01\x1B[2J\x07 = 1\n");
    start();
    const std::string log = gameLog();
    // Only the control bytes are escaped; the printable `[2J` between them stays as it is.
    EXPECT_NE(log.find("Key 'k\\x01\\x1B[2J\\x07' stands before any section"), std::string::npos) << log;
    const auto isControl = [](char byte) {
        // Tab, CR and LF are left out, since the log's own lines use them. The cast keeps bytes
        // from 0x80 up from counting as control bytes where char is signed and they would be
        // negative.
        return (uint8_t(byte) < 0x20 && byte != '\t' && byte != '\r' && byte != '\n') || byte == '\x7F';
    };
    EXPECT_EQ(std::count_if(log.begin(), log.end(), isControl), 0) << log;
}

} // namespace
