/*
 * Encodes small PNG files in memory, decodes them with PngHelper and compares the texels, sizes
 * and row deliveries with expected ones. A DecodeTarget supplies the creation and row callbacks
 * and records what they receive, so it must outlive the helper's load. The first half covers
 * colour types, gamma, format choice and rounding to powers of two. The second half covers refused
 * and damaged files: which message reaches the caller, which goes to the log, and whether a
 * texture was created before the failure.
 */
#include "engine/graphics/PngHelper.h"

#include "tests/engine/graphics/DecodeSupport.h"
#include "tests/engine/graphics/ImageEncoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using test::DecodeTarget;
using test::messageOf;
using test::sRgba;
using test::texelAt;
using test::texelOf;

namespace {

// The expected colours are 8-bit RGBA whatever the PNG's own type and depth. The test converts
// them to the texel format under test, so one case serves all requested formats.
struct sPngCase
{
    const char* what;
    test::sPngSpec spec;
    std::vector<sRgba> expected; // row by row
};

// The data holds the rows one after another in the PNG's own sample layout. Samples narrower than
// 8 bits are packed from the high bit down, and a row fills whole bytes.
test::sPngSpec spec(unsigned width, unsigned height, int colorType, int bitDepth, std::vector<uint8_t> data)
{
    test::sPngSpec s;
    s.width = width;
    s.height = height;
    s.colorType = colorType;
    s.bitDepth = bitDepth;
    s.data = std::move(data);
    return s;
}

std::vector<sPngCase> pngCases()
{
    std::vector<sPngCase> cases;
    // The pixel with alpha 0 keeps its blue, so colours must not be multiplied by alpha or
    // cleared.
    cases.push_back({"RGBA 8-bit",
                     spec(3, 2, PNG_COLOR_TYPE_RGB_ALPHA, 8,
                          {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 18, 52, 86, 120, 200, 100, 50, 255, 1, 2, 3, 4}),
                     {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0},
                      {18, 52, 86, 120}, {200, 100, 50, 255}, {1, 2, 3, 4}}});
    cases.push_back({"RGB 8-bit is opaque", spec(2, 1, PNG_COLOR_TYPE_RGB, 8, {10, 20, 30, 250, 140, 7}),
                     {{10, 20, 30, 255}, {250, 140, 7, 255}}});
    cases.push_back({"grey 8-bit is opaque grey", spec(3, 1, PNG_COLOR_TYPE_GRAY, 8, {0, 128, 255}),
                     {{0, 0, 0, 255}, {128, 128, 128, 255}, {255, 255, 255, 255}}});
    cases.push_back({"grey and alpha", spec(2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {90, 0, 200, 60}),
                     {{90, 90, 90, 0}, {200, 200, 200, 60}}});
    // 0xB0 is 10110000 and the highest bit is the leftmost pixel: white, black, white, white, then
    // four black.
    cases.push_back({"grey 1-bit widens to black and white", spec(8, 1, PNG_COLOR_TYPE_GRAY, 1, {0xB0}),
                     {{255, 255, 255, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}, {255, 255, 255, 255},
                      {0, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}}});
    // The nibbles are 0, 7, F and one of padding that fills the row's second byte. Widening
    // repeats the nibble, so 7 becomes 0x77.
    cases.push_back({"grey 4-bit widens", spec(3, 1, PNG_COLOR_TYPE_GRAY, 4, {0x07, 0xF0}),
                     {{0, 0, 0, 255}, {0x77, 0x77, 0x77, 255}, {255, 255, 255, 255}}});
    // Samples are big-endian. Both bytes of a sample are equal here, so scaling by 255 / 65535 is
    // exact: 0x8080 gives 0x80.
    cases.push_back({"grey 16-bit scales to 8 bits", spec(2, 1, PNG_COLOR_TYPE_GRAY, 16, {0x80, 0x80, 0xFF, 0xFF}),
                     {{128, 128, 128, 255}, {255, 255, 255, 255}}});
    cases.push_back({"RGBA 16-bit scales to 8 bits",
                     spec(2, 1, PNG_COLOR_TYPE_RGB_ALPHA, 16,
                          {0xFF, 0xFF, 0x00, 0x00, 0x12, 0x12, 0x80, 0x80, 0x01, 0x01, 0xFE, 0xFE, 0x00, 0x00, 0x00, 0x00}),
                     {{255, 0, 0x12, 0x80}, {1, 0xFE, 0, 0}}});
    {
        test::sPngSpec s = spec(3, 1, PNG_COLOR_TYPE_PALETTE, 8, {0, 1, 2});
        s.palette = {{255, 0, 0}, {0, 255, 0}, {10, 20, 30}};
        // The tRNS list may be shorter than the palette. Entries past its end are opaque, here the
        // third colour.
        s.paletteAlpha = {0, 128};
        cases.push_back({"a palette with tRNS keeps its transparency", s,
                         {{255, 0, 0, 0}, {0, 255, 0, 128}, {10, 20, 30, 255}}});
    }
    {
        // 0xE4 is 11 10 01 00 in binary, so the pixels use the palette entries 3, 2, 1, 0.
        test::sPngSpec s = spec(4, 1, PNG_COLOR_TYPE_PALETTE, 2, {0xE4});
        s.palette = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {250, 251, 252}};
        cases.push_back({"a 2-bit palette", s, {{250, 251, 252, 255}, {7, 8, 9, 255}, {4, 5, 6, 255}, {1, 2, 3, 255}}});
    }
    {
        test::sPngSpec s = spec(2, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 1, 2, 4});
        // The fields are index, red, green, blue, grey. The key (1, 2, 3) must match exactly: the
        // second pixel differs by one in blue and stays opaque.
        s.transparentColor = png_color_16{0, 1, 2, 3, 0};
        cases.push_back({"an RGB colour key becomes transparent", s, {{1, 2, 3, 0}, {1, 2, 4, 255}}});
    }
    {
        test::sPngSpec s = spec(2, 1, PNG_COLOR_TYPE_GRAY, 8, {77, 78});
        // For grey images the key is in the last field.
        s.transparentColor = png_color_16{0, 0, 0, 0, 77};
        cases.push_back({"a grey key becomes transparent", s, {{77, 77, 77, 0}, {78, 78, 78, 255}}});
    }
    {
        test::sPngSpec s = spec(2, 1, PNG_COLOR_TYPE_RGB, 8, {255, 255, 255, 0x80, 0x40, 0x08});
        // The sBIT values are only information about the source. Shifting the samples down by them
        // would turn 255 into 31.
        s.significantBits = png_color_8{5, 6, 5, 0, 0};
        cases.push_back({"significant bits do not darken the image", s, {{255, 255, 255, 255}, {0x80, 0x40, 0x08, 255}}});
    }
    {
        test::sPngSpec s = spec(1, 1, PNG_COLOR_TYPE_RGB, 8, {128, 64, 200});
        // 0.45455 x 2.2 is practically 1, so the correction has nothing to change.
        s.gamma = 0.45455;
        cases.push_back({"a gamma of 1 / 2.2 leaves the values", s, {{128, 64, 200, 255}}});
    }
    return cases;
}

} // namespace

