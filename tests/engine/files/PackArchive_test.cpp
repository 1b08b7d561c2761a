/*
 * Checks reading of pack files, whose names and first bytes of each entry are masked with a key. A
 * PackWriter builds the bytes, the fixture puts them on disk and opens them as a cPackArchive, and
 * a cPackedFile then reads one entry by its name through that archive, which has to outlive it.
 * The key is set for the whole process, and writer and reader must use the same one. Errors are
 * told apart by their message, which names the pack.
 */
#include "engine/files/PackArchive.h"

#include "engine/files/PackedFile.h"
#include "engine/files/RealFile.h"
#include "tests/common/FakeStringManager.h"
#include "tests/common/MessageOf.h"
#include "tests/common/TempFolder.h"
#include "tests/engine/files/PackWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char* const kKey = "test pack key 17c";

using test::messageOf;

// Data whose bytes differ from their neighbours, so a shifted or unmasked byte shows.
std::string pattern(size_t size, unsigned seed)
{
    // The i >> 8 keeps later blocks of 256 bytes from repeating the first: with seed 1, byte 0 is
    // 17 and byte 256 is 18. The seed gives entries different data, so a mix-up of two entries
    // shows.
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = char((i * 131 + seed * 17 + (i >> 8)) & 0xFF);
    return bytes;
}

std::string readWhole(iFile& file)
{
    std::string bytes(file.getSize(), '\0');
    // Cut to what was really read, so a short read gives a shorter string and not trailing zeros.
    bytes.resize(file.read(bytes.data(), uint32_t(bytes.size())));
    return bytes;
}

// Reads in pieces of `piece` bytes until a read gives nothing.
std::string readInPieces(iFile& file, uint32_t piece)
{
    std::string bytes;
    std::string buffer(piece, '\0');
    // The last piece may be shorter than the buffer, hence only the bytes got are appended. The
    // piece must not be 0, or the loop would end at once with nothing.
    while (const uint32_t got = file.read(buffer.data(), piece))
        bytes.append(buffer, 0, got);
    return bytes;
}

// Packs written as "packs/data.arf" under a temporary folder, opened under that name.
class PackArchiveTest : public ::testing::Test
{
protected:
    std::string packPath() const { return temp / "packs/data.arf"; }

    // The name is what the archive takes itself to be called; it is independent of the path on
    // disk and decides the folder its entries appear in. Each call writes the same file, so a test
    // has one pack on disk at a time.
    std::unique_ptr<cPackArchive> open(const std::string& bytes, const RBS::String& name = "packs/data.arf")
    {
        fs::create_directories(temp / "packs");
        test::writeFile(packPath(), bytes);
        std::unique_ptr<iFile> file(openRealFile(RBS::String::fromUtf8(packPath()), FILE_MODE_READ));
        // The archive takes over the file and keeps it open for later reads.
        return std::make_unique<cPackArchive>(std::move(file), name);
    }
    // Gives "no exception" if the pack opens; the archive is then dropped at once.
    std::string messageOfOpen(const std::string& bytes)
    {
        return messageOf([&] { open(bytes); });
    }

    test::TempFolder temp;
    // Holds the key while a test runs; it must be in place before a pack is opened.
    test::ScopedPackKey key{kKey};
    // The pack messages with their placeholders, so that tests see what was filled in.
    test::FakeStringManager strings{{"error_pack_bad_format", "bad format: #pack#"},
                                    {"error_pack_read_error", "read error: #pack#"},
                                    {"error_pack_no_file", "no #file# in #pack#"},
                                    {"error_pack_no_key", "no key for #pack#"}};
};

