#include "engine/base/Exception.h"
#include "engine/files/FileManager.h"
#include "engine/files/Prefs.h"
#include "engine/os/PosixFileSystem.h"
#include "tests/common/FakeSettings.h"
#include "tests/common/RecordingLogManager.h"
#include "tests/common/TempFolder.h"
#include "tests/windows/WindowsTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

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

    test::RecordingLogManager logs;
    test::FakeSettings settings;
    std::unique_ptr<cPrefs> m_prefs;

private:
    const test::WideTempFolder m_game;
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
    } cases[] = {
        {"full_temp", "cPrefs::save - can't write data file " + quoted(root + "/full_temp", "temp_data.plsv") +
                          ": the disk is full"},
        {"full_new", "cPrefs::save - can't replace data file " + quoted(root + "/full_new", "data.plsv") +
                         ": can't write " + quoted(root + "/full_new", "data.plsv.new") + ": the disk is full"},
        {"read_only", "cPrefs::save - can't open data file for saving: error_file_cannot_create (writing there is not "
                      "allowed: the file, its folder or its disk is read-only)"},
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
        EXPECT_EQ(readBytes(store), kLastStore);
    }
}

TEST_F(WindowsStore, AStoreHeldOpenByAnotherProgramStaysAsItWasUntilItIsLetGo)
{
    const test::WideTempFolder home("J\xC3\xBCrgen");
    const std::string store = home.utf8() + "/Maker/Product/data.plsv";
    test::put(test::pathOfUtf8(store), kLastStore);
    ASSERT_NO_FATAL_FAILURE(startOn(home.utf8()));
    {
        // Read by another program that lets no one replace or delete it.
        const HANDLE held = CreateFileW(test::pathOfUtf8(store).wstring().c_str(), GENERIC_READ, FILE_SHARE_READ,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        const bool saved = m_prefs->save();
        CloseHandle(held);
        EXPECT_FALSE(saved);
        EXPECT_EQ(logs.texts("game"), std::vector<std::string>{"ERROR cPrefs::save - can't replace data file " +
                                                               quoted(home.utf8(), "data.plsv") + ": can't put " +
                                                               quoted(home.utf8(), "data.plsv.new") +
                                                               " in its place: another program has the file open"});
        EXPECT_EQ(readBytes(store), kLastStore);
    }
    logs.clear();
    EXPECT_TRUE(m_prefs->save());
    EXPECT_TRUE(logs.texts("game").empty());
    const std::string saved = readBytes(store);
    EXPECT_NE(saved, kLastStore);
    EXPECT_EQ(saved, readBytes(home.utf8() + "/Maker/Product/temp_data.plsv"));
    EXPECT_FALSE(os::pathExists(store + ".new"));
}

} // namespace
