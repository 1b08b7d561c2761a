/*
 * Exercises making textures and cursors from picture files and saving textures as JPEG, against an
 * in-memory file manager and a real render device. Most tests run in a full renderer: they store
 * picture bytes under a name, load or decode them, then compare drawn pixels, error messages and
 * the lines added to the game log. Files decoded ahead in a batch must show and report what a
 * plain decode does. A second fixture builds its own window, device and creator to check textures
 * whose sides are rounded up to powers of two.
 */
#include "engine/base/iTextureSaver.h"
#include "engine/graphics/DeviceTexture.h"
#include "engine/graphics/TextureCreator.h"
#include "tests/common/MessageOf.h"
#include "tests/common/RecordingSystemCursor.h"
#include "tests/engine/graphics/RendererFixture.h"
#include "tests/engine/graphics/TextureFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using namespace test;

namespace {

// Each channel of a drawn pixel within the tolerance of the colour.
::testing::AssertionResult isNear(uint32_t actual, uint32_t expected, int tolerance)
{
    // The shifts 0, 8, 16 and 24 cover blue, green, red and alpha, so alpha has to be near as
    // well.
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((actual >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) > tolerance)
            return ::testing::AssertionFailure() << std::hex << actual << " is not near " << expected;
    return ::testing::AssertionSuccess();
}

// The border is fixed at row 8, whatever the picture's height: a picture 16 rows high is half red
// and half blue, one of 8 rows is red throughout.
sRgba halves(unsigned, unsigned y) { return y < 8 ? sRgba{250, 20, 20, 255} : sRgba{20, 20, 250, 255}; }

class GlTextureCreator : public RendererFixture
{
protected:

    // The load must leave a texture under the name, because the result is dereferenced. Files for
    // which the load throws go through resources->load() inside messageOf() instead.
    iTexture& load(const char* name)
    {
        resources->load(name);
        return *resources->getTexture(name);
    }

    // The file read back as a texture and drawn at (0, 0): its pixels near the colours, but for
    // the rows by the middle, where the writer's chroma subsampling blurs the halves together.
    void expectSavedPicture(const char* name, const PixelColor& expected, unsigned side)
    {
        // Ends the helper when nothing was saved, before the load below would look for the file.
        ASSERT_FALSE(files.getBytes(name).empty()) << name;
        Matrix3 world;
        drawFrame({spriteOf(load(name), 0, 0, world)});
        const std::vector<uint32_t> pixels = readScreen();
        // For a side of 16, rows 0 to 5 and 10 to 15 are compared and rows 6 to 9 are skipped. The
        // tolerance of 24 per channel leaves room for JPEG loss.
        for (unsigned y = 0; y < side; ++y)
            for (unsigned x = 0; x < side && (y + 2 < side / 2 || y >= side / 2 + 2); ++x)
                EXPECT_TRUE(isNear(pixelAt(pixels, int(x), int(y)), argbOf(expected(x, y)), 24)) << x << ", " << y;
    }

    iTextureSaver& saver() { return *iTextureSaver::getInstance(); }
    cTextureCreator& creator() { return *cTextureCreator::getInstance(); }
};

TEST_F(GlTextureCreator, ASavedTextureReadsBackAsJpeg)
{
    start();
    files.setFile("halves.png", pngOf(16, 16, halves));
    saver().save(&load("halves.png"), "saved/halves.jpg");
    expectSavedPicture("saved/halves.jpg", halves, 16);
}

TEST_F(GlTextureCreator, ASavedImageReadsBackAsJpeg)
{
    start();
    std::vector<uint32_t> pixels(16 * 16);
    // The index runs row by row: i = 130 is column 130 % 16 = 2 of row 130 / 16 = 8, the first
    // blue row.
    for (unsigned i = 0; i < pixels.size(); ++i)
        pixels[i] = argbOf(halves(i % 16, i / 16));
    // The image only points into the vector, which therefore has to outlive it. The fourth value
    // is the size in bytes, 256 pixels * 4 = 1024.
    const sImage image{IMAGE_FORMAT_A8R8G8B8, 16, 16, unsigned(pixels.size() * 4),
                       reinterpret_cast<uint8_t*>(pixels.data())};
    saver().saveImage(image, "image.jpg");
    expectSavedPicture("image.jpg", halves, 16);
}

// The texture of a file decoded ahead shows what a plain decode shows; a file whose decode ahead
// failed reports nothing until its texture is made, and then what a plain decode reports.
TEST_F(GlTextureCreator, FilesDecodedAheadMakeTheSameTexturesAndReportInTheirPlace)
{
    start();
    files.setFile("ahead.png", pngOf(16, 16, halves));
    files.setFile("plain.png", pngOf(16, 16, halves));
    const std::string png = pngOf(8, 8, halves);
    files.setFile("cut.png", png.substr(0, png.size() / 2));
    // The log already holds lines from start(), so later checks look only at what comes after this
    // count.
    const size_t startLines = logs.lines("game").size();
    creator().decodeAhead({"ahead.png", "cut.png"});
    Matrix3 world;
    drawFrame({spriteOf(load("ahead.png"), 0, 0, world)});
    const std::vector<uint32_t> ahead = readScreen();
    drawFrame({spriteOf(load("plain.png"), 0, 0, world)});
    EXPECT_EQ(ahead, readScreen());
    // The cut file was in the batch too, but its failure has left no line so far; only the load
    // below brings it out.
    EXPECT_EQ(logs.lines("game").size(), startLines);
    EXPECT_EQ(messageOf([&] { resources->load("cut.png"); }),
              "Cannot read the picture \"cut.png\": Undefined PNG Error");
    const std::vector<std::string> lines = logs.texts("game");
    // One decoder line, then two exceptions of two lines each: the decoder's own, and the one that
    // wraps its message with the file name. The order matters, since the whole vector is compared.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + std::ptrdiff_t(startLines), lines.end()),
              (std::vector<std::string>{"ERROR PNG Error: Read Error", "ERROR Game has thrown an error:",
                                        "ERROR Undefined PNG Error", "ERROR Game has thrown an error:",
                                        "ERROR Cannot read the picture \"cut.png\": Undefined PNG Error"}));
}