TEST_F(PackArchiveTest, EntriesReadBackWholeInPiecesAndByteByByte)
{
    // The sizes include the neighbours of 20, the length of an entry's masked head, besides an
    // empty entry and one far longer than the head.
    const size_t sizes[] = {0, 1, 10, 15, 16, 19, 20, 21, 36, 100, 5000};
    test::PackWriter writer(kKey);
    for (size_t i = 0; i < std::size(sizes); ++i)
        writer.add("e" + std::to_string(i), pattern(sizes[i], unsigned(i)));
    const std::unique_ptr<cPackArchive> pack = open(writer.build());
    for (size_t i = 0; i < std::size(sizes); ++i) {
        const std::string expected = pattern(sizes[i], unsigned(i));
        const RBS::String name = RBS::String("packs/e") + RBS::String(std::to_string(i));
        for (const uint32_t piece : {0u, 1u, 3u, 7u, 16u, 20u, 64u}) {
            // A new file for each piece size, so reading starts at 0. Size 0 stands for one read
            // of the whole entry.
            cPackedFile file(name, *pack);
            EXPECT_EQ(file.getSize(), sizes[i]);
            EXPECT_EQ(piece == 0 ? readWhole(file) : readInPieces(file, piece), expected)
                << sizes[i] << " by " << piece;
            // Holds for the empty entry as well, which is at its end from the start.
            EXPECT_TRUE(file.isEof());
            EXPECT_EQ(file.tell(), sizes[i]);
        }
    }
}

TEST_F(PackArchiveTest, ReadsFromAnyPositionAreUnmaskedByThatPosition)
{
    struct Case
    {
        uint32_t start;
        uint32_t count;
        uint32_t expected; // bytes read
    };
    const Case cases[] = {
        {5, 10, 5},   // the end of a 10-byte entry stops the read
        {0, 10, 10},  {9, 1, 1},   {10, 5, 0},
    };
    const std::string data = pattern(10, 3);
    const std::unique_ptr<cPackArchive> pack = open(test::PackWriter(kKey).add("ten", data).build());
    for (const Case& c : cases) {
        cPackedFile file("packs/ten", *pack);
        file.seek(int32_t(c.start), 0);
        // Filled with a byte that shows where nothing was read.
        std::string buffer(c.count, '?');
        ASSERT_EQ(file.read(buffer.data(), c.count), c.expected) << c.start;
        EXPECT_EQ(buffer.substr(0, c.expected), data.substr(c.start, c.expected)) << c.start;
        EXPECT_EQ(file.tell(), c.start + c.expected);
    }
    // Past the masked head, in a longer entry.
    const std::string longer = pattern(50, 4);
    const std::unique_ptr<cPackArchive> second = open(test::PackWriter(kKey).add("long", longer).build());
    cPackedFile file("packs/long", *second);
    // The masked head is bytes 0 to 19. A read of 8 from 18 covers two masked and six plain bytes,
    // while those from 20 on must be left as stored.
    for (const uint32_t start : {18u, 19u, 20u, 21u, 33u}) {
        file.seek(int32_t(start), 0);
        std::string buffer(8, '\0');
        ASSERT_EQ(file.read(buffer.data(), 8), 8u);
        EXPECT_EQ(buffer, longer.substr(start, 8)) << start;
    }
}