TEST(PngHelper, FixturesDecodeToTheExpectedTexelsInEveryFormat)
{
    for (const sPngCase& c : pngCases()) {
        const std::string png = test::encodePng(c.spec);
        for (eTextureLoadFormat requested : test::requestedFormats()) {
            DecodeTarget target;
            // The second argument turns on rounding the texture up to powers of two. With false,
            // the texture must be as large as the image.
            PngHelper helper(TEXTURE_LOAD_FORMAT_A8R8G8B8, false, target.creation(), target.rows());
            ASSERT_TRUE(test::canLoad(helper, png)) << c.what;
            const test::sLoadResult result = test::load(helper, png, requested);
            // The stored format can differ from the requested one, so the expected texels must be
            // built for this one.
            const eTextureLoadFormat format = getDecodingFormat(requested);
            ASSERT_EQ(target.texels.getFormat(), format) << c.what;
            EXPECT_EQ(result.image.width, c.spec.width) << c.what;
            EXPECT_EQ(result.image.height, c.spec.height) << c.what;
            EXPECT_EQ(result.texture.width, c.spec.width) << c.what;
            EXPECT_EQ(result.texture.height, c.spec.height) << c.what;
            // Rows must arrive singly and from top to bottom, written as x, y, width, height:
            // "0,0,3,1" and "0,1,3,1" for the 3 x 2 image.
            std::vector<std::string> deliveries;
            for (unsigned y = 0; y < c.spec.height; ++y)
                deliveries.push_back("0," + std::to_string(y) + "," + std::to_string(c.spec.width) + ",1");
            EXPECT_EQ(target.deliveries, deliveries) << c.what;
            for (unsigned y = 0; y < c.spec.height; ++y)
                for (unsigned x = 0; x < c.spec.width; ++x)
                    EXPECT_EQ(texelAt(target.texels, x, y), texelOf(format, c.expected[y * c.spec.width + x]))
                        << c.what << ", format " << requested << ", pixel " << x << "," << y;
        }
    }
}

