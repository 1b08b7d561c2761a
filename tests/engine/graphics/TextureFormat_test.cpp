/*
 * Checks two lookups on texture formats and the size limits for textures, each from a table of
 * cases run in a loop.
 */
#include "engine/graphics/TextureFormat.h"

#include "tests/engine/graphics/DecodeSupport.h"

#include <gtest/gtest.h>

using test::messageOf;

TEST(TextureFormat, TexelSizesAndTheFormatDecodersAreAskedFor)
{
    struct sCase
    {
        eTextureLoadFormat format;
        unsigned texelSize;
        eTextureLoadFormat decoding;
    };
    // 24-bit texels take 3 bytes, but decoders are asked for 32-bit ones instead. AUTO and an
    // unknown value such as 7 have size 0 and come back unchanged.
    const sCase cases[] = {
        {TEXTURE_LOAD_FORMAT_AUTO, 0, TEXTURE_LOAD_FORMAT_AUTO},
        {TEXTURE_LOAD_FORMAT_A8R8G8B8, 4, TEXTURE_LOAD_FORMAT_A8R8G8B8},
        {TEXTURE_LOAD_FORMAT_A4R4G4B4, 2, TEXTURE_LOAD_FORMAT_A4R4G4B4},
        {TEXTURE_LOAD_FORMAT_R8G8B8, 3, TEXTURE_LOAD_FORMAT_A8R8G8B8},
        {TEXTURE_LOAD_FORMAT_R5G6B5, 2, TEXTURE_LOAD_FORMAT_R5G6B5},
        {static_cast<eTextureLoadFormat>(7), 0, static_cast<eTextureLoadFormat>(7)},
    };
    for (const sCase& c : cases) {
        EXPECT_EQ(getTexelSize(c.format), c.texelSize) << int(c.format);
        EXPECT_EQ(getDecodingFormat(c.format), c.decoding) << int(c.format);
    }
}

TEST(TextureFormat, SizesOutsideTheLimitsAreRefused)
{
    struct sCase
    {
        unsigned width;
        unsigned height;
        bool accepted;
    };
    // 8192 x 8192 passes and one more row is refused. In the last case the product of the sides
    // would wrap to 1 in 32 bits, so a plain 32-bit area test would take it for a tiny image.
    const sCase cases[] = {
        {1, 1, true},
        {kMaxTextureSide, 1, true},
        {1, kMaxTextureSide, true},
        {8192, 8192, true},
        {kMaxTextureSide, 4096, true},
        {0, 1, false},
        {1, 0, false},
        {kMaxTextureSide + 1, 1, false},
        {1, kMaxTextureSide + 1, false},
        {8192, 8193, false},
        {0xFFFFFFFFu, 0xFFFFFFFFu, false},
    };
    for (const sCase& c : cases) {
        const std::string message = messageOf([&] { checkTextureSize(c.width, c.height); });
        if (c.accepted)
            EXPECT_EQ(message, "no exception") << c.width << " x " << c.height;
        else
            EXPECT_EQ(message, "Image size " + std::to_string(c.width) + " x " + std::to_string(c.height) +
                                   " is out of range.");
    }
}
