/*
 * Checks debug drawing in two ways: by pixels read back from a real renderer, and by the counts of
 * the queue class on its own. The renderer tests write the two Debug settings, call start(), queue
 * shapes between lockBuffers() and unlockBuffers(), and read the screen after endFrame(). The last
 * test needs no window or device and drives cDebugPrimitives directly.
 */
#include "engine/base/Polygon.h"
#include "engine/graphics/DebugPrimitives.h"
#include "tests/engine/graphics/RendererFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace test;

namespace {

class GlDebugPrimitives : public RendererFixture
{
protected:
    // A frame of nothing but the debug line and point (at pixel centres: game units are pixels).
    std::vector<uint32_t> drawLineAndPoint()
    {
        graphics->beginFrame();
        graphics->lockBuffers();
        graphics->addDebugLine(Vector2(2.5f, 5.5f), Vector2(20.5f, 5.5f), kRed);
        graphics->addDebugPoint(Vector2(10.5f, 12.5f), kGreen);
        graphics->unlockBuffers();
        graphics->endFrame();
        return readScreen();
    }
};

TEST_F(GlDebugPrimitives, LinesAndPointsAreDrawnOnlyWhenTheSettingsSwitchThemOn)
{
    // Both settings must be "1" before anything is drawn; either one at "0", or both empty, leaves
    // the screen black.
    const struct
    {
        const char* features;
        const char* debugGraphics;
        bool drawn;
    } cases[] = {{"1", "1", true}, {"0", "1", false}, {"1", "0", false}, {"", "", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.features) + " " + c.debugGraphics);
        settings.values["Debug/enable_debug_features"] = c.features;
        settings.values["Debug/draw_debug_graphics"] = c.debugGraphics;
        // Each case needs a renderer built with its own settings, so the former one is taken down,
        // graphics first and window last, before start() runs again.
        graphics.reset();
        resources.reset();
        window.reset();
        start();
        const std::vector<uint32_t> pixels = drawLineAndPoint();
        // Columns 4 to 19 stop short of the line's ends at 2.5 and 20.5, so the result does not
        // hang on how the end pixels are rasterised.
        for (int x = 4; x < 20; ++x)
            EXPECT_EQ(pixelAt(pixels, x, 5), c.drawn ? kRed : kBlack) << x;
        EXPECT_EQ(pixelAt(pixels, 3, 4), kBlack);
        // Points are three pixels wide.
        for (int y = 11; y <= 13; ++y)
            for (int x = 9; x <= 11; ++x)
                EXPECT_EQ(pixelAt(pixels, x, y), c.drawn ? kGreen : kBlack) << x << ", " << y;
        EXPECT_EQ(pixelAt(pixels, 13, 12), kBlack);
    }
}

TEST_F(GlDebugPrimitives, TheQueuesEmptyWhenDrawn)
{
    settings.values["Debug/enable_debug_features"] = "1";
    settings.values["Debug/draw_debug_graphics"] = "1";
    start();
    drawLineAndPoint();
    // If the queues kept their contents, this empty frame would show the line and point a second
    // time.
    drawFrame({});
    EXPECT_EQ(readScreen(), std::vector<uint32_t>(32 * 24, kBlack));
}

TEST_F(GlDebugPrimitives, APolygonIsOutlinedBackToItsFirstPoint)
{
    settings.values["Debug/enable_debug_features"] = "1";
    settings.values["Debug/draw_debug_graphics"] = "1";
    start();
    Polygon triangle;
    triangle.addPoint(Vector2(2, 2));
    triangle.addPoint(Vector2(18, 2));
    triangle.addPoint(Vector2(2, 14));
    graphics->beginFrame();
    graphics->lockBuffers();
    // The offset moves the corners onto pixel centres: (2, 2), (18, 2) and (2, 14) become (4.5,
    // 4.5), (20.5, 4.5) and (4.5, 16.5).
    drawPolygon(triangle, Vector2(2.5f, 2.5f), Color(kWhite));
    // A polygon without points has no first point to return to, and the call has to cope with
    // that.
    drawPolygon(Polygon(), Vector2(0, 0), Color(kRed));
    graphics->unlockBuffers();
    graphics->endFrame();
    const std::vector<uint32_t> pixels = readScreen();
    // The first side along row 4, the closing one down column 4, the slanted one between.
    for (int x = 6; x < 19; ++x)
        EXPECT_EQ(pixelAt(pixels, x, 4), kWhite) << x;
    for (int y = 6; y < 15; ++y)
        EXPECT_EQ(pixelAt(pixels, 4, y), kWhite) << y;
    // Halfway along the slanted side, (12.5, 10.5), is the centre of this pixel; (8, 8) lies
    // inside the triangle and stays black because only the outline is drawn.
    EXPECT_EQ(pixelAt(pixels, 12, 10), kWhite);
    EXPECT_EQ(pixelAt(pixels, 8, 8), kBlack);
}

TEST(DebugPrimitives, NothingIsQueuedWhileSwitchedOff)
{
    cDebugPrimitives primitives;
    // A new object starts switched off and drops these calls. Had it kept them, the counts after
    // setEnabled(true) would be 3 and 2 instead of 2 and 1.
    primitives.addLine(Vector2(0, 0), Vector2(1, 1), 0xFFFFFFFF);
    primitives.addPoint(Vector2(0, 0), 0xFFFFFFFF);
    EXPECT_EQ(primitives.getQueuedLines(), 0u);
    EXPECT_EQ(primitives.getQueuedPoints(), 0u);
    primitives.setEnabled(true);
    primitives.addLine(Vector2(0, 0), Vector2(1, 1), 0xFFFFFFFF);
    primitives.addLine(Vector2(1, 1), Vector2(2, 2), 0xFFFFFFFF);
    primitives.addPoint(Vector2(0, 0), 0xFFFFFFFF);
    EXPECT_EQ(primitives.getQueuedLines(), 2u);
    EXPECT_EQ(primitives.getQueuedPoints(), 1u);
    // Switching off forgets what was queued.
    primitives.setEnabled(false);
    EXPECT_EQ(primitives.getQueuedLines(), 0u);
    EXPECT_EQ(primitives.getQueuedPoints(), 0u);
}

} // namespace
