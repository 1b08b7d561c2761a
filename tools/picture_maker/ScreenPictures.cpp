/*
 * Paints the screens' panels, buttons, face and row marker from plain shapes. Each function begins
 * with a clear canvas and lays smaller shapes over larger ones, so a frame or rim is whatever the
 * later fills leave uncovered, and the painting order decides the result.
 */
#include "tools/picture_maker/ScreenPictures.h"

namespace pictures {

namespace {

constexpr sRgba kFrame = {64, 40, 20, 255};
constexpr sRgba kSkin = {240, 200, 160, 255};
constexpr sRgba kHair = {96, 56, 24, 255};

int side(unsigned length) { return int(length); }

// A box with a dark frame around a field, its corners rounded.
cCanvas framedBox(unsigned width, unsigned height, sRgba field, float radius)
{
    cCanvas canvas(width, height, kClear);
    canvas.fillRoundedRect(0, 0, side(width), side(height), radius, kFrame);
    // Leaves a frame 6 pixels wide. The inner radius is 4 less than the outer, 18 giving 14, so
    // callers must pass a radius above 4.
    canvas.fillRoundedRect(6, 6, side(width) - 6, side(height) - 6, radius - 4.0f, field);
    return canvas;
}

} // namespace

cCanvas makeButtonsPanel()
{
    cCanvas canvas = framedBox(kButtonsPanelWidth, kButtonsPanelHeight, kButtonsPanelWood, 18.0f);
    // Two nails at the top.
    canvas.fillCircle(30.0f, 20.0f, 5.0f, kFrame);
    canvas.fillCircle(float(kButtonsPanelWidth) - 30.0f, 20.0f, 5.0f, kFrame);
    return canvas;
}

cCanvas makeMainButton(size_t state)
{
    const int width = side(kMainButtonWidth);
    const int height = side(kMainButtonHeight);
    cCanvas canvas(kMainButtonWidth, kMainButtonHeight, kClear);
    canvas.fillRoundedRect(0, 0, width, height, 14.0f, kFrame);
    canvas.fillRoundedRect(3, 3, width - 3, height - 3, 11.0f, kButtonFaceColors[state]);
    // The lighter band stays in the upper half: at height 56 it runs from y 6 to 26.
    canvas.fillRoundedRect(8, 6, width - 8, height / 2 - 2, 8.0f, scaled(kButtonFaceColors[state], kButtonTopLight));
    return canvas;
}

cCanvas makePlayerPlate()
{
    cCanvas canvas = framedBox(kPlayerPlateWidth, kPlayerPlateHeight, kPlayerPlateField, 20.0f);
    canvas.fillRect(80, 14, side(kPlayerPlateWidth) - 20, 16, kButtonsPanelWood);
    canvas.fillRect(80, side(kPlayerPlateHeight) - 16, side(kPlayerPlateWidth) - 20, side(kPlayerPlateHeight) - 14,
                    kButtonsPanelWood);
    return canvas;
}

cCanvas makePlayerFace(size_t state)
{
    const float c = float(kPlayerFaceSide) / 2.0f;
    cCanvas canvas(kPlayerFaceSide, kPlayerFaceSide, kClear);
    canvas.fillCircle(c, c, c, kFrame);
    canvas.fillCircle(c, c, c - 3.0f, kButtonFaceColors[state]);
    // A head with hair, two eyes and a smile.
    canvas.fillCircle(c, c - 2.0f, 17.0f, kHair);
    // Sits 4 pixels lower than the hair and is 2 smaller, so the hair shows 6 pixels deep at the
    // crown and not at all under the chin.
    canvas.fillCircle(c, c + 2.0f, 15.0f, kSkin);
    canvas.fillCircle(c - 6.0f, c, 2.0f, kFrame);
    canvas.fillCircle(c + 6.0f, c, 2.0f, kFrame);
    canvas.fillRing(c, c + 4.0f, 6.0f, 8.0f, kFrame);
    // Wipes the upper part of the ring and leaves its bottom arc as the smile: with c at 32 the
    // ring reaches down to y 44 and the patch ends at 39. It covers the eyes too, so they must be
    // painted after it.
    canvas.fillRect(int(c) - 9, int(c) - 4, int(c) + 9, int(c) + 7, kSkin);
    canvas.fillCircle(c - 6.0f, c, 2.0f, kFrame);
    canvas.fillCircle(c + 6.0f, c, 2.0f, kFrame);
    return canvas;
}

cCanvas makeStartPanel() { return framedBox(kStartPanelWidth, kStartPanelHeight, kScreenBoxFill, 22.0f); }

cCanvas makeSetupPanel()
{
    cCanvas canvas = framedBox(kSetupPanelWidth, kSetupPanelHeight, kScreenBoxFill, 22.0f);
    // The list's sunken field behind the six rows (the list starts 150 left and above the centre).
    const int left = side(kSetupPanelWidth) / 2 - 156;
    const int top = side(kSetupPanelHeight) / 2 - 156;
    // Spans x 104 to 416 and y 84 to 336, which is six rows of 300 by 40, the player mark's size,
    // with a 6 pixel margin.
    canvas.fillRoundedRect(left, top, left + 312, top + 252, 8.0f, {36, 44, 64, 255});
    return canvas;
}

cCanvas makePlayerMark()
{
    cCanvas canvas(kPlayerMarkWidth, kPlayerMarkHeight, kClear);
    // A light amber rim round a deep amber field: the name on it keeps its white at 4.5:1.
    canvas.fillRoundedRect(0, 2, side(kPlayerMarkWidth), side(kPlayerMarkHeight) - 2, 10.0f, {226, 176, 64, 255});
    canvas.fillRoundedRect(3, 5, side(kPlayerMarkWidth) - 3, side(kPlayerMarkHeight) - 5, 8.0f, {138, 86, 18, 255});
    return canvas;
}

} // namespace pictures
