/*
 * Checks the file object that openRealFile returns by running it against real files on disk:
 * checksums, length-prefixed strings, open failures, seeking, truncating and the three open modes.
 * Each test works in its own TempFolder and reaches the file through open(), usually comparing
 * returned counts and positions or the raw bytes on disk. Where a test writes and then inspects
 * the result, an inner block destroys the writing handle first, so the data has reached the disk.
 * The error tests use messageOfOpen, whose result depends on whether a FakeStrings object is
 * alive.
 */
#include "engine/files/RealFile.h"

#include "tests/common/FakeStringManager.h"
#include "tests/common/MessageOf.h"
#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

using RBS::String;

namespace {

// Takes ownership of the raw pointer, so the file closes when the result goes out of scope.
std::unique_ptr<iFile> open(const std::string& path, eFileMode mode)
{
    return std::unique_ptr<iFile>(openRealFile(String::fromUtf8(path), mode));
}

// A string table that knows the two file messages.
class FakeStrings : public test::FakeStringManager
{
public:
    // #name# gives way to the path. The reason for the failure is inserted before the closing full
    // stop, so the texts must keep that stop.
    FakeStrings()
        : FakeStringManager{{"error_file_cannot_open", "Can't open file #name#."},
                            {"error_file_cannot_create", "Can't create file #name#."}}
    {
    }
};

std::string messageOfOpen(const std::string& path, eFileMode mode)
{
    return test::messageOf([&] { open(path, mode); });
}

TEST(RealFile, ChecksumOfAnEmptyFileIsZero)
{
    test::TempFolder temp;
    test::writeFile(temp / "empty", "");
    EXPECT_EQ(open(temp / "empty", FILE_MODE_READ)->getChecksum(), 0u);
}

TEST(RealFile, ChecksumPadsTheLastWordAndKeepsThePosition)
{
    test::TempFolder temp;
    // Five bytes make one full little-endian word, 0x04030201, and a tail of 05 that is padded
    // with zeros to 0x00000005.
    test::writeFile(temp / "five", std::string("\x01\x02\x03\x04\x05", 5));
    auto file = open(temp / "five", FILE_MODE_READ);
    // Starting off zero shows that the checksum covers the whole file and then restores the
    // position.
    EXPECT_EQ(file->seek(3, 0), 3u);
    EXPECT_EQ(file->getChecksum(), 0x04030201u ^ 0x05u);
    EXPECT_EQ(file->tell(), 3u);
}

TEST(RealFile, ChecksumOfALargeFileXorsEveryWord)
{
    test::TempFolder temp;
    std::string bytes;
    uint32_t expected = 0;
    for (uint32_t i = 0; i < 20001; ++i)
    {
        // Unsigned multiplication wraps modulo 2^32, which gives varied words without undefined
        // behaviour.
        const uint32_t word = i * 2654435761u;
        bytes.append(reinterpret_cast<const char*>(&word), 4);
        expected ^= word;
    }
    bytes += "\x7F\x80";
    // The file is 20001 * 4 + 2 = 80006 bytes long, so the last two bytes, 7F 80, form the padded
    // word 0x0000807F.
    expected ^= 0x807Fu;
    test::writeFile(temp / "large", bytes);
    auto file = open(temp / "large", FILE_MODE_READ);
    file->seek(0, 2);
    EXPECT_EQ(file->getChecksum(), expected);
    EXPECT_TRUE(file->isEof());
}

TEST(RealFile, ReadStringAtTheEndReturnsZeroAndLeavesTheTargetEmpty)
{
    test::TempFolder temp;
    // Two bytes are too few for the four-byte length that precedes each string.
    test::writeFile(temp / "short", "ab");
    auto file = open(temp / "short", FILE_MODE_READ);
    String text("previous");
    EXPECT_EQ(file->readString(text), 0u);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(file->readString(text), 0u);
}

TEST(RealFile, WriteStringOfAnEmptyStringWritesFourZeroBytes)
{
    test::TempFolder temp;
    {
        auto file = open(temp / "s", FILE_MODE_WRITE);
        EXPECT_EQ(file->writeString(String()), 4u);
    }
    EXPECT_EQ(test::readFile(temp / "s"), std::string(4, '\0'));
}

TEST(RealFile, StringsRoundTripAsUtf8)
{
    test::TempFolder temp;
    const String text = String::fromUtf8("ab\xC3\xA9");
    {
        auto file = open(temp / "s", FILE_MODE_WRITE);
        // The length counts UTF-8 bytes, not characters: the accented letter takes two, so 4 + 4 =
        // 8 bytes are written.
        EXPECT_EQ(file->writeString(text), 8u);
        EXPECT_EQ(file->writeString("z"), 5u);
    }
    // The explicit size of 13 is needed because the literal contains zero bytes.
    EXPECT_EQ(test::readFile(temp / "s"), std::string("\x04\0\0\0ab\xC3\xA9\x01\0\0\0z", 13));
    auto file = open(temp / "s", FILE_MODE_READ);
    String back;
    EXPECT_EQ(file->readString(back), 8u);
    EXPECT_EQ(back, text);
    EXPECT_EQ(file->readString(back), 5u);
    EXPECT_EQ(back, "z");
    EXPECT_TRUE(file->isEof());
}

TEST(RealFile, ReadStringPastTheEndKeepsTheBytesThatArrived)
{
    test::TempFolder temp;
    // The length has all bits set, but only three bytes follow. The read keeps those and returns 4
    // + 3 = 7.
    test::writeFile(temp / "s", std::string("\xFF\xFF\xFF\xFFxyz", 7));
    auto file = open(temp / "s", FILE_MODE_READ);
    String back;
    EXPECT_EQ(file->readString(back), 7u);
    EXPECT_EQ(back, "xyz");
}

TEST(RealFile, MissingFileForReadingThrowsNamingThePath)
{
    test::TempFolder temp;
    const std::string path = temp / "Missing.TXT";
    {
        FakeStrings strings;
        EXPECT_EQ(messageOfOpen(path, FILE_MODE_READ),
                  "Can't open file " + path + " (the file or its folder does not exist).");
    }
    // Without a string table the key stands for the text; the reason follows it.
    EXPECT_EQ(messageOfOpen(path, FILE_MODE_READ), "error_file_cannot_open (the file or its folder does not exist)");
    // A failed open for reading must not leave a new file behind.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(RealFile, UncreatableFileThrowsTheCreateText)
{
    test::TempFolder temp;
    const std::string path = temp / "no/such/folder.txt";
    FakeStrings strings;
    const std::string missing = " (the file or its folder does not exist).";
    EXPECT_EQ(messageOfOpen(path, FILE_MODE_WRITE), "Can't create file " + path + missing);
    EXPECT_EQ(messageOfOpen(path, FILE_MODE_APPEND), "Can't create file " + path + missing);
    // A folder exists but can't be read as a file; the expected reason is the usual POSIX wording
    // for EISDIR.
    EXPECT_EQ(messageOfOpen(temp.path().string(), FILE_MODE_READ),
              "Can't open file " + temp.path().string() + " (Is a directory).");
}

TEST(RealFile, AppendCreatesAMissingFileAndWritesAtTheEnd)
{
    test::TempFolder temp;
    const std::string path = temp / "new.log";
    {
        auto file = open(path, FILE_MODE_APPEND);
        EXPECT_EQ(file->getSize(), 0u);
        EXPECT_EQ(file->write("one", 3), 3u);
    }
    EXPECT_EQ(test::readFile(path), "one");
    {
        auto file = open(path, FILE_MODE_APPEND);
        // Append mode starts at the end of the existing content, not at 0.
        EXPECT_EQ(file->tell(), 3u);
        EXPECT_TRUE(file->isEof());
        EXPECT_EQ(file->write("two", 3), 3u);
    }
    EXPECT_EQ(test::readFile(path), "onetwo");
}

TEST(RealFile, WriteEmptiesAnExistingFileAndCanReadBack)
{
    test::TempFolder temp;
    const std::string path = temp / "f";
    test::writeFile(path, "old content");
    auto file = open(path, FILE_MODE_WRITE);
    EXPECT_EQ(file->getSize(), 0u);
    EXPECT_EQ(file->write("hello world", 11), 11u);
    // Five bytes back from the end of 11 is position 6, where "world" starts.
    EXPECT_EQ(file->seek(-5, 2), 6u);
    char buffer[16] = {};
    EXPECT_EQ(file->read(buffer, 16), 5u);
    EXPECT_EQ(std::string(buffer, 5), "world");
    EXPECT_TRUE(file->isEof());
    EXPECT_EQ(file->read(buffer, 16), 0u);
    EXPECT_TRUE(file->flush());
}

TEST(RealFile, SeekOrigins)
{
    test::TempFolder temp;
    test::writeFile(temp / "f", "0123456789");
    auto file = open(temp / "f", FILE_MODE_READ);
    EXPECT_EQ(file->getSize(), 10u);
    EXPECT_EQ(file->seek(4, 0), 4u);
    EXPECT_EQ(file->seek(2, 1), 6u);
    EXPECT_EQ(file->seek(-3, 1), 3u);
    EXPECT_EQ(file->seek(0, 2), 10u);
    EXPECT_EQ(file->seek(2, 2), 12u); // past the end is allowed, as on any file
    // Only the exact end counts as end of file here; position 12 of a 10-byte file does not.
    EXPECT_FALSE(file->isEof());
    // The target would be 10 - 20 = -10, so the seek fails and the position stays at 12.
    EXPECT_EQ(file->seek(-20, 2), 0xFFFFFFFFu);
    EXPECT_EQ(file->tell(), 12u);
    // Origins are 0 for the start, 1 for the current position and 2 for the end; another value is
    // refused.
    EXPECT_EQ(file->seek(0, 7), 0xFFFFFFFFu);
    EXPECT_EQ(file->seek(1, 0), 1u);
    char c = 0;
    EXPECT_EQ(file->read(&c, 1), 1u);
    EXPECT_EQ(c, '1');
}

TEST(RealFile, TruncateEndsTheFileAtThePosition)
{
    test::TempFolder temp;
    const std::string path = temp / "f";
    test::writeFile(path, "0123456789");
    {
        // Append mode keeps the content, whereas write mode would empty the file before the
        // truncation.
        auto file = open(path, FILE_MODE_APPEND);
        file->seek(4, 0);
        EXPECT_TRUE(file->truncate());
        EXPECT_EQ(file->getSize(), 4u);
        EXPECT_TRUE(file->isEof());
    }
    EXPECT_EQ(test::readFile(path), "0123");
    auto reader = open(path, FILE_MODE_READ);
    // A handle opened for reading refuses changes through its return values, not by throwing.
    EXPECT_FALSE(reader->truncate());
    EXPECT_EQ(reader->write("x", 1), 0u);
    EXPECT_EQ(test::readFile(path), "0123");
}

} // namespace