TEST_F(PackArchiveTest, NamesLieInThePackFolderWhateverTheirCaseAndSeparators)
{
    test::PackWriter writer(kKey);
    writer.add("Config\\Extra.INI", "extra")      // 32 name bytes: the mask wraps around
        .add("sound//Music.OGG", "music")
        .add("top.txt", "top")
        .add("\xC3\x9C" "ber.txt", "umlaut")
        .addRawName(std::string("a\0b", 3), "odd"); // an odd last byte is a unit of its own
    const std::string bytes = writer.build();
    // Names come in the order of their records, in lower case, with single forward slashes and the
    // pack's folder in front. The capital U umlaut keeps its case. A name unit is two bytes, so
    // the raw bytes "a\0b" are the unit 'a' and a lone 'b', together "ab".
    const std::vector<RBS::String> expected = {"packs/config/extra.ini", "packs/sound/music.ogg", "packs/top.txt",
                                               RBS::String::fromUtf8("packs/\xC3\x9C" "ber.txt"), "packs/ab"};
    EXPECT_EQ(open(bytes)->getNames(), expected);
    const std::unique_ptr<cPackArchive> pack = open(bytes);
    // The name asked for goes through the same change of case and separators as the stored ones.
    cPackedFile file("PACKS\\Config\\EXTRA.ini", *pack);
    EXPECT_EQ(readWhole(file), "extra");
    cPackedFile odd("packs/ab", *pack);
    EXPECT_EQ(readWhole(odd), "odd");
    // A pack at the top of its root adds no folder.
    const std::vector<RBS::String> top = {"config/extra.ini", "sound/music.ogg", "top.txt",
                                          RBS::String::fromUtf8("\xC3\x9C" "ber.txt"), "ab"};
    EXPECT_EQ(open(bytes, "data.arf")->getNames(), top);
}

TEST_F(PackArchiveTest, ARepeatedNameServesTheLaterRecord)
{
    const std::unique_ptr<cPackArchive> pack =
        open(test::PackWriter(kKey).add("same.txt", "first").add("Same.TXT", "second").build());
    const std::vector<RBS::String> names = {"packs/same.txt", "packs/same.txt"};
    // Both records stay listed, although only the later one can be reached by the name.
    EXPECT_EQ(pack->getNames(), names);
    cPackedFile file("packs/same.txt", *pack);
    EXPECT_EQ(readWhole(file), "second");
}

TEST_F(PackArchiveTest, SeekKeepsThePositionInsideTheEntry)
{
    // Origin 0 counts from the start, 1 from the current position and 2 from the end, and the
    // result is held between 0 and the size, here 10. From the end, -4 gives 6 and -11 would give
    // -1 and so becomes 0. INT32_MAX from position 3 doesn't fit in 32 signed bits and must still
    // end at 10.
    struct Case
    {
        uint32_t from;
        int32_t offset;
        int origin;
        uint32_t expected;
    };
    const Case cases[] = {
        {0, 4, 0, 4},       {7, 0, 0, 0},     {3, 100, 0, 10},        {3, -1, 0, 0},
        {3, 4, 1, 7},       {3, -2, 1, 1},    {3, -4, 1, 0},          {3, 8, 1, 10},
        {3, 0, 2, 10},      {3, -4, 2, 6},    {3, -11, 2, 0},         {3, 1, 2, 10},
        {3, INT32_MIN, 1, 0}, {3, INT32_MAX, 1, 10}, {3, 5, 3, 3}, // an unknown origin leaves the position
    };
    const std::unique_ptr<cPackArchive> pack = open(test::PackWriter(kKey).add("ten", pattern(10, 1)).build());
    for (const Case& c : cases) {
        cPackedFile file("packs/ten", *pack);
        file.seek(int32_t(c.from), 0);
        EXPECT_EQ(file.seek(c.offset, c.origin), c.expected) << c.from << " " << c.offset << " " << c.origin;
        EXPECT_EQ(file.tell(), c.expected);
        EXPECT_EQ(file.isEof(), c.expected == 10);
    }
    cPackedFile file("packs/ten", *pack);
    // Seeking past the end stops at 10, where there is nothing left to read.
    file.seek(50, 0);
    char byte;
    EXPECT_EQ(file.read(&byte, 1), 0u);
}

