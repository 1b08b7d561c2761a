#include "tools/picture_maker/ScenePictures.h"

namespace pictures {

namespace {

constexpr sRgba kStrip = {48, 32, 24, 255};
constexpr sRgba kStripEdge = {200, 160, 72, 255};
constexpr sRgba kWall = {208, 176, 128, 255};
constexpr sRgba kRoof = {160, 48, 40, 255};
constexpr sRgba kWood = {112, 72, 40, 255};

// A strip of the width and height with a golden line along its inner edge (top or bottom).
cCanvas makeStrip(unsigned height, bool edgeAtBottom)
{
    cCanvas canvas(1024, height, kStrip);
    const int edge = edgeAtBottom ? int(height) - 4 : 0;
    canvas.fillRect(0, edge, 1024, edge + 4, kStripEdge);
    return canvas;
}

} // namespace

cCanvas makeScenePanelTop() { return makeStrip(64, true); }

cCanvas makeScenePanelBottom() { return makeStrip(96, false); }

cCanvas makeScenePanelCenter()
{
    cCanvas canvas(880, 560, kStripEdge);
    canvas.fillRect(8, 8, 872, 552, {16, 12, 10, 255});
    return canvas;
}

cCanvas makeSceneRoll()
{
    cCanvas canvas(64, 600, kClear);
    canvas.fillRoundedRect(8, 0, 56, 600, 20.0f, kWood);
    canvas.fillRect(20, 0, 44, 600, {144, 96, 56, 255});
    canvas.fillCircle(32.0f, 16.0f, 14.0f, kStripEdge);
    canvas.fillCircle(32.0f, 584.0f, 14.0f, kStripEdge);
    return canvas;
}

cCanvas makeSceneButton(size_t state)
{
    constexpr sRgba faces[kButtonStateCount] = {
        {120, 80, 40, 255}, {160, 112, 56, 255}, {88, 56, 32, 255}, {96, 96, 96, 255}};
    cCanvas canvas(160, 48, kClear);
    canvas.fillRoundedRect(0, 0, 160, 48, 12.0f, kStripEdge);
    canvas.fillRoundedRect(3, 3, 157, 45, 10.0f, faces[state]);
    return canvas;
}

cCanvas makeSceneBackdrop(sRgba field, sRgba ground)
{
    cCanvas canvas(kSceneBackdropWidth, kSceneBackdropHeight, field);
    canvas.fillRect(0, int(kSceneBackdropHeight) - 90, int(kSceneBackdropWidth), int(kSceneBackdropHeight), ground);
    return canvas;
}

cCanvas makeSceneHouse()
{
    cCanvas canvas(200, 160, kClear);
    canvas.fillRect(20, 70, 180, 160, kWall);
    canvas.fillTriangle(0.0f, 76.0f, 100.0f, 0.0f, 200.0f, 76.0f, kRoof);
    canvas.fillRect(130, 10, 154, 50, kWood);
    canvas.fillRect(84, 100, 116, 160, kWood);
    return canvas;
}

cCanvas makeSceneSun()
{
    cCanvas canvas(96, 96, kClear);
    canvas.fillCircle(48.0f, 48.0f, 44.0f, {255, 224, 96, 255});
    return canvas;
}

cCanvas makeSceneSmokeSheet()
{
    cCanvas canvas(32 * kSceneSheetFrames, 32, kClear);
    for (unsigned frame = 0; frame < kSceneSheetFrames; ++frame)
        canvas.fillCircle(float(frame * 32 + 16), 16.0f, 4.0f + 3.0f * float(frame), {224, 224, 224, 200});
    return canvas;
}

cCanvas makeSceneWalkerSheet()
{
    cCanvas canvas(48 * kSceneSheetFrames, 64, kClear);
    constexpr int strides[kSceneSheetFrames] = {-10, 0, 10, 0};
    for (unsigned frame = 0; frame < kSceneSheetFrames; ++frame)
    {
        const float x = float(frame * 48 + 24);
        canvas.fillCircle(x, 10.0f, 8.0f, {240, 200, 160, 255});
        canvas.fillRect(int(x) - 8, 18, int(x) + 8, 44, {48, 96, 176, 255});
        canvas.fillTriangle(x - 4.0f, 44.0f, x + 4.0f, 44.0f, x + float(strides[frame]), 64.0f, kWood);
        canvas.fillTriangle(x - 4.0f, 44.0f, x + 4.0f, 44.0f, x - float(strides[frame]), 64.0f, kWood);
    }
    return canvas;
}

cCanvas makeSceneCart()
{
    cCanvas canvas(160, 100, kClear);
    canvas.fillRect(10, 20, 150, 70, kWood);
    canvas.fillRect(20, 0, 140, 24, {248, 224, 136, 255});
    canvas.fillCircle(40.0f, 78.0f, 20.0f, {64, 40, 24, 255});
    canvas.fillCircle(120.0f, 78.0f, 20.0f, {64, 40, 24, 255});
    return canvas;
}

} // namespace pictures
