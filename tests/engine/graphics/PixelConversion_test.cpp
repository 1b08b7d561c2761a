/*
 * Checks packRow and unpackRow against hand-written texel bytes and against texelOf, the helper
 * that gives the expected value of a colour in a format. Colours are flattened into channel bytes
 * by channelsOf, packed by pack, and read back as integers by texelValue for the comparison. The
 * later tests build on the first, which ties texelOf to literal bytes. They then vary the channel
 * order, pack over the source row, and run the conversion backwards.
 */
#include "engine/graphics/PixelConversion.h"

#include "tests/engine/graphics/DecodeSupport.h"

#include <gtest/gtest.h>

#include <vector>

using test::sRgba;
using test::texelOf;

namespace {

// The values tell truncation from rounding: 0x0F must become nibble 0 in A4R4G4B4, where rounding
// would give 1. The alphas cover a middle value, zero and full.
const std::vector<sRgba> kColors = {{0x12, 0x34, 0x56, 0x78}, {0xFF, 0x80, 0x01, 0x00}, {0x0F, 0xF0, 0x88, 0xFF}};

// RGB order drops the alpha, so three colours give 9 bytes there and 12 in the other two orders.
std::vector<uint8_t> channelsOf(const std::vector<sRgba>& colors, eChannelOrder order)
{
    std::vector<uint8_t> bytes;
    for (const sRgba& c : colors) {
        if (order == CHANNEL_ORDER_BGRA)
            bytes.insert(bytes.end(), {c.b, c.g, c.r, c.a});
        else if (order == CHANNEL_ORDER_RGBA)
            bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
        else
            bytes.insert(bytes.end(), {c.r, c.g, c.b});
    }
    return bytes;
}

std::vector<uint8_t> pack(const std::vector<uint8_t>& channels, eChannelOrder order, eTextureLoadFormat format)
{
    // The width comes from the byte count, so the channels must hold whole pixels with no padding:
    // 12 RGBA bytes are 12 / 4 = 3 pixels.
    const unsigned width = unsigned(channels.size() / getChannelStride(order));
    std::vector<uint8_t> texels(width * getTexelSize(format));
    packRow(channels.data(), order, width, format, texels.data());
    return texels;
}

// The little-endian value of texel i.
uint32_t texelValue(const std::vector<uint8_t>& texels, eTextureLoadFormat format, unsigned i)
{
    const unsigned size = getTexelSize(format);
    // The first byte lands in the low bits: 0xAA, 0x11 in R5G6B5 gives 0x11AA.
    uint32_t value = 0;
    for (unsigned b = 0; b < size; ++b)
        value |= uint32_t(texels[i * size + b]) << (8 * b);
    return value;
}

} // namespace

TEST(PixelConversion, PacksToTheDirect3DByteOrderOfEachFormat)
{
    struct sCase
    {
        eTextureLoadFormat format;
        std::vector<uint8_t> bytes;
    };
    const sCase cases[] = {
        {TEXTURE_LOAD_FORMAT_A8R8G8B8, {0x56, 0x34, 0x12, 0x78, 0x01, 0x80, 0xFF, 0x00, 0x88, 0xF0, 0x0F, 0xFF}},
        {TEXTURE_LOAD_FORMAT_R8G8B8, {0x56, 0x34, 0x12, 0x01, 0x80, 0xFF, 0x88, 0xF0, 0x0F}},
        {TEXTURE_LOAD_FORMAT_A4R4G4B4, {0x35, 0x71, 0x80, 0x0F, 0xF8, 0xF0}},
        {TEXTURE_LOAD_FORMAT_R5G6B5, {0xAA, 0x11, 0x00, 0xFC, 0x91, 0x0F}},
    };
    for (const sCase& c : cases) {
        EXPECT_EQ(pack(channelsOf(kColors, CHANNEL_ORDER_RGBA), CHANNEL_ORDER_RGBA, c.format), c.bytes) << int(c.format);
        // Checks texelOf against the same literal bytes, since the other tests take their expected
        // texels from it.
        for (unsigned i = 0; i < kColors.size(); ++i)
            EXPECT_EQ(texelValue(c.bytes, c.format, i), texelOf(c.format, kColors[i])) << int(c.format) << " " << i;
    }
}

TEST(PixelConversion, EveryChannelOrderPacksTheSameColours)
{
    for (eChannelOrder order : {CHANNEL_ORDER_RGBA, CHANNEL_ORDER_RGB, CHANNEL_ORDER_BGRA})
        for (eTextureLoadFormat format : {TEXTURE_LOAD_FORMAT_A8R8G8B8, TEXTURE_LOAD_FORMAT_R8G8B8,
                                          TEXTURE_LOAD_FORMAT_A4R4G4B4, TEXTURE_LOAD_FORMAT_R5G6B5}) {
            const std::vector<uint8_t> texels = pack(channelsOf(kColors, order), order, format);
            for (unsigned i = 0; i < kColors.size(); ++i) {
                sRgba expected = kColors[i];
                // Without a source alpha the texel must come out opaque.
                if (order == CHANNEL_ORDER_RGB)
                    expected.a = 255;
                EXPECT_EQ(texelValue(texels, format, i), texelOf(format, expected))
                    << "order " << order << " format " << format << " pixel " << i;
            }
        }
}

