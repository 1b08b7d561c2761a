/*
 * Works out how large the game area and the back buffer are and how one is laid over the other.
 * chooseMode turns a request into a mode, with canShowWindowed and chooseWindowSize deciding about
 * windows; computeScaling then derives scale, offset and bars from that mode, and the projection
 * and cull rectangle follow from its game size. No state is kept between calls, so after a change
 * of settings or desktop the chain has to be run again from chooseMode.
 */
#include "engine/graphics/DisplayScaling.h"

#include "engine/os/Window.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// A configured side as a whole number of game units from 1 to the largest window side.
unsigned truncateSide(float side)
{
    // Written as a negation so that NaN, for which every ordered comparison is false, gives 1 too.
    if (!(side >= 1.0f))
        return 1;
    // The limit comes before the cast, as converting a float beyond unsigned's range is undefined.
    // The fraction is dropped: 800.7 becomes 800.
    return unsigned(std::min(side, float(os::cWindow::kMaxSide)));
}

} // namespace

bool canShowWindowed(Point gameSize, Point frameSize, Point maximizedArea)
{
    // The sums are 64-bit so that a huge stored size cannot overflow int and appear to fit.
    return int64_t(frameSize.x) + gameSize.x < maximizedArea.x && int64_t(frameSize.y) + gameSize.y < maximizedArea.y;
}

Point chooseWindowSize(Point gameSize, Point storedSize, Point frameSize, Point maximizedArea)
{
    if (storedSize.x >= 1 && storedSize.y >= 1 && canShowWindowed(storedSize, frameSize, maximizedArea))
        return storedSize;
    const int divisor = std::gcd(gameSize.x, gameSize.y);
    // The gcd is 0 only when both sides are 0; going on would divide by it.
    if (divisor == 0)
        return gameSize;
    // 800 x 600 has the divisor 200 and so the step 4 x 3.
    const Point step(gameSize.x / divisor, gameSize.y / divisor);
    const auto room = [](int area, int frame) {
        return float(area) * (1.0f - 2.0f * kWindowMarginShare) - float(frame);
    };
    // The tighter direction decides. With an area of 1920 x 1040, a 16 x 40 frame and the step 4 x
    // 3, the width allows 428 steps and the height 298.67, so the window becomes 298 steps, 1192 x
    // 894.
    const float steps = std::min(room(maximizedArea.x, frameSize.x) / float(step.x),
                                 room(maximizedArea.y, frameSize.y) / float(step.y));
    const float largest = float(int(os::cWindow::kMaxSide) / std::max(step.x, step.y));
    // The divisor is the step count of the game size itself, so it is the floor even when the
    // frame leaves negative room.
    const int whole = std::max(divisor, int(std::min(steps, largest)));
    return Point(step.x * whole, step.y * whole);
}

sMode chooseMode(const sModeRequest& request, Point desktop, Point frameSize, Point maximizedArea)
{
    const unsigned configuredWidth = truncateSide(request.configuredSize.x);
    const unsigned configuredHeight = truncateSide(request.configuredSize.y);
    sMode mode;
    mode.gameWidth = configuredWidth;
    mode.gameHeight = configuredHeight;
    mode.fullscreen = request.fullscreen ||
                      !canShowWindowed(Point(int(configuredWidth), int(configuredHeight)), frameSize, maximizedArea);
    if (!mode.fullscreen)
    {
        const Point game{int(configuredWidth), int(configuredHeight)};
        const Point window =
            request.fitWindow ? chooseWindowSize(game, request.windowSize, frameSize, maximizedArea) : game;
        mode.screenWidth = unsigned(window.x);
        mode.screenHeight = unsigned(window.y);
        return mode;
    }
    // At least 1, because the height is a divisor in the aspect below.
    mode.screenWidth = unsigned(std::max(desktop.x, 1));
    mode.screenHeight = unsigned(std::max(desktop.y, 1));
    // Whole-number test for 4:3: 1024 x 768 gives 256 on both sides, 1920 x 1080 gives 480 against
    // 360 and is widened.
    if (request.widescreen && mode.screenWidth / 4 != mode.screenHeight / 3)
    {
        const float aspect = float(mode.screenWidth) / float(mode.screenHeight);
        // A 1920 x 1080 desktop with a configured height of 600 gives 1066.67, cut to 1066.
        mode.gameWidth = truncateSide(aspect * float(configuredHeight));
        const Point limit = request.maxAspectRatio;
        if (limit.x > 0 && limit.y > 0)
            mode.gameWidth = unsigned(std::min<uint64_t>(mode.gameWidth, uint64_t(limit.x) * mode.gameHeight / unsigned(limit.y)));
    }
    // Comes last so that it wins over the aspect and its limit: a 1280 x 1024 desktop gives 750
    // for the height 600, which a configured width of 800 raises back to 800.
    mode.gameWidth = std::max(mode.gameWidth, configuredWidth);
    return mode;
}

