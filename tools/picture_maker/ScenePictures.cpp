#include "tools/picture_maker/ScenePictures.h"

#include "tools/picture_maker/ObjectLook.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pictures {

namespace {

constexpr sRgba kStrip = {48, 32, 24, 255};
constexpr sRgba kStripEdge = {200, 160, 72, 255};
constexpr sRgba kWood = {112, 72, 40, 255};
constexpr sRgba kHay = {248, 224, 136, 255};
constexpr sRgba kWheel = {64, 40, 24, 255};
// A strip of the width and height with a golden line along its inner edge (top or bottom).
cCanvas makeStrip(unsigned height, bool edgeAtBottom)
{
    cCanvas canvas(1024, height, kStrip);
    const int edge = edgeAtBottom ? int(height) - 4 : 0;
    canvas.fillRect(0, edge, 1024, edge + 4, kStripEdge);
    return canvas;
}

} // namespace

void shadeCaptionBand(cCanvas& backdrop)
{
    // Dark enough for white text at 4.5:1 over snow; the band reaches the text's rise from below.
    constexpr float kShade = 0.45f;
    constexpr int kFull = kSceneCaptionRow - 22;
    constexpr int kFade = 26;
    for (int y = std::max(0, kFull - kFade); y < int(backdrop.getHeight()); ++y)
    {
        const float depth = y >= kFull ? 1.0f : float(y - (kFull - kFade)) / float(kFade);
        const float by = 1.0f - (1.0f - kShade) * depth * depth * (3.0f - 2.0f * depth);
        for (int x = 0; x < int(backdrop.getWidth()); ++x)
            backdrop.set(x, y, scaled(backdrop.get(x, y), by));
    }
}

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
    cCanvas canvas(160, 48, kClear);
    canvas.fillRoundedRect(0, 0, 160, 48, 12.0f, kStripEdge);
    canvas.fillRoundedRect(3, 3, 157, 45, 10.0f, kButtonFaceColors[state]);
    return canvas;
}

cCanvas makeSceneSmokeSheet()
{
    cCanvas canvas(32 * kSceneSheetFrames, 32, kClear);
    for (unsigned frame = 0; frame < kSceneSheetFrames; ++frame)
    {
        // A puff of three clouds growing, shaded below and lit above.
        const float x = float(frame * 32 + 16);
        const float radius = 4.0f + 3.0f * float(frame);
        canvas.fillCircle(x, 16.0f + radius * 0.2f, radius, {176, 176, 180, 200});
        canvas.fillCircle(x - radius * 0.3f, 16.0f - radius * 0.1f, radius * 0.75f, {224, 224, 224, 200});
        canvas.fillCircle(x - radius * 0.4f, 16.0f - radius * 0.35f, radius * 0.35f, {248, 248, 248, 210});
    }
    return canvas;
}

cCanvas makeSceneCart(float scale)
{
    cCanvas canvas(300, 100, kClear);
    // The load of hay in lit and shaded bundles above the planked box.
    canvas.fillRoundedRect(20, 0, 140, 26, 10.0f, scaled(kHay, 0.8f));
    canvas.fillRoundedRect(22, 0, 124, 20, 9.0f, kHay);
    for (int straw = 30; straw < 130; straw += 12)
        canvas.fillRect(straw, 6, straw + 6, 7, scaled(kHay, 0.7f));
    canvas.fillRect(10, 20, 150, 70, kWood);
    for (int plank = 30; plank < 70; plank += 12)
        canvas.fillRect(10, plank, 150, plank + 2, scaled(kWood, 0.7f));
    canvas.fillRect(10, 20, 150, 23, scaled(kWood, 1.3f));
    // The wheels: rim, spokes and hub.
    for (const float x : {40.0f, 120.0f})
    {
        canvas.fillCircle(x, 78.0f, 20.0f, kWheel);
        canvas.fillCircle(x, 78.0f, 15.0f, scaled(kWood, 0.9f));
        canvas.fillRect(int(x) - 15, 77, int(x) + 15, 80, kWheel);
        canvas.fillRect(int(x) - 1, 63, int(x) + 2, 93, kWheel);
        canvas.fillCircle(x, 78.0f, 4.0f, scaled(kWood, 1.4f));
    }
    // The horse that pulls it, ahead in the way it rolls: the shafts from the box to its collar,
    // the far legs in shade, the body with its lit back, the tail, the neck, head and mane.
    constexpr sRgba kHorse = {156, 100, 58, 255};
    constexpr sRgba kMane = {62, 38, 22, 255};
    canvas.fillLine(146.0f, 46.0f, 252.0f, 42.0f, 2.5f, scaled(kWood, 0.8f));
    for (const int x : {206, 262})
    {
        canvas.fillRoundedRect(x - 4, 50, x + 4, 94, 3.0f, scaled(kHorse, 0.75f));
        canvas.fillRect(x - 5, 90, x + 5, 97, kMane);
    }
    canvas.fillLine(196.0f, 34.0f, 182.0f, 66.0f, 4.0f, kMane);
    canvas.fillRoundedRect(192, 26, 276, 60, 16.0f, kHorse);
    canvas.fillRoundedRect(200, 28, 268, 37, 6.0f, scaled(kHorse, 1.2f));
    for (const int x : {198, 254})
    {
        canvas.fillRoundedRect(x - 4, 52, x + 4, 95, 3.0f, kHorse);
        canvas.fillRect(x - 5, 91, x + 5, 98, kMane);
    }
    canvas.fillTriangle(250.0f, 46.0f, 276.0f, 36.0f, 274.0f, 6.0f, kHorse);
    canvas.fillTriangle(250.0f, 46.0f, 274.0f, 6.0f, 262.0f, 12.0f, kHorse);
    canvas.fillLine(270.0f, 8.0f, 292.0f, 22.0f, 7.0f, kHorse);
    canvas.fillLine(262.0f, 12.0f, 274.0f, 2.0f, 3.0f, kMane);
    canvas.fillLine(262.0f, 12.0f, 254.0f, 34.0f, 3.0f, kMane);
    canvas.fillCircle(276.0f, 9.0f, 1.8f, kMane);
    canvas.fillLine(252.0f, 30.0f, 258.0f, 54.0f, 3.0f, {168, 44, 32, 255});
    return finishObject(canvas, scale);
}

} // namespace pictures
