/*
 * Checks the preference store in three stages: records and values in memory, the files in a
 * temporary game folder, and saves cut off by a kill. The disk tests lay down files made with
 * PrefsStoreWriter, start a real file manager over them, load them into a fresh store with
 * reload(), and compare the contents, the log lines and the bytes of the next save. A second store
 * cannot be made while one lives, so a store leaves its scope or is reset before the next is
 * built. Files made by hand for loading have to be in place before the file manager starts.
 */
#include "engine/files/Prefs.h"

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/Random.h"
#include "engine/base/iLogManager.h"
#include "engine/files/FileManager.h"
#include "engine/files/RetryPause.h"
#include "tests/common/FakeSettings.h"
#include "tests/common/RecordingLogManager.h"
#include "tests/common/StoreKills.h"
#include "tests/common/TempFolder.h"
#include "tests/engine/files/DataTree.h"
#include "tests/engine/files/PrefsStoreWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Line = test::LogLine;

Line warning(const std::string& text) { return {eLogLevel::Warning, text}; }
Line error(const std::string& text) { return {eLogLevel::Error, text}; }

// Reads through a 64-byte buffer and shrinks it to the count that get() returns. A value longer
// than 64 bytes would come back empty, because a destination that is too small takes nothing.
std::string getBytes(const iPrefs& prefs, const char* key, int user)
{
    std::string bytes(64, '\0');
    bytes.resize(prefs.get(key, bytes.data(), uint32_t(bytes.size()), user));
    return bytes;
}

// ---- the store in memory ---------------------------------------------------------------------------

class PrefsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Three different percentages, so that mixed-up channels show: a new record turns 80, 60
        // and 40 into 0.8, 0.6 and 0.4.
        settings.set("Sound", "sound_volume", "80");
        settings.set("Sound", "ambient_volume", "60");
        settings.set("Sound", "music_volume", "40");
    }

    test::RecordingLogManager logs;
    test::FakeSettings settings;
};

TEST_F(PrefsTest, ANewStoreHoldsOnlyTheGlobalRecord)
{
    cPrefs prefs(true);
    EXPECT_EQ(iPrefs::getInstance(), &prefs);
    EXPECT_EQ(prefs.getUserCount(), 0);
    EXPECT_EQ(prefs.getCurrentUser(), -1);
    EXPECT_EQ(prefs.getUserName(iPrefs::kGlobalUser), "<global>");
    EXPECT_EQ(prefs.getUserId(iPrefs::kGlobalUser), -1);
    EXPECT_FLOAT_EQ(prefs.getSoundVolume(iPrefs::kGlobalUser), 0.8f);
    EXPECT_FLOAT_EQ(prefs.getAmbientVolume(iPrefs::kGlobalUser), 0.6f);
    EXPECT_FLOAT_EQ(prefs.getMusicVolume(iPrefs::kGlobalUser), 0.4f);
    EXPECT_FALSE(prefs.isCorrupted());
    try
    {
        cPrefs second(true);
        ADD_FAILURE() << "a second store was made";
    }
    catch (const Debug::Exception& e)
    {
        EXPECT_EQ(e.getMessage(), "Object already exists.");
    }
}

TEST_F(PrefsTest, NewRecordsTakeTheVolumeSettings)
{
    cPrefs prefs(true);
    // The setting changes after the store was made. The new player must get 0.25, so addUser() has
    // to ask the settings again instead of using values kept from construction.
    settings.set("Sound", "music_volume", "25");
    const int index = prefs.addUser("Ann");
    EXPECT_FLOAT_EQ(prefs.getMusicVolume(index), 0.25f);
    EXPECT_FLOAT_EQ(prefs.getSoundVolume(index), 0.8f);
}

// Runs without the fixture and so without its settings object. Both the global record, made by the
// constructor, and the added player then have to fall back to 1.0.
TEST(PrefsWithoutSettings, NewRecordsHaveFullVolume)
{
    cPrefs prefs(true);
    prefs.addUser("Ann");
    for (int user : {iPrefs::kGlobalUser, 0})
    {
        EXPECT_FLOAT_EQ(prefs.getSoundVolume(user), 1.0f);
        EXPECT_FLOAT_EQ(prefs.getAmbientVolume(user), 1.0f);
        EXPECT_FLOAT_EQ(prefs.getMusicVolume(user), 1.0f);
    }
}

TEST_F(PrefsTest, PlayersGetRandomIdsAndIndicesInOrder)
{
    // The same seed is used twice: first the test draws three numbers, then addUser() draws them.
    // The ids match only if each new player takes exactly one randomInt(32767) and making the
    // global record takes none.
    Math::seedRandom(99);
    std::vector<int> expected;
    for (int i = 0; i < 3; ++i)
        expected.push_back(Math::randomInt(32767));
    Math::seedRandom(99);
    cPrefs prefs(true);
    EXPECT_EQ(prefs.addUser("Ann"), 0);
    EXPECT_EQ(prefs.addUser("Bob"), 1);
    EXPECT_EQ(prefs.addUser("Cy"), 2);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(prefs.getUserId(i), expected[size_t(i)]) << i;
    prefs.setCurrentUser(1);
    EXPECT_EQ(prefs.getUserName(iPrefs::kCurrentUser), "Bob");
    prefs.setUserName("Bea", iPrefs::kCurrentUser);
    prefs.setUserName("Al", 0);
    EXPECT_EQ(prefs.getUserName(1), "Bea");
    EXPECT_EQ(prefs.getUserName(0), "Al");
}

// The cases fit one rule: removing an index at or below the current one lowers the current one by
// one, but not from 0 or -1. Current 2 with 0 removed becomes 1 and still means p2. Current 3 with
// 3 removed becomes 2, so the player before the removed one takes over.
TEST_F(PrefsTest, RemovingAPlayerMovesTheCurrentIndexWithItsRecord)
{
    struct Case
    {
        int current;
        int removed;
        int expectedCurrent;
        std::vector<std::string> remaining;
    };
    const Case cases[] = {
        {3, 2, 2, {"p0", "p1", "p3"}}, // the current player moved up
        {0, 0, 0, {"p1", "p2", "p3"}}, // index 0 stays
        {1, 3, 1, {"p0", "p1", "p2"}}, // a later player: nothing moves
        {3, 3, 2, {"p0", "p1", "p2"}}, // the current player itself
        {2, 0, 1, {"p1", "p2", "p3"}},       {-1, 1, -1, {"p0", "p2", "p3"}},
        {2, 7, 2, {"p0", "p1", "p2", "p3"}}, // no such player: nothing happens
    };
    for (const Case& c : cases)
    {
        cPrefs prefs(true);
        for (const char* name : {"p0", "p1", "p2", "p3"})
            prefs.addUser(name);
        prefs.setCurrentUser(c.current);
        prefs.removeUser(c.removed);
        EXPECT_EQ(prefs.getCurrentUser(), c.expectedCurrent) << c.current << " " << c.removed;
        std::vector<std::string> names;
        for (int i = 0; i < prefs.getUserCount(); ++i)
            names.push_back(prefs.getUserName(i).toUtf8());
        EXPECT_EQ(names, c.remaining) << c.current << " " << c.removed;
    }
}

