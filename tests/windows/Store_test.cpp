#include "engine/base/Exception.h"
#include "engine/files/FileManager.h"
#include "engine/files/Prefs.h"
#include "engine/files/RetryPause.h"
#include "engine/os/PosixFileSystem.h"
#include "tests/common/FakeSettings.h"
#include "tests/common/RecordingLogManager.h"
#include "tests/common/StoreKills.h"
#include "tests/common/TempFolder.h"
#include "tests/windows/WindowsTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

const std::string kLastStore = "the last store saved whole";

// The bytes of the file at the engine path (empty when it cannot be read).
std::string readBytes(const std::string& utf8Path) { return test::readFile(test::pathOfUtf8(utf8Path)); }

// A game folder whose data folder (its settings file empty) names the application path "Maker/Product"; the players' folders
// in <data home>/Maker/Product (os::setDataFolders).
class WindowsStore : public ::testing::Test
{
protected:
    WindowsStore()
    {
        test::put(test::pathOfUtf8(m_game.utf8() + "/assets/config/app.path"), "Maker/Product");
        test::put(test::pathOfUtf8(m_game.utf8() + "/assets/config/config.ini"), "[Game]\n");
    }

    // A file manager whose user root lies under the data home; a store on it.
    void startOn(const std::string& dataHome)
    {
        m_prefs.reset();
        m_files.reset();
        os::setDataFolders(dataHome);
        try
        {
            m_files = std::make_unique<cFileManager>("assets", "arf", RBS::String::fromUtf8(m_game.utf8()));
        }
        catch (const Debug::Exception& error)
        {
            FAIL() << "the file manager does not start: " << error.getMessage().toUtf8();
        }
        m_prefs = std::make_unique<cPrefs>(true);
        m_prefs->set("new", "value", -1);
        logs.clear();
    }

    // The store and its file manager end, as the game does.
    void stop()
    {
        m_prefs.reset();
        m_files.reset();
    }
    const std::string& gameFolder() const { return m_gameFolder; }
    const iFileManager& files() const { return *m_files; }

    test::RecordingLogManager logs;
    test::FakeSettings settings;
    std::unique_ptr<cPrefs> m_prefs;

private:
    const test::WideTempFolder m_game;
    const std::string m_gameFolder = m_game.utf8();
    std::unique_ptr<cFileManager> m_files;
};

// The user folders the host laid out (store-faults.sh), as an engine path on Wine's Z: drive.
std::string faultRoot()
{
    const char* root = std::getenv("STORE_FAULTS");
    return root ? std::string("Z:") + root : std::string();
}

// The store file's path in quotes, as the messages give it.
std::string quoted(const std::string& home, const char* name) { return "\"" + home + "/Maker/Product/" + name + "\""; }

// The messages name the file and the system's reason.
TEST_F(WindowsStore, ASaveThatCannotBeWrittenLeavesTheLastWholeStore)
{
    const std::string root = faultRoot();
    ASSERT_FALSE(root.empty()) << "STORE_FAULTS names no folder";
    const struct
    {
        const char* folder;
        std::string message;
        bool replaced; // the data file holds the new store: only its second copy, written after it, failed
    } cases[] = {
        {"full_temp",
         "cPrefs::save - can't write data file " + quoted(root + "/full_temp", "temp_data.plsv") + ": the disk is full",
         true},
        {"full_new",
         "cPrefs::save - can't replace data file " + quoted(root + "/full_new", "data.plsv") + ": can't write " +
             quoted(root + "/full_new", "data.plsv.new") + ": the disk is full",
         false},
        {"read_only",
         "cPrefs::save - can't open data file for saving: error_file_cannot_create (writing there is not "
         "allowed: the file, its folder or its disk is read-only)",
         false},
    };
    for (const auto& item : cases)
    {
        SCOPED_TRACE(item.folder);
        const std::string home = root + "/" + item.folder;
        const std::string store = home + "/Maker/Product/data.plsv";
        if (os::pathExists(home + ".unavailable"))
        {
            ADD_FAILURE() << item.folder << " cannot be laid out here: " << readBytes(home + ".unavailable");
            continue;
        }
        ASSERT_EQ(readBytes(store), kLastStore);
        ASSERT_NO_FATAL_FAILURE(startOn(home));
        EXPECT_FALSE(m_prefs->save());
        // Each attempt to create a file on a read-only disk logs the file manager's error first.
        const std::vector<std::string> lines = logs.texts("game");
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), std::string("ERROR ") + item.message);
        for (size_t i = 0; i + 1 < lines.size(); ++i)
            EXPECT_TRUE(lines[i] == "ERROR Game has thrown an error:" ||
                        lines[i] == "ERROR error_file_cannot_create (writing there is not allowed: the file, its "
                                    "folder or its disk is read-only)")
                << lines[i];
        if (item.replaced)
        {
            stop();
            ASSERT_NO_FATAL_FAILURE(startOn(home));
            m_prefs->reload();
            EXPECT_FALSE(m_prefs->isCorrupted());
            EXPECT_EQ(m_prefs->get("new", -1), "value");
        }
        else
        {
            EXPECT_EQ(readBytes(store), kLastStore);
        }
    }
}

