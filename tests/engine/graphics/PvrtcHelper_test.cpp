#include "engine/graphics/PvrtcHelper.h"

#include "tests/engine/graphics/DecodeSupport.h"
#include "tests/engine/graphics/ImageEncoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using test::DecodeTarget;
using test::kPvrtc2Bpp;
using test::kPvrtc4Bpp;
using test::messageOf;
using test::sPvrtcBlock;
using test::sRgba;
using test::texelAt;
using test::texelOf;

// The fixtures are hand-made blocks; every expected texel below is worked out from the format:
//  - colour A, bits 1-15 of the colour word: bit 15 set, opaque R5 G5 B4; else A3 R4 G4 B3.
//  - colour B, bits 16-31: bit 31 set, opaque R5 G5 B5; else A3 R4 G4 B4.
//  - 4-bit channels widen to 5 as (v << 1 | v >> 3), 3-bit blue of A as (v << 2 | v >> 1), 3-bit
//    alphas become 4 bits as v << 1.
//  - a 5-bit channel c interpolated with weights adding up to 16 (4 bpp) or 32 (2 bpp) is the sum
//    s of weight x c; 8 bits are (s >> 6) + (s >> 1) at 4 bpp, (s >> 7) + (s >> 2) at 2 bpp; the
//    4-bit alpha the same with (s >> 4) + s and (s >> 5) + (s >> 1). All blocks alike give
//    c << 3 | c >> 2 for colours and a x 17 for alphas.
//  - a pixel is (A x (8 - m) + B x m) / 8 per channel for its modulation m in eighths.
namespace {

// Opaque red as colour A, opaque blue as colour B.
constexpr uint32_t kRedBlue = 0x801FFC00;
// Colour A translucent: alpha 3, red 8, green 4, blue 2, so (140, 66, 74, 102) in 8 bits.
// Colour B translucent: alpha 7, red 0, green 15, blue 1, so (0, 255, 16, 238).
constexpr uint32_t kTranslucent = 0x70F13844;
// Opaque black as both colours, opaque red as colour A.
constexpr uint32_t kBlack = 0x80008000;
constexpr uint32_t kRed = 0x8000FC00;

// 4 bpp modulation: every row 0, 1, 2, 3 from left to right.
constexpr uint32_t kColumnRamp = 0xE4E4E4E4;

const sRgba kRed8 = {255, 0, 0, 255};
const sRgba kBlue8 = {0, 0, 255, 255};
const sRgba kHalfway = {127, 0, 127, 255};

struct sPvrCase
{
    const char* what;
    unsigned width;
    unsigned height;
    uint8_t pixelFormat;
    std::vector<sPvrtcBlock> blocks;
    // The expected texel of a pixel; only pixels listed in `probes` are checked when not empty.
    std::function<sRgba(unsigned x, unsigned y)> expected;
    std::vector<std::pair<unsigned, unsigned>> probes = {};
};

std::vector<sPvrtcBlock> same(size_t count, sPvrtcBlock block) { return std::vector<sPvrtcBlock>(count, block); }

// 4 bpp with one red block among black ones: the red of a pixel is 31 x (4 - dx) x (4 - dy) widened,
// dx and dy its distances from the red block's centre pixel, the image wrapping at its edges.
sRgba redAround(unsigned centreX, unsigned centreY, unsigned width, unsigned height, unsigned x, unsigned y)
{
    const auto distance = [](unsigned a, unsigned b, unsigned size) {
        const unsigned d = a > b ? a - b : b - a;
        return std::min(d, size - d);
    };
    const unsigned dx = distance(x, centreX, width);
    const unsigned dy = distance(y, centreY, height);
    const int s = dx >= 4 || dy >= 4 ? 0 : 31 * int(4 - dx) * int(4 - dy);
    return {uint8_t((s >> 6) + (s >> 1)), 0, 0, 255};
}

std::vector<sPvrCase> pvrCases()
{
    std::vector<sPvrCase> cases;
    const auto byColumn = [](std::vector<sRgba> columns) {
        return [columns](unsigned x, unsigned) { return columns[x % columns.size()]; };
    };
    // Modulation 0, 3, 5, 8 eighths of the way from red to blue.
    cases.push_back({"4 bpp, standard modulation", 8, 8, kPvrtc4Bpp, same(4, {kColumnRamp, kRedBlue}),
                     byColumn({kRed8, {159, 0, 95, 255}, {95, 0, 159, 255}, kBlue8})});
    // Punch-through: 0, 4, 4 with alpha 0, 8.
    cases.push_back({"4 bpp, punch-through modulation", 8, 8, kPvrtc4Bpp, same(4, {kColumnRamp, kRedBlue | 1}),
                     byColumn({kRed8, kHalfway, {127, 0, 127, 0}, kBlue8})});
    cases.push_back({"4 bpp, translucent colours", 8, 8, kPvrtc4Bpp, same(4, {kColumnRamp, kTranslucent}),
                     byColumn({{140, 66, 74, 102}, {87, 136, 52, 153}, {52, 184, 37, 187}, {0, 255, 16, 238}})});
    cases.push_back({"4 bpp smaller than two blocks, decoded whole and cut", 4, 4, kPvrtc4Bpp,
                     same(4, {kColumnRamp, kRedBlue}), byColumn({kRed8, {159, 0, 95, 255}, {95, 0, 159, 255}, kBlue8})});
    {
        // Twiddled order of 2 x 2 blocks: (0,0) (0,1) (1,0) (1,1); red is block (1,0), centred on (6,2).
        std::vector<sPvrtcBlock> blocks = same(4, {0, kBlack});
        blocks[2].color = kRed;
        cases.push_back({"4 bpp, colours interpolated between block centres and wrapped", 8, 8, kPvrtc4Bpp, blocks,
                         [](unsigned x, unsigned y) { return redAround(6, 2, 8, 8, x, y); },
                         {{6, 2}, {7, 2}, {5, 3}, {4, 4}, {0, 2}, {1, 0}, {2, 6}, {6, 6}}});
        // The same formula covers every pixel.
        cases.push_back({"4 bpp, every pixel of the interpolation", 8, 8, kPvrtc4Bpp, blocks,
                         [](unsigned x, unsigned y) { return redAround(6, 2, 8, 8, x, y); }});
    }
    {
        // 4 x 2 blocks: index = (x >> 1) << 2 | (x & 1) << 1 | y; red is block (3,0) at index 6.
        std::vector<sPvrtcBlock> blocks = same(8, {0, kBlack});
        blocks[6].color = kRed;
        cases.push_back({"4 bpp, twiddled order of a wide image", 16, 8, kPvrtc4Bpp, blocks,
                         [](unsigned x, unsigned y) { return redAround(14, 2, 16, 8, x, y); }});
    }
    // 2 bpp direct: one bit per pixel, 0xAA sets the odd columns to colour B.
    cases.push_back({"2 bpp, one bit per pixel", 16, 8, kPvrtc2Bpp, same(4, {0xAAAAAAAA, kRedBlue}),
                     byColumn({kRed8, kBlue8})});
    // 2 bpp interpolated: stored pixels where x + y is even, rows 0 and 2 store 0, rows 1 and 3 store 8.
    const auto checkerOf = [](sRgba storedEven, sRgba unstoredEven, sRgba storedOdd, sRgba unstoredOdd) {
        return [=](unsigned x, unsigned y) {
            const bool stored = (x + y) % 2 == 0;
            if (y % 2 == 0)
                return stored ? storedEven : unstoredEven;
            return stored ? storedOdd : unstoredOdd;
        };
    };
    // Both directions: (0 + 0 + 8 + 8 + 2) / 4 = 4 and (8 + 8 + 0 + 0 + 2) / 4 = 4.
    cases.push_back({"2 bpp, interpolated from four neighbours", 16, 8, kPvrtc2Bpp, same(4, {0xFF00FF00, kRedBlue | 1}),
                     checkerOf(kRed8, kHalfway, kBlue8, kHalfway)});
    // Bit 0 set, bit 20 clear: left and right only.
    cases.push_back({"2 bpp, interpolated horizontally", 16, 8, kPvrtc2Bpp, same(4, {0xFF00FF01, kRedBlue | 1}),
                     checkerOf(kRed8, kRed8, kBlue8, kBlue8)});
    // Bit 0 and bit 20 set: up and down only; bit 20 then takes the value of bit 21.
    cases.push_back({"2 bpp, interpolated vertically", 16, 8, kPvrtc2Bpp, same(4, {0xFF10FF01, kRedBlue | 1}),
                     checkerOf(kRed8, kBlue8, kBlue8, kRed8)});
    cases.push_back({"4 bpp, 256 x 256", 256, 256, kPvrtc4Bpp, same(64 * 64, {kColumnRamp, kRedBlue}),
                     byColumn({kRed8, {159, 0, 95, 255}, {95, 0, 159, 255}, kBlue8})});
    return cases;
}

void decode(DecodeTarget& target, const std::string& pvr, eTextureLoadFormat format, test::sLoadResult& result)
{
    PvrtcHelper helper(TEXTURE_LOAD_FORMAT_A8R8G8B8, target.creation(), target.rows());
    result = test::load(helper, pvr, format);
}

} // namespace