TEST_F(PrefsTest, TheUserArgumentSelectsARecord)
{
    cPrefs prefs(true);
    // Without players every argument is the global record.
    prefs.set("k", "global", 0);
    EXPECT_EQ(prefs.get("k", iPrefs::kGlobalUser), "global");
    EXPECT_EQ(prefs.get("k", iPrefs::kCurrentUser), "global");
    // Index 3 names nobody, yet it reaches the global record as long as there are no players.
    // Adding the first player ends this: from then on 0 means Ann, and an index past the last
    // player finds no record.
    prefs.setSoundVolume(0.5f, 3);
    EXPECT_FLOAT_EQ(prefs.getSoundVolume(iPrefs::kGlobalUser), 0.5f);

    prefs.addUser("Ann");
    prefs.addUser("Bob");
    prefs.setCurrentUser(1);
    prefs.set("k", "bob", iPrefs::kCurrentUser);
    prefs.set("k", "ann", 0);
    prefs.setMusicVolume(1.5f, iPrefs::kCurrentUser); // stored as given
    prefs.setAmbientVolume(0.25f, 0);
    EXPECT_EQ(prefs.get("k", 1), "bob");
    EXPECT_EQ(prefs.get("k", 0), "ann");
    EXPECT_EQ(prefs.get("k", iPrefs::kGlobalUser), "global");
    EXPECT_FLOAT_EQ(prefs.getMusicVolume(1), 1.5f);
    EXPECT_FLOAT_EQ(prefs.getAmbientVolume(0), 0.25f);
    EXPECT_FLOAT_EQ(prefs.getMusicVolume(iPrefs::kGlobalUser), 0.4f);
    EXPECT_TRUE(logs.lines("game").empty());
}

TEST_F(PrefsTest, AUserThatIsNoPlayerReadsNothingAndTakesNothing)
{
    cPrefs prefs(true);
    prefs.addUser("Ann");
    prefs.set("k", "global", iPrefs::kGlobalUser);
    // 5 lies past the single player and -3 is a negative number without a record. kCurrentUser
    // resolves to the current index, which is -1 here, the same number as the global record's; it
    // must still not reach that record, as the checks after the loop confirm.
    for (int user : {5, -3, iPrefs::kCurrentUser})
    { // the current index is -1
        logs.clear();
        prefs.set("k", "lost", user);
        prefs.setSoundVolume(0.1f, user);
        prefs.setUserName("lost", user);
        EXPECT_EQ(prefs.get("k", user), "") << user;
        EXPECT_FALSE(prefs.hasKey("k", user)) << user;
        EXPECT_EQ(prefs.removeKey("k", user), 0u) << user;
        EXPECT_EQ(prefs.getSoundVolume(user), 0.0f) << user;
        EXPECT_EQ(prefs.getUserName(user), "") << user;
        EXPECT_EQ(prefs.getUserId(user), -1) << user;
        EXPECT_FALSE(logs.lines("game").empty()) << user;
    }
    EXPECT_EQ(prefs.get("k", iPrefs::kGlobalUser), "global");
    EXPECT_EQ(prefs.getUserName(0), "Ann");
    EXPECT_FLOAT_EQ(prefs.getSoundVolume(0), 0.8f);
}

TEST_F(PrefsTest, ValuesAreReadAsTheyWereStored)
{
    // The length is given because a string made from the bare literal would stop at the zero byte
    // and hold only the first byte.
    const std::string bytes("\x01\x00\x02", 3);
    struct Case
    {
        const char* name;
        // A plain function pointer takes only lambdas without captures, so the bytes are passed in
        // as an argument.
        void (*store)(iPrefs&, const std::string&);
        std::string text;      // get (string)
        std::string binary;    // get (binary) into 64 bytes
        uint32_t size;         // getSize
        std::vector<Line> log; // of the three reads, in their order
    };
    // A key holds one kind of value, and the last set() decides which. Reading the other kind
    // gives an empty result and a warning, while getSize() of a string is 0 without one. A stored
    // value of either kind therefore logs one line over the three reads, and an absent key logs
    // three.
    const Case cases[] = {
        {"string",
         [](iPrefs& p, const std::string&) { p.set("k", "text", -1); },
         "text",
         "",
         0,
         {warning("cPrefs::cChunk::get() - getting binary in string chunk")}},
        {"binary",
         [](iPrefs& p, const std::string& b) { p.set("k", b.data(), uint32_t(b.size()), -1); },
         "",
         bytes,
         3,
         {warning("cPrefs::cChunk::get() - getting string in binary chunk")}},
        {"empty binary",
         [](iPrefs& p, const std::string&) { p.set("k", nullptr, 0, -1); },
         "",
         "",
         0,
         {warning("cPrefs::cChunk::get() - getting string in binary chunk")}},
        {"string over binary",
         [](iPrefs& p, const std::string& b) {
             p.set("k", b.data(), uint32_t(b.size()), -1);
             p.set("k", "new", -1);
         },
         "new",
         "",
         0,
         {warning("cPrefs::cChunk::get() - getting binary in string chunk")}},
        {"binary over string",
         [](iPrefs& p, const std::string& b) {
             p.set("k", "old", -1);
             p.set("k", b.data(), uint32_t(b.size()), -1);
         },
         "",
         bytes,
         3,
         {warning("cPrefs::cChunk::get() - getting string in binary chunk")}},
        {"absent",
         [](iPrefs&, const std::string&) {},
         "",
         "",
         0,
         {warning("cPrefs::get - key \"k\" is not found"), warning("cPrefs::get - key \"k\" not found"),
          warning("cPrefs::get - key \"k\" not found")}},
    };
    for (const Case& c : cases)
    {
        cPrefs prefs(true);
        c.store(prefs, bytes);
        // Drops whatever storing has logged. The three reads below must keep their order, because
        // the expected lines are compared in sequence.
        logs.clear();
        EXPECT_EQ(prefs.get("k", -1), c.text) << c.name;
        EXPECT_EQ(getBytes(prefs, "k", -1), c.binary) << c.name;
        EXPECT_EQ(prefs.getSize("k", -1), c.size) << c.name;
        EXPECT_EQ(logs.lines("game"), c.log) << c.name;
    }
}

