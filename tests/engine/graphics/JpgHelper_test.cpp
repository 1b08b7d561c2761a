/*
 * Checks the JPEG decoder JpgHelper against images that the encoder helpers build in memory. The
 * usual path turns a spec into JPEG bytes and loads them through a helper made from a
 * DecodeTarget's creation and row delegates; the test then reads the texels, the row deliveries or
 * the exception's message. Exact comparisons rely on flat grey blocks, while the coloured image
 * gets a tolerance. Tests of broken input damage good bytes at known offsets, and some also check
 * that no texture was created.
 */
#include "engine/graphics/JpgHelper.h"

#include "tests/engine/graphics/DecodeSupport.h"
#include "tests/engine/graphics/ImageEncoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using test::DecodeTarget;
using test::messageOf;
using test::sRgba;
using test::texelAt;
using test::texelOf;

namespace {

// Flat 8 x 8 blocks of one grey each come back exactly: no colour conversion rounds them.
test::sJpegSpec greyBlocks(bool progressive)
{
    // Indexed by block row, then block column: pixel (17, 9) has y / 8 = 1 and x / 8 = 2, so it is
    // 0x9A. The size is 3 x 2 whole blocks, so no block mixes two greys and the compression has no
    // edge to blur.
    const uint8_t greys[2][3] = {{0x00, 0x60, 0xC8}, {0xFF, 0x31, 0x9A}};
    test::sJpegSpec spec;
    spec.width = 24;
    spec.height = 16;
    spec.progressive = progressive;
    for (unsigned y = 0; y < spec.height; ++y)
        for (unsigned x = 0; x < spec.width; ++x)
            spec.samples.insert(spec.samples.end(), 3, greys[y / 8][x / 8]);
    return spec;
}

test::sJpegSpec colorBars()
{
    // Each bar is one 8-pixel block wide, so no block holds an edge between colours. Pixel 20
    // falls in bar 20 / 8 = 2, the blue one.
    const sRgba bars[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {250, 200, 40, 255}};
    test::sJpegSpec spec;
    spec.width = 32;
    spec.height = 8;
    for (unsigned y = 0; y < spec.height; ++y)
        for (unsigned x = 0; x < spec.width; ++x)
            spec.samples.insert(spec.samples.end(), {bars[x / 8].r, bars[x / 8].g, bars[x / 8].b});
    return spec;
}

// Both sides of one decode: target holds what the delegates received, result the image and texture
// sizes that the load returned.
struct sJpgDecoded
{
    DecodeTarget target;
    test::sLoadResult result;
};

// Fills the caller's object, so target and result can still be inspected after the helper is gone.
// An exception of the load passes through and leaves result as it was.
void decode(sJpgDecoded& decoded, const std::string& jpeg, eTextureLoadFormat format, bool roundToPowerOfTwo = false)
{
    JpgHelper helper(TEXTURE_LOAD_FORMAT_A8R8G8B8, roundToPowerOfTwo, decoded.target.creation(), decoded.target.rows());
    decoded.result = test::load(helper, jpeg, format);
}

} // namespace

// Runs baseline and progressive encodings through each requested format. Equal red, green and blue
// samples survive the JPEG colour conversion unchanged, which is why the texels are compared
// without a tolerance.
TEST(JpgHelper, GreyFixturesDecodeExactlyInEveryFormat)
{
    for (bool progressive : {false, true}) {
        const test::sJpegSpec spec = greyBlocks(progressive);
        const std::string jpeg = test::encodeJpeg(spec);
        for (eTextureLoadFormat requested : test::requestedFormats()) {
            sJpgDecoded decoded;
            decode(decoded, jpeg, requested);
            const eTextureLoadFormat format = getDecodingFormat(requested);
            // The texels below are packed for this format, so a mismatch ends the test here
            // instead of failing once for each pixel.
            ASSERT_EQ(decoded.target.texels.getFormat(), format);
            EXPECT_EQ(decoded.result.image.width, 24u);
            EXPECT_EQ(decoded.result.image.height, 16u);
            EXPECT_EQ(decoded.result.texture.width, 24u);
            EXPECT_EQ(decoded.result.texture.height, 16u);
            // One delivery per image row, for the progressive file too.
            EXPECT_EQ(decoded.target.deliveries.size(), 16u);
            for (unsigned y = 0; y < spec.height; ++y)
                for (unsigned x = 0; x < spec.width; ++x) {
                    // Three samples per pixel, all equal, so the first one stands for the grey:
                    // pixel (8, 0) reads index 24, which is 0x60.
                    const uint8_t grey = spec.samples[(y * spec.width + x) * 3];
                    EXPECT_EQ(texelAt(decoded.target.texels, x, y), texelOf(format, {grey, grey, grey, 255}))
                        << "progressive " << progressive << ", format " << requested << ", pixel " << x << "," << y;
                }
        }
    }
}