// A picture a decoder cannot read ends its load with the decoder's own lines, then an error naming
// the file as the game names it; the loader keeps nothing of it.
TEST_F(GlTextureCreator, ADamagedPictureIsNamedAfterTheDecodersOwnLines)
{
    start();
    const std::string png = pngOf(16, 16, halves);
    // A PNG starts with 8 bytes of signature, then 4 of chunk length and 4 of chunk type, so byte
    // 16 is the first byte of the width. The checksum stored after the header still belongs to the
    // old value.
    std::string badHeader = png;
    badHeader[16] ^= 0x01; // the width, under the header chunk's checksum
    const std::string jpeg = jpegOf(16, 16, halves);
    // The 60 bytes kept of the first PNG reach past its signature and header chunk (8 + 25 = 33
    // bytes), so the header is whole and reading fails later on. The JPEG case has no decoder
    // lines, only those of the exceptions.
    const struct
    {
        const char* what;
        std::string bytes;
        // The decoder's lines before its exception's, and that exception's message.
        std::vector<std::string> decoderLines;
        std::string decoderMessage;
    } cases[] = {
        {"a PNG cut short", png.substr(0, 60), {"ERROR PNG Error: Read Error"}, "Undefined PNG Error"},
        {"a PNG of a wrong checksum", badHeader, {"ERROR PNG Error: IHDR: CRC error"}, "Undefined PNG Error"},
        {"a JPEG cut inside its header",
         jpeg.substr(0, 30),
         {},
         "JPEG Internal Error or data corrupt: Premature end of JPEG file"},
    };
    const RBS::String name = "ce/menu/logo_extra.png";
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The same name serves for each case. That works because a failed load keeps nothing under
        // it, as the last check of the loop confirms.
        files.setFile(name, c.bytes);
        const size_t startLines = logs.lines("game").size();
        const std::string named = "Cannot read the picture \"ce/menu/logo_extra.png\": " + c.decoderMessage;
        EXPECT_EQ(messageOf([&] { resources->load(name); }), named);
        // The expected log is built in the order of events: the decoder's lines, its exception,
        // then the exception that names the file.
        std::vector<std::string> expected = c.decoderLines;
        expected.insert(expected.end(), {"ERROR Game has thrown an error:", "ERROR " + c.decoderMessage,
                                         "ERROR Game has thrown an error:", "ERROR " + named});
        const std::vector<std::string> lines = logs.texts("game");
        EXPECT_EQ(std::vector<std::string>(lines.begin() + std::ptrdiff_t(startLines), lines.end()), expected);
        EXPECT_FALSE(resources->hasTexture(name));
    }
}