// Another program reads the store and lets no one replace or delete it (an antivirus, a sync client):
// the replace is tried again for a while; when the file is let go in that time the save goes through,
// else it fails naming the reason (and the holder, when the system names one) and keeps the store.
TEST_F(WindowsStore, AStoreHeldOpenByAnotherProgramIsWaitedForAWhile)
{
    const struct
    {
        const char* name;
        size_t letGoAfter; // pauses; 0: never
        bool saved;
    } cases[] = {{"let go after three pauses", 3, true}, {"held all the while", 0, false}};
    for (const auto& item : cases)
    {
        SCOPED_TRACE(item.name);
        const test::WideTempFolder home("J\xC3\xBCrgen");
        const std::string store = home.utf8() + "/Maker/Product/data.plsv";
        test::put(test::pathOfUtf8(store), kLastStore);
        ASSERT_NO_FATAL_FAILURE(startOn(home.utf8()));
        HANDLE held = CreateFileW(test::pathOfUtf8(store).wstring().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        const auto letGo = [&] {
            if (held != INVALID_HANDLE_VALUE)
                CloseHandle(held);
            held = INVALID_HANDLE_VALUE;
        };
        std::vector<unsigned> pauses;
        const cScopedRetryPause fakeClock([&](unsigned milliseconds) {
            pauses.push_back(milliseconds);
            if (pauses.size() == item.letGoAfter)
                letGo();
        });
        const bool saved = m_prefs->save();
        letGo();
        EXPECT_EQ(saved, item.saved);
        EXPECT_EQ(pauses, std::vector<unsigned>(item.saved ? item.letGoAfter : 10, 250u));
        const std::vector<std::string> lines = logs.texts("game");
        if (item.saved)
        {
            EXPECT_TRUE(lines.empty());
            EXPECT_NE(readBytes(store), kLastStore);
            EXPECT_EQ(readBytes(store), readBytes(home.utf8() + "/Maker/Product/temp_data.plsv"));
        }
        else
        {
            const std::string message =
                "ERROR cPrefs::save - can't replace data file " + quoted(home.utf8(), "data.plsv") + ": can't put " +
                quoted(home.utf8(), "data.plsv.new") + " in its place: another program has the file open";
            ASSERT_EQ(lines.size(), 1u);
            // The Restart Manager names the holder, this program, where the system has one.
            const std::string holder = " (process " + std::to_string(GetCurrentProcessId()) + ")";
            EXPECT_TRUE(lines[0] == message ||
                        (lines[0].starts_with(message + ": ") && lines[0].find(holder) != std::string::npos))
                << lines[0];
            EXPECT_EQ(readBytes(store), kLastStore);
        }
        EXPECT_FALSE(os::pathExists(store + ".new"));
        stop();
    }
}

// The statistics report goes to the documents folder, a drive path here: its folders are made.
TEST_F(WindowsStore, AFileInTheDocumentsFolderGetsItsFolders)
{
    const test::WideTempFolder home("settlement-docs");
    ASSERT_NO_FATAL_FAILURE(startOn(home.utf8()));
    const std::string folder = "Settlement-" + std::to_string(GetCurrentProcessId());
    const std::string docs = files().getDocsFolder().toUtf8();
    ASSERT_TRUE(os::isAbsolutePath(RBS::String::fromUtf8(docs))) << docs;
    ASSERT_TRUE(docs[0] != '/') << docs;
    {
        const std::unique_ptr<iFile> report(iFileManager::getInstance()->open(
            RBS::String::fromUtf8("docs:" + folder + "/J\xC3\xBCrgen/001.txt"), FILE_MODE_WRITE));
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(report->write("level\t1\r\n", 9), 9u);
    }
    EXPECT_EQ(readBytes(docs + folder + "/J\xC3\xBCrgen/001.txt"), "level\t1\r\n");
    std::error_code ignored;
    std::filesystem::remove_all(test::pathOfUtf8(docs + folder), ignored);
}

// Each moment of a save in turn, twice over (test::store_kills), each start a program of its own.
TEST_F(WindowsStore, AGameKilledAtAnyMomentOfTwoSavesKeepsItsPlayer)
{
    const test::WideTempFolder home("settlement-kills");
    const test::WideTempFolder scratch("settlement-kills-scratch");
    os::setDataFolders(home.utf8());
    const std::filesystem::path program = test::pathOfUtf8(os::getExecutableFolder() + "/" START_AND_SAVE_NAME);
    const auto start = [&](int dieAt, const std::string& report) -> int {
        std::wstring command = L"\"" + program.wstring() + L"\" \"" + test::pathOfUtf8(gameFolder()).wstring() +
                               L"\" " + std::to_wstring(dieAt) + L" \"" + test::pathOfUtf8(report).wstring() +
                               L"\" \"" + home.path().wstring() + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        // A loaded machine's Wine now and then fails a start outright: that start is tried again, as
        // the store is not touched until the program runs.
        bool started = false;
        for (int attempt = 0; attempt < 3 && !started; ++attempt)
        {
            if (attempt > 0)
                Sleep(1000);
            started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                     &process) != 0;
        }
        if (!started)
        {
            ADD_FAILURE() << "start_and_save could not be started: error " << GetLastError();
            return -1;
        }
        WaitForSingleObject(process.hProcess, 60000);
        DWORD exitCode = 0;
        GetExitCodeProcess(process.hProcess, &exitCode);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        return int(exitCode);
    };
    // A start after a kill may put a copy back in place (a warning), never meet an error.
    const auto check = [&] {
        startOn(home.utf8());
        m_prefs->reload();
        const test::store_kills::sStart found = test::store_kills::describe(*m_prefs);
        stop();
        for (const std::string& line : logs.texts("game"))
            EXPECT_FALSE(line.starts_with("ERROR")) << line;
        return found;
    };
    test::store_kills::killEveryMomentTwice(start, test::pathOfUtf8(home.utf8() + "/Maker/Product"), scratch.path(),
                                            check);
}

} // namespace