TEST(PngHelper, AGammaOtherThanTheScreensIsCorrected)
{
    test::sPngSpec linear = spec(1, 1, PNG_COLOR_TYPE_GRAY, 8, {128});
    linear.gamma = 1.0;
    DecodeTarget target;
    PngHelper helper(TEXTURE_LOAD_FORMAT_A8R8G8B8, false, target.creation(), target.rows());
    test::load(helper, test::encodePng(linear), TEXTURE_LOAD_FORMAT_A8R8G8B8);
    // 255 x (128 / 255) ^ (1 / 2.2)
    EXPECT_NEAR(int(texelAt(target.texels, 0, 0) & 0xFF), 186, 1);
}

TEST(PngHelper, RecognisesOnlyTheSignatureAndLeavesThePosition)
{
    const std::string png = test::encodePng(spec(1, 1, PNG_COLOR_TYPE_GRAY, 8, {1}));
    struct sCase
    {
        const char* what;
        std::string bytes;
        bool recognised;
    };
    // All eight signature bytes count, and nothing after them is needed: seven bytes fail, and so
    // does a wrong eighth.
    const sCase cases[] = {
        {"a PNG", png, true},
        {"the signature alone", png.substr(0, 8), true},
        {"seven bytes of it", png.substr(0, 7), false},
        {"an empty file", "", false},
        {"another signature byte", "\x89PNG\r\n\x1a\x0b", false},
        {"a JPEG", "\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", false},
    };
    for (const sCase& c : cases) {
        DecodeTarget target;
        PngHelper helper(TEXTURE_LOAD_FORMAT_A8R8G8B8, false, target.creation(), target.rows());
        auto data = std::make_shared<test::FakeFileData>();
        // Two bytes in front put the signature at offset 2, so canLoad must read from the current
        // position and return to it, not to the start of the file.
        data->bytes = "xy" + c.bytes;
        test::FakeFile file(data, FILE_MODE_READ);
        file.seek(2, 0);
        EXPECT_EQ(helper.canLoad(&file), c.recognised) << c.what;
        EXPECT_EQ(file.tell(), 2u) << c.what;
    }
}

TEST(PngHelper, AutoTakesTheDefaultFormat)
{
    const std::string png = test::encodePng(spec(1, 1, PNG_COLOR_TYPE_RGB, 8, {0xFF, 0x80, 0x10}));
    struct sCase
    {
        eTextureLoadFormat defaultFormat;
        eTextureLoadFormat delivered;
    };
    // AUTO resolves to the helper's default. A default of R8G8B8 or AUTO ends up as A8R8G8B8,
    // while the other three are delivered as they are.
    const sCase cases[] = {
        {TEXTURE_LOAD_FORMAT_A4R4G4B4, TEXTURE_LOAD_FORMAT_A4R4G4B4},
        {TEXTURE_LOAD_FORMAT_A8R8G8B8, TEXTURE_LOAD_FORMAT_A8R8G8B8},
        {TEXTURE_LOAD_FORMAT_R5G6B5, TEXTURE_LOAD_FORMAT_R5G6B5},
        {TEXTURE_LOAD_FORMAT_R8G8B8, TEXTURE_LOAD_FORMAT_A8R8G8B8},
        {TEXTURE_LOAD_FORMAT_AUTO, TEXTURE_LOAD_FORMAT_A8R8G8B8},
    };
    for (const sCase& c : cases) {
        DecodeTarget target;
        PngHelper helper(c.defaultFormat, false, target.creation(), target.rows());
        test::load(helper, png, TEXTURE_LOAD_FORMAT_AUTO);
        EXPECT_EQ(target.texels.getFormat(), c.delivered) << int(c.defaultFormat);
        EXPECT_EQ(texelAt(target.texels, 0, 0), texelOf(c.delivered, {0xFF, 0x80, 0x10, 0xFF})) << int(c.defaultFormat);
    }
}

