/*
 * Checks how the screen area that a scaled game picture leaves free is filled, by querying the
 * filler object directly and by reading back drawn frames. The fixture puts settings and pictures
 * in place, start() brings the renderer up, drawRedGameArea() paints the game area red, and the
 * column and row checks find where red ends and filler begins. Settings go in before start(); a
 * later change shows in the frame drawn after requestReset().
 */
#include "engine/graphics/SideFillers.h"
#include "tests/engine/graphics/RendererFixture.h"
#include "tests/engine/graphics/TextureFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace test;

namespace {

constexpr uint32_t kYellow = 0xFFFFFF00;

class GlSideFillers : public RendererFixture
{
protected:
    GlSideFillers()
    {
        // With widescreen off the 32 x 24 game area keeps its shape on a wider desktop, which
        // leaves the bars these tests look at.
        settings.values["Graphics/widescreen"] = "0";
        // Channels are written red, green, blue, alpha, so this is the opaque blue the tests
        // compare with kBlue.
        settings.values["SideFiller/color"] = "0, 0, 255, 255";
        files.setFile("fill/green.png", solidPng(4, 4, {0, 255, 0, 255}));
        files.setFile("fill/yellow.png", solidPng(4, 4, {255, 255, 0, 255}));
        files.setFile("fill/white.png", solidPng(4, 4, {255, 255, 255, 255}));
        files.setFile("red.png", solidPng(4, 4, {255, 0, 0, 255}));
    }

    // Call before start(), or follow it with graphics->requestReset(), since the renderer takes
    // these values at those two moments.
    void useTextures(const char* left, const char* right)
    {
        settings.values["SideFiller/filler_type"] = "texture";
        settings.values["SideFiller/texture_left"] = left;
        settings.values["SideFiller/texture_right"] = right;
    }

    // A frame with the whole game area red.
    std::vector<uint32_t> drawRedGameArea()
    {
        resources->load("red.png");
        Matrix3 world;
        // The 4 x 4 picture is stretched to the game area: for 32 x 24 the scale is 8 by 6. The
        // sprite is placed by its centre, so the translation below is half the area, (16, 12).
        world.setScale(Vector2(float(graphics->getWidth()) / 4.0f, float(graphics->getHeight()) / 4.0f));
        world.m[2][0] = float(graphics->getWidth()) / 2.0f;
        world.m[2][1] = float(graphics->getHeight()) / 2.0f;
        sSprite sprite;
        sprite.texture = resources->getTexture("red.png");
        sprite.rect = Rect(Vector2(0, 0), Vector2(4, 4));
        sprite.world = &world;
        drawFrame({sprite});
        return readScreen();
    }

    // Every pixel of the columns [from, to) on a few rows is the colour.
    void expectColumns(const std::vector<uint32_t>& pixels, int from, int to, uint32_t color)
    {
        // A failed ASSERT leaves only this helper, at the first wrong pixel; the calling test goes
        // on with its next check.
        for (int y = 0; y < int(graphics->getScreenHeight()); y += 5)
            for (int x = from; x < to; ++x)
                ASSERT_EQ(pixelAt(pixels, x, y), color) << x << ", " << y;
    }
    void expectRows(const std::vector<uint32_t>& pixels, int from, int to, uint32_t color)
    {
        for (int y = from; y < to; ++y)
            for (int x = 0; x < int(graphics->getScreenWidth()); x += 5)
                ASSERT_EQ(pixelAt(pixels, x, y), color) << x << ", " << y;
    }
};

TEST_F(GlSideFillers, BarsCoverWhatTheScaledGameAreaLeaves)
{
    using Bars = std::array<cSideFillers::sBar, 2>;
    // A bar is given by its edges (left, top, right, bottom), not by a size. For 800 x 600 on 1920
    // x 1080 the scale is min(2.4, 1.8) = 1.8, the picture is 1440 wide, and 480 / 2 = 240 pixels
    // stay free on each side. At 1066 x 600 the picture is 1918.8 wide, so the bars come out empty
    // while the mode is still left and right.
    const struct
    {
        const char* what;
        sMode mode;
        eFillerMode fillerMode;
        Bars bars;
    } cases[] = {
        {"800 x 600 on 1920 x 1080", {800, 600, 1920, 1080, true}, FILLER_LEFT_RIGHT,
         Bars{{{0, 0, 240, 1080}, {1680, 0, 1920, 1080}}}},
        {"widened to 1066 x 600: bars of no width", {1066, 600, 1920, 1080, true}, FILLER_LEFT_RIGHT,
         Bars{{{0, 0, 0, 1080}, {1920, 0, 1920, 1080}}}},
        {"800 x 600 on a taller desktop", {800, 600, 800, 1200, true}, FILLER_TOP_BOTTOM,
         Bars{{{0, 0, 800, 300}, {0, 900, 800, 1200}}}},
        {"the same aspect", {800, 600, 1024, 768, true}, FILLER_NONE, Bars{}},
        {"a window", {800, 600, 800, 600, false}, FILLER_NONE, Bars{}},
    };
    start();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new object for each case, so no bars or mode carry over from the case before.
        cSideFillers fillers;
        fillers.readSettings();
        fillers.prepare(graphics->getDevice(), c.mode, computeScaling(c.mode));
        EXPECT_EQ(fillers.getMode(), c.fillerMode);
        EXPECT_EQ(fillers.getBars(), c.bars);
        EXPECT_EQ(fillers.getColor(), kBlue);
        EXPECT_FALSE(fillers.isTextured());
    }
}