sScaling computeScaling(const sMode& mode)
{
    sScaling scaling;
    scaling.scaled = mode.screenWidth != mode.gameWidth || mode.screenHeight != mode.gameHeight;
    if (!scaling.scaled)
        return scaling;
    const float sx = float(mode.screenWidth) / float(mode.gameWidth);
    const float sy = float(mode.screenHeight) / float(mode.gameHeight);
    // The smaller factor keeps the whole area visible. 800 x 600 on 1920 x 1080 has the factors
    // 2.4 and 1.8; at 1.8 it covers 1440 x 1080, and the offset is (240, 0).
    scaling.scale = sx <= sy ? sx : sy;
    scaling.offset = (Vector2(float(mode.screenWidth), float(mode.screenHeight)) -
                      Vector2(float(mode.gameWidth) * scaling.scale, float(mode.gameHeight) * scaling.scale)) /
                     2.0f;
    if (sy < sx)
    {
        scaling.fillerMode = FILLER_LEFT_RIGHT;
        // In the same example 1.8 / 2.4 = 0.75, the share of the screen's width that the game area
        // covers. Equal factors take neither branch and leave no bars.
        scaling.squeeze.m[0][0] = sy / sx;
    }
    else if (sy > sx)
    {
        scaling.fillerMode = FILLER_TOP_BOTTOM;
        scaling.squeeze.m[1][1] = sx / sy;
    }
    scaling.downscaled = mode.gameWidth > mode.screenWidth || mode.gameHeight > mode.screenHeight;
    return scaling;
}

os::sMatrix4 makeOrthoProjection(float width, float height)
{
    // Left 0, right width, bottom height, top 0, near -1000, far 1000.
    const float left = 0.0f;
    const float right = width;
    const float bottom = height;
    const float top = 0.0f;
    const float zNear = -1000.0f;
    const float zFar = 1000.0f;
    os::sMatrix4 projection;
    projection.m[0][0] = 2.0f / (right - left);
    // Negative, since top is less than bottom: y grows downwards in game units but upwards in the
    // projection's result. With the 1 from m[3][1], y = 0 maps to 1 and y = height to -1.
    projection.m[1][1] = 2.0f / (top - bottom);
    projection.m[2][2] = 1.0f / (zFar - zNear);
    projection.m[3][0] = (left + right) / (left - right);
    projection.m[3][1] = (top + bottom) / (bottom - top);
    // Comes to 0.5, so depth -1000 maps to 0 and 1000 to 1.
    projection.m[3][2] = zNear / (zNear - zFar);
    return projection;
}

Rect makeCullRect(unsigned gameWidth, unsigned gameHeight)
{
    // The inset of 0.1 leaves out sprites that merely touch an edge of the game area.
    return Rect(Vector2(0.1f, 0.1f), Vector2(float(gameWidth) - 0.1f, float(gameHeight) - 0.1f));
}