TEST(PvrtcHelper, HandBuiltBlocksDecodeToTheWorkedOutTexelsInEveryFormat)
{
    for (const sPvrCase& c : pvrCases()) {
        const std::string pvr = test::makePvr(c.width, c.height, c.pixelFormat, c.blocks);
        for (eTextureLoadFormat requested : test::requestedFormats()) {
            DecodeTarget target;
            test::sLoadResult result;
            decode(target, pvr, requested, result);
            const eTextureLoadFormat format = getDecodingFormat(requested);
            ASSERT_EQ(target.texels.getFormat(), format) << c.what;
            EXPECT_EQ(result.image.width, c.width) << c.what;
            EXPECT_EQ(result.image.height, c.height) << c.what;
            EXPECT_EQ(result.texture.width, c.width) << c.what;
            EXPECT_EQ(result.texture.height, c.height) << c.what;
            EXPECT_EQ(target.deliveries,
                      std::vector<std::string>{"0,0," + std::to_string(c.width) + "," + std::to_string(c.height)})
                << c.what;
            std::vector<std::pair<unsigned, unsigned>> pixels = c.probes;
            if (pixels.empty())
                for (unsigned y = 0; y < c.height; ++y)
                    for (unsigned x = 0; x < c.width; ++x)
                        pixels.emplace_back(x, y);
            for (const auto& [x, y] : pixels)
                EXPECT_EQ(texelAt(target.texels, x, y), texelOf(format, c.expected(x, y)))
                    << c.what << ", format " << requested << ", pixel " << x << "," << y;
        }
    }
}