// Files of the same bytes decoded ahead in one batch share the texture made first while it lives;
// other bytes, another format, a file made again or out of the batch get textures of their own.
TEST_F(GlTextureCreator, FilesOfTheSameBytesInABatchShareTheirTextureWhileItLives)
{
    start();
    const std::string png = pngOf(16, 8, halves);
    for (const char* name : {"a.png", "b.png", "c.png", "d.png", "outside.png"})
        files.setFile(name, png);
    files.setFile("other.png", pngOf(8, 16, halves));
    // The batch lists a.png first, but the test asks for b.png first: what is shared is the
    // texture made first, not the one listed first.
    creator().decodeAhead({"a.png", "b.png", "c.png", "d.png", "other.png"});
    sTextureSize image;
    sTextureSize texture;
    // Both sizes are cleared before each call, so a size checked afterwards was filled in by that
    // call, also when the texture is shared.
    const auto textureOf = [&](const char* name, eTextureLoadFormat format = TEXTURE_LOAD_FORMAT_AUTO) {
        image = {};
        texture = {};
        return creator().createTexture(name, format, image, texture);
    };
    // Holding this pointer keeps the texture alive, which is the condition for the next file of
    // the same bytes to share it.
    const auto a = textureOf("b.png");
    ASSERT_NE(a, nullptr);
    const auto b = textureOf("a.png");
    EXPECT_EQ(b.get(), a.get());
    EXPECT_EQ(image.width, 16u);
    EXPECT_EQ(image.height, 8u);
    EXPECT_EQ(texture.width, 16u);
    // The bytes are the same and the first texture still lives, but it holds texels of another
    // format, so it cannot serve here.
    EXPECT_EQ(textureOf("d.png", TEXTURE_LOAD_FORMAT_A4R4G4B4).get() == a.get(), false) << "another format";
    const auto other = textureOf("other.png");
    EXPECT_NE(other.get(), a.get());
    EXPECT_EQ(image.width, 8u);
    // a.png has already had its texture from this batch, so a second request gives a new one
    // although the shared one still lives.
    EXPECT_NE(textureOf("a.png").get(), a.get()) << "made again";
    EXPECT_NE(textureOf("outside.png").get(), a.get()) << "not in the batch";

    // Through the resource manager: the texture stays while a file holds it, and once none holds
    // it the next file of those bytes makes its own.
    creator().decodeAhead({"a.png", "b.png", "c.png"});
    Matrix3 world;
    // outside.png has the same bytes but is in no batch, so its plain decode gives the picture
    // that the shared textures are compared with.
    drawFrame({spriteOf(load("outside.png"), 0, 0, world)});
    const std::vector<uint32_t> expected = readScreen();
    load("a.png");
    load("b.png");
    // Unloading one of two files that share a texture must not take it from the other: b.png still
    // has to draw the same.
    resources->unload("a.png");
    drawFrame({spriteOf(*resources->getTexture("b.png"), 0, 0, world)});
    EXPECT_EQ(readScreen(), expected);
    // With b.png gone, neither of the two loaded files holds the shared texture. c.png is still
    // waiting in the batch and has to draw correctly all the same.
    resources->unload("b.png");
    drawFrame({spriteOf(load("c.png"), 0, 0, world)});
    EXPECT_EQ(readScreen(), expected);
}

