#pragma once

#include "engine/base/Point.h"
#include "engine/base/Rect.h"
#include "engine/base/Vector2.h"
#include "engine/os/RenderDevice.h"

// How the game area (the logical coordinates everything is drawn in) is chosen and mapped onto the
// back buffer: pure functions of the settings and the desktop.

// What the settings ask for.
struct sModeRequest
{
    // The configured game size (Graphics width and height).
    Vector2 configuredSize = Vector2(800.0f, 600.0f);
    bool fullscreen = false;
    // Widen the game area to the desktop's aspect in full screen.
    bool widescreen = true;
    // Upper bound x : y of the widened aspect; ignored unless both are positive.
    Point maxAspectRatio;
    // A window's size follows the desktop (chooseWindowSize); otherwise it is the game size.
    bool fitWindow = false;
    // The window's client size the player chose by resizing it (Graphics window_width and
    // window_height); (0, 0) when none was stored. Taken only with fitWindow.
    Point windowSize;
};

// The chosen mode.
struct sMode
{
    unsigned gameWidth = 0;
    unsigned gameHeight = 0;
    // The back buffer: the desktop in full screen, else the window's client size.
    unsigned screenWidth = 0;
    unsigned screenHeight = 0;
    bool fullscreen = false;
};

// A framed window of the game size fits the maximised-window area, strictly, in both directions.
bool canShowWindowed(Point gameSize, Point frameSize, Point maximizedArea);

// How much of the maximised area a window leaves free on each side, as a share of its size.
constexpr float kWindowMarginShare = 0.05f;

// The window's client size: the stored size when its framed window fits the maximised area
// (canShowWindowed), else the largest size of the game size's shape (its sides in whole steps of
// their ratio in lowest terms) whose framed window leaves kWindowMarginShare of the area free on
// each side, never smaller than the game size.
Point chooseWindowSize(Point gameSize, Point storedSize, Point frameSize, Point maximizedArea);

// The game and screen sizes for the request on the desktop. A window that does not fit
// (canShowWindowed of the configured size) becomes full screen. In full screen with widescreen on a
// desktop that is not 4:3 the game height is the configured one and the width follows the
// desktop's aspect (at most maxAspectRatio, never below the configured width). Each side of the
// configured size counts as at least 1. A window's screen size is chooseWindowSize's with
// fitWindow, else the game size.
sMode chooseMode(const sModeRequest& request, Point desktop, Point frameSize, Point maximizedArea);

// Bars that the scaled game area leaves uncovered.
enum eFillerMode
{
    FILLER_NONE = 0,
    FILLER_LEFT_RIGHT = 1,
    FILLER_TOP_BOTTOM = 2,
};

// The uniform scale and centring of the game area on the back buffer.
struct sScaling
{
    bool scaled = false; // the screen size differs from the game size
    float scale = 1.0f;
    // Top-left corner of the scaled game area on the back buffer.
    Vector2 offset;
    eFillerMode fillerMode = FILLER_NONE;
    // Narrows the game projection along its long axis so the game area keeps its aspect.
    os::sMatrix4 squeeze;
    // The game area is wider or taller than the screen.
    bool downscaled = false;
};

sScaling computeScaling(const sMode& mode);

// The orthographic projection of the rectangle from (0, 0) at the top left to (width, height) at
// the bottom right, depth -1000 to 1000, row-vector convention.
os::sMatrix4 makeOrthoProjection(float width, float height);

// Sprites must overlap this rectangle in game units to be drawn.
Rect makeCullRect(unsigned gameWidth, unsigned gameHeight);