TEST_F(PackArchiveTest, ReadStringStopsAtTheEntryEnd)
{
    struct Case
    {
        std::string data;
        uint32_t consumed;
        std::string text;
    };
    // A string is a 4-byte length, lowest byte first, and then its UTF-8 bytes. In the first case
    // the length 6 covers "h\xC3\xA9llo", so 4 + 6 = 10 bytes are used and the '!' stays. A length
    // of 9 with 3 bytes left uses 4 + 3 = 7. The sizes are given to std::string because a literal
    // would end at its first zero byte.
    const Case cases[] = {
        {std::string("\x06\0\0\0h\xC3\xA9llo!", 11), 10, "h\xC3\xA9llo"},
        {std::string("\x09\0\0\0abc", 7), 7, "abc"},
        {std::string("\0\0\0\0", 4), 4, ""},
        {std::string("\x05\0", 2), 2, ""},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<cPackArchive> pack = open(test::PackWriter(kKey).add("s", c.data).build());
        cPackedFile file("packs/s", *pack);
        // The old text must go even when the length itself is cut short.
        RBS::String text = "old";
        EXPECT_EQ(file.readString(text), c.consumed) << c.text;
        EXPECT_EQ(text.toUtf8(), c.text);
    }
}

TEST_F(PackArchiveTest, PackedFilesCannotBeWritten)
{
    const std::unique_ptr<cPackArchive> pack = open(test::PackWriter(kKey).add("x", "data").build());
    cPackedFile file("packs/x", *pack);
    // The checksum is refused along with the writing calls, although it changes nothing.
    const std::function<void()> actions[] = {
        [&] { file.write("a", 1); },     [&] { file.writeString("a"); }, [&] { file.flush(); },
        [&] { file.truncate(); },        [&] { file.getChecksum(); },
    };
    for (const auto& action : actions)
        EXPECT_EQ(messageOf(action), "error_unsupported_function");
    // The refused calls moved neither the position nor the data.
    EXPECT_EQ(readWhole(file), "data");
}

TEST_F(PackArchiveTest, UnknownNamesAreReportedWithThePack)
{
    const std::unique_ptr<cPackArchive> pack = open(test::PackWriter(kKey).add("x", "data").build());
    // The message shows the name in the form it was looked up in, in lower case.
    EXPECT_EQ(messageOf([&] { pack->findEntry("Packs/Missing.TXT"); }), "no packs/missing.txt in packs/data.arf");
    // The constructor itself throws. The entry's name is "packs/x", so a bare "x" doesn't find it.
    EXPECT_EQ(messageOf([&] { cPackedFile("x", *pack); }), "no x in packs/data.arf");
}

TEST_F(PackArchiveTest, DamagedPacksFailWithTheirError)
{
    test::PackWriter writer(kKey);
    writer.add("first.txt", pattern(40, 1)).add("second.txt", pattern(30, 2));
    const std::string good = writer.build();
    // The offsets are known only after build(). In a record, the entry's offset is at +4 and its
    // size at +8.
    const size_t firstRecord = writer.recordOffset(0);
    const size_t secondRecord = writer.recordOffset(1);
    struct Case
    {
        const char* what;
        std::function<void(std::string&)> damage;
        const char* message;
    };
    // A name's offset points at its length. 8193 is over the limit and a format error, whatever
    // the file holds; 8000 is allowed but runs past the end of this small file, so it is a read
    // error. The huge count ends the same way once the file has no more records to give.
    const Case cases[] = {
        {"nothing", [](std::string&) {}, "no exception"},
        {"an empty file", [](std::string& p) { p.clear(); }, "read error: packs/data.arf"},
        {"a cut header", [](std::string& p) { p.resize(7); }, "read error: packs/data.arf"},
        {"a wrong magic", [](std::string& p) { p[1] = 'B'; }, "bad format: packs/data.arf"},
        {"a huge count", [](std::string& p) { test::patchU32(p, 4, 0xFFFFFFFF); }, "read error: packs/data.arf"},
        {"a cut inside the names", [&](std::string& p) { p.resize(writer.nameOffset(1) + 6); },
         "read error: packs/data.arf"},
        {"a cut inside the table", [&](std::string& p) { p.resize(secondRecord + 5); }, "read error: packs/data.arf"},
        {"a name over 8192 bytes", [&](std::string& p) { test::patchU32(p, writer.nameOffset(0), 8193); },
         "bad format: packs/data.arf"},
        {"a name longer than the file", [&](std::string& p) { test::patchU32(p, writer.nameOffset(1), 8000); },
         "read error: packs/data.arf"},
        {"a name of 4 GiB", [&](std::string& p) { test::patchU32(p, writer.nameOffset(0), 0xFFFFFFFF); },
         "bad format: packs/data.arf"},
        // Readers would size their buffers by it.
        {"an entry larger than the pack", [&](std::string& p) { test::patchU32(p, firstRecord + 8, 0xFFFFFFFF); },
         "read error: packs/data.arf"},
    };
    for (const Case& c : cases) {
        // Each case damages its own copy, so the damages don't add up.
        std::string bytes = good;
        c.damage(bytes);
        EXPECT_EQ(messageOfOpen(bytes), c.message) << c.what;
    }
}

