/*
 * Checks a buffer of packed texels: how it is created, how rows are copied into it and how it is
 * filled from an image. Each test builds its own buffers, so no state passes between tests.
 * Contents are read back as raw bytes or one texel at a time with texelAt. For refused calls
 * messageOf gives the text of the exception, or "no exception" when nothing was thrown.
 */
#include "engine/graphics/TexelBuffer.h"

#include "tests/engine/graphics/DecodeSupport.h"

#include <gtest/gtest.h>

#include <vector>

using test::messageOf;
using test::sRgba;
using test::texelAt;
using test::texelOf;

TEST(TexelBuffer, CreateMakesZeroTexelsOfTheFormat)
{
    struct sCase
    {
        eTextureLoadFormat format;
        unsigned pitch;
    };
    // Pitch is the width times the texel size with no padding: 3 * 4 = 12, 3 * 2 = 6, 3 * 3 = 9.
    // The 9 shows that a 24-bit row is not rounded up to a multiple of four.
    const sCase cases[] = {{TEXTURE_LOAD_FORMAT_A8R8G8B8, 12},
                           {TEXTURE_LOAD_FORMAT_A4R4G4B4, 6},
                           {TEXTURE_LOAD_FORMAT_R8G8B8, 9},
                           {TEXTURE_LOAD_FORMAT_R5G6B5, 6}};
    for (const sCase& c : cases) {
        cTexelBuffer buffer;
        buffer.create(3, 2, c.format);
        EXPECT_EQ(buffer.getWidth(), 3u);
        EXPECT_EQ(buffer.getHeight(), 2u);
        EXPECT_EQ(buffer.getFormat(), c.format);
        EXPECT_EQ(buffer.getPitch(), c.pitch);
        ASSERT_EQ(buffer.getByteSize(), size_t(c.pitch) * 2);
        EXPECT_EQ(std::vector<uint8_t>(buffer.getData(), buffer.getData() + buffer.getByteSize()),
                  std::vector<uint8_t>(buffer.getByteSize(), 0));
    }
}

TEST(TexelBuffer, CreateRefusesAutoAndSizesOutOfRange)
{
    cTexelBuffer buffer;
    EXPECT_EQ(messageOf([&] { buffer.create(2, 2, TEXTURE_LOAD_FORMAT_AUTO); }), "No texel layout for texture format 0.");
    EXPECT_EQ(messageOf([&] { buffer.create(0, 2, TEXTURE_LOAD_FORMAT_A8R8G8B8); }), "Image size 0 x 2 is out of range.");
    EXPECT_EQ(messageOf([&] { buffer.create(8193, 8193, TEXTURE_LOAD_FORMAT_R5G6B5); }),
              "Image size 8193 x 8193 is out of range.");
}

TEST(TexelBuffer, CopyRowsPlacesPackedRowsAtTheirPosition)
{
    cTexelBuffer buffer;
    buffer.create(4, 3, TEXTURE_LOAD_FORMAT_R5G6B5);
    // Four 16-bit texels, two to a row, low byte first: 0x01, 0x10 reads back as 0x1001. The
    // source rows follow each other without a gap, though the target rows are 8 bytes apart.
    const uint8_t rows[] = {0x01, 0x10, 0x02, 0x20, 0x03, 0x30, 0x04, 0x40};
    buffer.copyRows(1, 1, 2, 2, TEXTURE_LOAD_FORMAT_R5G6B5, rows);
    const uint32_t expected[3][4] = {{0, 0, 0, 0}, {0, 0x1001, 0x2002, 0}, {0, 0x3003, 0x4004, 0}};
    for (unsigned y = 0; y < 3; ++y)
        for (unsigned x = 0; x < 4; ++x)
            EXPECT_EQ(texelAt(buffer, x, y), expected[y][x]) << x << "," << y;
}

TEST(TexelBuffer, CopyRowsRefusesRowsOutsideTheBufferOrOfAnotherFormat)
{
    struct sCase
    {
        unsigned x, y, width, rows;
        eTextureLoadFormat format;
    };
    // The buffer is 4 x 3. Columns 0 + 5 and 4 + 1 pass the width, rows 2 + 2 pass the height.
    // 0xFFFFFFFF + 2 wraps to 1 in 32 bits, so a bounds test on the plain sum would accept those
    // two cases. The last one fits but differs in format.
    const sCase cases[] = {
        {0, 0, 5, 1, TEXTURE_LOAD_FORMAT_A8R8G8B8},
        {4, 0, 1, 1, TEXTURE_LOAD_FORMAT_A8R8G8B8},
        {0, 2, 1, 2, TEXTURE_LOAD_FORMAT_A8R8G8B8},
        {0xFFFFFFFFu, 0, 2, 1, TEXTURE_LOAD_FORMAT_A8R8G8B8},
        {0, 0xFFFFFFFFu, 1, 2, TEXTURE_LOAD_FORMAT_A8R8G8B8},
        {0, 0, 1, 1, TEXTURE_LOAD_FORMAT_A4R4G4B4},
    };
    const std::vector<uint8_t> pixels(64, 0xAB);
    for (const sCase& c : cases) {
        cTexelBuffer buffer;
        buffer.create(4, 3, TEXTURE_LOAD_FORMAT_A8R8G8B8);
        EXPECT_NE(messageOf([&] { buffer.copyRows(c.x, c.y, c.width, c.rows, c.format, pixels.data()); }), "no exception")
            << c.x << "," << c.y << " " << c.width << "x" << c.rows;
        // A refused copy must leave the buffer as create made it. The source bytes are 0xAB, so
        // even one copied byte would show.
        EXPECT_EQ(std::vector<uint8_t>(buffer.getData(), buffer.getData() + buffer.getByteSize()),
                  std::vector<uint8_t>(buffer.getByteSize(), 0));
    }
}