// The sides are rounded separately, 100 to 128 and 60 to 64, while the image size stays what the
// PNG says.
TEST(PngHelper, RoundsTheTextureUpToPowersOfTwoAndKeepsTheImageSize)
{
    std::vector<uint8_t> data(100 * 60, 200);
    DecodeTarget target;
    PngHelper helper(TEXTURE_LOAD_FORMAT_A8R8G8B8, true, target.creation(), target.rows());
    const test::sLoadResult result =
        test::load(helper, test::encodePng(spec(100, 60, PNG_COLOR_TYPE_GRAY, 8, data)), TEXTURE_LOAD_FORMAT_R5G6B5);
    EXPECT_EQ(result.image.width, 100u);
    EXPECT_EQ(result.image.height, 60u);
    EXPECT_EQ(result.texture.width, 128u);
    EXPECT_EQ(result.texture.height, 64u);
    // The texel reads below depend on these sizes, so the test stops here if they are wrong.
    ASSERT_EQ(target.texels.getWidth(), 128u);
    ASSERT_EQ(target.texels.getHeight(), 64u);
    // Only the image's own rows are delivered, not the 4 rows added by rounding.
    EXPECT_EQ(target.deliveries.size(), 60u);
    // The image's last texel is filled, while its neighbours to the right and below, outside the
    // image, must stay zero.
    EXPECT_EQ(texelAt(target.texels, 99, 59), texelOf(TEXTURE_LOAD_FORMAT_R5G6B5, {200, 200, 200, 255}));
    EXPECT_EQ(texelAt(target.texels, 100, 59), 0u);
    EXPECT_EQ(texelAt(target.texels, 99, 60), 0u);
}

TEST(PngHelper, InterlacedImagesAreRefused)
{
    test::sPngSpec interlaced = spec(4, 4, PNG_COLOR_TYPE_RGB, 8, std::vector<uint8_t>(48, 9));
    interlaced.interlaced = true;
    DecodeTarget target;
    PngHelper helper(TEXTURE_LOAD_FORMAT_A8R8G8B8, false, target.creation(), target.rows());
    // This refusal reaches the caller with its own text, unlike the libpng failures in the next
    // test, which all surface as "Undefined PNG Error".
    EXPECT_EQ(messageOf([&] { test::load(helper, test::encodePng(interlaced), TEXTURE_LOAD_FORMAT_A8R8G8B8); }),
              "PNG Error: interlaced png is not supported");
    EXPECT_EQ(target.creations, 0);
}

