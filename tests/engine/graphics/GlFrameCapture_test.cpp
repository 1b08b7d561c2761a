#include "engine/graphics/Image.h"
#include "tests/engine/graphics/RendererFixture.h"
#include "tests/engine/graphics/TextureFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace test;

namespace {

const sRgba kColors[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
// 4 x 4 whose rows and columns all differ, so a flipped or mirrored picture shows.
sRgba pattern(unsigned x, unsigned y) { return kColors[(x + 3 * y) % 4]; }

// Runs the action in every onFrameRendered of its life.
class cOnFrameRendered
{
public:
    cOnFrameRendered(iGraphics& graphics, std::function<void()> action) : m_graphics(graphics), m_action(std::move(action))
    {
        graphics.onFrameRendered.add(new MethodDelegate0<cOnFrameRendered, void>(this, &cOnFrameRendered::run));
    }
    ~cOnFrameRendered()
    {
        m_graphics.onFrameRendered.remove(new MethodDelegate0<cOnFrameRendered, void>(this, &cOnFrameRendered::run));
    }

private:
    void run() { m_action(); }

    iGraphics& m_graphics;
    std::function<void()> m_action;
};

uint32_t pixelOf(const sImage& image, unsigned x, unsigned y)
{
    const uint8_t* p = image.pixels + (size_t(y) * image.width + x) * 4;
    return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

std::vector<uint8_t> copyOf(const sImage& image) { return std::vector<uint8_t>(image.pixels, image.pixels + image.size); }

class GlFrameCapture : public RendererFixture
{
protected:
    void loadPictures()
    {
        files.setFile("pattern.png", pngOf(4, 4, pattern));
        files.setFile("red.png", solidPng(2, 2, {255, 0, 0, 255}));
        files.setFile("green.png", solidPng(2, 2, {0, 255, 0, 255}));
        for (const char* name : {"pattern.png", "red.png", "green.png"})
            resources->load(name);
    }

    void drawOne(const char* texture, float x, float y)
    {
        Matrix3 world;
        drawFrame({spriteOf(*resources->getTexture(texture), x, y, world)});
    }

    // Loads the pictures and draws the pattern at (3, 2) in a captured frame; that frame's image,
    // null when none came.
    const sImage* capturePattern()
    {
        loadPictures();
        const sImage* image = nullptr;
        cOnFrameRendered capture(*graphics, [&] { image = graphics->getCapturedImage(); });
        graphics->captureNextFrame();
        drawOne("pattern.png", 3, 2);
        return image;
    }

    // The image is game-sized A8R8G8B8 with the pattern at (3, 2) on black.
    void expectPatternImage(const sImage& image)
    {
        ASSERT_EQ(image.format, IMAGE_FORMAT_A8R8G8B8);
        ASSERT_EQ(image.width, graphics->getWidth());
        ASSERT_EQ(image.height, graphics->getHeight());
        ASSERT_EQ(image.size, image.width * image.height * 4);
        for (unsigned y = 0; y < image.height; ++y)
            for (unsigned x = 0; x < image.width; ++x)
            {
                const bool inside = x >= 3 && x < 7 && y >= 2 && y < 6;
                ASSERT_EQ(pixelOf(image, x, y), inside ? argbOf(pattern(x - 3, y - 2)) : kBlack) << x << ", " << y;
            }
    }
};

TEST_F(GlFrameCapture, ACaptureIsTheFrameAsDrawnTheRightWayUp)
{
    start();
    const sImage* image = capturePattern();
    ASSERT_NE(image, nullptr);
    expectPatternImage(*image);
}

TEST_F(GlFrameCapture, AScaledDisplayIsCapturedUnscaledWithoutFillers)
{
    // 32 x 24 on 96 x 36 would be scaled by 1.5, with blue bars of 24 pixels at the left.
    useFullscreenDesktop(96, 36);
    settings.values["Graphics/widescreen"] = "0";
    settings.values["SideFiller/color"] = "0, 0, 255, 255";
    start();
    ASSERT_TRUE(graphics->isScaled());
    const sImage* image = capturePattern();
    ASSERT_NE(image, nullptr);
    expectPatternImage(*image);

    // The next frame is scaled again, with its bars: the 2 x 2 square at (3, 2) covers 3 x 3 pixels.
    drawOne("red.png", 3, 2);
    const std::vector<uint32_t> pixels = readScreen();
    EXPECT_EQ(pixelAt(pixels, 0, 0), kBlue);
    EXPECT_EQ(pixelAt(pixels, 23, 4), kBlue);
    EXPECT_EQ(pixelAt(pixels, 24 + 5, 4), kRed);
    EXPECT_EQ(pixelAt(pixels, 24 + 3, 4), kBlack);
}

TEST_F(GlFrameCapture, ASixteenBitBackBufferWidensEachChannelByShifting)
{
    useFullscreenDesktop(32, 24);
    settings.values["Graphics/colorbit"] = "16";
    start();
    ASSERT_EQ(graphics->getDevice().getParameters().format, os::eFormat::R5G6B5);
    const sImage* image = capturePattern();
    ASSERT_NE(image, nullptr);
    // Full channels keep their low bits clear: white is F8FCF8, red F80000, blue 0000F8.
    EXPECT_EQ(pixelOf(*image, 3 + 3, 2 + 0), 0xFFF8FCF8u);
    EXPECT_EQ(pixelOf(*image, 3 + 0, 2 + 0), 0xFFF80000u);
    EXPECT_EQ(pixelOf(*image, 3 + 1, 2 + 0), 0xFF00FC00u);
    EXPECT_EQ(pixelOf(*image, 3 + 2, 2 + 0), 0xFF0000F8u);
    EXPECT_EQ(pixelOf(*image, 0, 0), kBlack);
}

TEST_F(GlFrameCapture, AnImageLastsUntilTheEndOfTheNextDrawnFrame)
{
    start();
    loadPictures();
    const sImage* first = nullptr;
    std::vector<uint8_t> firstPixels;
    std::function<void()> action = [&] {
        first = graphics->getCapturedImage();
        // A second call for the same frame gives the same image.
        EXPECT_EQ(graphics->getCapturedImage(), first);
        firstPixels = copyOf(*first);
    };
    cOnFrameRendered handler(*graphics, [&] { action(); });
    drawOne("red.png", 0, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(pixelOf(*first, 0, 0), kRed);

    // The next drawn frame may still read it, even after capturing an image of its own.
    const sImage* second = nullptr;
    action = [&] {
        EXPECT_EQ(copyOf(*first), firstPixels);
        second = graphics->getCapturedImage();
        EXPECT_NE(second, first);
        EXPECT_EQ(copyOf(*first), firstPixels);
    };
    drawOne("green.png", 0, 0);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(pixelOf(*second, 0, 0), kGreen);
    // Asked again outside a frame: the image of the last frame.
    action = [] {};
    EXPECT_EQ(graphics->getCapturedImage(), second);
    const std::vector<uint8_t> secondPixels = copyOf(*second);

    // The device is lost at the next present: that frame is still drawn, and may read the image.
    graphics->getDevice().simulateDeviceLost(1);
    action = [&] { EXPECT_EQ(copyOf(*second), secondPixels); };
    drawOne("red.png", 0, 0);
    EXPECT_FALSE(graphics->isDeviceReady());

    // A frame the lost device does not draw leaves an image alone; the one after the reset may
    // still read it.
    const sImage* third = graphics->getCapturedImage();
    ASSERT_NE(third, nullptr);
    const std::vector<uint8_t> thirdPixels = copyOf(*third);
    action = [] { ADD_FAILURE() << "a frame that was not drawn reported itself rendered"; };
    drawOne("red.png", 0, 0);
    EXPECT_FALSE(graphics->isDeviceReady());
    EXPECT_EQ(copyOf(*third), thirdPixels);
    bool rendered = false;
    action = [&] {
        rendered = true;
        EXPECT_EQ(copyOf(*third), thirdPixels);
    };
    drawOne("red.png", 0, 0);
    EXPECT_TRUE(rendered);
}

} // namespace
