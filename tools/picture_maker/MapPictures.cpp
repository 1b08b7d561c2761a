#include "tools/picture_maker/MapPictures.h"

#include "tools/picture_maker/Noise.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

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

constexpr sRgba kTrailBed = {236, 214, 160, 255};
// Where the first level's trail comes from, near the lower left corner.
constexpr sMapPoint kTrailStart = {-480.0f, 360.0f};

// The look of a campaign's land.
struct sMapStyle
{
    sRgba land;
    sRgba crown;
    sRgba crownLight;
    sRgba clearing;
    // Pines (triangles) rather than round crowns.
    bool pines;
};

constexpr sMapStyle kFieldStyle = {kMapLand, {46, 98, 44, 255}, {86, 140, 70, 255}, {196, 176, 120, 255}, false};
constexpr sMapStyle kSnowStyle = {kSnow, {40, 80, 64, 255}, {70, 116, 90, 255}, {200, 200, 196, 255}, true};

// A number from 0 to 1 for the integer point, the same on every run.
float hashed(int x, int y, int seed)
{
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

// Smooth value noise of the cell size: 0 to 1.
float smoothNoise(float x, float y, float cell, int seed)
{
    return valueNoise(x / cell, y / cell, [seed](int i, int j) { return hashed(i, j, seed); });
}

// Patches of lighter and darker land at two sizes, so that no stretch is flat.
void paintLandTexture(cCanvas& canvas, sRgba land)
{
    for (int y = 0; y < side(kMapHeight); ++y)
        for (int x = 0; x < side(kMapWidth); ++x)
        {
            const float large = smoothNoise(float(x), float(y), 96.0f, 1);
            const float small = smoothNoise(float(x), float(y), 12.0f, 2);
            canvas.set(x, y, scaled(land, 0.9f + 0.14f * large + 0.06f * small));
        }
}

sMapPoint onCanvas(const sMapPoint& point)
{
    return {point.x + float(kMapWidth) / 2.0f, point.y + float(kMapHeight) / 2.0f};
}

// The distance from the point (canvas pixels) to the nearest level place or trail between them.
float distanceToTrails(float x, float y, const std::vector<sMapPoint>& levels)
{
    float nearest = 1e9f;
    sMapPoint from = onCanvas(kTrailStart);
    for (const sMapPoint& level : levels)
    {
        const sMapPoint to = onCanvas(level);
        const float dx = to.x - from.x;
        const float dy = to.y - from.y;
        const float t = std::clamp(((x - from.x) * dx + (y - from.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        nearest = std::min(nearest, std::hypot(x - from.x - t * dx, y - from.y - t * dy));
        from = to;
    }
    return nearest;
}

// Ploughed fields of two crops: furrows across each, a darker hedge along its foot.
void paintFields(cCanvas& canvas, const std::vector<sMapPoint>& levels)
{
    const sRgba crops[] = {kField, {196, 180, 96, 255}, {132, 170, 74, 255}};
    for (int field = 0; field < 14; ++field)
    {
        const float x = 40.0f + hashed(field, 0, 3) * 900.0f;
        const float y = 40.0f + hashed(field, 1, 3) * 660.0f;
        const int width = 70 + int(hashed(field, 2, 3) * 60.0f);
        const int height = 44 + int(hashed(field, 3, 3) * 40.0f);
        if (distanceToTrails(x + float(width) / 2.0f, y + float(height) / 2.0f, levels) < 70.0f)
            continue;
        const sRgba crop = crops[field % 3];
        canvas.fillRoundedRect(int(x), int(y) + 3, int(x) + width, int(y) + height + 3, 6.0f, scaled(crop, 0.7f));
        canvas.fillRoundedRect(int(x), int(y), int(x) + width, int(y) + height, 6.0f, crop);
        for (int furrow = int(y) + 5; furrow < int(y) + height - 3; furrow += 6)
            canvas.fillRect(int(x) + 4, furrow, int(x) + width - 4, furrow + 2, scaled(crop, 0.88f));
    }
}

// A river from the top down to the bottom, winding, between sandy banks.
void paintRiver(cCanvas& canvas)
{
    for (const auto& [radius, colour] : {std::pair{30.0f, sRgba{200, 184, 130, 255}}, std::pair{22.0f, kRiver},
                                         std::pair{10.0f, sRgba{110, 160, 220, 255}}})
        for (int y = -30; y < side(kMapHeight) + 30; y += 3)
        {
            const float x = 700.0f + 60.0f * std::sin(float(y) / 90.0f);
            canvas.fillCircle(radius < 12.0f ? x - 6.0f : x, float(y), radius, colour);
        }
}

// A frozen lake with a rim of ice.
void paintLake(cCanvas& canvas)
{
    canvas.fillCircle(600.0f, 500.0f, 162.0f, {200, 220, 236, 255});
    canvas.fillCircle(600.0f, 500.0f, 150.0f, kLake);
    canvas.fillCircle(560.0f, 460.0f, 60.0f, {130, 170, 220, 255});
}

// Woods: clumps of trees, each with its shadow, kept off the trails and the level places.
void paintWoods(cCanvas& canvas, const std::vector<sMapPoint>& levels, const sMapStyle& style)
{
    for (int tree = 0; tree < 420; ++tree)
    {
        // Trees gather where the large noise is high.
        const float x = hashed(tree, 0, 5) * float(kMapWidth);
        const float y = hashed(tree, 1, 5) * float(kMapHeight);
        if (smoothNoise(x, y, 160.0f, 6) < 0.55f || distanceToTrails(x, y, levels) < 46.0f)
            continue;
        if (int(canvas.get(int(x), int(y)).b) > int(canvas.get(int(x), int(y)).g) + 12)
            continue; // not in the river
        const float size = 7.0f + hashed(tree, 2, 5) * 5.0f;
        canvas.fillCircle(x + 3.0f, y + size * 0.8f, size * 0.9f, scaled(style.land, 0.65f));
        if (style.pines)
        {
            canvas.fillTriangle(x, y - size * 1.6f, x - size, y + size * 0.6f, x + size, y + size * 0.6f, style.crown);
            canvas.fillTriangle(x, y - size * 1.6f, x - size, y + size * 0.6f, x, y + size * 0.6f, style.crownLight);
        }
        else
        {
            canvas.fillCircle(x, y, size, style.crown);
            canvas.fillCircle(x - size * 0.3f, y - size * 0.3f, size * 0.5f, style.crownLight);
        }
    }
}

// The ground a level's button stands on: a round clearing with a darker rim.
void paintClearing(cCanvas& canvas, const sMapPoint& level, const sMapStyle& style)
{
    const sMapPoint at = onCanvas(level);
    canvas.fillCircle(at.x + 3.0f, at.y + 5.0f, 42.0f, scaled(style.land, 0.6f));
    canvas.fillCircle(at.x, at.y, 42.0f, scaled(style.clearing, 0.8f));
    canvas.fillCircle(at.x, at.y, 38.0f, style.clearing);
}

} // namespace

const std::vector<sMapPoint>& normalMapLevels()
{
    static const std::vector<sMapPoint> levels = {{-330, 180}, {-110, 60},   {120, 150}, {320, -90},
                                                  {60, -220},  {-180, -200}, {-390, -60}};
    return levels;
}

const std::vector<sMapPoint>& extraMapLevels()
{
    static const std::vector<sMapPoint> levels = {{-260, 120}, {220, -60}};
    return levels;
}

cCanvas makeMapBackground(unsigned campaign)
{
    const sMapStyle& style = campaign == 0 ? kFieldStyle : kSnowStyle;
    const std::vector<sMapPoint>& levels = campaign == 0 ? normalMapLevels() : extraMapLevels();
    cCanvas canvas(kMapWidth, kMapHeight, style.land);
    paintLandTexture(canvas, style.land);
    if (campaign == 0)
    {
        paintFields(canvas, levels);
        paintRiver(canvas);
    }
    else
        paintLake(canvas);
    paintWoods(canvas, levels, style);
    for (const sMapPoint& level : levels)
        paintClearing(canvas, level, style);
    return canvas;
}

cCanvas makeMapPath(const std::vector<sMapPoint>& levels, size_t level)
{
    cCanvas canvas(kMapWidth, kMapHeight, kClear);
    const float centreX = float(kMapWidth) / 2.0f;
    const float centreY = float(kMapHeight) / 2.0f;
    const sMapPoint from = level == 0 ? kTrailStart : levels[level - 1];
    const sMapPoint to = levels[level];
    const float length = std::hypot(to.x - from.x, to.y - from.y);
    const int dots = std::max(1, int(length / kTrailStep));
    // A light bed under the dots first, so that the trail reads on any land.
    for (const float radius : {kTrailDot + 2.0f, kTrailDot})
        for (int dot = 0; dot <= dots; ++dot)
        {
            const float t = float(dot) / float(dots);
            canvas.fillCircle(centreX + from.x + (to.x - from.x) * t, centreY + from.y + (to.y - from.y) * t, radius,
                              radius > kTrailDot ? kTrailBed : kMapTrail);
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
