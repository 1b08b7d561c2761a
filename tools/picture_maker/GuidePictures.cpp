#include "tools/picture_maker/GuidePictures.h"

namespace pictures {

namespace {

constexpr sRgba kBinding = {92, 58, 34, 255};
constexpr sRgba kSelection = {255, 226, 120, 120};
constexpr sRgba kButtonFaces[kButtonStateCount] = {
    {70, 110, 60, 255}, {92, 140, 78, 255}, {52, 84, 44, 255}, {128, 128, 128, 255}};
constexpr sRgba kArrow = {245, 240, 220, 255};
constexpr sRgba kGround = {110, 150, 70, 255};
constexpr sRgba kSnowGround = {236, 240, 246, 255};
constexpr sRgba kRoof = {170, 60, 40, 255};
constexpr sRgba kWall = {200, 170, 120, 255};
constexpr sRgba kTree = {46, 100, 50, 255};
constexpr sRgba kTrunk = {100, 70, 40, 255};
constexpr sRgba kSun = {250, 220, 90, 255};
constexpr sRgba kCrystalLight = {150, 226, 246, 255};
constexpr sRgba kCrystalDark = {90, 180, 220, 255};
constexpr sRgba kTent = {150, 50, 40, 255};
constexpr sRgba kStone = {140, 140, 150, 255};
constexpr sRgba kFire = {250, 140, 40, 255};

int side(unsigned length) { return int(length); }

void paintHouse(cCanvas& canvas, int x, int ground)
{
    canvas.fillRect(x, ground - 50, x + 70, ground, kWall);
    canvas.fillTriangle(float(x - 10), float(ground - 50), float(x + 80), float(ground - 50), float(x + 35),
                        float(ground - 90), kRoof);
}

void paintTree(cCanvas& canvas, int x, int ground)
{
    canvas.fillRect(x - 5, ground - 30, x + 5, ground, kTrunk);
    canvas.fillCircle(float(x), float(ground - 45), 22.0f, kTree);
}

// A crystal standing on the ground.
void paintCrystal(cCanvas& canvas, int x, int ground)
{
    canvas.fillTriangle(float(x), float(ground - 70), float(x - 18), float(ground - 35), float(x + 18),
                        float(ground - 35), kCrystalLight);
    canvas.fillTriangle(float(x - 18), float(ground - 35), float(x + 18), float(ground - 35), float(x), float(ground),
                        kCrystalDark);
}

// A raiders' tent with its pole.
void paintTent(cCanvas& canvas, int x, int ground)
{
    canvas.fillTriangle(float(x - 45), float(ground), float(x + 45), float(ground), float(x), float(ground - 70),
                        kTent);
    canvas.fillRect(x - 2, ground - 84, x + 2, ground - 66, kTrunk);
}

// A stone beacon with its fire.
void paintBeacon(cCanvas& canvas, int x, int ground)
{
    canvas.fillRect(x - 20, ground - 90, x + 20, ground, kStone);
    canvas.fillCircle(float(x), float(ground - 104), 18.0f, kFire);
    canvas.fillCircle(float(x), float(ground - 100), 9.0f, kSun);
}

} // namespace

cCanvas makeGuidePanel()
{
    const int width = side(kGuidePanelWidth);
    const int height = side(kGuidePanelHeight);
    cCanvas canvas(kGuidePanelWidth, kGuidePanelHeight, kClear);
    canvas.fillRoundedRect(0, 0, width, height, 24.0f, kBinding);
    canvas.fillRoundedRect(10, 10, width - 10, height - 10, 18.0f, kGuidePaper);
    // The fold between the list and the page.
    canvas.fillRect(290, 40, 294, height - 100, kBinding);
    return canvas;
}

cCanvas makeGuideSelection()
{
    cCanvas canvas(kGuideSelectionWidth, kGuideSelectionHeight, kClear);
    canvas.fillRoundedRect(0, 0, side(kGuideSelectionWidth), side(kGuideSelectionHeight), 10.0f, kSelection);
    return canvas;
}

cCanvas makePageButton(bool next, size_t state)
{
    const float edge = float(kPageButtonSide);
    cCanvas canvas(kPageButtonSide, kPageButtonSide, kClear);
    canvas.fillCircle(edge / 2.0f, edge / 2.0f, edge / 2.0f, kButtonFaces[state]);
    const float tip = next ? edge * 0.75f : edge * 0.25f;
    const float back = next ? edge * 0.35f : edge * 0.65f;
    canvas.fillTriangle(tip, edge / 2.0f, back, edge * 0.25f, back, edge * 0.75f, kArrow);
    return canvas;
}

cCanvas makeGuidePage(size_t page)
{
    const int width = side(kGuidePageWidth);
    const int height = side(kGuidePageHeight);
    const int ground = height - 50;
    const bool snow = page == 2 || page == 5;
    cCanvas canvas(kGuidePageWidth, kGuidePageHeight, kGuidePageSkies[page]);
    canvas.fillRect(0, ground, width, height, snow ? kSnowGround : kGround);
    canvas.fillCircle(float(width - 60), 50.0f, 26.0f, kSun);
    // Each page its own scene: a house by a tree, a row of trees, a house in the snow, a house by a
    // crystal, a house facing a raiders' tent, a beacon in the snow.
    if (page != 1 && page != 5)
        paintHouse(canvas, 150, ground);
    for (int tree = 0; tree < (page == 1 ? 5 : 1); ++tree)
        paintTree(canvas, 60 + tree * 70, ground);
    if (page == 3)
        paintCrystal(canvas, 300, ground);
    if (page == 4)
        paintTent(canvas, 310, ground);
    if (page == 5)
        paintBeacon(canvas, 200, ground);
    canvas.fillRect(0, 0, width, 3, kBinding);
    canvas.fillRect(0, height - 3, width, height, kBinding);
    return canvas;
}

} // namespace pictures
