/*
 * Pins down how ByteStream lays out bytes and moves its position. Writes append to the end of one
 * buffer, while reads start at position 0 and advance through it independently. A string is stored
 * as a four-byte little-endian byte count followed by its UTF-8 bytes. Reads and string reads
 * return the number of bytes consumed, so a short read shows up as a smaller count and a target
 * that receives nothing keeps its old value.
 */
#include "engine/base/ByteStream.h"

#include <gtest/gtest.h>

#include <vector>

using RBS::String;

namespace {

// Copies the whole buffer whatever the read position is, so a test can check the layout before
// reading the same bytes back.
std::vector<uint8_t> contents(const ByteStream& stream)
{
    return std::vector<uint8_t>(stream.getData(), stream.getData() + stream.getSize());
}

TEST(ByteStream, StartsEmpty)
{
    ByteStream stream;
    EXPECT_EQ(stream.getSize(), 0u);
    EXPECT_EQ(stream.getPosition(), 0u);
    // 7 is a marker: a read that delivers nothing must leave it in place.
    uint8_t byte = 7;
    EXPECT_EQ(stream.read(&byte, 1), 0u);
    EXPECT_EQ(byte, 7);
    String text("kept");
    EXPECT_EQ(stream.readString(text), 0u);
    EXPECT_EQ(text, "kept");
}

TEST(ByteStream, WriteStringStoresLengthAndUtf8)
{
    ByteStream stream;
    // Four count bytes plus two characters make 6.
    EXPECT_EQ(stream.writeString("ab"), 6u);
    EXPECT_EQ(contents(stream), (std::vector<uint8_t>{0x02, 0x00, 0x00, 0x00, 0x61, 0x62}));
    String text;
    EXPECT_EQ(stream.readString(text), 6u);
    EXPECT_EQ(text, "ab");
    EXPECT_EQ(stream.getPosition(), 6u);
    // The position now stands at the end, so there is no count left to read.
    EXPECT_EQ(stream.readString(text), 0u);
}

TEST(ByteStream, WriteStringEncodesUtf8)
{
    ByteStream stream;
    const String text = String::fromUtf8("\xC3\xA9\xE4\xB8\x80");
    // The two characters take 2 and 3 bytes in UTF-8, so 4 + 5 = 9. The stored count is 5, in
    // bytes and not in characters.
    EXPECT_EQ(stream.writeString(text), 9u);
    EXPECT_EQ(stream.getData()[0], 5);
    String back;
    EXPECT_EQ(stream.readString(back), 9u);
    EXPECT_EQ(back, text);
}

TEST(ByteStream, EmptyStringKeepsTheTarget)
{
    ByteStream stream;
    EXPECT_EQ(stream.writeString(String()), 4u);
    String text("old");
    // The zero count is consumed, hence 4, although the target is not assigned.
    EXPECT_EQ(stream.readString(text), 4u);
    EXPECT_EQ(text, "old");
}

TEST(ByteStream, StoredLengthPastTheEndIsClipped)
{
    ByteStream stream;
    // The count claims 100 bytes but three follow, so the read takes 4 + 3 = 7.
    const uint8_t bytes[] = {100, 0, 0, 0, 'x', 'y', 'z'};
    stream.write(bytes, sizeof bytes);
    String text;
    EXPECT_EQ(stream.readString(text), 7u);
    EXPECT_EQ(text, "xyz");
    EXPECT_EQ(stream.getBytesLeft(), 0u);
}

TEST(ByteStream, FewerThanFourBytesConsumeNothing)
{
    ByteStream stream;
    const uint8_t bytes[] = {1, 0, 0};
    stream.write(bytes, sizeof bytes);
    String text("same");
    EXPECT_EQ(stream.readString(text), 0u);
    EXPECT_EQ(text, "same");
    EXPECT_EQ(stream.getPosition(), 0u);
}

TEST(ByteStream, ReadsPastTheEndDeliverWhatIsLeft)
{
    ByteStream stream;
    const uint8_t bytes[] = {1, 2, 3, 4, 5};
    EXPECT_EQ(stream.write(bytes, sizeof bytes), 5u);
    uint8_t out[8] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_EQ(stream.read(out, 3), 3u);
    // Two of the five requested bytes remain. The 0xEE filler shows that the rest of the output is
    // not touched.
    EXPECT_EQ(stream.read(out + 3, 5), 2u);
    EXPECT_EQ(std::vector<uint8_t>(out, out + 8), (std::vector<uint8_t>{1, 2, 3, 4, 5, 0xEE, 0xEE, 0xEE}));
    EXPECT_EQ(stream.read(out, 4), 0u);
    EXPECT_EQ(stream.getPosition(), 5u);
}

TEST(ByteStream, NumbersAreLittleEndianAndWritesAppendAfterReads)
{
    ByteStream stream;
    const uint32_t value = 0x11223344;
    stream.write(&value, 4);
    EXPECT_EQ(contents(stream), (std::vector<uint8_t>{0x44, 0x33, 0x22, 0x11}));
    uint32_t back = 0;
    EXPECT_EQ(stream.read(&back, 4), 4u);
    EXPECT_EQ(back, value);
    // The position is 4 here, and the new byte lands at offset 4, where the next read finds it.
    stream.write("z", 1);
    EXPECT_EQ(stream.getSize(), 5u);
    char c = 0;
    EXPECT_EQ(stream.read(&c, 1), 1u);
    EXPECT_EQ(c, 'z');
}

TEST(ByteStream, ReserveKeepsContentAndPositionMoves)
{
    ByteStream stream;
    stream.write("abc", 3);
    stream.reserve(1000);
    EXPECT_EQ(contents(stream), (std::vector<uint8_t>{'a', 'b', 'c'}));
    stream.setPosition(2);
    char c = 0;
    EXPECT_EQ(stream.read(&c, 1), 1u);
    EXPECT_EQ(c, 'c');
    // 50 lies past the three stored bytes, so the position stops at the size.
    stream.setPosition(50);
    EXPECT_EQ(stream.getPosition(), 3u);
}

} // namespace