TEST(PvrtcHelper, AutoTakesTheDefaultFormatAndSixteenBitsKeepFourBitsOfAlpha)
{
    const std::string pvr = test::makePvr(8, 8, kPvrtc4Bpp, same(4, {kColumnRamp, kTranslucent}));
    DecodeTarget target;
    PvrtcHelper helper(TEXTURE_LOAD_FORMAT_A4R4G4B4, target.creation(), target.rows());
    test::load(helper, pvr, TEXTURE_LOAD_FORMAT_AUTO);
    ASSERT_EQ(target.texels.getFormat(), TEXTURE_LOAD_FORMAT_A4R4G4B4);
    // Alphas 102, 153, 187, 238 keep their high nibbles 6, 9, 11, 14.
    const uint32_t alphas[] = {6, 9, 11, 14};
    for (unsigned x = 0; x < 4; ++x)
        EXPECT_EQ(texelAt(target.texels, x, 0) >> 12, alphas[x]) << x;
}

TEST(PvrtcHelper, FurtherLevelsAfterTheFirstAreIgnored)
{
    std::vector<sPvrtcBlock> blocks = same(4, {kColumnRamp, kRedBlue});
    blocks.insert(blocks.end(), 4, {0x12345678, 0x9ABCDEF0});
    DecodeTarget target;
    test::sLoadResult result;
    decode(target, test::makePvr(8, 8, kPvrtc4Bpp, blocks), TEXTURE_LOAD_FORMAT_A8R8G8B8, result);
    EXPECT_EQ(texelAt(target.texels, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(texelAt(target.texels, 3, 7), 0xFF0000FFu);
}

TEST(PvrtcHelper, RecognisesTheTagAndLeavesThePosition)
{
    const std::string pvr = test::makePvr(8, 8, kPvrtc4Bpp, same(4, {0, kRedBlue}));
    std::string otherTag = pvr;
    otherTag[47] = '?';
    struct sCase
    {
        const char* what;
        std::string bytes;
        bool recognised;
    };
    const sCase cases[] = {
        {"a PVR file", pvr, true},
        {"its header alone", pvr.substr(0, 52), true},
        {"51 bytes of it", pvr.substr(0, 51), false},
        {"another tag", otherTag, false},
        {"an empty file", "", false},
    };
    for (const sCase& c : cases) {
        DecodeTarget target;
        PvrtcHelper helper(TEXTURE_LOAD_FORMAT_A8R8G8B8, target.creation(), target.rows());
        auto data = std::make_shared<test::FakeFileData>();
        data->bytes = c.bytes;
        test::FakeFile file(data, FILE_MODE_READ);
        EXPECT_EQ(helper.canLoad(&file), c.recognised) << c.what;
        EXPECT_EQ(file.tell(), 0u) << c.what;
    }
}

TEST(PvrtcHelper, BadFilesAreRefusedBeforeAnythingIsMade)
{
    const std::vector<sPvrtcBlock> four = same(4, {0, kRedBlue});
    std::string uncompressed = test::makePvr(8, 8, kPvrtc4Bpp, four);
    uncompressed[16] = 0x0D;
    std::string shortFile = test::makePvr(8, 8, kPvrtc4Bpp, four);
    shortFile.resize(52 + 16);
    struct sCase
    {
        const char* what;
        std::string bytes;
        std::string message;
    };
    const sCase cases[] = {
        {"an uncompressed format", uncompressed, "Incorrect PRVTC format."},
        {"a short header", test::makePvr(8, 8, kPvrtc4Bpp, four).substr(0, 40), "Incorrect PRVTC format."},
        {"a side that is not a power of two", test::makePvr(12, 8, kPvrtc4Bpp, same(6, {0, kRedBlue})),
         "A PVRTC image of 12 x 8 pixels is not a power of two on each side."},
        {"a data size below the image's", test::makePvr(8, 8, kPvrtc4Bpp, four, 24),
         "A PVRTC image of 8 x 8 pixels needs 32 bytes of data, not 24."},
        {"a file shorter than its data", shortFile, "A PVRTC image of 8 x 8 pixels needs 32 bytes of data, not 16."},
        {"2 bpp blocks are 8 pixels wide", test::makePvr(32, 8, kPvrtc2Bpp, four),
         "A PVRTC image of 32 x 8 pixels needs 64 bytes of data, not 32."},
        {"an absurd size", test::makePvr(65536, 65536, kPvrtc4Bpp, four), "Image size 65536 x 65536 is out of range."},
        {"a zero width", test::makePvr(0, 8, kPvrtc4Bpp, four), "Image size 0 x 8 is out of range."},
    };
    for (const sCase& c : cases) {
        DecodeTarget target;
        PvrtcHelper helper(TEXTURE_LOAD_FORMAT_A8R8G8B8, target.creation(), target.rows());
        EXPECT_EQ(messageOf([&] { test::load(helper, c.bytes, TEXTURE_LOAD_FORMAT_A8R8G8B8); }), c.message) << c.what;
        EXPECT_EQ(target.creations, 0) << c.what;
    }
}