TEST_F(GlTextureCreator, SavingRefusesOtherNamesAndFormats)
{
    files.setFile("opaque.png", pngOf(4, 4, halves));
    files.setFile("packed.png", pngOf(4, 4, halves));
    // A bracketed line names a format and the files under it take that format, so packed.png
    // becomes A4R4G4B4 while opaque.png keeps the default.
    files.setFile("config/texture.description", "[A4R4G4B4]\npacked.png\n");
    start();
    iTexture& opaque = load("opaque.png");
    iTexture& packed = load("packed.png");
    // The name is checked with its case, so ".JPG" is refused just like ".png". The packed texture
    // has a good name and fails on its pixel format, and a null texture gives a message instead of
    // a crash.
    const struct
    {
        iTexture* texture;
        const char* name;
        std::string message;
    } cases[] = {
        {&opaque, "shot.JPG", "Incorrect file format for texture saving"},
        {&opaque, "shot.png", "Incorrect file format for texture saving"},
        {&packed, "shot.jpg", "Incorrect pixel format for texture saving"},
        {nullptr, "shot.jpg", "The texture to save as \"shot.jpg\" has no pixels."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(messageOf([&] { saver().save(c.texture, c.name); }), c.message) << c.name;
    // A refused save must not leave a file behind, not even an empty one.
    EXPECT_EQ(files.getFile("shot.jpg"), nullptr);
}

// One picture to load as a cursor and its outcome: either pixels to look up in the result, or the
// message of the exception that ends the load.
struct sCursorCase
{
    const char* what;
    std::string file;
    bool alpha;
    // The expected pixel (0xAARRGGBB) at each point, or the message.
    std::vector<std::pair<Point, uint32_t>> pixels;
    // This is the text messageOf() returns when nothing is thrown, so a case that leaves it out
    // expects success.
    std::string message = "no exception";
};

TEST_F(GlTextureCreator, CursorPicturesMustFit32By32AndLoseTranslucencyWithoutAlpha)
{
    // Opaque red at the top-left pixel, half-transparent green beside it, clear elsewhere.
    const std::string mixed = pngOf(32, 32, [](unsigned x, unsigned y) {
        if (y == 0 && x == 0)
            return sRgba{255, 0, 0, 255};
        if (y == 0 && x == 1)
            return sRgba{0, 255, 0, 128};
        return sRgba{0, 0, 0, 0};
    });
    start();
    // Alpha 128 is 0x80, so the green pixel is 0x8000FF00 with alpha and becomes 0, colour
    // included, without it. The 24 x 24 picture is probed on both sides of its edge: (23, 23) is
    // its last pixel, (24, 0) and (0, 24) are already clear. The JPEG under a .png name shows that
    // the content decides, not the extension.
    const sCursorCase cases[] = {
        {"with alpha", mixed, true, {{{0, 0}, 0xFFFF0000}, {{1, 0}, 0x8000FF00}, {{2, 0}, 0}}},
        {"masked", mixed, false, {{{0, 0}, 0xFFFF0000}, {{1, 0}, 0}, {{2, 0}, 0}}},
        {"smaller, in the top-left corner",
         solidPng(24, 24, {0, 0, 255, 255}),
         false,
         {{{0, 0}, 0xFF0000FF}, {{23, 23}, 0xFF0000FF}, {{24, 0}, 0}, {{0, 24}, 0}, {{31, 31}, 0}}},
        {"too large",
         solidPng(64, 64, {0, 0, 255, 255}),
         true,
         {},
         "The cursor texture must be in A8R8G8B8 format and 32x32 pixels in size."},
        {"too tall once rounded",
         solidPng(20, 40, {0, 0, 255, 255}),
         true,
         {},
         "The cursor texture must be in A8R8G8B8 format and 32x32 pixels in size."},
        {"not a PNG", jpegOf(32, 32, halves), true, {}, "Can't load the cursor from file 'cursor.png'"},
        {"a PNG cut short",
         mixed.substr(0, mixed.size() / 2),
         true,
         {},
         "Cannot read the picture \"cursor.png\": Undefined PNG Error"},
    };
    for (const sCursorCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        files.setFile("cursor.png", c.file);
        // Stays empty when loadCursorImage() throws; the pixel checks are then skipped, as there
        // is no image to look into.
        std::optional<cTexelBuffer> image;
        EXPECT_EQ(messageOf([&] { image = creator().loadCursorImage("cursor.png", c.alpha); }), c.message);
        if (!image)
            continue;
        // The result is 32 x 32 for the smaller picture as well, so the points up to (31, 31) can
        // be read.
        ASSERT_EQ(image->getWidth(), 32u);
        ASSERT_EQ(image->getHeight(), 32u);
        for (const auto& [point, argb] : c.pixels)
            EXPECT_EQ(texelAt(*image, unsigned(point.x), unsigned(point.y)), argb) << point.x << ", " << point.y;
    }
}

TEST_F(GlTextureCreator, ACursorIsMadeFromAFittingPictureWhereTheSystemHasCursors)
{
    start();
    files.setFile("cursor.png", solidPng(32, 32, {255, 255, 255, 255}));
    // Without a display (the offscreen driver) the shape shows nothing, and showing it is harmless.
    os::cSystemCursor system(*window);
    // Declared after the system cursor, the shape is destroyed before it. Point(3, 4) is the hot
    // spot.
    const std::unique_ptr<os::iCursorShape> cursor = creator().createCursor("cursor.png", Point(3, 4), true, system);
    ASSERT_NE(cursor, nullptr);
    system.show(*cursor);
    system.hide();
}

TEST_F(GlTextureCreator, TheSystemsRefusalOfACursorComesBackAsTheCreators)
{
    start();
    files.setFile("cursor.png", solidPng(32, 32, {255, 255, 255, 255}));
    RecordingSystemCursor system;
    // Makes the recording system turn down the shape, so the picture itself is fine and the
    // failure comes from the system alone.
    system.refuseShapes = true;
    EXPECT_EQ(messageOf([&] { creator().createCursor("cursor.png", Point(3, 4), true, system); }),
              "Can't convert the cursor from file 'cursor.png'");
    system.refuseShapes = false;
    const std::unique_ptr<os::iCursorShape> cursor = creator().createCursor("cursor.png", Point(3, 4), true, system);
    // The cast holds because the shape was made by the recording system, whose shapes are
    // FakeCursorShape. The hot spot must arrive unchanged.
    EXPECT_EQ(static_cast<const FakeCursorShape&>(*cursor).hotSpot, Point(3, 4));
    EXPECT_EQ(static_cast<const FakeCursorShape&>(*cursor).topLeftArgb, 0xFFFFFFFFu);
}

// A creator on a device that wants sides that are powers of two.
class GlPowerOfTwoTextures : public testing::Test
{
protected:
    // The last argument of the creator asks for sides that are powers of two, whatever the device
    // itself could do.
    GlPowerOfTwoTextures()
        : m_window("power of two", 32, 24, true),
          m_device(os::createRenderDevice(m_window, os::sPresentParameters{32, 24})), m_creator(*m_device, true)
    {
    }

    // The texels of the texture: the image in the top-left corner, the rest zero.
    static void expectPadded(const os::iDeviceTexture& texture, unsigned width, unsigned height)
    {
        cTexelBuffer texels;
        readDeviceTexture(texture, texels);
        // Steps of 7 still meet both edges of a 100 x 60 image in a 128 x 64 texture: column 98 is
        // inside and 105 outside, row 56 inside and 63 outside.
        for (unsigned y = 0; y < texels.getHeight(); y += 7)
            for (unsigned x = 0; x < texels.getWidth(); x += 7)
                ASSERT_EQ(texelAt(texels, x, y), x < width && y < height ? kRed : 0u) << x << ", " << y;
    }

    // The order of these members matters: the device is made from the window and the creator from
    // the device, and they are destroyed the other way round.
    FakeFileManager m_files;
    FakeSettings m_settings;
    os::cWindow m_window;
    std::unique_ptr<os::iRenderDevice> m_device;
    cTextureCreator m_creator;
};

TEST_F(GlPowerOfTwoTextures, ImagesKeepTheirSizeInsideTexturesRoundedUp)
{
    m_files.setFile("odd.png", solidPng(100, 60, {255, 0, 0, 255}));
    sTextureSize imageSize;
    sTextureSize textureSize;
    // The image size stays 100 x 60, while each side of the texture goes up to the next power of
    // two: 100 to 128 and 60 to 64.
    const auto fromFile = m_creator.createTexture("odd.png", TEXTURE_LOAD_FORMAT_AUTO, imageSize, textureSize);
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(imageSize.width, 100u);
    EXPECT_EQ(imageSize.height, 60u);
    EXPECT_EQ(textureSize.width, 128u);
    EXPECT_EQ(textureSize.height, 64u);
    EXPECT_EQ(fromFile->getWidth(), 128u);
    expectPadded(*fromFile, 100, 60);

    std::vector<uint32_t> pixels(100 * 60, kRed);
    const sImage image{IMAGE_FORMAT_A8R8G8B8, 100, 60, unsigned(pixels.size() * 4),
                       reinterpret_cast<uint8_t*>(pixels.data())};
    // The path from memory has to round and pad just as the path from a file does.
    const auto fromImage = m_creator.createTextureFromImage(image, imageSize, textureSize);
    ASSERT_NE(fromImage, nullptr);
    EXPECT_EQ(imageSize.width, 100u);
    EXPECT_EQ(textureSize.width, 128u);
    EXPECT_EQ(textureSize.height, 64u);
    expectPadded(*fromImage, 100, 60);
}

TEST_F(GlPowerOfTwoTextures, AMissingFileThrowsAndAnUnknownOneMakesNoTexture)
{
    // This fixture does not derive from RendererFixture, so the test brings its own log.
    test::RecordingLogManager logs;
    sTextureSize imageSize;
    sTextureSize textureSize;
    const std::string missing =
        messageOf([&] { m_creator.createTexture("missing.png", TEXTURE_LOAD_FORMAT_AUTO, imageSize, textureSize); });
    EXPECT_NE(missing, "no exception");
    EXPECT_EQ(missing.find("Cannot read the picture"), std::string::npos) << "a missing file is not a damaged one";
    m_files.setFile("unknown.bmp", "BM not a format we read");
    // Content that is not recognised is no exception: the caller gets null and has to check for
    // it.
    EXPECT_EQ(m_creator.createTexture("unknown.bmp", TEXTURE_LOAD_FORMAT_AUTO, imageSize, textureSize), nullptr);
    const std::vector<std::string>& lines = logs.texts("game");
    // A count of one shows that the missing file, which threw, did not add this line as well.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "ERROR Can't create texture."), 1);
    EXPECT_EQ(lines.back(), "ERROR Can't create texture.");
}

} // namespace