TEST(PixelConversion, PackingInPlaceGivesTheSameTexels)
{
    for (eChannelOrder order : {CHANNEL_ORDER_RGBA, CHANNEL_ORDER_RGB, CHANNEL_ORDER_BGRA})
        for (eTextureLoadFormat format : {TEXTURE_LOAD_FORMAT_A8R8G8B8, TEXTURE_LOAD_FORMAT_R8G8B8,
                                          TEXTURE_LOAD_FORMAT_A4R4G4B4, TEXTURE_LOAD_FORMAT_R5G6B5}) {
            // Packing in place works only while a texel is no larger than its source pixel. RGB to
            // A8R8G8B8 would need 12 bytes in a 9-byte row and overwrite channels not yet read.
            if (getTexelSize(format) > getChannelStride(order))
                continue;
            std::vector<uint8_t> row = channelsOf(kColors, order);
            // Must be computed before the next call overwrites the row.
            const std::vector<uint8_t> expected = pack(row, order, format);
            packRow(row.data(), order, unsigned(kColors.size()), format, row.data());
            // Cuts off the old channel bytes left behind the shorter texels, such as the last 6 of
            // 12 when RGBA becomes a 16-bit format.
            row.resize(expected.size());
            EXPECT_EQ(row, expected) << "order " << order << " format " << format;
        }
}

TEST(PixelConversion, UnpackingWidensNarrowChannelsByRepeatingTheirHighBits)
{
    struct sCase
    {
        eTextureLoadFormat format;
        std::vector<uint8_t> texel;
        sRgba expected;
    };
    // In the last case 0x8410 holds red 16, green 32 and blue 16. Five bits widen as 16 << 3 | 16
    // >> 2 = 132, six bits as 32 << 2 | 32 >> 4 = 130. Formats without alpha must give 0xFF.
    const sCase cases[] = {
        {TEXTURE_LOAD_FORMAT_A8R8G8B8, {0x56, 0x34, 0x12, 0x78}, {0x12, 0x34, 0x56, 0x78}},
        {TEXTURE_LOAD_FORMAT_R8G8B8, {0x56, 0x34, 0x12}, {0x12, 0x34, 0x56, 0xFF}},
        {TEXTURE_LOAD_FORMAT_A4R4G4B4, {0xF8, 0xF0}, {0x00, 0xFF, 0x88, 0xFF}},
        {TEXTURE_LOAD_FORMAT_A4R4G4B4, {0x35, 0x71}, {0x11, 0x33, 0x55, 0x77}},
        {TEXTURE_LOAD_FORMAT_R5G6B5, {0xFF, 0xFF}, {0xFF, 0xFF, 0xFF, 0xFF}},
        {TEXTURE_LOAD_FORMAT_R5G6B5, {0x00, 0x00}, {0x00, 0x00, 0x00, 0xFF}},
        {TEXTURE_LOAD_FORMAT_R5G6B5, {0x10, 0x84}, {132, 130, 132, 0xFF}},
    };
    for (const sCase& c : cases) {
        uint8_t rgba[4] = {};
        unpackRow(c.texel.data(), c.format, 1, CHANNEL_ORDER_RGBA, rgba);
        EXPECT_EQ(rgba[0], c.expected.r) << int(c.format);
        EXPECT_EQ(rgba[1], c.expected.g) << int(c.format);
        EXPECT_EQ(rgba[2], c.expected.b) << int(c.format);
        EXPECT_EQ(rgba[3], c.expected.a) << int(c.format);
        // Three bytes leave no room for an alpha, so RGB order must write only the colours, red
        // first.
        uint8_t bgr[3] = {};
        unpackRow(c.texel.data(), c.format, 1, CHANNEL_ORDER_RGB, bgr);
        EXPECT_EQ(bgr[0], c.expected.r) << int(c.format);
        EXPECT_EQ(bgr[2], c.expected.b) << int(c.format);
    }
}

// The round trip is exact because widening keeps the original bits on top and packing cuts back to
// them: 5-bit 16 becomes 132, and 132 >> 3 is 16 again.
TEST(PixelConversion, EverySixteenBitTexelSurvivesUnpackingAndPackingAgain)
{
    std::vector<uint8_t> texels(65536 * 2);
    for (unsigned v = 0; v < 65536; ++v) {
        // Texel v has the value v, low byte first, so the row holds all 65536 bit patterns.
        texels[2 * v] = uint8_t(v);
        texels[2 * v + 1] = uint8_t(v >> 8);
    }
    for (eTextureLoadFormat format : {TEXTURE_LOAD_FORMAT_A4R4G4B4, TEXTURE_LOAD_FORMAT_R5G6B5}) {
        std::vector<uint8_t> channels(65536 * 4);
        unpackRow(texels.data(), format, 65536, CHANNEL_ORDER_RGBA, channels.data());
        EXPECT_EQ(pack(channels, CHANNEL_ORDER_RGBA, format), texels) << int(format);
    }
}