TEST_F(PackArchiveTest, AnEntryOutsideThePackFailsWhenItIsReadAndTheOthersStayReadable)
{
    test::PackWriter writer(kKey);
    const std::string first = pattern(40, 1);
    writer.add("first.txt", first).add("second.txt", pattern(30, 2));
    const std::string good = writer.build();
    const size_t secondRecord = writer.recordOffset(1);
    struct Case
    {
        const char* what;
        std::function<void(std::string&)> damage;
    };
    // These entries are no larger than the pack, so opening accepts them. The second entry has 30
    // bytes at the end of the file, and a size of 31 reaches one byte too far.
    const Case cases[] = {
        {"an entry past the end", [&](std::string& p) { test::patchU32(p, secondRecord + 8, 31); }},
        {"an entry starting past the end",
         [&](std::string& p) { test::patchU32(p, secondRecord + 4, uint32_t(p.size()) + 1); }},
        {"an entry wrapping around", [&](std::string& p) {
             // 0xFFFFFFF0 + 0x20 is 0x100000010, which in 32 bits would wrap to 0x10 and look like
             // a place inside the file.
             test::patchU32(p, secondRecord + 4, 0xFFFFFFF0);
             test::patchU32(p, secondRecord + 8, 0x20);
         }},
    };
    for (const Case& c : cases) {
        std::string bytes = good;
        c.damage(bytes);
        std::unique_ptr<cPackArchive> pack;
        ASSERT_EQ(messageOf([&] { pack = open(bytes); }), "no exception") << c.what;
        cPackedFile damaged("packs/second.txt", *pack);
        std::string buffer(damaged.getSize(), '\0');
        EXPECT_EQ(messageOf([&] { damaged.read(buffer.data(), uint32_t(buffer.size())); }),
                  "read error: packs/data.arf") << c.what;
        // Read from the same archive after the failure, which must not spoil it for other entries.
        cPackedFile intact("packs/first.txt", *pack);
        EXPECT_EQ(readWhole(intact), first) << c.what;
    }
}

TEST_F(PackArchiveTest, NamesThatLeaveThePackFolderAreRefused)
{
    // Refused are empty names, names with a root or a drive, a colon or a zero character, and ".."
    // as a whole path part, with either separator.
    const std::string refused[] = {
        "", "user:config.ini", "c:/x", "/etc/passwd", "\\x", "..", "../x", "a/../b", "a\\..\\b", "a/..",
        std::string("a\0b", 3), "a/b:c",
    };
    // One bad name after a good one is enough to refuse the whole pack.
    for (const std::string& name : refused)
        EXPECT_EQ(messageOfOpen(test::PackWriter(kKey).add("fine.txt", "f").add(name, "x").build()),
                  "bad format: packs/data.arf") << name;
    // Dots are no harm as part of a longer name, and a single "." as a path part is accepted too.
    const std::string accepted[] = {"...", "a..b/c", "..x", "x/..y/.", "./x"};
    for (const std::string& name : accepted)
        EXPECT_EQ(messageOfOpen(test::PackWriter(kKey).add(name, "x").build()), "no exception") << name;
}

