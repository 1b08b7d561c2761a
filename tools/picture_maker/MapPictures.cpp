#include "tools/picture_maker/MapPictures.h"

#include <algorithm>
#include <cmath>

namespace pictures {

namespace {

constexpr sRgba kRiver = {70, 120, 190, 255};
constexpr sRgba kSnow = {226, 232, 240, 255};
constexpr sRgba kLake = {96, 140, 200, 255};
constexpr sRgba kField = {160, 176, 84, 255};
constexpr sRgba kOutline = {56, 36, 18, 255};
constexpr sRgba kLevelFills[kLevelFaceCount] = {
    {196, 60, 50, 255}, {230, 96, 80, 255}, {150, 40, 34, 255}, {128, 128, 128, 255}, kSelectedFace};
constexpr sRgba kWideFaces[kButtonStateCount] = {
    {46, 112, 60, 255}, {64, 148, 80, 255}, {34, 84, 44, 255}, {112, 112, 112, 255}};
constexpr sRgba kGlow = {255, 236, 140, 110};
constexpr sRgba kPole = {90, 60, 30, 255};
constexpr sRgba kCloth = {220, 40, 40, 255};
constexpr sRgba kPanelWood = {110, 80, 60, 255};
constexpr float kTrailStep = 14.0f;
constexpr float kTrailDot = 4.0f;

int side(unsigned length) { return int(length); }

sRgba landOf(unsigned campaign) { return campaign == 0 ? kMapLand : kSnow; }

} // namespace

const std::vector<sMapPoint>& normalMapLevels()
{
    static const std::vector<sMapPoint> levels = {{-330, 180}, {-110, 60}, {120, 150}, {320, -90}};
    return levels;
}

const std::vector<sMapPoint>& extraMapLevels()
{
    static const std::vector<sMapPoint> levels = {{-260, 120}, {220, -60}};
    return levels;
}

cCanvas makeMapBackground(unsigned campaign)
{
    cCanvas canvas(kMapWidth, kMapHeight, landOf(campaign));
    if (campaign == 0)
    {
        // Fields in a loose grid and a river from the top down to the right.
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 5; ++column)
                if ((row + column) % 2 == 0)
                    canvas.fillRect(40 + column * 200, 40 + row * 180, 160 + column * 200, 160 + row * 180, kField);
        for (int y = 0; y < side(kMapHeight); y += 4)
        {
            const float x = 700.0f + 60.0f * std::sin(float(y) / 90.0f);
            canvas.fillCircle(x, float(y), 22.0f, kRiver);
        }
    }
    else
        canvas.fillCircle(600.0f, 500.0f, 150.0f, kLake);
    return canvas;
}

cCanvas makeMapPath(const std::vector<sMapPoint>& levels, size_t level)
{
    cCanvas canvas(kMapWidth, kMapHeight, kClear);
    const float centreX = float(kMapWidth) / 2.0f;
    const float centreY = float(kMapHeight) / 2.0f;
    const sMapPoint from = level == 0 ? sMapPoint{-480.0f, 360.0f} : levels[level - 1];
    const sMapPoint to = levels[level];
    const float length = std::hypot(to.x - from.x, to.y - from.y);
    const int dots = std::max(1, int(length / kTrailStep));
    for (int dot = 0; dot <= dots; ++dot)
    {
        const float t = float(dot) / float(dots);
        canvas.fillCircle(centreX + from.x + (to.x - from.x) * t, centreY + from.y + (to.y - from.y) * t, kTrailDot,
                          kMapTrail);
    }
    return canvas;
}

cCanvas makeLevelFace(size_t face)
{
    const float c = float(kLevelFaceSide) / 2.0f;
    cCanvas canvas(kLevelFaceSide, kLevelFaceSide, kClear);
    canvas.fillCircle(c, c, c, kOutline);
    canvas.fillCircle(c, c, c - 4.0f, kLevelFills[face]);
    canvas.fillCircle(c - 6.0f, c - 8.0f, 6.0f, {255, 255, 255, 120});
    return canvas;
}

cCanvas makeLevelFlash()
{
    const float c = float(kFlashSide) / 2.0f;
    cCanvas canvas(kFlashSide, kFlashSide, kClear);
    canvas.fillRing(c, c, c - 14.0f, c, kGlow);
    canvas.fillRing(c, c, c - 22.0f, c - 14.0f, {255, 240, 170, 170});
    return canvas;
}

cCanvas makeLevelFlag(unsigned frame)
{
    cCanvas canvas(kMapFlagWidth, kMapFlagHeight, kClear);
    canvas.fillRect(2, 0, 5, side(kMapFlagHeight), kPole);
    // The cloth's tip rises and falls with the frame.
    const float tipY = 6.0f + 4.0f * std::sin(float(frame) * 3.14159f / 2.0f);
    canvas.fillTriangle(5.0f, 2.0f, 5.0f, 20.0f, float(kMapFlagWidth) - 1.0f, tipY + 5.0f, kCloth);
    return canvas;
}

cCanvas makeWideButton(size_t state)
{
    const int width = side(kWideButtonWidth);
    const int height = side(kWideButtonHeight);
    cCanvas canvas(kWideButtonWidth, kWideButtonHeight, kClear);
    canvas.fillRoundedRect(0, 0, width, height, 14.0f, kOutline);
    canvas.fillRoundedRect(3, 3, width - 3, height - 3, 11.0f, kWideFaces[state]);
    return canvas;
}

cCanvas makeLockedMapPanel()
{
    const int width = side(kLockedPanelWidth);
    cCanvas canvas = makeFramedPanel(kLockedPanelWidth, kLockedPanelHeight, kOutline, kPanelWood);
    // A padlock below the title.
    canvas.fillRing(float(width) / 2.0f, 110.0f, 14.0f, 22.0f, kOutline);
    canvas.fillRect(width / 2 - 26, 110, width / 2 + 26, 150, kOutline);
    return canvas;
}

} // namespace pictures