TEST_F(PrefsTest, ATooSmallDestinationTakesNothing)
{
    cPrefs prefs(true);
    prefs.set("k", "abcd", 4, -1);
    // Filled with x so that a partial copy would show: with room for 3 of the 4 bytes nothing may
    // be written. A size of exactly 4 is enough.
    char destination[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(prefs.get("k", destination, 3, -1), 0u);
    EXPECT_EQ(std::string(destination, 4), "xxxx");
    EXPECT_EQ(logs.lines("game"), std::vector<Line>{warning("cPrefs::get - destination size incorrect")});
    EXPECT_EQ(prefs.get("k", destination, 4, -1), 4u);
    EXPECT_EQ(std::string(destination, 4), "abcd");
}

TEST_F(PrefsTest, KeysAreRemovedOnce)
{
    cPrefs prefs(true);
    prefs.set("k", "v", -1);
    prefs.set("K", "other", -1); // keys compare exactly
    EXPECT_TRUE(prefs.hasKey("k", -1));
    EXPECT_EQ(prefs.removeKey("k", -1), 1u);
    EXPECT_EQ(prefs.removeKey("k", -1), 0u);
    EXPECT_FALSE(prefs.hasKey("k", -1));
    EXPECT_EQ(prefs.get("K", -1), "other");
}

TEST_F(PrefsTest, GetPrefStringReadsTheStore)
{
    // No store exists yet; the function must then give an empty string instead of reaching through
    // a missing instance.
    EXPECT_EQ(getPrefString("k", -1), "");
    cPrefs prefs(true);
    prefs.set("k", "global", -1);
    prefs.addUser("Ann");
    prefs.setCurrentUser(0);
    prefs.set("k", "ann", iPrefs::kCurrentUser);
    EXPECT_EQ(getPrefString("k", -1), "global");
    EXPECT_EQ(getPrefString("k", iPrefs::kCurrentUser), "ann");
}

// ---- the store on disk ------------------------------------------------------------------------------

// A game folder with a data folder and HOME in a temporary folder; a real file manager.
class PrefsFileTest : public PrefsTest, public test::DataTree
{
protected:
    // Sets the volumes through the base class and prepares the folders, but does not start the
    // file manager. Each test that needs it calls start() itself, once its store files are in
    // place.
    void SetUp() override
    {
        PrefsTest::SetUp();
        putData("config/config.ini", "[Game]\n");
        fs::create_directories(userFolder());
    }

    std::string userFile(const std::string& name) const { return userFolder() + "/" + name; }
    void putUserFile(const std::string& name, const std::string& bytes) const
    {
        test::writeFile(userFile(name), bytes);
    }
    std::string userBytes(const std::string& name) const { return test::readFile(userFile(name)); }
    bool hasUserFile(const std::string& name) const { return fs::exists(userFile(name)); }
};

// A store with a global value, two players (the second current), binary, string and empty values.
test::PrefsStoreWriter goldenStore()
{
    test::PrefsStoreWriter store;
    // record() takes music, sound and ambient in this order, then the number of chunks. The writer
    // does not compare that number with the chunks added after it, so whoever changes a record
    // here has to keep the two in step. The byte comparison after a save also depends on the order
    // of the keys within a record.
    store.record("<global>", 0xFFFFFFFF, 0.5f, 0.75f, 1.0f, 1).stringChunk("last_player", "Zoë");
    store.players(2, 1);
    store.record("Ann", 1234, 0.25f, 0.5f, 0.125f, 3)
        .binaryChunk("", "")
        .binaryChunk("level_01", std::string("\x03\x00\xff", 3))
        .stringChunk("trophies", "");
    store.record("Bob", 32767, 1.0f, 0.0f, 0.5f, 2).stringChunk("a", "first").stringChunk("b", "second");
    return store;
}

void expectGoldenContent(const cPrefs& prefs)
{
    EXPECT_EQ(prefs.getUserName(-1), "<global>");
    EXPECT_FLOAT_EQ(prefs.getMusicVolume(-1), 0.5f);
    EXPECT_FLOAT_EQ(prefs.getSoundVolume(-1), 0.75f);
    EXPECT_FLOAT_EQ(prefs.getAmbientVolume(-1), 1.0f);
    EXPECT_EQ(prefs.get("last_player", -1).toUtf8(), "Zoë");
    // A wrong count returns from this function only, which spares the reads of players that are
    // not there. The calling test is marked as failed but runs on.
    ASSERT_EQ(prefs.getUserCount(), 2);
    EXPECT_EQ(prefs.getCurrentUser(), 1);
    EXPECT_EQ(prefs.getUserName(0), "Ann");
    EXPECT_EQ(prefs.getUserId(0), 1234);
    EXPECT_FLOAT_EQ(prefs.getMusicVolume(0), 0.25f);
    EXPECT_FLOAT_EQ(prefs.getSoundVolume(0), 0.5f);
    EXPECT_FLOAT_EQ(prefs.getAmbientVolume(0), 0.125f);
    // hasKey() is what tells an empty value from an absent key; getSize() is 0 for both.
    EXPECT_TRUE(prefs.hasKey("", 0));
    EXPECT_EQ(prefs.getSize("", 0), 0u);
    EXPECT_EQ(getBytes(prefs, "level_01", 0), std::string("\x03\x00\xff", 3));
    EXPECT_TRUE(prefs.hasKey("trophies", 0));
    EXPECT_EQ(prefs.get("trophies", 0), "");
    EXPECT_EQ(prefs.getUserName(iPrefs::kCurrentUser), "Bob");
    EXPECT_EQ(prefs.getUserId(1), 32767);
    EXPECT_EQ(prefs.get("a", 1), "first");
    EXPECT_EQ(prefs.get("b", 1), "second");
}

TEST_F(PrefsFileTest, AGoldenStoreLoadsAndSavesByteForByte)
{
    const std::string golden = goldenStore().current();
    putUserFile("data.plsv", golden);
    start();
    cPrefs prefs(true);
    prefs.reload();
    expectGoldenContent(prefs);
    EXPECT_FALSE(prefs.isCorrupted());
    // A save replaces data.plsv by way of the scratch file data.plsv.new and then writes the
    // second copy, temp_data.plsv. After a full success both hold the same bytes and the scratch
    // file is gone.
    ASSERT_TRUE(prefs.save());
    EXPECT_EQ(userBytes("data.plsv"), golden);
    EXPECT_EQ(userBytes("temp_data.plsv"), golden);
    EXPECT_FALSE(hasUserFile("data.plsv.new"));
    EXPECT_TRUE(logs.lines("game").empty());
}

TEST_F(PrefsFileTest, WorkingValuesNeverReachTheFile)
{
    // A working value in a file (no store writes one) is read, but the next save drops it.
    test::PrefsStoreWriter withWorkingValue;
    withWorkingValue.record("<global>", 0xFFFFFFFF, 1, 1, 1, 2).stringChunk("#cheat_level", "3").stringChunk("k", "v");
    withWorkingValue.players(0, -1);
    putUserFile("data.plsv", withWorkingValue.current());
    start();
    uint32_t id = 0;
    {
        cPrefs prefs(true);
        prefs.reload();
        EXPECT_EQ(prefs.get("#cheat_level", -1), "3");
        prefs.addUser("Ann");
        // The leading # marks a working value, and a key that is nothing but # counts as one too.
        // Both can be set in memory without a place in the saved record.
        prefs.set("#cutscene", "intro", 0);
        prefs.set("#", "x", 0);
        ASSERT_TRUE(prefs.save());
        id = uint32_t(prefs.getUserId(0));
    }
    test::PrefsStoreWriter expected;
    // The chunk counts must leave the dropped values out, or a later load would look for chunks
    // that were not written: 1 for the global record, which came with 2, and 0 for Ann. Her
    // volumes are the fixture's settings in file order: music 0.4, sound 0.8, ambient 0.6.
    expected.record("<global>", 0xFFFFFFFF, 1, 1, 1, 1).stringChunk("k", "v");
    expected.players(1, -1).record("Ann", id, 0.4f, 0.8f, 0.6f, 0);
    const std::string saved = userBytes("data.plsv");
    EXPECT_EQ(saved, expected.current());
    EXPECT_EQ(saved.find('#'), std::string::npos);
    cPrefs prefs(true);
    prefs.reload();
    EXPECT_FALSE(prefs.hasKey("#cheat_level", -1));
    EXPECT_FALSE(prefs.hasKey("#cutscene", 0));
    EXPECT_EQ(prefs.get("k", -1), "v");
}

TEST_F(PrefsFileTest, ASavedStoreReloadsAsItWas)
{
    start();
    Math::seedRandom(7);
    {
        cPrefs prefs(true);
        prefs.set("global", "g", -1);
        prefs.addUser("Ann");
        prefs.addUser(RBS::String::fromUtf8("Ünal"));
        prefs.addUser(RBS::String::fromUtf8("Анна"));
        prefs.addUser(RBS::String::fromUtf8("Łukasz Żółć"));
        prefs.setCurrentUser(1);
        // The value starts with a zero byte, so its length comes from the size argument alone;
        // taken as a C string it would be empty.
        prefs.set("progress", "\x00\x01\x02\x03", 4, 1);
        prefs.set("name", RBS::String::fromUtf8("Ünal ✓"), 1);
        prefs.setSoundVolume(0.3f, 1);
        prefs.setMusicVolume(0.2f, 0);
        prefs.setAmbientVolume(0.1f, -1);
        ASSERT_TRUE(prefs.save());
    }
    // Made during this run, the file is readable at once.
    EXPECT_TRUE(files->exists("user:data.plsv"));
    EXPECT_NO_THROW(std::unique_ptr<iFile>(files->open("user:data.plsv", FILE_MODE_READ)));
    const std::string saved = userBytes("data.plsv");
    EXPECT_EQ(saved.substr(0, 4), "UGDC");
    EXPECT_EQ(userBytes("temp_data.plsv"), saved);
    // Names are kept as their UTF-8 bytes.
    for (const char* name : {"Ünal", "Анна", "Łukasz Żółć"})
        EXPECT_NE(saved.find(name), std::string::npos) << name;

    // Replays the seed set before the players were added. The first two draws are the ids that Ann
    // and the second player received, and they must come back from the file unchanged.
    Math::seedRandom(7);
    const int firstId = Math::randomInt(32767);
    const int secondId = Math::randomInt(32767);
    cPrefs prefs(true);
    prefs.reload();
    EXPECT_FALSE(prefs.isCorrupted());
    ASSERT_EQ(prefs.getUserCount(), 4);
    EXPECT_EQ(prefs.getCurrentUser(), 1);
    EXPECT_EQ(prefs.getUserId(0), firstId);
    EXPECT_EQ(prefs.getUserId(1), secondId);
    EXPECT_EQ(prefs.getUserName(1).toUtf8(), "Ünal");
    EXPECT_EQ(prefs.getUserName(2).toUtf8(), "Анна");
    EXPECT_EQ(prefs.getUserName(3).toUtf8(), "Łukasz Żółć");
    EXPECT_EQ(prefs.get("global", -1), "g");
    EXPECT_EQ(getBytes(prefs, "progress", 1), std::string("\x00\x01\x02\x03", 4));
    EXPECT_EQ(prefs.get("name", 1).toUtf8(), "Ünal ✓");
    EXPECT_FLOAT_EQ(prefs.getSoundVolume(1), 0.3f);
    EXPECT_FLOAT_EQ(prefs.getMusicVolume(0), 0.2f);
    EXPECT_FLOAT_EQ(prefs.getAmbientVolume(-1), 0.1f);
    EXPECT_FLOAT_EQ(prefs.getSoundVolume(0), 0.8f);
}

TEST_F(PrefsFileTest, ReloadDropsThePlayersAndMergesTheGlobalRecord)
{
    test::PrefsStoreWriter store;
    store.record("<global>", 0xFFFFFFFF, 1, 1, 1, 1).stringChunk("b", "file");
    store.players(1, 0).record("Ann", 1, 1, 1, 1, 0);
    putUserFile("data.plsv", store.current());
    start();
    cPrefs prefs(true);
    prefs.addUser("Old");
    prefs.set("a", "memory", -1);
    prefs.set("b", "memory", -1);
    // The file's players take the place of those in memory, so Old gives way to Ann. The global
    // record is merged key by key: "a", known only in memory, stays, and "b", present in both,
    // takes the file's value.
    prefs.reload();
    ASSERT_EQ(prefs.getUserCount(), 1);
    EXPECT_EQ(prefs.getUserName(0), "Ann");
    EXPECT_EQ(prefs.get("a", -1), "memory");
    EXPECT_EQ(prefs.get("b", -1), "file");
}

TEST_F(PrefsFileTest, ADisabledStoreNeitherSavesNorLoads)
{
    putUserFile("data.plsv", goldenStore().current());
    start();
    // While disabled, reload() leaves the two stored players unread and save() returns false
    // without creating the second copy. Once enabled, the same reload() brings them in.
    cPrefs prefs(false);
    prefs.reload();
    EXPECT_EQ(prefs.getUserCount(), 0);
    EXPECT_FALSE(prefs.save());
    EXPECT_FALSE(hasUserFile("temp_data.plsv"));
    prefs.setEnabled(true);
    prefs.reload();
    EXPECT_EQ(prefs.getUserCount(), 2);
}

// XORs the bytes as little-endian 32-bit words. The bytes 01 02 03 04 05 give 0x04030201 ^
// 0x00000005 = 0x04030204: a tail of fewer than four bytes counts as if filled up with zeros.
// Empty input gives 0.
uint32_t wordChecksum(const std::string& bytes)
{
    uint32_t sum = 0;
    for (size_t i = 0; i < bytes.size(); ++i)
        sum ^= uint32_t(uint8_t(bytes[i])) << (8 * (i % 4));
    return sum;
}

std::string u32Bytes(uint32_t value) { return test::PrefsStoreWriter().u32(value).body(); }

TEST_F(PrefsFileTest, DamagedStoresFallBackOrStartEmpty)
{
    const std::string golden = goldenStore().current();
    std::string flipped = golden;
    // The last byte is the final letter of "second"; 0x64 becomes 0x44, a capital D. Lengths and
    // structure remain valid, so only the digest can reveal the change.
    flipped.back() ^= 0x20;
    const std::string badMagic = "UGDX" + golden.substr(4);
    const std::string wrongCrc = u32Bytes(wordChecksum(golden) ^ 1);
    const std::string md5Error = "cPrefs::load - wrong md5 checksum for data file";
    const std::string crcError = "cPrefs::load - wrong crc for data file";
    const std::string headerError = "cPrefs::load - corrupted header loaded";
    const Line dataMoved = warning("The damaged \"user:data.plsv\" was moved to \"user:data.plsv.corrupt\".");
    const Line tempMoved = warning("The damaged \"user:temp_data.plsv\" was moved to \"user:temp_data.plsv.corrupt\".");
    const Line fromTemp = warning("The store was put back into \"user:data.plsv\" from \"user:temp_data.plsv\".");
    const Line fromScratch = warning("The store was put back into \"user:data.plsv\" from \"user:data.plsv.new\".");
    // A whole store older than the golden one: no players.
    const std::string older =
        test::PrefsStoreWriter().record("<global>", 0xFFFFFFFF, 1, 1, 1, 0).players(0, -1).current();
    struct Case
    {
        const char* name;
        std::optional<std::string> data; // user:data.plsv, none: no file
        std::optional<std::string> temp; // user:temp_data.plsv
        // The checksum covers a whole store file, magic and digest included, and is compared with
        // both copies, so a wrong one rejects two files whose digests fit. The value 0xFFFFFFFF
        // and a file of two bytes check nothing.
        std::optional<std::string> crc;  // user:crc.data
        bool loaded;                     // the golden content, else an empty store
        // Tells that a file was rejected, even if another copy then supplied the content. A
        // missing data file or a scratch file cut short does not set it.
        bool corrupted;
        std::vector<Line> log;
        bool dataAside; // moved to user:data.plsv.corrupt
        bool tempAside; // moved to user:temp_data.plsv.corrupt
        std::optional<std::string> scratch = std::nullopt; // user:data.plsv.new, a save's scratch file
    };
    const std::nullopt_t none = std::nullopt;
    // A whole scratch file wins over the data file, which wins over the second copy. Whichever
    // copy is used becomes data.plsv. The place of a cut decides the error: 2 bytes do not fill
    // the four-byte magic and give a header error, while 10 bytes hold the magic and 6 of the 16
    // digest bytes and give an md5 error.
    const Case cases[] = {
        {"whole", golden, golden, none, true, false, {}, false, false},
        {"flipped byte", flipped, golden, none, true, true, {error(md5Error), dataMoved, fromTemp}, true, false},
        {"cut in half",
         golden.substr(0, golden.size() / 2),
         golden,
         none,
         true,
         true,
         {error(md5Error), dataMoved, fromTemp},
         true,
         false},
        {"cut in the digest",
         golden.substr(0, 10),
         golden,
         none,
         true,
         true,
         {error(md5Error), dataMoved, fromTemp},
         true,
         false},
        {"cut in the magic",
         golden.substr(0, 2),
         golden,
         none,
         true,
         true,
         {error(headerError), dataMoved, fromTemp},
         true,
         false},
        {"empty", "", golden, none, true, true, {error(headerError), dataMoved, fromTemp}, true, false},
        {"bad magic", badMagic, golden, none, true, true, {error(headerError), dataMoved, fromTemp}, true, false},
        {"no data file", none, golden, none, true, false, {fromTemp}, false, false},
        {"no file", none, none, none, false, false, {}, false, false},
        {"both damaged",
         flipped,
         badMagic,
         none,
         false,
         true,
         {error(md5Error), dataMoved, error(headerError), tempMoved},
         true,
         true},
        {"wrong checksum file",
         golden,
         golden,
         wrongCrc,
         false,
         true,
         {error(crcError), dataMoved, error(crcError), tempMoved},
         true,
         true},
        {"right checksum file", golden, golden, u32Bytes(wordChecksum(golden)), true, false, {}, false, false},
        {"checksum file checking nothing", golden, golden, u32Bytes(0xFFFFFFFF), true, false, {}, false, false},
        {"short checksum file", golden, golden, std::string("\x01\x02", 2), true, false, {}, false, false},
        {"legacy form", goldenStore().legacy(), none, none, true, false, {}, false, false},
        // A save whose rename was cut in the middle (the old data file gone) or never began: its
        // whole scratch file is the newest store.
        {"whole scratch file, no data file", none, older, none, true, false, {fromScratch}, false, false, golden},
        {"whole scratch file", older, older, none, true, false, {fromScratch}, false, false, golden},
        // A save cut while it wrote the scratch file: the data file holds the store before it.
        {"scratch file cut short", golden, older, none, true, false, {}, false, false, golden.substr(0, 30)},
        {"empty scratch file", none, golden, none, true, false, {fromTemp}, false, false, ""},
    };
    for (const Case& c : cases)
    {
        fs::remove_all(userFolder());
        fs::create_directories(userFolder());
        if (c.data)
            putUserFile("data.plsv", *c.data);
        if (c.temp)
            putUserFile("temp_data.plsv", *c.temp);
        if (c.crc)
            putUserFile("crc.data", *c.crc);
        if (c.scratch)
            putUserFile("data.plsv.new", *c.scratch);
        // Lies there in each case. No expected log line mentions it, and the save at the end has
        // to remove it.
        putUserFile("tmp_crc.data", "old");
        start();
        logs.clear();
        {
            cPrefs prefs(true);
            prefs.reload();
            EXPECT_EQ(prefs.isCorrupted(), c.corrupted) << c.name;
            EXPECT_EQ(logs.lines("game"), c.log) << c.name;
            if (c.loaded)
            {
                expectGoldenContent(prefs);
                // The copy that was loaded is the data file now; no scratch file is left.
                const std::string data = userBytes("data.plsv");
                // A legacy file that loads well is left as it is, so both forms are possible here.
                // The conversion comes with the save below, which puts the new magic and the
                // digest in front of the same body.
                EXPECT_TRUE(data == golden || data == goldenStore().legacy()) << c.name;
                EXPECT_FALSE(hasUserFile("data.plsv.new")) << c.name;
            }
            else
            {
                EXPECT_EQ(prefs.getUserCount(), 0) << c.name;
            }
            // Saving has to work after each outcome, also when both files were rejected and the
            // store holds no players.
            ASSERT_TRUE(prefs.save()) << c.name;
        }
        // Rejected files are kept aside, where saving does not reach them.
        EXPECT_EQ(hasUserFile("data.plsv.corrupt"), c.dataAside) << c.name;
        if (c.dataAside)
        {
            EXPECT_EQ(userBytes("data.plsv.corrupt"), *c.data) << c.name;
        }
        EXPECT_EQ(hasUserFile("temp_data.plsv.corrupt"), c.tempAside) << c.name;
        if (c.tempAside)
        {
            EXPECT_EQ(userBytes("temp_data.plsv.corrupt"), *c.temp) << c.name;
        }
        // Saving writes the current form and drops the checksum files.
        if (c.loaded)
        {
            EXPECT_EQ(userBytes("data.plsv"), golden) << c.name;
        }
        EXPECT_EQ(userBytes("temp_data.plsv"), userBytes("data.plsv")) << c.name;
        // A checksum file left behind would be compared with the newly saved store at the next
        // load and could reject it, so the save must remove it.
        EXPECT_FALSE(hasUserFile("crc.data")) << c.name;
        EXPECT_FALSE(hasUserFile("tmp_crc.data")) << c.name;
        cPrefs again(true);
        again.reload();
        EXPECT_FALSE(again.isCorrupted()) << c.name;
    }
}

TEST_F(PrefsFileTest, ARejectedFileWhoseAsideNameIsTakenGoesToTheNextNumber)
{
    const std::string golden = goldenStore().current();
    putUserFile("data.plsv", "UGDX");
    putUserFile("temp_data.plsv", golden);
    // A folder with something in it holds the first aside name, and renaming a file cannot replace
    // it. The next name tried ends in 2, and the folder must keep its content.
    fs::create_directories(userFile("data.plsv.corrupt/taken"));
    start();
    cPrefs prefs(true);
    prefs.reload();
    EXPECT_EQ(
        logs.lines("game"),
        (std::vector<Line>{error("cPrefs::load - corrupted header loaded"),
                           warning("The damaged \"user:data.plsv\" was moved to \"user:data.plsv.corrupt2\"."),
                           warning("The store was put back into \"user:data.plsv\" from \"user:temp_data.plsv\".")}));
    EXPECT_TRUE(prefs.isCorrupted());
    EXPECT_EQ(userBytes("data.plsv.corrupt2"), "UGDX");
    EXPECT_TRUE(fs::is_directory(userFile("data.plsv.corrupt/taken")));
    expectGoldenContent(prefs);
}

TEST_F(PrefsFileTest, DamagedRecordsAndChunksOfTheLegacyFormKeepTheirDefaults)
{
    test::PrefsStoreWriter store;
    store.record("<global>", 0xFFFFFFFF, 1, 1, 1, 2).stringChunk("a", "kept");
    store.string("b").u32(7); // a chunk of unknown type: no content follows
    store.players(2, 0);
    store.u32(0x12345678); // not a record: read no further
    store.record("Bob", 5, 0.5f, 0.5f, 0.5f, 0);
    // This form carries no digest, so damage inside the body shows only while the records are
    // parsed. It is logged and the rest is kept, and isCorrupted() stays false.
    putUserFile("data.plsv", store.legacy());
    start();
    {
        cPrefs prefs(true);
        prefs.reload();
        EXPECT_FALSE(prefs.isCorrupted());
        EXPECT_EQ(logs.lines("game"), (std::vector<Line>{error("cPrefs::cChunk::load - corrupted type loaded"),
                                                         error("cPrefs::sUserData::load - corrupted header loaded")}));
        EXPECT_EQ(prefs.get("a", -1), "kept");
        EXPECT_TRUE(prefs.hasKey("b", -1));
        // The first player used up just the four bytes of the wrong magic, so Bob's record is read
        // from its proper start. The damaged player keeps its place with default values; without
        // that, Bob would slide to index 0 and a stored current index would mean somebody else.
        ASSERT_EQ(prefs.getUserCount(), 2);
        EXPECT_EQ(prefs.getUserName(0), "Anonymous");
        EXPECT_EQ(prefs.getUserId(0), -1);
        EXPECT_FLOAT_EQ(prefs.getSoundVolume(0), 0.8f);
        EXPECT_EQ(prefs.getUserName(1), "Bob");
        ASSERT_TRUE(prefs.save());
    }
    // A chunk without a value is not written back.
    cPrefs again(true);
    logs.clear();
    again.reload();
    EXPECT_TRUE(logs.lines("game").empty());
    EXPECT_FALSE(again.hasKey("b", -1));
}

TEST_F(PrefsFileTest, LengthsAndCountsAreBoundedByTheBytesLeft)
{
    struct Case
    {
        const char* name;
        test::PrefsStoreWriter store;
        int players;
        int current;
    };
    // Each call makes a new writer. The chained calls return a reference to that temporary, and
    // the case copies it before the statement ends.
    const auto global = [] { return test::PrefsStoreWriter().record("<global>", 0xFFFFFFFF, 1, 1, 1, 0); };
    // Lengths and counts from a file must not be trusted for allocations or loops. In "records cut
    // short" three players are promised: Ann is whole, the second has only its magic but still
    // counts, and the third has no bytes left. That makes two players, so the stored current index
    // 2 is out of range and becomes -1. A current index below -1 ends as -1 too.
    Case cases[] = {
        {"huge player count", global().players(0xFFFFFFFF, 0), 0, -1},
        {"huge chunk count", test::PrefsStoreWriter().record("g", 1, 1, 1, 1, 0xFFFFFFFF).players(0, -1), 0, -1},
        {"huge name", test::PrefsStoreWriter().u32(0x75646873).u32(0x7FFFFFFF).u32(0), 0, -1},
        {"huge binary", test::PrefsStoreWriter().record("g", 1, 1, 1, 1, 1).string("k").u32(0).u32(0xFFFFFFF0), 0, -1},
        {"current past the players", global().players(1, 3).record("Ann", 1, 1, 1, 1, 0), 1, -1},
        {"current below -1", global().players(1, -5).record("Ann", 1, 1, 1, 1, 0), 1, -1},
        {"records cut short", global().players(3, 2).record("Ann", 1, 1, 1, 1, 0).u32(0x75646873), 2, -1},
    };
    for (Case& c : cases)
    {
        // Writes over the data file that the previous pass saved. The second copy from that pass
        // stays in the folder, but it does not matter while the data file itself loads.
        putUserFile("data.plsv", c.store.legacy());
        start();
        cPrefs prefs(true);
        prefs.reload();
        EXPECT_EQ(prefs.getUserCount(), c.players) << c.name;
        EXPECT_EQ(prefs.getCurrentUser(), c.current) << c.name;
        EXPECT_FALSE(prefs.isCorrupted()) << c.name;
        EXPECT_TRUE(prefs.save()) << c.name;
    }
}

// The data file after a failed save: the store before it, or the new one (with "new" = "value")
// when only the second copy, written after it, failed.
void expectDataFile(const std::string& golden, bool replaced, const std::string& bytes, const char* name)
{
    if (!replaced)
    {
        EXPECT_EQ(bytes, golden) << name;
        return;
    }
    EXPECT_NE(bytes, golden) << name;
    // The caller's store has to be gone by now, and whatever blocked the save has to be removed,
    // since this load goes through the same folder.
    cPrefs saved(true);
    saved.reload();
    EXPECT_FALSE(saved.isCorrupted()) << name;
    EXPECT_EQ(saved.get("new", -1), "value") << name;
}

// The message names the file that could not be written and the system's reason.
TEST_F(PrefsFileTest, AShortWriteIsAnError)
{
    const std::string golden = goldenStore().current();
    struct Case
    {
        const char* full; // the file that sits on a full disk
        std::string message;
        bool replaced; // the data file holds the new store
    };
    const auto quoted = [&](const char* name) { return "\"" + userFile(name) + "\""; };
    // The position of the failing write decides the outcome. The second copy is written after
    // data.plsv was replaced, so save() returns false although the new store is in place. A
    // failure in the scratch file comes before the replacement and leaves the old store untouched.
    const Case cases[] = {
        {"temp_data.plsv", "cPrefs::save - can't write data file " + quoted("temp_data.plsv") + ": the disk is full",
         true},
        {"data.plsv.new",
         "cPrefs::save - can't replace data file " + quoted("data.plsv") + ": can't write " + quoted("data.plsv.new") +
             ": the disk is full",
         false},
    };
    for (const Case& c : cases)
    {
        fs::remove_all(userFolder());
        fs::create_directories(userFolder());
        putUserFile("data.plsv", golden);
        start();
        logs.clear();
        {
            cPrefs prefs(true);
            prefs.reload();
            // A write to /dev/full fails for lack of space, so the file can be opened but not
            // filled. The link is made after reload(), which therefore still loads from an
            // ordinary folder.
            fs::create_symlink("/dev/full", userFile(c.full));
            prefs.set("new", "value", -1);
            EXPECT_FALSE(prefs.save()) << c.full;
            EXPECT_EQ(logs.lines("game"), std::vector<Line>{error(c.message)}) << c.full;
        }
        // Deletes the link itself and not the device behind it.
        fs::remove(userFile(c.full));
        expectDataFile(golden, c.replaced, userBytes("data.plsv"), c.full);
    }
}

// A file of the save that cannot be created (a folder stands in its place; the open is retried for a
// while first): the message carries the file manager's text (the path, with a string table) and the
// system's reason.
TEST_F(PrefsFileTest, AFileThatCannotBeCreatedIsReportedWithTheReason)
{
    const std::string golden = goldenStore().current();
    struct Case
    {
        const char* blocked; // the file a folder stands in for
        std::string message;
        bool replaced; // the data file holds the new store
        size_t pauses; // 11 for each opening tried in vain: at the save, and for the scratch file at the load
    };
    const Case cases[] = {
        {"temp_data.plsv",
         "cPrefs::save - can't write data file \"" + userFile("temp_data.plsv") +
             "\": error_file_cannot_create (Is a directory)",
         true, 11},
        {"data.plsv.new", "cPrefs::save - can't open data file for saving: error_file_cannot_create (Is a directory)",
         false, 22},
    };
    std::vector<unsigned> pauses;
    // Hands the length of each retry pause to the lambda, which records it. It lives outside the
    // loop, so it covers loads as well as saves; 11 pauses of 250 stand for 2750 milliseconds of
    // retrying one file.
    const cScopedRetryPause fakeClock([&](unsigned milliseconds) { pauses.push_back(milliseconds); });
    for (const Case& c : cases)
    {
        fs::remove_all(userFolder());
        // Creates the user folder too, as the parent of the blocking one. Unlike the full-disk
        // link, the obstacle is there before the load, which is why the scratch file case pauses
        // 11 times at the load and 11 at the save.
        fs::create_directories(userFile(c.blocked));
        putUserFile("data.plsv", golden);
        start();
        logs.clear();
        pauses.clear();
        {
            cPrefs prefs(true);
            prefs.reload();
            prefs.set("new", "value", -1);
            EXPECT_FALSE(prefs.save()) << c.blocked;
        }
        // Each failed attempt logged its exception before, and paused before the next.
        EXPECT_EQ(pauses, std::vector<unsigned>(c.pauses, 250)) << c.blocked;
        // Only the last line is compared, since the failed attempts logged lines of their own
        // before it. The assertion keeps back() from being called on an empty list.
        const std::vector<Line> lines = logs.lines("game");
        ASSERT_FALSE(lines.empty()) << c.blocked;
        EXPECT_EQ(lines.back(), error(c.message)) << c.blocked;
        // Has to go before the next store loads, or opening the scratch file would be retried once
        // more.
        fs::remove_all(userFile(c.blocked));
        expectDataFile(golden, c.replaced, userBytes("data.plsv"), c.blocked);
    }
}

// ---- saving killed at random moments ----------------------------------------------------------------

// A killed save may leave a copy to put back in place (a warning), never an error.
void expectNoErrors(const std::vector<Line>& lines)
{
    for (const Line& line : lines)
        EXPECT_NE(line.first, eLogLevel::Error) << line.second;
}

// The value is stored twice, so a save writes more than 512 KiB. That stretches the time in which
// a kill can land in the middle of it.
const uint32_t kPayloadSize = 256 * 1024;

// Every save carries its generation in a string value and in the fill byte of a large binary value.
void setGeneration(cPrefs& prefs, uint32_t generation)
{
    prefs.set("generation", toString(generation), 0);
    // Only the low byte of the generation fills the payload, so 1 and 257 look alike, but two
    // generations in a row always differ. A file mixed from neighbouring saves would thus disagree
    // with its own number.
    const std::string payload(kPayloadSize, char(generation));
    prefs.set("payload", payload.data(), kPayloadSize, 0);
    prefs.set("payload", payload.data(), kPayloadSize, -1);
}

// The generation of a loaded store whose values agree with each other; fails the test otherwise.
uint32_t generationOf(const cPrefs& prefs)
{
    const uint32_t generation = toUnsigned(prefs.get("generation", 0));
    const std::string expected(kPayloadSize, char(generation));
    for (int user : {0, -1})
    {
        std::string payload(kPayloadSize, '\0');
        EXPECT_EQ(prefs.get("payload", payload.data(), kPayloadSize, user), kPayloadSize);
        EXPECT_TRUE(payload == expected) << "generation " << generation << " user " << user;
    }
    return generation;
}

TEST_F(PrefsFileTest, AKilledSaveNeverLeavesAStoreThatFailsToLoad)
{
    start();
    auto prefs = std::make_unique<cPrefs>(true);
    prefs->addUser("Ann");
    prefs->setCurrentUser(0);
    setGeneration(*prefs, 0);
    // The time of one save sets the range of the kill moments.
    const auto before = std::chrono::steady_clock::now();
    // Besides giving the time, this save puts generation 0 on disk. A kill that lands before the
    // first child has finished a save still finds a whole store.
    ASSERT_TRUE(prefs->save());
    const auto saveMicroseconds = std::max<long long>(
        50, std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - before).count());

    std::mt19937 random(20240611);
    // The wait reaches up to three times the measured save: with a save of 2000 microseconds it
    // lies between 0 and 6000, so kills fall within one of several saves or between them.
    std::uniform_int_distribution<long long> delay(0, 3 * saveMicroseconds);
    uint32_t generation = 0;
    int advanced = 0;
    for (int attempt = 1; attempt <= 30; ++attempt)
    {
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        // The child goes on with its own copy of the store in memory. The parent learns of its
        // progress only through the pipe and the files.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            close(report[0]);
            for (uint32_t next = generation + 1;; ++next)
            {
                setGeneration(*prefs, next);
                // Leaves with _exit() so that the child runs neither destructors nor exit handlers
                // of the test program it was copied from.
                if (!prefs->save())
                    _exit(1);
                // Sent only after save() succeeded, so a number in the pipe stands for a finished
                // save. A write this small to a pipe is atomic, so the kill cannot leave half a
                // number behind.
                if (write(report[1], &next, sizeof next) != sizeof next)
                    _exit(2);
            }
        }
        // The parent must give up its own writing end. While that stayed open, the loop that
        // empties the pipe below would wait forever instead of reaching the end of the data.
        close(report[1]);
        // Every other kill waits for a completed save first, so the store advances however slow the
        // machine is; the others may land before the first save ends.
        uint32_t completed = generation;
        if (attempt % 2 == 0)
        {
            // Blocks until the first report. If the child has stopped without one, read() returns
            // 0 and the assertion fails instead of hanging.
            ASSERT_EQ(read(report[0], &completed, sizeof completed), ssize_t(sizeof completed));
        }
        usleep(useconds_t(delay(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped by itself: " << status;
        // Empties the pipe after the child's death and keeps the newest number: with 5 already
        // read and 6 and 7 still waiting, completed ends as 7. With nothing waiting it stays as it
        // was.
        for (uint32_t reported; read(report[0], &reported, sizeof reported) == sizeof reported;)
            completed = reported;
        close(report[0]);

        // A new start indexes what the kill left.
        prefs.reset();
        start();
        // The old store was reset beforehand. Assigning straight from make_unique would build the
        // new one while the old still lived, and that construction would throw.
        prefs = std::make_unique<cPrefs>(true);
        prefs->reload();
        ASSERT_FALSE(prefs->isCorrupted()) << "kill " << attempt;
        const uint32_t loaded = generationOf(*prefs);
        // The last reported save, or the one the kill interrupted after it was in place.
        ASSERT_TRUE(loaded == completed || loaded == completed + 1)
            << "kill " << attempt << ": loaded " << loaded << ", completed " << completed;
        // Counts the kills after which the disk had moved on. The next child continues from what
        // was really loaded and not from what was reported, because the interrupted save may
        // already have been in place.
        advanced += loaded != generation;
        generation = loaded;
    }
    // Fails a run in which no save got through. The 15 even attempts wait for a completed save, so
    // each of them has to advance the store.
    EXPECT_GT(advanced, 0);
    expectNoErrors(logs.lines("game"));
}

// Each moment of a save in turn (DyingFileManager), twice over: the second start may find the data
// file gone (a replace in two steps cut in the middle) and must neither lose the scratch file that
// holds the store nor write over its only whole copy.
TEST_F(PrefsFileTest, AGameKilledAtAnyMomentOfTwoSavesKeepsItsPlayer)
{
    files.reset();
    const RBS::String game = RBS::String::fromUtf8(temp / "game");
    // Hides the fixture's start() within this test. It runs one game start in a child process, so
    // that a death at the chosen moment does not take the test with it.
    const auto start = [&](int dieAt, const std::string& report) {
        const pid_t child = fork();
        if (child == 0)
            std::_Exit(test::store_kills::startAndSave(game, dieAt, report));
        int status = 0;
        waitpid(child, &status, 0);
        // A child ended by a signal has no exit code and gives -1, which no real code from 0 to
        // 255 can equal.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    const auto check = [&] {
        // Looks at the folder as the next start would. The file manager has to come first, because
        // the store loads through it, and it is destroyed last.
        cFileManager checked("assets", "arf", game);
        cPrefs prefs(true);
        prefs.reload();
        return test::store_kills::describe(prefs);
    };
    const fs::path scratch = fs::path(temp / "kills");
    fs::create_directories(scratch);
    test::store_kills::killEveryMomentTwice(start, userFolder(), scratch, check);
    expectNoErrors(logs.lines("game"));
}

} // namespace