// Works in two steps because colour conversion rounds. The A8R8G8B8 decode is first held to the
// source within 3 per channel, which would expose swapped red and blue; that decode then serves as
// the exact reference for the other formats, so their checks need no tolerance.
TEST(JpgHelper, ColoursKeepRedAndBlueApartAndEveryFormatPacksTheSameDecode)
{
    const test::sJpegSpec spec = colorBars();
    const std::string jpeg = test::encodeJpeg(spec);
    sJpgDecoded reference;
    decode(reference, jpeg, TEXTURE_LOAD_FORMAT_A8R8G8B8);
    for (unsigned x = 0; x < spec.width; ++x) {
        // Row 4 is compared with the samples of row 0, which works because the bars look the same
        // in each row.
        const uint32_t texel = texelAt(reference.target.texels, x, 4);
        EXPECT_EQ(texel >> 24, 255u) << x;
        EXPECT_NEAR(int(texel >> 16 & 255), spec.samples[x * 3], 3) << x;
        EXPECT_NEAR(int(texel >> 8 & 255), spec.samples[x * 3 + 1], 3) << x;
        EXPECT_NEAR(int(texel & 255), spec.samples[x * 3 + 2], 3) << x;
    }
    for (eTextureLoadFormat requested : test::requestedFormats()) {
        sJpgDecoded decoded;
        decode(decoded, jpeg, requested);
        const eTextureLoadFormat format = getDecodingFormat(requested);
        for (unsigned y = 0; y < spec.height; ++y)
            for (unsigned x = 0; x < spec.width; ++x) {
                // Unpacks the reference texel, alpha in the top byte and blue in the lowest, so
                // that texelOf can pack the same colour into the format under test.
                const uint32_t argb = texelAt(reference.target.texels, x, y);
                const sRgba color = {uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), 255};
                EXPECT_EQ(texelAt(decoded.target.texels, x, y), texelOf(format, color))
                    << "format " << requested << ", pixel " << x << "," << y;
            }
    }
}

// The image is smaller than one 8 x 8 block, so the decoder must drop the padding of the block. A
// row is 3 texels of 4 bytes, 12 in all, and the 18 samples are 3 x 2 pixels of 3 bytes.
TEST(JpgHelper, ThreeByTwoDeliversRowsOfTwelveBytesWithOpaqueAlpha)
{
    test::sJpegSpec spec;
    spec.width = 3;
    spec.height = 2;
    spec.samples.assign(18, 0x80);
    sJpgDecoded decoded;
    decode(decoded, test::encodeJpeg(spec), TEXTURE_LOAD_FORMAT_A8R8G8B8);
    EXPECT_EQ(decoded.target.deliveries, (std::vector<std::string>{"0,0,3,1", "0,1,3,1"}));
    EXPECT_EQ(decoded.target.texels.getPitch(), 12u);
    for (unsigned y = 0; y < 2; ++y)
        for (unsigned x = 0; x < 3; ++x)
            EXPECT_EQ(texelAt(decoded.target.texels, x, y), 0xFF808080u);
}

TEST(JpgHelper, RoundsTheTextureUpToPowersOfTwo)
{
    sJpgDecoded decoded;
    // Width 24 grows to 32, while height 16 is already a power of two and stays. The image size in
    // the result must still be the unrounded 24.
    decode(decoded, test::encodeJpeg(greyBlocks(false)), TEXTURE_LOAD_FORMAT_R5G6B5, true);
    EXPECT_EQ(decoded.result.image.width, 24u);
    EXPECT_EQ(decoded.result.texture.width, 32u);
    EXPECT_EQ(decoded.result.texture.height, 16u);
    EXPECT_EQ(decoded.target.texels.getWidth(), 32u);
}

