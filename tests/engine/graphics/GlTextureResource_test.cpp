/*
 * Follows textures through the resource manager: loading by format description, naming parts of an
 * atlas, updating from memory, reloading and surviving a lost device. Tests put files in place,
 * call start(), load by name, then look at the device texture's format or texels and at the pixels
 * drawn from it. expectDrawn() does the drawing check for whole textures and atlas parts alike,
 * since it goes by the texture's own region. The pictures have colours that differ by position, so
 * a shift, flip or turn shows up as wrong pixels.
 */
#include "engine/graphics/DeviceTexture.h"
#include "engine/graphics/TextureResource.h"
#include "tests/common/MessageOf.h"
#include "tests/engine/graphics/RendererFixture.h"
#include "tests/engine/graphics/TextureFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using namespace test;

namespace {

// Opaque pure colours, which every texture format keeps exactly.
const sRgba kPalette[8] = {{255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},   {255, 255, 255, 255},
                           {0, 0, 0, 255},     {255, 255, 0, 255}, {0, 255, 255, 255}, {255, 0, 255, 255}};
// 4 x 4 with rows that differ, so a flipped or mirrored picture shows.
sRgba texturePattern(unsigned x, unsigned y) { return kPalette[(x + 4 * y) % 8]; }
// Quadrants of 8 x 8, one JPEG block each, so the colours come back nearly flat.
sRgba quadrants(unsigned x, unsigned y) { return kPalette[x / 8 + 2 * (y / 8)]; }

// Each channel within the tolerance.
bool near(uint32_t a, uint32_t b, int tolerance)
{
    // Goes over the four bytes of the pixel, alpha among them; a tolerance of 0 asks for equal
    // colours.
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

// Pairs a name written in the description with the format the texels end up in; the two differ for
// R8G8B8.
struct sFormatCase
{
    const char* group; // the description's format name
    eTextureLoadFormat texels; // what the texture holds
};

// A kind of picture file with the square image it holds and how closely the loaded result has to
// match it.
struct sFileCase
{
    const char* extension;
    unsigned side;
    PixelColor expected;
    int tolerance; // of the drawn pixels
    // False for JPEG, whose loss makes a comparison of single texels meaningless; its drawn pixels
    // are compared with a tolerance instead.
    bool exactTexels;
};

class GlTextureResource : public RendererFixture
{
protected:
    iTexture& load(const char* name)
    {
        resources->load(name);
        return *resources->getTexture(name);
    }

    // For textures whose load made a device texture. The test of a file that no decoder takes
    // reads the pointer itself, because null is the right answer there.
    static const os::iDeviceTexture& deviceTextureOf(const iTexture& texture)
    {
        const os::iDeviceTexture* deviceTexture = texture.getTextureData()->getDeviceTexture();
        EXPECT_NE(deviceTexture, nullptr) << texture.getName().toUtf8();
        return *deviceTexture;
    }

    // Draws the whole texture at (2, 2), clamped (sub-textures are), and checks the pixels it covers.
    void expectDrawn(iTexture& texture, const PixelColor& expected, int tolerance)
    {
        // The sprite refers to this matrix, so it has to stay alive until drawFrame() is done.
        Matrix3 world;
        sSprite sprite = spriteOf(texture, 2, 2, world);
        sprite.addressU = sprite.addressV = UI::TEXTURE_ADDRESS_CLAMP;
        drawFrame({sprite});
        const std::vector<uint32_t> pixels = readScreen();
        // The logical size of the region sets the extent, so a part of an atlas is checked over
        // its own pixels and not over the whole image.
        const sTextureRegion& region = texture.getRegion();
        for (unsigned y = 0; y < region.logicalHeight; ++y)
            for (unsigned x = 0; x < region.logicalWidth; ++x)
                EXPECT_PRED3(near, pixelAt(pixels, int(x) + 2, int(y) + 2), argbOf(expected(x, y)), tolerance)
                    << texture.getName().toUtf8() << " at " << x << ", " << y;
        // The pixel diagonally before the corner (2, 2) must keep the background, which shows that
        // the sprite does not start too early.
        EXPECT_EQ(pixelAt(pixels, 1, 1), kBlack);
    }
};

TEST_F(GlTextureResource, PngJpegAndPvrFilesLoadInTheDescribedFormatAndDraw)
{
    // Four formats by three kinds of file make twelve textures, each with a name built from both,
    // such as "textures/R5G6B5.jpg".
    const sFormatCase formats[] = {
        {"A8R8G8B8", TEXTURE_LOAD_FORMAT_A8R8G8B8},
        {"A4R4G4B4", TEXTURE_LOAD_FORMAT_A4R4G4B4},
        // R8G8B8 files load as A8R8G8B8.
        {"R8G8B8", TEXTURE_LOAD_FORMAT_A8R8G8B8},
        {"R5G6B5", TEXTURE_LOAD_FORMAT_R5G6B5},
    };
    const sFileCase kinds[] = {
        {"png", 4, texturePattern, 0, true},
        {"jpg", 16, quadrants, 20, false},
        {"pvr", 8,
         [](unsigned, unsigned) {
             return sRgba{255, 0, 0, 255};
         },
         0, true},
    };
    std::string description;
    for (const sFormatCase& format : formats)
    {
        description += "[" + std::string(format.group) + "]\n";
        for (const sFileCase& kind : kinds)
        {
            const std::string name = "textures/" + std::string(format.group) + "." + kind.extension;
            // The description grows as a format line followed by its three files, so a name has to
            // be added before the next format's line begins.
            description += name + "\n";
            // The extension is a plain character pointer; comparing through std::string compares
            // the text and not the addresses.
            if (kind.extension == std::string("png"))
                files.setFile(name, pngOf(kind.side, kind.side, kind.expected));
            else if (kind.extension == std::string("jpg"))
                files.setFile(name, jpegOf(kind.side, kind.side, kind.expected));
            else
                files.setFile(name, redPvr());
        }
    }
    files.setFile("config/texture.description", description);
    start();
    // The pvr extension is made known as a texture here, before the first .pvr file is loaded by
    // name.
    resources->registerExtension("pvr", RESOURCE_TYPE_TEXTURE);

    for (const sFormatCase& format : formats)
        for (const sFileCase& kind : kinds)
        {
            const std::string name = "textures/" + std::string(format.group) + "." + kind.extension;
            SCOPED_TRACE(name);
            iTexture& texture = load(name.c_str());
            const os::iDeviceTexture& deviceTexture = deviceTextureOf(texture);
            // The device format follows from the format the texture should hold, so files
            // described as R8G8B8 are expected with the A8R8G8B8 device format.
            EXPECT_EQ(deviceTexture.getFormat(), getDeviceFormat(format.texels));
            const sTextureSize size = texture.getTextureData()->getImageSize();
            EXPECT_EQ(size.width, kind.side);
            EXPECT_EQ(size.height, kind.side);
            if (kind.exactTexels)
            {
                // Reads the texels back from the device, so a fault in decoding or packing is told
                // apart from one in drawing.
                cTexelBuffer texels;
                readDeviceTexture(deviceTexture, texels);
                for (unsigned y = 0; y < kind.side; ++y)
                    for (unsigned x = 0; x < kind.side; ++x)
                        ASSERT_EQ(texelAt(texels, x, y), texelOf(format.texels, kind.expected(x, y))) << x << ", " << y;
            }
            expectDrawn(texture, kind.expected, kind.tolerance);
        }
}

TEST_F(GlTextureResource, With16BitColourUndescribedFilesTakeTheirDecodersDefaultFormat)
{
    const std::pair<const char*, os::eFormat> cases[] = {
        {"picture.png", os::eFormat::A4R4G4B4},
        {"photo.jpg", os::eFormat::R5G6B5},
        {"packed.pvr", os::eFormat::A4R4G4B4},
    };
    // No description file is set in this test, so the colour depth and the decoder alone decide:
    // PNG and PVR get a format with alpha bits, JPEG one without.
    settings.values["Graphics/colorbit"] = "16";
    files.setFile("picture.png", pngOf(4, 4, texturePattern));
    files.setFile("photo.jpg", jpegOf(16, 16, quadrants));
    files.setFile("packed.pvr", redPvr());
    start();
    resources->registerExtension("pvr", RESOURCE_TYPE_TEXTURE);
    for (const auto& [name, format] : cases)
        EXPECT_EQ(deviceTextureOf(load(name)).getFormat(), format) << name;
}

TEST_F(GlTextureResource, AnAtlasNamesSubTexturesOverTheSameTextureData)
{
    // 8 x 4 pixels, each a colour of its own.
    const PixelColor unique = [](unsigned x, unsigned y) {
        // With x up to 7 and y up to 3 the channels stay within 0 to 255 and no two pixels are
        // alike: pixel (7, 3) is (224, 192, 143).
        return sRgba{uint8_t(x * 32), uint8_t(y * 64), uint8_t(255 - x * 16), 255};
    };
    files.setFile("gui/buttons.png", pngOf(8, 4, unique));
    // A logical frame's (0, 0) lies at its logical origin in the image.
    files.setFile("gui/buttons.atlas",
                  "[ok]\nsize = 4, 4\nlogical_size = 4, 4\n"
                  "[cancel]\norigin = 4, 0\nsize = 4, 2\nlogical_origin = 4, 0\nlogical_size = 4, 2\n"
                  // 4 x 2 stored a quarter turn clockwise: columns 4 and 5, rows 0 to 3.
                  "[turned]\norigin = 4, 0\nsize = 4, 2\nlogical_origin = 4, 0\nlogical_size = 4, 2\nrotated = 1\n");
    start();
    resources->load("gui/buttons.png");
    // The names of the parts are the atlas's directory followed by the section name: [ok] in gui/
    // becomes "gui/ok".
    for (const char* name : {"gui/buttons.png", "gui/ok", "gui/cancel", "gui/turned"})
        EXPECT_TRUE(resources->hasTexture(name)) << name;
    iTexture* main = resources->getTexture("gui/buttons.png");
    iTexture* ok = resources->getTexture("gui/ok");
    iTexture* cancel = resources->getTexture("gui/cancel");
    // The turned part is 4 x 2 as drawn but takes up 2 x 4 in the image: its pixel (0, 0) comes
    // from image pixel (5, 0), and its last, (3, 1), from (4, 3).
    iTexture* turned = resources->getTexture("gui/turned");
    // The same pointer, not just equal content: the parts are regions over one set of texels and
    // cost no second texture.
    EXPECT_EQ(ok->getTextureData(), main->getTextureData());
    EXPECT_EQ(cancel->getTextureData(), main->getTextureData());
    EXPECT_EQ(main->getRegion().logicalWidth, 8u);
    EXPECT_EQ(main->getRegion().logicalHeight, 4u);

    expectDrawn(*main, unique, 0);
    // The [ok] section gives no origin, and its pixels are those from the image's corner: an
    // origin left out counts as (0, 0).
    expectDrawn(*ok, unique, 0);
    expectDrawn(*cancel, [&](unsigned x, unsigned y) { return unique(x + 4, y); }, 0);
    // Logical pixel (x, y) of the turned region is image pixel (5 - y, x).
    expectDrawn(*turned, [&](unsigned x, unsigned y) { return unique(5 - y, x); }, 0);

    // The parts leave together with the file that brought them, so the pointers taken above are
    // not used after this.
    resources->unload("gui/buttons.png");
    for (const char* name : {"gui/buttons.png", "gui/ok", "gui/cancel", "gui/turned"})
        EXPECT_FALSE(resources->hasTexture(name)) << name;
}

TEST_F(GlTextureResource, FramesCutFromASheetInAnAtlasDrawAsFromTheSheetsOwnFile)
{
    // 12 x 6 pixels, each a colour of its own; the sheet lies at (3, 1), 8 x 4: four frames of 2 x 4.
    const PixelColor unique = [](unsigned x, unsigned y) {
        return sRgba{uint8_t(x * 20), uint8_t(y * 40), uint8_t(255 - x * 10), 255};
    };
    files.setFile("figures/looks.png", pngOf(12, 6, unique));
    files.setFile("figures/looks.atlas", "[looks/run.png]\norigin = 3, 1\nsize = 8, 4\nlogical_origin = 3, 1\n"
                                         "logical_size = 8, 4\n");
    // The same 8 x 4 pixels in a file of their own: pixel (x, y) here is pixel (x + 3, y + 1) of
    // the large image.
    files.setFile("figures/run.png", pngOf(8, 4, [&](unsigned x, unsigned y) { return unique(x + 3, y + 1); }));
    start();
    resources->load("figures/looks.png");
    resources->load("figures/run.png");
    iTexture* packed = resources->getTexture("figures/looks/run.png");
    iTexture* own = resources->getTexture("figures/run.png");
    ASSERT_NE(packed, nullptr);
    // Equal logical sizes let one frame rectangle address the same frame in both sheets.
    EXPECT_EQ(packed->getRegion().logicalWidth, own->getRegion().logicalWidth);
    EXPECT_EQ(packed->getRegion().logicalHeight, own->getRegion().logicalHeight);
    for (unsigned frame = 0; frame < 4; ++frame)
        for (iTexture* sheet : {packed, own})
        {
            // As an animation draws a frame: the sheet with the frame's rectangle, its corner at (2, 2).
            Matrix3 world;
            sSprite sprite = spriteOf(*sheet, 0, 0, world);
            // Frames lie side by side, two pixels wide, so frame 3 starts at column 6 of the
            // sheet.
            const Vector2 corner(float(frame * 2), 0.0f);
            sprite.rect = Rect(corner, corner + Vector2(2.0f, 4.0f));
            sprite.addressU = sprite.addressV = UI::TEXTURE_ADDRESS_CLAMP;
            // A sprite is placed by its centre, so half the 2 x 4 frame, (1, 2), is added to the
            // corner. The sprite refers to the matrix, which is why setting it after spriteOf()
            // still counts.
            world.setTranslation(Vector2(2.0f, 2.0f) + Vector2(1.0f, 2.0f));
            drawFrame({sprite});
            const std::vector<uint32_t> pixels = readScreen();
            // Looks at 4 x 6 pixels around a 2 x 4 frame: the extra columns and rows must stay
            // black, or part of a neighbouring frame has been drawn too.
            for (unsigned y = 0; y < 6; ++y)
                for (unsigned x = 0; x < 4; ++x)
                {
                    const bool inside = x < 2 && y < 4;
                    // Frame 3 at x = 1, y = 3 reads image pixel (3 + 6 + 1, 1 + 3) = (10, 4),
                    // which is (200, 160, 155).
                    const uint32_t expected = inside ? argbOf(unique(3 + frame * 2 + x, 1 + y)) : kBlack;
                    EXPECT_PRED3(near, pixelAt(pixels, int(x) + 2, int(y) + 2), expected, 0)
                        << sheet->getName().toUtf8() << " frame " << frame << " at " << x << ", " << y;
                }
        }
}

TEST_F(GlTextureResource, ATextureFromMemoryIsRebuiltFromAnotherImageKeepingItsRegion)
{
    start();
    std::vector<uint32_t> first(4 * 2, kRed);
    // The size given is 8 pixels * 4 = 32 bytes; the image points into the vector and does not own
    // it.
    sImage image{IMAGE_FORMAT_A8R8G8B8, 4, 2, unsigned(first.size() * 4), reinterpret_cast<uint8_t*>(first.data())};
    resources->createTexture("made/in/memory", image);
    // The reference is used again after the update, so updateTexture() has to change this texture
    // and not put another in its place.
    iTexture& texture = *resources->getTexture("made/in/memory");
    expectDrawn(texture, [](unsigned, unsigned) { return sRgba{255, 0, 0, 255}; }, 0);

    // R5G6B5 green, 2 x 3: the data takes the new size, the texture keeps its 4 x 2 region.
    std::vector<uint16_t> second(2 * 3, 0x07E0);
    // Two bytes per pixel make 12 bytes; 0x07E0 sets just the six green bits.
    const sImage green{IMAGE_FORMAT_R5G6B5, 2, 3, unsigned(second.size() * 2), reinterpret_cast<uint8_t*>(second.data())};
    resources->updateTexture("made/in/memory", green);
    const sTextureSize size = texture.getTextureData()->getImageSize();
    EXPECT_EQ(size.width, 2u);
    EXPECT_EQ(size.height, 3u);
    // The region still has the measures of the first image, 4 x 2, although the data below it is
    // now 2 x 3.
    EXPECT_EQ(texture.getRegion().logicalWidth, 4u);
    EXPECT_EQ(texture.getRegion().logicalHeight, 2u);
    EXPECT_EQ(deviceTextureOf(texture).getFormat(), os::eFormat::R5G6B5);

    // An image too small for its size is refused, and the texture stays as it was.
    const sImage shortImage{IMAGE_FORMAT_A8R8G8B8, 4, 4, 8, reinterpret_cast<uint8_t*>(first.data())};
    // A 4 x 4 image of four bytes per pixel needs 64 bytes and this one gives 8. The width checked
    // next would be 4 had the update gone through.
    EXPECT_NE(messageOf([&] { resources->updateTexture("made/in/memory", shortImage); }), "no exception");
    EXPECT_EQ(texture.getTextureData()->getImageSize().width, 2u);
}

TEST_F(GlTextureResource, AFileNoDecoderTakesLoadsWithoutADeviceTextureAndIsLogged)
{
    files.setFile("broken.png", "this is no picture at all");
    start();
    // Unlike a picture that is cut short, content that no decoder recognises does not throw: the
    // texture exists under its name, but without a device texture.
    resources->load("broken.png");
    iTexture& texture = *resources->getTexture("broken.png");
    EXPECT_EQ(texture.getTextureData()->getDeviceTexture(), nullptr);
    const std::vector<std::string>& lines = logs.texts("game");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "ERROR Can't create texture."), lines.end());
    // Its sprites are dropped or drawn without a texture, never read from one.
    Matrix3 world;
    // Only drawing without failure is asked for here; no pixels are compared.
    drawFrame({spriteOf(texture, 2, 2, world)});
}