TEST_F(PackArchiveTest, WithoutAKeyNoPackIsRead)
{
    // Replaces the fixture's key. The pack itself is well formed, so the missing key alone stops
    // it.
    setPackKey("");
    EXPECT_EQ(messageOfOpen(test::PackWriter(kKey).add("x", "data").build()), "no key for packs/data.arf");
}

TEST_F(PackArchiveTest, AnotherKeyMasksTheNamesAndHeadsDifferently)
{
    const std::string data = pattern(30, 5);
    const std::string bytes = test::PackWriter("another key").add("name.txt", data).build();
    const std::unique_ptr<cPackArchive> pack = open(bytes);
    // The number of entries is right even with the wrong key, as the mask covers the names and not
    // the count.
    ASSERT_EQ(pack->getNames().size(), 1u);
    EXPECT_NE(pack->getNames()[0], "packs/name.txt");
    // The garbled name still leads to its entry, so the data can be compared.
    cPackedFile file(pack->getNames()[0], *pack);
    const std::string read = readWhole(file);
    EXPECT_NE(read.substr(0, 20), data.substr(0, 20));
    // From byte 20 on the data is stored plain and reads correctly under any key.
    EXPECT_EQ(read.substr(20), data.substr(20));
}

TEST_F(PackArchiveTest, APackCutAfterOpeningFailsOnRead)
{
    const std::string data = pattern(100, 6);
    const std::string bytes = test::PackWriter(kKey).add("x", data).build();
    const std::unique_ptr<cPackArchive> pack = open(bytes);
    cPackedFile file("packs/x", *pack);
    // The entry is the last thing in the file, so the cut takes its bytes 50 to 99 while the
    // archive keeps the file open.
    fs::resize_file(packPath(), bytes.size() - 50);
    std::string buffer(100, '\0');
    EXPECT_EQ(messageOf([&] { file.read(buffer.data(), 100); }), "read error: packs/data.arf");
    // A failed read leaves the position where it was, so a smaller read can follow: 40 bytes still
    // lie within the 50 that are left.
    EXPECT_EQ(file.tell(), 0u);
    EXPECT_EQ(file.read(buffer.data(), 40), 40u);
    EXPECT_EQ(buffer.substr(0, 40), data.substr(0, 40));
}

TEST_F(PackArchiveTest, EntriesBeyondTwoGibibytesAreReached)
{
    const std::string data = pattern(64, 7);
    test::PackWriter writer(kKey);
    writer.add("far", data);
    std::string bytes = writer.build();
    // The entry's stored bytes move from behind the table to the far offset.
    const std::string stored = bytes.substr(bytes.size() - data.size());
    bytes.resize(bytes.size() - data.size());
    // This is 2415919104, more than the 2147483647 a signed 32-bit offset can hold.
    const uint32_t farOffset = 0x90000000u;
    test::patchU32(bytes, writer.recordOffset(0) + 4, farOffset);
    fs::create_directories(temp / "packs");
    test::writeFile(packPath(), bytes);
    fs::resize_file(packPath(), farOffset); // sparse: takes no room on disk
    // The file now ends exactly at the far offset, so appending puts the entry's bytes there.
    std::ofstream(packPath(), std::ios::binary | std::ios::app) << stored;
    // Opened by hand, since the fixture's open() would write the file anew from a string in
    // memory.
    cPackArchive pack(std::unique_ptr<iFile>(openRealFile(RBS::String::fromUtf8(packPath()), FILE_MODE_READ)),
                      "packs/data.arf");
    cPackedFile file("packs/far", pack);
    // Several reads in a row, so the far position has to be right for each piece and not just for
    // the first.
    EXPECT_EQ(readInPieces(file, 7), data);
}

} // namespace