// The signature check needs the first eleven bytes: the start marker (2), the APP0 marker (2), its
// length (2) and "JFIF" with its closing zero (5). Ten bytes therefore fail and eleven pass.
TEST(JpgHelper, RecognisesOnlyJfifFilesAndLeavesThePosition)
{
    const std::string jfif = test::encodeJpeg(greyBlocks(false));
    test::sJpegSpec exifSpec = greyBlocks(false);
    exifSpec.jfif = false;
    std::string noZero = jfif;
    // Index 10 is the zero that ends "JFIF", the last byte of the signature.
    noZero[10] = ' ';
    struct sCase
    {
        const char* what;
        std::string bytes;
        bool recognised;
    };
    const sCase cases[] = {
        {"a JFIF file", jfif, true},
        {"its first eleven bytes", jfif.substr(0, 11), true},
        {"ten bytes", jfif.substr(0, 10), false},
        {"an Exif file whose first marker is APP1", test::encodeJpeg(exifSpec), false},
        {"JFIF without its zero byte", noZero, false},
        {"a PNG", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR", false},
    };
    for (const sCase& c : cases) {
        DecodeTarget target;
        JpgHelper helper(TEXTURE_LOAD_FORMAT_A8R8G8B8, false, target.creation(), target.rows());
        EXPECT_EQ(test::canLoad(helper, c.bytes), c.recognised) << c.what;
        // A second call on a file that the test itself holds, so that its position can be read
        // afterwards. It must be back at 0 whether or not the file was recognised, so that another
        // reader can start from the beginning.
        auto data = std::make_shared<test::FakeFileData>();
        data->bytes = c.bytes;
        test::FakeFile file(data, FILE_MODE_READ);
        helper.canLoad(&file);
        EXPECT_EQ(file.tell(), 0u) << c.what;
    }
}

// Grey has one sample per pixel (8 x 8 = 64) and CMYK four (256). Both are valid JPEG files, so it
// is the decoder's own rule that refuses them, and it must do so before it creates a texture.
TEST(JpgHelper, OnlyRgbImagesAreTaken)
{
    test::sJpegSpec grey;
    grey.width = grey.height = 8;
    grey.components = 1;
    grey.colorSpace = JCS_GRAYSCALE;
    grey.samples.assign(64, 100);
    test::sJpegSpec cmyk;
    cmyk.width = cmyk.height = 8;
    cmyk.components = 4;
    cmyk.colorSpace = JCS_CMYK;
    cmyk.samples.assign(256, 100);
    for (const test::sJpegSpec& spec : {grey, cmyk}) {
        DecodeTarget target;
        JpgHelper helper(TEXTURE_LOAD_FORMAT_A8R8G8B8, false, target.creation(), target.rows());
        EXPECT_EQ(messageOf([&] { test::load(helper, test::encodeJpeg(spec), TEXTURE_LOAD_FORMAT_A8R8G8B8); }),
                  "JPEG: only 24-bits RGB")
            << spec.components;
        EXPECT_EQ(target.creations, 0);
    }
}

// A truncated file has to end in an exception, although libjpeg's stock data sources only warn
// about it and supply an end marker. Compare the test of warnings further down, where stray bytes
// are logged and the image still loads.
TEST(JpgHelper, DamagedFilesThrowLibjpegsMessage)
{
    const std::string jpeg = test::encodeJpeg(colorBars());
    const std::string progressive = test::encodeJpeg(greyBlocks(true));
    // The first 20 bytes are the start marker (2) and the whole APP0 segment (2 + 16), so the
    // header is intact and the damage begins where the next marker should be.
    std::string garbage = jpeg.substr(0, 20);
    for (int i = 0; i < 200; ++i)
        garbage += char(i * 37 + 11);
    std::string zeroHeight = jpeg;
    const size_t size = test::findJpegSizeOffset(zeroHeight);
    ASSERT_NE(size, std::string::npos);
    // The height is two bytes, high byte first; the width after it stays valid.
    zeroHeight[size] = zeroHeight[size + 1] = 0;
    const std::string prefix = "JPEG Internal Error or data corrupt: ";
    struct sCase
    {
        const char* what;
        std::string bytes;
        std::string message;
    };
    const sCase cases[] = {
        {"the signature alone", jpeg.substr(0, 11), prefix + "Premature end of JPEG file"},
        {"cut inside the tables", jpeg.substr(0, jpeg.size() / 4), prefix + "Premature end of JPEG file"},
        {"cut inside the image data", jpeg.substr(0, jpeg.size() * 3 / 4), prefix + "Premature end of JPEG file"},
        {"without its end marker", jpeg.substr(0, jpeg.size() - 2), prefix + "Premature end of JPEG file"},
        {"a progressive image cut short", progressive.substr(0, progressive.size() - 40),
         prefix + "Premature end of JPEG file"},
        {"a zero height", zeroHeight, prefix + "Empty JPEG image (DNL not supported)"},
        {"garbage after the header", garbage, prefix},
    };
    for (const sCase& c : cases) {
        DecodeTarget target;
        JpgHelper helper(TEXTURE_LOAD_FORMAT_A8R8G8B8, false, target.creation(), target.rows());
        const std::string message = messageOf([&] { test::load(helper, c.bytes, TEXTURE_LOAD_FORMAT_A8R8G8B8); });
        // A case whose message is the bare prefix only checks how the text begins, since the
        // garbage does not pin down which libjpeg error comes first.
        if (c.message == prefix)
            EXPECT_EQ(message.rfind(prefix, 0), 0u) << c.what << ": " << message;
        else
            EXPECT_EQ(message, c.message) << c.what;
    }
}

// Uses a progressive file because libjpeg keeps the coefficients of such an image in memory as a
// whole: 60000 x 60000 x 3 components of 2 bytes would be about 21.6 GB. The size must be refused
// from the header alone.
TEST(JpgHelper, AnAbsurdSizeIsRefusedBeforeAnythingIsAllocated)
{
    std::string jpeg = test::encodeJpeg(greyBlocks(true));
    const size_t size = test::findJpegSizeOffset(jpeg);
    ASSERT_NE(size, std::string::npos);
    // Even bytes get 0xEA and odd ones 0x60, so height and width both read 0xEA60 = 60000.
    for (int i = 0; i < 4; ++i)
        jpeg[size + i] = char(i % 2 ? 0x60 : 0xEA); // 60000 x 60000
    DecodeTarget target;
    JpgHelper helper(TEXTURE_LOAD_FORMAT_A8R8G8B8, false, target.creation(), target.rows());
    EXPECT_EQ(messageOf([&] { test::load(helper, jpeg, TEXTURE_LOAD_FORMAT_A8R8G8B8); }),
              "Image size 60000 x 60000 is out of range.");
    EXPECT_EQ(target.creations, 0);
}

// Pins the limit at 100 scans: 10 + 90 copies still load, 10 + 91 = 101 are refused. Such a file
// stays small while each scan costs a pass over the image, so the count needs a bound.
TEST(JpgHelper, AProgressiveImageOfTooManyScansIsRefused)
{
    const std::string jpeg = test::encodeJpeg(greyBlocks(true));
    struct sCase
    {
        int copies;
        std::string message;
    };
    // The encoder writes ten scans.
    const sCase cases[] = {{90, "no exception"}, {91, "JPEG Internal Error or data corrupt: too many scans"}};
    for (const sCase& c : cases) {
        DecodeTarget target;
        JpgHelper helper(TEXTURE_LOAD_FORMAT_A8R8G8B8, false, target.creation(), target.rows());
        const std::string repeated = test::withRepeatedLastScan(jpeg, c.copies);
        EXPECT_EQ(messageOf([&] { test::load(helper, repeated, TEXTURE_LOAD_FORMAT_A8R8G8B8); }), c.message)
            << c.copies;
    }
}

TEST(JpgHelper, WarningsAreLoggedAndTheImageStillLoads)
{
    std::string jpeg = test::encodeJpeg(greyBlocks(false));
    // After the APP0 segment, before the quantization tables.
    jpeg.insert(20, "\x01\x02\x03");
    // Has to exist before the decode to catch its warning. The comparison covers the whole "game"
    // log, so a second message would fail the test as well.
    test::RecordingLogManager logs;
    sJpgDecoded decoded;
    decode(decoded, jpeg, TEXTURE_LOAD_FORMAT_A8R8G8B8);
    // Pixel (8, 0) is the first of the 0x60 block, which shows that decoding went on correctly
    // after the stray bytes.
    EXPECT_EQ(texelAt(decoded.target.texels, 8, 0), 0xFF606060u);
    EXPECT_EQ(
        logs.texts("game"),
        std::vector<std::string>{"WARNING JPEG warning: Corrupt JPEG data: 3 extraneous bytes before marker 0xdb"});
}

// The delegate's exception must reach the caller with its own text, without the prefix that
// libjpeg's errors get. Throwing after five of sixteen rows leaves the decompressor in mid-image,
// with a progressive file's coefficient buffers still allocated.
TEST(JpgHelper, AnExceptionOfTheRowDelegatePassesWithoutLeaks)
{
    DecodeTarget target;
    target.throwAfterRows = 5;
    JpgHelper helper(TEXTURE_LOAD_FORMAT_A8R8G8B8, false, target.creation(), target.rows());
    EXPECT_EQ(messageOf([&] { test::load(helper, test::encodeJpeg(greyBlocks(true)), TEXTURE_LOAD_FORMAT_A8R8G8B8); }),
              "the texture is gone");
    EXPECT_EQ(target.deliveries.size(), 5u);
}
