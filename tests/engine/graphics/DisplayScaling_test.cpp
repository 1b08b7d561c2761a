/*
 * Checks how the screen mode is chosen and how the game area is fitted onto the screen. chooseMode
 * turns a request, the desktop size, the window frame and the maximised area into an sMode, and
 * computeScaling derives scale, offset, filler bars and squeeze matrix from that mode. The tests
 * run the two in this order and compare the results with numbers worked out by hand. The window
 * size, the projection and the cull rectangle are also tested on their own.
 */
#include "engine/graphics/DisplayScaling.h"

#include <gtest/gtest.h>

namespace {

// A desktop whose maximised area holds any window up to its own size less one pixel.
const Point kNoFrame(0, 0);

// One row of the table below: the input of chooseMode, then what the mode and its scaling must be.
struct sModeCase
{
    const char* name;
    sModeRequest request;
    Point desktop;
    // The space a maximised window gets, here a little lower than the desktop. It decides whether
    // a window fits, while full screen uses the whole desktop.
    Point maximizedArea;
    // Expected.
    unsigned gameWidth;
    unsigned gameHeight;
    unsigned screenWidth;
    unsigned screenHeight;
    bool fullscreen;
    float scale;
    // Where the game area starts on the screen, in screen pixels: half of what the scaled area
    // leaves free on each axis.
    Vector2 offset;
    eFillerMode fillerMode;
    bool downscaled;
};

// Without maxAspect the widened width is not cut, as the first row of the table shows.
sModeRequest request(float width, float height, bool fullscreen, bool widescreen, Point maxAspect = Point())
{
    sModeRequest request;
    request.configuredSize = Vector2(width, height);
    request.fullscreen = fullscreen;
    request.widescreen = widescreen;
    request.maxAspectRatio = maxAspect;
    return request;
}

// The request of a window that follows the desktop, with the player's stored size if any.
sModeRequest fitted(sModeRequest request, Point stored = Point())
{
    // The request was passed by value, so the caller's copy keeps its settings.
    request.fitWindow = true;
    request.windowSize = stored;
    return request;
}

// The first row, worked out: 600 * 1920 / 1080 gives 1066 with the fraction dropped, the scale is
// 1080 / 600 = 1.8, and 1066 * 1.8 = 1918.8 leaves 1.2 pixels, 0.6 on each side. With the limit
// 16:10 the width stops at 600 * 16 / 10 = 960, which covers 1728 of 2560 pixels and leaves bars
// of 416. The smaller of the two axis ratios is the scale: for 1200 x 600 that is 1.6 from the
// width, so the bars of 60 lie at the top and bottom.
const sModeCase kModeCases[] = {
    {"wide desktop widens the game area", request(800, 600, true, true), {1920, 1080}, {1920, 1040},
     1066, 600, 1920, 1080, true, 1.8f, {0.6f, 0.0f}, FILLER_LEFT_RIGHT, false},
    {"without widescreen the bars are wide", request(800, 600, true, false), {1920, 1080}, {1920, 1040},
     800, 600, 1920, 1080, true, 1.8f, {240.0f, 0.0f}, FILLER_LEFT_RIGHT, false},
    {"a 4:3 desktop is not widened", request(800, 600, true, true), {1024, 768}, {1024, 740},
     800, 600, 1024, 768, true, 1.28f, {0.0f, 0.0f}, FILLER_NONE, false},
    {"the aspect limit cuts the widened width", request(800, 600, true, true, Point(16, 10)), {2560, 1080},
     {2560, 1040}, 960, 600, 2560, 1080, true, 1.8f, {416.0f, 0.0f}, FILLER_LEFT_RIGHT, false},
    {"a limit with a zero part is ignored", request(800, 600, true, true, Point(16, 0)), {2560, 1080},
     {2560, 1040}, 1422, 600, 2560, 1080, true, 1.8f, {0.2f, 0.0f}, FILLER_LEFT_RIGHT, false},
    {"the configured width is never narrowed", request(1200, 600, true, true), {1920, 1080}, {1920, 1040},
     1200, 600, 1920, 1080, true, 1.6f, {0.0f, 60.0f}, FILLER_TOP_BOTTOM, false},
    {"a tall desktop leaves bars top and bottom", request(800, 600, true, true), {1024, 1280}, {1024, 1240},
     800, 600, 1024, 1280, true, 1.28f, {0.0f, 256.0f}, FILLER_TOP_BOTTOM, false},
    {"a small desktop scales down", request(800, 600, true, true), {640, 480}, {640, 450},
     800, 600, 640, 480, true, 0.8f, {0.0f, 0.0f}, FILLER_NONE, true},
    {"a window that fits stays a window", request(800, 600, false, true), {1920, 1080}, {1920, 1040},
     800, 600, 800, 600, false, 1.0f, {0.0f, 0.0f}, FILLER_NONE, false},
    {"a window as high as the maximised area goes full screen", request(800, 1040, false, false), {1920, 1080},
     {1920, 1040}, 800, 1040, 1920, 1080, true, 1080.0f / 1040.0f, {544.6154f, 0.0f}, FILLER_LEFT_RIGHT, false},
    {"configured sizes below one count as one", request(0, -5, false, true), {1920, 1080}, {1920, 1040},
     1, 1, 1, 1, false, 1.0f, {0.0f, 0.0f}, FILLER_NONE, false},
};

TEST(DisplayScaling, ChoosesTheModeAndScalesTheGameAreaOntoTheScreen)
{
    for (const sModeCase& test : kModeCases)
    {
        SCOPED_TRACE(test.name);
        const sMode mode = chooseMode(test.request, test.desktop, kNoFrame, test.maximizedArea);
        EXPECT_EQ(mode.gameWidth, test.gameWidth);
        EXPECT_EQ(mode.gameHeight, test.gameHeight);
        EXPECT_EQ(mode.screenWidth, test.screenWidth);
        EXPECT_EQ(mode.screenHeight, test.screenHeight);
        EXPECT_EQ(mode.fullscreen, test.fullscreen);

        const sScaling scaling = computeScaling(mode);
        EXPECT_EQ(scaling.scaled, mode.gameWidth != mode.screenWidth || mode.gameHeight != mode.screenHeight);
        EXPECT_FLOAT_EQ(scaling.scale, test.scale);
        // The offset is a small difference of large numbers, 1920 - 1918.8 for instance, so its
        // rounding error is too big for EXPECT_FLOAT_EQ.
        EXPECT_NEAR(scaling.offset.x, test.offset.x, 0.001f);
        EXPECT_NEAR(scaling.offset.y, test.offset.y, 0.001f);
        EXPECT_EQ(scaling.fillerMode, test.fillerMode);
        EXPECT_EQ(scaling.downscaled, test.downscaled);
    }
}

TEST(DisplayScaling, AWindowShowsOnlyWhenItsFramedSizeIsStrictlySmallerThanTheMaximisedArea)
{
    const Point area(1024, 740);
    EXPECT_TRUE(canShowWindowed(Point(800, 600), Point(10, 30), area));
    EXPECT_FALSE(canShowWindowed(Point(1014, 600), Point(10, 30), area));
    EXPECT_FALSE(canShowWindowed(Point(800, 710), Point(10, 30), area));
    EXPECT_TRUE(canShowWindowed(Point(1013, 709), Point(10, 30), area));
    // The frame counts: the same game size fits without it.
    EXPECT_TRUE(canShowWindowed(Point(1014, 600), kNoFrame, area));
    // A window that does not fit goes full screen on the desktop.
    const sMode mode = chooseMode(request(1014, 600, false, false), Point(1024, 768), Point(10, 30), area);
    // The screen takes the desktop's 1024, not the 1014 that was asked for.
    EXPECT_TRUE(mode.fullscreen);
    EXPECT_EQ(mode.screenWidth, 1024u);
}

TEST(DisplayScaling, AWindowOpensAtTheLargestSizeOfTheGamesShapeThatLeavesAMarginOrAtTheStoredSize)
{
    struct sCase
    {
        const char* name;
        Point game;
        Point stored;
        Point frame;
        Point area;
        Point expected;
    };
    // Marks a case without a stored size, where the size must be worked out from the area.
    const Point none(0, 0);
    // The expected sizes are multiples of the game's reduced shape that stay within nine tenths of
    // the area. For 1280 x 1024 the width allows 1152, which is 288 times 4:3 and gives 864. With
    // the 10 x 30 frame it is 285 times, 1140 x 855, as 286 would need 1154 with the frame. In an
    // area of 1100 x 850 the result would be smaller than the game, so the game size is used. The
    // shape 1000 x 600 is 5:3, and 230 times that is 1150 x 690.
    const sCase cases[] = {
        {"1280 x 1024", {1024, 768}, none, kNoFrame, {1280, 1024}, {1152, 864}},
        {"2560 x 1440", {1024, 768}, none, kNoFrame, {2560, 1440}, {1728, 1296}},
        {"3840 x 2160", {1024, 768}, none, kNoFrame, {3840, 2160}, {2592, 1944}},
        {"the frame counts", {1024, 768}, none, {10, 30}, {1280, 1024}, {1140, 855}},
        {"never below the game size", {1024, 768}, none, kNoFrame, {1100, 850}, {1024, 768}},
        {"another shape keeps its own", {1000, 600}, none, kNoFrame, {1280, 1024}, {1150, 690}},
        {"a stored size that fits", {1024, 768}, {1200, 900}, {10, 30}, {2560, 1440}, {1200, 900}},
        {"a stored size of another shape", {1024, 768}, {1500, 800}, kNoFrame, {2560, 1440}, {1500, 800}},
        {"a stored size too large here", {1024, 768}, {3000, 2000}, kNoFrame, {2560, 1440}, {1728, 1296}},
        {"a stored side below one", {1024, 768}, {1200, 0}, kNoFrame, {2560, 1440}, {1728, 1296}},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A stored size is taken as it is, whatever its shape, if it fits with its frame and both
        // sides are at least one. Otherwise the size is worked out as if none were stored.
        const Point size = chooseWindowSize(c.game, c.stored, c.frame, c.area);
        EXPECT_EQ(size.x, c.expected.x);
        EXPECT_EQ(size.y, c.expected.y);
    }
    // The mode's back buffer is the window's size, and the game area scales onto it; without
    // fitting, the stored size is not taken.
    sModeRequest stored = fitted(request(1024, 768, false, true), Point(1200, 900));
    const sMode mode = chooseMode(stored, Point(2560, 1440), kNoFrame, Point(2560, 1400));
    EXPECT_EQ(mode.screenWidth, 1200u);
    EXPECT_EQ(mode.screenHeight, 900u);
    EXPECT_EQ(mode.gameWidth, 1024u);
    EXPECT_FALSE(mode.fullscreen);
    // Both axes give the same ratio, 1200 / 1024 and 900 / 768, so no bars are needed.
    EXPECT_FLOAT_EQ(computeScaling(mode).scale, 1200.0f / 1024.0f);
    // Nothing but this flag changes, so the different width below is due to it alone.
    stored.fitWindow = false;
    EXPECT_EQ(chooseMode(stored, Point(2560, 1440), kNoFrame, Point(2560, 1400)).screenWidth, 1024u);
    // Full screen is the desktop's, fitted or not.
    const sMode fullscreen =
        chooseMode(fitted(request(1024, 768, true, false)), Point(2560, 1440), kNoFrame, Point(2560, 1400));
    EXPECT_EQ(fullscreen.screenWidth, 2560u);
    EXPECT_EQ(fullscreen.screenHeight, 1440u);
}

// (x, y) through the row-vector matrix.
Vector2 project(const os::sMatrix4& m, float x, float y)
{
    // The translation is in row 3, as points are multiplied from the left. There is no division by
    // w, which an orthographic projection leaves at 1.
    return Vector2(x * m.m[0][0] + y * m.m[1][0] + m.m[3][0], x * m.m[0][1] + y * m.m[1][1] + m.m[3][1]);
}

TEST(DisplayScaling, TheProjectionPutsTheGameAreaTopLeftFirstAndTheSqueezeKeepsItsAspect)
{
    // The game's y runs down while clip space runs up, so the top left corner maps to (-1, 1) and
    // the bottom right to (1, -1).
    const os::sMatrix4 projection = makeOrthoProjection(800.0f, 600.0f);
    EXPECT_EQ(project(projection, 0, 0), Vector2(-1.0f, 1.0f));
    EXPECT_EQ(project(projection, 800, 600), Vector2(1.0f, -1.0f));
    EXPECT_EQ(project(projection, 400, 300), Vector2(0.0f, 0.0f));
    // The depth part of the translation: a point at z = 0 gets the depth 0.5.
    EXPECT_FLOAT_EQ(projection.m[3][2], 0.5f);

    // 800 x 600 on 1920 x 1080: 1440 of 1920 pixels wide, centred.
    sMode mode;
    mode.gameWidth = 800;
    mode.gameHeight = 600;
    mode.screenWidth = 1920;
    mode.screenHeight = 1080;
    // With row vectors the left matrix acts first: the projection, then the squeeze in clip space.
    // The scale of 1.8 makes 800 units 1440 pixels wide, and 1440 / 1920 = 0.75 is where the side
    // edges must lie. The height is filled, so y stays at 1 and -1.
    const os::sMatrix4 squeezed = projection * computeScaling(mode).squeeze;
    EXPECT_NEAR(project(squeezed, 0, 0).x, -0.75f, 1e-6f);
    EXPECT_NEAR(project(squeezed, 800, 600).x, 0.75f, 1e-6f);
    EXPECT_FLOAT_EQ(project(squeezed, 800, 600).y, -1.0f);
}

TEST(DisplayScaling, TheCullRectangleLiesATenthInsideTheGameArea)
{
    // The margin is 0.1 units on each side, not a tenth of the size: 800 becomes 799.9.
    const Rect cull = makeCullRect(800, 600);
    EXPECT_FLOAT_EQ(cull.min.x, 0.1f);
    EXPECT_FLOAT_EQ(cull.min.y, 0.1f);
    EXPECT_FLOAT_EQ(cull.max.x, 799.9f);
    EXPECT_FLOAT_EQ(cull.max.y, 599.9f);
}

} // namespace
