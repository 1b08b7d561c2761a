#include "tools/picture_maker/ScenePictures.h"

#include "tools/picture_maker/Landscape.h"
#include "tools/picture_maker/ObjectLook.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pictures {

namespace {

constexpr sRgba kStrip = {48, 32, 24, 255};
constexpr sRgba kStripEdge = {200, 160, 72, 255};
constexpr sRgba kWall = {208, 176, 128, 255};
constexpr sRgba kRoof = {160, 48, 40, 255};
constexpr sRgba kWood = {112, 72, 40, 255};
constexpr sRgba kWindow = {250, 214, 120, 255};
constexpr sRgba kSkin = {240, 200, 160, 255};
constexpr sRgba kHay = {248, 224, 136, 255};
constexpr sRgba kWheel = {64, 40, 24, 255};
// The rows from the flat backdrop's top kept in its field colour alone; the haze below them reaches
// the far hills.
constexpr int kPlainSkyRows = 150;
constexpr int kStripOfGround = 90;

// The Meadow Vale's dawn, its morning sky and its night.
constexpr sRgba kDawnTop = {92, 102, 164, 255};
constexpr sRgba kDawnCloud = {255, 214, 178, 255};
constexpr sRgba kMorningTop = {92, 148, 214, 255};
constexpr sRgba kMorningHorizon = {220, 232, 234, 255};
constexpr sRgba kCloud = {250, 248, 242, 255};
constexpr sRgba kNightTop = {12, 16, 42, 255};
constexpr sRgba kNightHorizon = {58, 60, 108, 255};
constexpr sRgba kWheat = {222, 188, 98, 255};
// The village stages' horizon and the row the house's foot stands on (the stage inis put the house's
// middle 70 below the backdrop's middle).
constexpr int kVillageHorizon = 345;
constexpr float kHouseX = 520.0f;
constexpr float kHouseFoot = 390.0f;
// The row the walker's feet tread (its middle 40 below the backdrop's middle) across the field.
constexpr float kPathRow = 312.0f;

// A strip of the width and height with a golden line along its inner edge (top or bottom).
cCanvas makeStrip(unsigned height, bool edgeAtBottom)
{
    cCanvas canvas(1024, height, kStrip);
    const int edge = edgeAtBottom ? int(height) - 4 : 0;
    canvas.fillRect(0, edge, 1024, edge + 4, kStripEdge);
    return canvas;
}

// The picture's colours lighter or darker by the factor, its alpha kept.
cCanvas dimmed(const cCanvas& picture, float by)
{
    cCanvas result = picture;
    for (int y = 0; y < int(picture.getHeight()); ++y)
        for (int x = 0; x < int(picture.getWidth()); ++x)
            result.set(x, y, scaled(picture.get(x, y), by));
    return result;
}

// The village's land under a sky painted before: far hills, the woods' edge along the horizon, the
// meadow with the path from the house's door toward the viewer and trees on either side of the
// house, all darkened by `light`.
void paintVillageLand(cCanvas& canvas, sRgba hills, float light, uint32_t seed)
{
    paintRidge(canvas, float(kVillageHorizon) - 34.0f, 16.0f, 0.009f, hills);
    paintWoodsBand(canvas, float(kVillageHorizon), 24.0f, kMeadowWood, 0.75f * light, seed);
    paintGrass(canvas, kVillageHorizon, kMeadowGrass, light, scaled(kMeadowFlower, light), seed + 1);
    paintRoad(canvas,
              {int(kHouseFoot) - 4, int(kSceneBackdropHeight), kHouseX - 10.0f, -90.0f, 14.0f, 9.0f, 50.0f,
               0.8f * light, 0.2f * light, seed + 2},
              kRoad);
    for (const auto& [x, foot, size] :
         {std::array{300.0f, 372.0f, 46.0f}, std::array{700.0f, 384.0f, 58.0f}, std::array{90.0f, 400.0f, 70.0f}})
        standObject(canvas, dimmed(drawRoundTree(size, kMeadowWood), light), x, foot);
}

// Rows of crops between rows `top` and `bottom`, columns `left` to `right`, running toward the
// vanishing point (`vanishX`, `vanishY`): lit ridges of the colour with furrows of earth between.
struct sCropField
{
    int left, right, top, bottom;
    float vanishX, vanishY, rows;
    sRgba crop;
};

void paintCropField(cCanvas& canvas, const sCropField& field, uint32_t seed)
{
    for (int y = field.top; y < field.bottom; ++y)
    {
        const float near = float(y - field.top) / float(field.bottom - field.top);
        for (int x = field.left; x < field.right; ++x)
        {
            // The field's edge ragged where the grass grows into it.
            const int inside = std::min({x - field.left, field.right - 1 - x, y - field.top, field.bottom - 1 - y});
            if (float(inside) < 5.0f * grain(float(x) / 4.0f, float(y) / 4.0f, seed + 1))
                continue;
            const float along = (float(x) - field.vanishX) / (float(y) - field.vanishY) * field.rows;
            const float ridge = 0.5f + 0.5f * std::sin(along * 6.2832f);
            const float texture = patches(float(x), float(y) * 2.0f, 24.0f, seed);
            const sRgba crop = scaled(field.crop, 0.8f + 0.25f * ridge + 0.25f * (texture - 0.5f));
            canvas.set(x, y, mixed(scaled(kRoad.dark, 0.75f), crop, std::min(1.0f, ridge * 2.0f + 0.2f * near)));
        }
    }
}

// The path across the meadow along row `row`, wavering a little, its edges fringed with grass.
void paintFieldPath(cCanvas& canvas, float row, float half, uint32_t seed)
{
    for (int x = 0; x < int(kSceneBackdropWidth); ++x)
    {
        const float middle = row + 3.0f * std::sin(float(x) * 0.012f);
        const float edge = half + 3.0f * (grain(float(x) / 9.0f, 0.5f, seed) - 0.5f);
        for (int y = int(middle - edge); y <= int(middle + edge); ++y)
        {
            const float across = std::abs(float(y) - middle) / edge;
            const float light = patches(float(x), float(y) * 2.0f, 20.0f, seed + 1);
            canvas.set(x, y, scaled(shadeOf(kRoad, light), 1.0f - 0.25f * across * across));
        }
    }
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
    cCanvas canvas(160, 48, kClear);
    canvas.fillRoundedRect(0, 0, 160, 48, 12.0f, kStripEdge);
    canvas.fillRoundedRect(3, 3, 157, 45, 10.0f, kButtonFaceColors[state]);
    return canvas;
}

cCanvas makeSceneBackdrop(sRgba field, sRgba ground)
{
    constexpr int kWidth = int(kSceneBackdropWidth);
    constexpr int kHeight = int(kSceneBackdropHeight);
    constexpr int kGroundTop = kHeight - kStripOfGround;
    cCanvas canvas(kSceneBackdropWidth, kSceneBackdropHeight, field);
    // A haze brightening the field toward the horizon.
    for (int y = kPlainSkyRows; y < kGroundTop; ++y)
        canvas.fillRect(0, y, kWidth, y + 1,
                        scaled(field, 1.0f + 0.25f * float(y - kPlainSkyRows) / float(kGroundTop - kPlainSkyRows)));
    // Far hills between the haze and the ground, lit along their tops.
    const sRgba hills = scaled(ground, 1.35f);
    for (int hill = 0; hill < 6; ++hill)
    {
        const float x = float(hill) * 160.0f + float((hill * 37) % 60);
        const float radius = 90.0f + float((hill * 53) % 50);
        const float top = float(kGroundTop) - 30.0f - float((hill * 29) % 24);
        canvas.fillCircle(x, top + radius, radius + 3.0f, scaled(hills, 1.2f));
        canvas.fillCircle(x, top + radius + 3.0f, radius, hills);
    }
    // The ground: a lit rim, darker toward the bottom, with tufts of grass.
    canvas.fillRect(0, kGroundTop, kWidth, kHeight, ground);
    canvas.fillRect(0, kGroundTop, kWidth, kGroundTop + 4, scaled(ground, 1.3f));
    for (int y = kGroundTop + 40; y < kHeight; ++y)
        canvas.fillRect(0, y, kWidth, y + 1, scaled(ground, 1.0f - 0.3f * float(y - kGroundTop - 40) / 50.0f));
    for (int tuft = 0; tuft < 40; ++tuft)
    {
        const float x = float((tuft * 97) % kWidth);
        const float y = float(kGroundTop + 14 + (tuft * 31) % 60);
        canvas.fillTriangle(x - 4.0f, y, x + 4.0f, y, x - 2.0f, y - 9.0f, scaled(ground, 1.4f));
        canvas.fillTriangle(x - 2.0f, y, x + 5.0f, y, x + 4.0f, y - 7.0f, scaled(ground, 0.75f));
    }
    return canvas;
}

cCanvas makeSceneDawn()
{
    cCanvas stage(kSceneBackdropWidth, kSceneBackdropHeight, kDawnTop);
    paintSky(stage, kDawnTop, kSceneDawnSky, kVillageHorizon - 30);
    paintClouds(stage, 230, kDawnCloud, 0.5f, 61);
    paintGlow(stage, 180.0f, 250.0f, 260.0f, {255, 230, 170, 255}, 0.45f);
    paintVillageLand(stage, mixed({118, 112, 150, 255}, kSceneDawnSky, 0.45f), 0.85f, 63);
    paintMist(stage, float(kVillageHorizon) + 4.0f, 16.0f, kDawnCloud, 0.45f, 67);
    paintGlow(stage, 180.0f, float(kVillageHorizon), 200.0f, kSceneDawnSky, 0.25f);
    paintVignette(stage, 0.35f);
    return stage;
}

cCanvas makeSceneField()
{
    constexpr int kHorizon = 200;
    cCanvas stage(kSceneBackdropWidth, kSceneBackdropHeight, kMorningTop);
    paintSky(stage, kMorningTop, kMorningHorizon, kHorizon);
    paintClouds(stage, 160, kCloud, 0.7f, 71);
    paintRidge(stage, float(kHorizon) - 4.0f, 14.0f, 0.008f, mixed({96, 138, 112, 255}, kMorningHorizon, 0.3f));
    paintRidge(stage, float(kHorizon) + 18.0f, 10.0f, 0.013f, mixed({96, 140, 84, 255}, kMorningHorizon, 0.25f));
    paintWoodsBand(stage, 240.0f, 16.0f, kMeadowWood, 0.85f, 73);
    paintGrass(stage, 240, kMeadowGrass, 1.0f, kMeadowFlower, 79);
    // The far fields between the woods and the path, the near ones below it, the path between.
    paintCropField(stage, {20, 330, 252, 292, 400.0f, 180.0f, 4.0f, kWheat}, 83);
    paintCropField(stage, {430, 780, 250, 294, 400.0f, 180.0f, 4.0f, kMeadowGrass.light}, 89);
    paintCropField(stage, {-10, 360, 340, 490, 430.0f, 210.0f, 7.0f, kMeadowGrass.base}, 97);
    paintCropField(stage, {400, 810, 336, 490, 430.0f, 210.0f, 6.0f, kWheat}, 101);
    // Trees by the far fields, their feet short of the path.
    standObject(stage, drawRoundTree(34.0f, kMeadowWood), 382.0f, 292.0f);
    standObject(stage, drawRoundTree(24.0f, kMeadowWood), 800.0f - 30.0f, 262.0f);
    paintFieldPath(stage, kPathRow, 13.0f, 103);
    paintVignette(stage, 0.3f);
    return stage;
}

cCanvas makeSceneNight()
{
    cCanvas stage(kSceneBackdropWidth, kSceneBackdropHeight, kNightTop);
    paintSky(stage, kNightTop, kNightHorizon, kVillageHorizon - 20);
    paintStars(stage, 300, 107);
    paintSun(stage, 680.0f, 86.0f, 22.0f, kMoon, 110.0f, 0.3f);
    paintVillageLand(stage, mixed({40, 44, 74, 255}, kNightHorizon, 0.3f), 0.4f, 109);
    paintMist(stage, float(kVillageHorizon) + 6.0f, 14.0f, {150, 160, 200, 255}, 0.25f, 113);
    // The house's windows light the grass before it.
    paintGlow(stage, kHouseX, kHouseFoot + 10.0f, 130.0f, kWindow, 0.2f);
    paintVignette(stage, 0.5f);
    return stage;
}

cCanvas makeSceneHouse()
{
    cCanvas canvas(200, 160, kClear);
    // Walls with their foot in shade and the eave's shadow, two lit windows and a framed door.
    canvas.fillRect(20, 70, 180, 160, kWall);
    canvas.fillRect(20, 148, 180, 160, scaled(kWall, 0.8f));
    canvas.fillRect(20, 70, 180, 80, scaled(kWall, 0.65f));
    for (const int window : {36, 138})
    {
        canvas.fillRect(window, 96, window + 28, 124, kWood);
        canvas.fillRect(window + 3, 99, window + 25, 121, kWindow);
        canvas.fillRect(window + 12, 99, window + 16, 121, kWood);
        canvas.fillRect(window + 3, 108, window + 25, 111, kWood);
    }
    canvas.fillRect(80, 96, 120, 160, scaled(kWood, 0.6f));
    canvas.fillRect(84, 100, 116, 160, kWood);
    canvas.fillRect(84, 100, 88, 160, scaled(kWood, 1.3f));
    // The chimney behind the roof, the roof's left slope lit and its edge dark.
    canvas.fillRect(130, 10, 154, 50, kWood);
    canvas.fillRect(130, 10, 136, 50, scaled(kWood, 1.3f));
    canvas.fillRect(127, 6, 157, 12, scaled(kWood, 0.7f));
    canvas.fillTriangle(0.0f, 76.0f, 100.0f, 0.0f, 200.0f, 76.0f, kRoof);
    canvas.fillTriangle(0.0f, 76.0f, 100.0f, 0.0f, 100.0f, 76.0f, scaled(kRoof, 1.25f));
    canvas.fillRect(0, 72, 200, 77, scaled(kRoof, 0.6f));
    return finishObject(canvas, 1.0f);
}

cCanvas makeSceneSun()
{
    cCanvas canvas(96, 96, kClear);
    // A soft corona, the disc, and its lighter upper left.
    for (int ring = 0; ring < 4; ++ring)
        canvas.fillCircle(48.0f, 48.0f, 47.0f - float(ring) * 1.0f, {255, 236, 150, uint8_t(40 + ring * 30)});
    canvas.fillCircle(48.0f, 48.0f, 42.0f, {255, 224, 96, 255});
    canvas.fillCircle(42.0f, 42.0f, 30.0f, {255, 236, 140, 255});
    canvas.fillCircle(36.0f, 36.0f, 14.0f, {255, 248, 200, 255});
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

cCanvas makeSceneWalkerSheet()
{
    cCanvas canvas(48 * kSceneSheetFrames, 64, kClear);
    constexpr int strides[kSceneSheetFrames] = {-10, 0, 10, 0};
    constexpr sRgba kShirt = {48, 96, 176, 255};
    for (unsigned frame = 0; frame < kSceneSheetFrames; ++frame)
    {
        const float x = float(frame * 48 + 24);
        const float stride = float(strides[frame]);
        // Legs and boots, the back leg in shade.
        canvas.fillTriangle(x - 4.0f, 44.0f, x + 4.0f, 44.0f, x - stride, 61.0f, scaled(kWood, 0.7f));
        canvas.fillTriangle(x - 4.0f, 44.0f, x + 4.0f, 44.0f, x + stride, 61.0f, kWood);
        canvas.fillRoundedRect(int(x + stride) - 4, 58, int(x + stride) + 4, 63, 2.0f, kWheel);
        // Arms swinging against the legs, the shirt with its belt, the head with its hair.
        canvas.fillTriangle(x - 7.0f, 20.0f, x - 3.0f, 20.0f, x - 5.0f + stride * 0.6f, 40.0f, scaled(kShirt, 0.75f));
        canvas.fillRoundedRect(int(x) - 8, 18, int(x) + 8, 45, 3.0f, kShirt);
        canvas.fillRect(int(x) - 8, 18, int(x) - 4, 45, scaled(kShirt, 1.3f));
        canvas.fillRect(int(x) - 8, 36, int(x) + 8, 39, kWood);
        canvas.fillTriangle(x + 3.0f, 20.0f, x + 7.0f, 20.0f, x + 5.0f - stride * 0.6f, 40.0f, kShirt);
        canvas.fillCircle(x, 10.0f, 8.0f, kSkin);
        canvas.fillCircle(x - 1.0f, 6.0f, 7.0f, scaled(kWood, 0.8f));
        canvas.fillCircle(x + 2.0f, 11.0f, 5.5f, kSkin);
    }
    finishFrames(canvas, 48);
    return canvas;
}

cCanvas makeSceneCart()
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
    return finishObject(canvas, 1.0f);
}

} // namespace pictures
