/*
 * Runs the os file calls against real Windows folders with non-ASCII names and checks the results
 * from a second side: std::filesystem, minizip or a raw CreateFileW handle. writeWhole and
 * readWhole carry bytes through os::File, so a test compares a file's whole content in one line.
 * HeldFile plays the other program whose open handle makes a replace fail. Each test works in a
 * temp folder of its own and builds its paths in UTF-8, widened by widePath only for the Windows
 * side.
 */
#include "engine/os/File.h"
#include "engine/os/FileIdentity.h"
#include "engine/os/PosixFileSystem.h"
#include "engine/os/ZipArchive.h"
#include "tests/windows/WindowsTest.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <unzip.h>

// After unzip.h, which declares what it uses.
#include <iowin32.h>

namespace {

std::wstring widePath(const std::string& utf8) { return test::pathOfUtf8(utf8).wstring(); }

bool writeWhole(const std::string& path, const std::string& bytes)
{
    os::File file;
    // The chain stops at the first step that fails, so true means opened, written in full and
    // synced.
    return file.open(path, os::File::Mode::Write) && file.write(bytes.data(), bytes.size()) == bytes.size() &&
           file.sync();
}

std::string readWhole(const std::string& path)
{
    os::File file;
    // A marker and not an empty string, so a failed open can't pass for an empty file in a
    // comparison.
    if (!file.open(path, os::File::Mode::Read))
        return "<unreadable>";
    std::string bytes(static_cast<size_t>(file.getSize()), '\0');
    // Cut to what was read: a short read shows up as a shorter string, not as trailing zeros.
    bytes.resize(file.read(bytes.data(), bytes.size()));
    return bytes;
}

// Another program holding the file open without letting anyone delete or replace it.
class HeldFile
{
public:
    // Sharing only reading lets the tests still read the file while it is held, but refuses others
    // a delete or a write until the handle closes.
    explicit HeldFile(const std::string& path)
        : m_handle(CreateFileW(widePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr))
    {}
    ~HeldFile() { CloseHandle(m_handle); }
    // A copy would close the same handle a second time.
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    bool isOpen() const { return m_handle != INVALID_HANDLE_VALUE; }

private:
    HANDLE m_handle;
};

// A player's folder named with letters outside ASCII, as a Windows account may be.
const char* const kPlayerFolder = "J\xC3\xBCrgen \xD0\x9C\xD0\xB8\xD1\x80 \xE6\x97\xA5\xE6\x9C\xAC";

TEST(WindowsFiles, NonAsciiNamesGoThroughEveryFileCallUnchanged)
{
    const test::WideTempFolder temp(kPlayerFolder);
    ASSERT_FALSE(temp.path().empty());
    const std::string folder = temp.utf8() + "/Sp\xC3\xA4tlese";
    ASSERT_EQ(os::createDirectory(folder), os::CreateResult::Created);
    EXPECT_EQ(os::createDirectory(folder), os::CreateResult::AlreadyExists);
    const std::string store = folder + "/data \xC3\x9F.plsv";
    ASSERT_TRUE(writeWhole(store, "first"));
    EXPECT_TRUE(std::filesystem::exists(widePath(store)));
    EXPECT_EQ(readWhole(store), "first");

    const std::vector<os::DirEntry> entries = os::listDirectory(temp.utf8());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "Sp\xC3\xA4tlese");
    EXPECT_TRUE(entries[0].isDirectory);

    // The same file under another spelling of its case is the same file.
    std::string upper = store;
    // Only the case of the first "data" in the path changes, which Windows file names ignore.
    upper.replace(upper.find("data"), 4, "DATA");
    const auto identity = os::getFileIdentity(store);
    // Asserted first, because two empty identities would compare equal below.
    ASSERT_TRUE(identity.has_value());
    EXPECT_EQ(os::getFileIdentity(upper), identity);

    const std::string zip = temp.utf8() + "/r\xC3\xA9sum\xC3\xA9.zip";
    ASSERT_TRUE(os::zipAddFile(zip, store, "userdata/"));
    zlib_filefunc64_def functions;
    fill_win32_filefunc64W(&functions);
    const std::wstring wideZip = widePath(zip);
    unzFile archive = unzOpen2_64(wideZip.c_str(), &functions);
    ASSERT_NE(archive, nullptr);
    // The last argument asks for a case-sensitive match, so the entry must carry the prefix and
    // the UTF-8 name byte for byte.
    EXPECT_EQ(unzLocateFile(archive, "userdata/data \xC3\x9F.plsv", 1), UNZ_OK);
    unzClose(archive);
}

TEST(WindowsFiles, AReplaceIsWholeOrNotAtAll)
{
    const test::WideTempFolder temp(kPlayerFolder);
    const std::string store = temp.utf8() + "/data.plsv";
    const std::string scratch = temp.utf8() + "/data.plsv.new";
    ASSERT_TRUE(writeWhole(store, "old store"));
    ASSERT_TRUE(writeWhole(scratch, "new store"));
    {
        // Held open by another program: the replace fails, both files stay as they were.
        const HeldFile held(store);
        ASSERT_TRUE(held.isOpen());
        EXPECT_FALSE(os::renameFile(scratch, store));
        EXPECT_EQ(readWhole(store), "old store");
        EXPECT_EQ(readWhole(scratch), "new store");
    }
    // The handle closed with the block above, so the very call that failed there now succeeds.
    EXPECT_TRUE(os::renameFile(scratch, store));
    EXPECT_EQ(readWhole(store), "new store");
    EXPECT_FALSE(os::pathExists(scratch));

    // A missing target is a plain move; a folder is never replaced.
    ASSERT_TRUE(writeWhole(scratch, "moved"));
    EXPECT_TRUE(os::renameFile(scratch, temp.utf8() + "/fresh.plsv"));
    EXPECT_EQ(readWhole(temp.utf8() + "/fresh.plsv"), "moved");
    ASSERT_EQ(os::createDirectory(temp.utf8() + "/folder"), os::CreateResult::Created);
    // The refusal must leave the source in place too, which the next line reads back.
    EXPECT_FALSE(os::renameFile(store, temp.utf8() + "/folder"));
    EXPECT_EQ(readWhole(store), "new store");
}

TEST(WindowsFiles, AFileKeepsItsPlaceWhileOpenAndSeeksPastFourGigabytes)
{
    const test::WideTempFolder temp;
    const std::string path = temp.utf8() + "/log.txt";
    os::File log;
    ASSERT_TRUE(log.open(path, os::File::Mode::Append));
    ASSERT_EQ(log.write("line\n", 5), 5u);
    // Refused while log has the file open; the same call succeeds after close() below.
    EXPECT_FALSE(os::deleteFile(path));
    // 5 << 30 is 5368709120, past the 4294967296 that 32 bits can count; the cast comes first
    // because the shift would overflow an int. Seeking alone doesn't lengthen the file, which
    // still has 5 bytes when it is cut to 3.
    EXPECT_EQ(log.seek(int64_t(5) << 30, os::File::Origin::Begin), int64_t(5) << 30);
    EXPECT_EQ(log.seek(-1, os::File::Origin::Begin), -1);
    EXPECT_TRUE(log.truncate(3));
    EXPECT_EQ(log.getSize(), 3);
    log.close();
    EXPECT_TRUE(os::deleteFile(path));
    os::File missing;
    EXPECT_FALSE(missing.open(path, os::File::Mode::Read));
    EXPECT_EQ(missing.getError(), ENOENT);
}

} // namespace