// The caller gets one fixed text for these failures, and only the log tells them apart. The test
// therefore checks the two separately.
TEST(PngHelper, DamagedFilesThrowAndLogLibpngsMessage)
{
    std::vector<uint8_t> noise(64 * 64 * 3);
    // An irregular pattern compresses badly, which keeps the image data long enough to be cut and
    // damaged in the middle.
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = uint8_t(i * 131 + i / 7);
    const std::string png = test::encodePng(spec(64, 64, PNG_COLOR_TYPE_RGB, 8, noise));
    std::string badHeaderCrc = png;
    badHeaderCrc[test::kPngIhdrCrcOffset] ^= 1;
    std::string badData = png;
    // The signature and the IHDR chunk take the first 33 bytes, so inverting from byte 60 on
    // leaves the header intact and the failure comes later.
    for (size_t i = 60; i < 90; ++i)
        badData[i] = char(~badData[i]);
    struct sCase
    {
        const char* what;
        std::string bytes;
        const char* logged;
    };
    // The last 12 bytes of a PNG are the empty IEND chunk: length, type and CRC of 4 bytes each.
    // Losing only these must still fail, although the image data is complete. For damaged image
    // data just the prefix is compared, so the test does not depend on which error libpng finds
    // first.
    const sCase cases[] = {
        {"the signature alone", png.substr(0, 8), "ERROR PNG Error: Read Error"},
        {"cut inside the image data", png.substr(0, png.size() / 2), "ERROR PNG Error: Read Error"},
        {"cut before the end chunk", png.substr(0, png.size() - 12), "ERROR PNG Error: Read Error"},
        {"a damaged header CRC", badHeaderCrc, "ERROR PNG Error: IHDR: CRC error"},
        {"damaged image data", badData, "ERROR PNG Error: "},
        {"wider than any texture", test::withPngSize(png, 100000, 4), "ERROR PNG Error: Invalid IHDR data"},
        {"a zero width", test::withPngSize(png, 0, 4), "ERROR PNG Error: Invalid IHDR data"},
    };
    for (const sCase& c : cases) {
        // A new log per case keeps one case's lines out of the next one's check.
        test::RecordingLogManager logs;
        DecodeTarget target;
        PngHelper helper(TEXTURE_LOAD_FORMAT_A8R8G8B8, false, target.creation(), target.rows());
        EXPECT_EQ(messageOf([&] { test::load(helper, c.bytes, TEXTURE_LOAD_FORMAT_A8R8G8B8); }), "Undefined PNG Error")
            << c.what;
        // Warnings may come first, the exception's own lines after.
        std::string logged;
        // Each match replaces the one before, so the last error line is the one compared.
        for (const std::string& line : logs.texts("game"))
            if (line.rfind("ERROR PNG Error: ", 0) == 0)
                logged = line;
        // Compares only the beginning of the line. If no error was logged, the string is empty,
        // the search finds nothing and the check fails.
        EXPECT_EQ(logged.rfind(c.logged, 0), 0u) << c.what << ": " << logged;
    }
}

// The files hold a single pixel and only their headers claim a large size. The size message
// therefore shows that the check runs before any row is read, since reading rows would run out of
// data first.
TEST(PngHelper, AnAreaBeyondTheLimitIsRefusedBeforeTheTextureIsMade)
{
    const std::string png = test::encodePng(spec(1, 1, PNG_COLOR_TYPE_GRAY, 8, {1}));
    DecodeTarget target;
    PngHelper helper(TEXTURE_LOAD_FORMAT_A8R8G8B8, false, target.creation(), target.rows());
    EXPECT_EQ(messageOf([&] { test::load(helper, test::withPngSize(png, 16384, 16384), TEXTURE_LOAD_FORMAT_A8R8G8B8); }),
              "Image size 16384 x 16384 is out of range.");
    EXPECT_EQ(target.creations, 0);

    DecodeTarget rounded;
    PngHelper rounding(TEXTURE_LOAD_FORMAT_A8R8G8B8, true, rounded.creation(), rounded.rows());
    // The limit applies to the rounded texture. 8193 x 4097 is about 33.6 million pixels, but
    // rounding up gives 16384 x 8192, about 134 million, and that is the size the message names.
    EXPECT_EQ(messageOf([&] { test::load(rounding, test::withPngSize(png, 8193, 4097), TEXTURE_LOAD_FORMAT_A8R8G8B8); }),
              "Image size 16384 x 8192 is out of range.");
    EXPECT_EQ(rounded.creations, 0);
}