TEST(TexelBuffer, ConvertTurnsEveryImageFormatIntoEveryTextureFormat)
{
    // Two pixels per image format, with the colours they stand for.
    uint8_t a8r8g8b8[] = {0x56, 0x34, 0x12, 0x78, 0x88, 0xF0, 0x0F, 0xFF};
    uint8_t r8g8b8[] = {0x56, 0x34, 0x12, 0x88, 0xF0, 0x0F};
    // The second texel is 0x8410, that is 16, 32, 16 in 5, 6 and 5 bits. Repeating the high bits
    // below widens them to 16 * 8 + 4 = 132 and 32 * 4 + 2 = 130, the colours expected further
    // down.
    uint8_t r5g6b5[] = {0xFF, 0xFF, 0x10, 0x84};
    struct sCase
    {
        int imageFormat;
        uint8_t* pixels;
        unsigned size;
        sRgba colors[2];
    };
    // Image format 7 is read like the 32-bit format. Formats without alpha bits become opaque.
    const sCase cases[] = {
        {IMAGE_FORMAT_A8R8G8B8, a8r8g8b8, sizeof a8r8g8b8, {{0x12, 0x34, 0x56, 0x78}, {0x0F, 0xF0, 0x88, 0xFF}}},
        {7, a8r8g8b8, sizeof a8r8g8b8, {{0x12, 0x34, 0x56, 0x78}, {0x0F, 0xF0, 0x88, 0xFF}}},
        {IMAGE_FORMAT_R8G8B8, r8g8b8, sizeof r8g8b8, {{0x12, 0x34, 0x56, 0xFF}, {0x0F, 0xF0, 0x88, 0xFF}}},
        {IMAGE_FORMAT_R5G6B5, r5g6b5, sizeof r5g6b5, {{0xFF, 0xFF, 0xFF, 0xFF}, {132, 130, 132, 0xFF}}},
    };
    for (const sCase& c : cases)
        for (eTextureLoadFormat format : {TEXTURE_LOAD_FORMAT_A8R8G8B8, TEXTURE_LOAD_FORMAT_A4R4G4B4,
                                          TEXTURE_LOAD_FORMAT_R8G8B8, TEXTURE_LOAD_FORMAT_R5G6B5}) {
            const sImage image{c.imageFormat, 2, 1, c.size, c.pixels};
            cTexelBuffer buffer;
            buffer.convert(image, format);
            ASSERT_EQ(buffer.getFormat(), format);
            ASSERT_EQ(buffer.getWidth(), 2u);
            for (unsigned x = 0; x < 2; ++x)
                EXPECT_EQ(texelAt(buffer, x, 0), texelOf(format, c.colors[x]))
                    << "image format " << c.imageFormat << " to " << format << " pixel " << x;
        }
}

TEST(TexelBuffer, ConvertRefusesAnImageWhosePixelsAreShorterThanItsSize)
{
    uint8_t pixels[11] = {};
    cTexelBuffer buffer;
    EXPECT_EQ(messageOf([&] { buffer.convert({IMAGE_FORMAT_A8R8G8B8, 3, 1, 11, pixels}, TEXTURE_LOAD_FORMAT_R5G6B5); }),
              "An image of 3 x 1 pixels needs 12 bytes, not 11.");
    // The byte count is right here, 2 * 2 * 2 = 8, but a null pixel pointer is refused with the
    // same message.
    EXPECT_EQ(messageOf([&] { buffer.convert({IMAGE_FORMAT_R5G6B5, 2, 2, 8, nullptr}, TEXTURE_LOAD_FORMAT_R5G6B5); }),
              "An image of 2 x 2 pixels needs 8 bytes, not 8.");
    // The size check comes before the byte count: 0 x 5 pixels would need 0 bytes, which 11 would
    // satisfy.
    EXPECT_EQ(messageOf([&] { buffer.convert({IMAGE_FORMAT_R8G8B8, 0, 5, 11, pixels}, TEXTURE_LOAD_FORMAT_R5G6B5); }),
              "Image size 0 x 5 is out of range.");
}