TEST_F(GlTextureResource, ReloadDecodesTheFileAgainAndABrokenFileKeepsTheOldTexture)
{
    files.setFile("changing.png", solidPng(2, 2, {255, 0, 0, 255}));
    start();
    iTexture& texture = load("changing.png");
    files.setFile("changing.png", solidPng(2, 2, {0, 0, 255, 255}));
    // The reference taken before stays in use, so the reload has to replace what the texture holds
    // and leave the object where it is.
    resources->reload("changing.png");
    expectDrawn(texture, [](unsigned, unsigned) { return sRgba{0, 0, 255, 255}; }, 0);

    // A truncated file throws while decoding; what was drawn before stays.
    files.setFile("changing.png", solidPng(2, 2, {0, 255, 0, 255}).substr(0, 60));
    EXPECT_NE(messageOf([&] { resources->reload("changing.png"); }), "no exception");
    // Blue is the last picture that decoded: red would mean a return to the first file, green that
    // the cut one had been used.
    expectDrawn(texture, [](unsigned, unsigned) { return sRgba{0, 0, 255, 255}; }, 0);
}

TEST_F(GlTextureResource, TexturesSurviveADeviceResetWithoutAReload)
{
    files.setFile("kept.png", pngOf(4, 4, texturePattern));
    start();
    iTexture& texture = load("kept.png");
    // Kept only to compare addresses at the end; a device texture made anew would show the same
    // pixels.
    const os::iDeviceTexture* before = texture.getTextureData()->getDeviceTexture();
    // The loss is only simulated here; the frame drawn by the next check has to bring the device
    // back, which isDeviceReady() then confirms.
    graphics->getDevice().simulateDeviceLost();
    expectDrawn(texture, texturePattern, 0);
    EXPECT_TRUE(graphics->isDeviceReady());
    EXPECT_EQ(texture.getTextureData()->getDeviceTexture(), before);
}

} // namespace