TEST(PngHelper, WarningsAreLoggedAndTheImageStillLoads)
{
    test::sPngSpec s = spec(1, 1, PNG_COLOR_TYPE_GRAY, 8, {42});
    // A tEXt chunk is not needed for decoding, so libpng only warns about its CRC, whereas a bad
    // CRC in IHDR ends the load.
    s.damagedTextChunk = true;
    test::RecordingLogManager logs;
    DecodeTarget target;
    PngHelper helper(TEXTURE_LOAD_FORMAT_A8R8G8B8, false, target.creation(), target.rows());
    test::load(helper, test::encodePng(s), TEXTURE_LOAD_FORMAT_A8R8G8B8);
    // Grey 42 is 0x2A in all three colours, with an opaque alpha.
    EXPECT_EQ(texelAt(target.texels, 0, 0), 0xFF2A2A2Au);
    // The whole log is compared, so an additional warning or error would fail the test too.
    EXPECT_EQ(logs.texts("game"), std::vector<std::string>{"WARNING PNG warning: tEXt: CRC error"});
}

// The two sources of exceptions end differently: one thrown while reading the file is replaced by
// the general PNG error, while one from the row delegate reaches the caller with its own text.
TEST(PngHelper, ExceptionsOfTheFileAndTheRowDelegatePassWithoutLeaks)
{
    // A file whose reads fail with an exception after the header.
    class FailingFile : public test::FakeFile
    {
    public:
        using FakeFile::FakeFile;
        uint32_t read(void* buffer, uint32_t count) override
        {
            // The position is tested before the read, so the signature and IHDR, which end at byte
            // 33, still come through, and the first read that starts beyond byte 40 throws.
            if (tell() > 40)
                throw Debug::Exception("the disk is gone");
            return FakeFile::read(buffer, count);
        }
    };
    const std::string png = test::encodePng(spec(16, 16, PNG_COLOR_TYPE_GRAY, 8, std::vector<uint8_t>(256, 5)));
    {
        auto data = std::make_shared<test::FakeFileData>();
        data->bytes = png;
        FailingFile file(data, FILE_MODE_READ);
        DecodeTarget target;
        PngHelper helper(TEXTURE_LOAD_FORMAT_A8R8G8B8, false, target.creation(), target.rows());
        sTextureSize image, texture;
        // Calls helper.load directly because test::load takes bytes and could not be given this
        // file.
        EXPECT_EQ(messageOf([&] { helper.load(&file, TEXTURE_LOAD_FORMAT_A8R8G8B8, image, texture); }),
                  "Undefined PNG Error");
    }
    DecodeTarget target;
    // The image has 16 rows. Exactly three recorded deliveries show that rows are passed on while
    // decoding and that none follow the exception.
    target.throwAfterRows = 3;
    PngHelper helper(TEXTURE_LOAD_FORMAT_A8R8G8B8, false, target.creation(), target.rows());
    EXPECT_EQ(messageOf([&] { test::load(helper, png, TEXTURE_LOAD_FORMAT_A8R8G8B8); }), "the texture is gone");
    EXPECT_EQ(target.deliveries.size(), 3u);
}

TEST(PngHelper, AChunkClaimingAGigabyteIsNotAllocated)
{
    // The image itself is valid, so the failure below can only come from the inserted chunk.
    std::string png = test::encodePng(spec(2, 2, PNG_COLOR_TYPE_GRAY, 8, {1, 2, 3, 4}));
    // After the signature and IHDR: a tEXt chunk of 0x3B00000C bytes of which a few follow.
    png.insert(33, std::string("\x3B\x00\x00\x0C" "tEXtnote\0", 13) + "text");
    test::RecordingLogManager logs;
    DecodeTarget target;
    PngHelper helper(TEXTURE_LOAD_FORMAT_A8R8G8B8, false, target.creation(), target.rows());
    // Refusing the memory is only a warning. The load still fails, because the chunk claims far
    // more bytes than the file has.
    EXPECT_EQ(messageOf([&] { test::load(helper, png, TEXTURE_LOAD_FORMAT_A8R8G8B8); }), "Undefined PNG Error");
    const std::vector<std::string>& lines = logs.texts("game");
    // Searches the log instead of comparing all of it, since the failed load logs lines of its
    // own.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "WARNING PNG warning: tEXt: insufficient memory to read chunk"),
              lines.end());
}