TEST_F(GlSideFillers, ColourBarsLeftAndRightOfTheGameArea)
{
    // 32 x 24 scaled by 1.5 onto 96 x 36: bars of 24 pixels.
    useFullscreenDesktop(96, 36);
    start();
    const std::vector<uint32_t> pixels = drawRedGameArea();
    expectColumns(pixels, 0, 24, kBlue);
    expectColumns(pixels, 24, 72, kRed);
    expectColumns(pixels, 72, 96, kBlue);
}

TEST_F(GlSideFillers, TexturedBarsLeftAndRightTouchTheGameAreaWithoutCoveringIt)
{
    useFullscreenDesktop(96, 36);
    useTextures("fill/green.png", "fill/yellow.png");
    start();
    // The filler pictures are loaded by start() itself, before a frame is drawn.
    EXPECT_TRUE(resources->hasTexture("fill/green.png"));
    const std::vector<uint32_t> pixels = drawRedGameArea();
    expectColumns(pixels, 0, 24, kGreen);
    expectColumns(pixels, 24, 72, kRed);
    expectColumns(pixels, 72, 96, kYellow);

    // The renderer lets go of its textures when it goes.
    graphics.reset();
    EXPECT_FALSE(resources->hasTexture("fill/green.png"));
    EXPECT_FALSE(resources->hasTexture("fill/yellow.png"));
}

TEST_F(GlSideFillers, BarsTopAndBottomTakeOnlyTheColour)
{
    // 32 x 24 on 32 x 48: scale 1, bars of 12 rows.
    useFullscreenDesktop(32, 48);
    useTextures("fill/green.png", "fill/yellow.png");
    start();
    // The settings ask for textures, yet with bars at top and bottom the picture is not even
    // loaded.
    EXPECT_FALSE(resources->hasTexture("fill/green.png"));
    const std::vector<uint32_t> pixels = drawRedGameArea();
    expectRows(pixels, 0, 12, kBlue);
    expectRows(pixels, 12, 36, kRed);
    expectRows(pixels, 36, 48, kBlue);
}

TEST_F(GlSideFillers, AResetTakesTheFillerSettingsAgain)
{
    useFullscreenDesktop(96, 36);
    useTextures("fill/green.png", "fill/yellow.png");
    start();
    settings.values["SideFiller/texture_left"] = "fill/white.png";
    // Changing the setting alone is not enough: the renderer keeps the values it took at start()
    // until a reset, and the next drawn frame shows the new ones.
    graphics->requestReset();
    const std::vector<uint32_t> pixels = drawRedGameArea();
    expectColumns(pixels, 0, 24, kWhite);
    expectColumns(pixels, 72, 96, kYellow);
    // The replaced picture is released, while the yellow one stays in use on the right.
    EXPECT_FALSE(resources->hasTexture("fill/green.png"));

    // Back to a plain colour: the textures go.
    settings.values["SideFiller/filler_type"] = "color";
    settings.values["SideFiller/color"] = "255, 255, 0, 255";
    graphics->requestReset();
    expectColumns(drawRedGameArea(), 0, 24, kYellow);
    EXPECT_FALSE(resources->hasTexture("fill/white.png"));
    EXPECT_FALSE(resources->hasTexture("fill/yellow.png"));
}

} // namespace
