#include "tools/picture_maker/RegionScenePictures.h"

#include "tools/picture_maker/GroundPainter.h"
#include "tools/picture_maker/Noise.h"
#include "tools/picture_maker/ObjectLook.h"
#include "tools/picture_maker/ScenePictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace pictures {

namespace {

constexpr int kWidth = int(kSceneBackdropWidth);
constexpr int kHeight = int(kSceneBackdropHeight);

// The Meadow Vale's grass, woods and water (meadow.ini), the Old Forest's (glade.ini) and the roads'.
constexpr sShades kMeadowGrass = {{68, 118, 48, 255}, {92, 148, 64, 255}, {126, 172, 82, 255}};
constexpr sShades kMeadowWood = {{22, 50, 26, 255}, {40, 86, 42, 255}, {72, 126, 58, 255}};
constexpr sShades kMeadowWater = {{30, 66, 112, 255}, {44, 96, 150, 255}, {124, 172, 204, 255}};
constexpr sRgba kMeadowBank = {112, 104, 78, 255};
constexpr sRgba kMeadowFlower = {236, 222, 120, 255};
constexpr sShades kForestGrass = {{80, 130, 56, 255}, {108, 160, 72, 255}, {140, 184, 92, 255}};
constexpr sShades kForestWood = {{22, 50, 26, 255}, {40, 86, 42, 255}, {72, 126, 58, 255}};
constexpr sShades kRoad = {{140, 108, 70, 255}, {172, 140, 96, 255}, {198, 170, 122, 255}};

constexpr sRgba kDuskTop = {64, 52, 112, 255};
constexpr sRgba kDuskHorizon = {246, 156, 92, 255};
constexpr sRgba kDuskSun = {255, 214, 130, 255};
constexpr sRgba kNightTop = {14, 18, 44, 255};
constexpr sRgba kNightHorizon = {74, 70, 118, 255};
constexpr sRgba kMoon = {240, 236, 208, 255};
constexpr sRgba kLamp = {255, 206, 96, 255};

constexpr sRgba kTimber = {122, 84, 48, 255};
constexpr sRgba kStone = {168, 158, 140, 255};
constexpr sRgba kWall = {226, 206, 160, 255};
constexpr sRgba kRoof = {168, 64, 44, 255};
constexpr sRgba kSkin = {236, 190, 150, 255};
constexpr sRgba kHair = {92, 60, 34, 255};
constexpr sRgba kBoot = {64, 44, 30, 255};

// Value noise over a fixed hash of the lattice, 0 to 1.
float grain(float x, float y, uint32_t seed) { return hashedNoise(x, y, seed); }

// Two octaves of grain: soft patches with a finer texture on them.
float patches(float x, float y, float size, uint32_t seed)
{
    return 0.65f * grain(x / size, y / size, seed) + 0.35f * grain(x * 4.0f / size, y * 4.0f / size, seed + 1);
}

// The object drawn flat, finished as the objects are and stood with its foot's middle at (x, foot).
void standObject(cCanvas& canvas, const cCanvas& drawn, float x, float foot)
{
    const cCanvas finished = finishObject(drawn, 1.0f);
    const int margin = int(finished.getWidth() - drawn.getWidth()) / 2;
    canvas.drawOver(finished, int(std::lround(x)) - int(finished.getWidth()) / 2,
                    int(std::lround(foot)) - int(drawn.getHeight()) - margin);
}

// From `top` at the picture's top to `horizon` at row `horizonY`, the colour kept below it.
void paintSky(cCanvas& canvas, sRgba top, sRgba horizon, int horizonY)
{
    for (int y = 0; y < kHeight; ++y)
    {
        const float t = float(y) / float(horizonY);
        canvas.fillRect(0, y, kWidth, y + 1, mixed(top, horizon, t * t));
    }
}

// A soft light around (x, y) fading out at the radius.
void paintGlow(cCanvas& canvas, float cx, float cy, float radius, sRgba colour, float strength)
{
    for (int y = int(cy - radius); y <= int(cy + radius); ++y)
        for (int x = int(cx - radius); x <= int(cx + radius); ++x)
        {
            const float reach = std::hypot(float(x) - cx, float(y) - cy) / radius;
            if (reach < 1.0f && x >= 0 && y >= 0 && x < kWidth && y < kHeight)
                canvas.set(x, y, mixed(canvas.get(x, y), colour, strength * (1.0f - reach) * (1.0f - reach)));
        }
}

// The picture darkened toward its corners by up to `depth`, as a painting's edges fall into shadow.
void paintVignette(cCanvas& canvas, float depth)
{
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            const float dx = (float(x) - float(kWidth) / 2.0f) / (float(kWidth) / 2.0f);
            const float dy = (float(y) - float(kHeight) / 2.0f) / (float(kHeight) / 2.0f);
            const float reach = std::min(1.0f, (dx * dx + dy * dy) / 2.0f);
            canvas.set(x, y, scaled(canvas.get(x, y), 1.0f - depth * reach * reach));
        }
}

// A range of hills whose crest waves about row `crest`, filled down to the bottom in the colour,
// lit a little toward its top.
void paintRidge(cCanvas& canvas, float crest, float height, float frequency, sRgba colour)
{
    for (int x = 0; x < kWidth; ++x)
    {
        const float top = crest - height * (0.6f * std::sin(float(x) * frequency) +
                                            0.4f * std::sin(float(x) * frequency * 2.7f + 1.3f));
        for (int y = std::max(0, int(top)); y < kHeight; ++y)
            canvas.set(x, y, mixed(scaled(colour, 1.12f), colour, (float(y) - top) / 24.0f));
    }
}

// A band of woods along row `foot`: round crowns, lit from the upper left, in the region's greens
// and darkened by `dim`.
void paintWoodsBand(cCanvas& canvas, float foot, float size, const sShades& wood, float dim, uint32_t seed)
{
    for (float x = -size; x < float(kWidth) + size; x += size * 0.55f)
    {
        const float lift = size * 0.5f * grain(x / size, 0.5f, seed);
        const float cx = x + size * 0.3f * grain(x / size, 2.5f, seed + 2);
        const float cy = foot - size * 0.6f - lift;
        for (int y = int(cy - size); y <= int(foot); ++y)
            for (int px = int(cx - size); px <= int(cx + size); ++px)
            {
                const float dx = (float(px) - cx) / size;
                const float dy = (float(y) - cy) / size;
                if (dx * dx + dy * dy >= 1.0f && !(float(y) >= cy && std::abs(dx) < 1.0f))
                    continue;
                const float light =
                    0.55f - 0.35f * dx - 0.35f * dy + 0.3f * (grain(float(px) / 6.0f, float(y) / 6.0f, seed) - 0.5f);
                canvas.set(px, y, scaled(shadeOf(wood, light), dim));
            }
    }
}

// Grass from row `top` down, in patches of the region's greens, darkened by `dim`, with flowers.
void paintGrass(cCanvas& canvas, int top, const sShades& grass, float dim, sRgba flower, uint32_t seed)
{
    for (int y = top; y < kHeight; ++y)
    {
        const float near = float(y - top) / float(kHeight - top);
        for (int x = 0; x < kWidth; ++x)
        {
            const float light = patches(float(x), float(y) * 2.2f, 60.0f, seed);
            sRgba colour = scaled(shadeOf(grass, light), dim * (0.85f + 0.2f * near));
            if (grain(float(x) / 2.0f, float(y) / 2.0f, seed + 5) > 0.975f - 0.015f * near)
                colour = scaled(flower, dim);
            canvas.set(x, y, colour);
        }
    }
}

// The brook winding from the far meadow (row `top`) to the bottom, widening, its banks of earth;
// the sky's `glint` shimmering on it.
void paintBrook(cCanvas& canvas, int top, sRgba glint)
{
    for (int y = top; y < kHeight; ++y)
    {
        const float near = float(y - top) / float(kHeight - top);
        const float middle = 420.0f + 40.0f * std::sin(float(y) * 0.025f) - 40.0f * near;
        const float half = 6.0f + 70.0f * near;
        const float bank = 3.0f + 7.0f * near;
        for (int x = int(middle - half - bank); x <= int(middle + half + bank); ++x)
        {
            const float across = std::abs(float(x) - middle) / half;
            if (across > 1.0f)
            {
                canvas.set(x, y, mixed(kMeadowBank, canvas.get(x, y), (across - 1.0f) * half / bank));
                continue;
            }
            const float ripple = grain(float(x) / 14.0f, float(y) / 3.0f, 31);
            sRgba water = scaled(shadeOf(kMeadowWater, 0.3f + 0.5f * ripple), 0.85f);
            if (ripple > 0.72f)
                water = mixed(water, glint, (ripple - 0.72f) * 2.5f);
            canvas.set(x, y, water);
        }
    }
}

// The wooden bridge over the brook: a humped deck on posts, a rail along its far side.
cCanvas drawBridge()
{
    cCanvas bridge(220, 74, kClear);
    for (int x = 0; x < 220; ++x)
    {
        const float hump = 16.0f * std::sin(float(x) / 220.0f * 3.14159f);
        const float deck = 40.0f - hump;
        for (int y = int(deck); y < int(deck) + 12; ++y)
        {
            const bool seam = (x % 14) == 0;
            bridge.set(x, y,
                       seam ? scaled(kTimber, 0.7f)
                            : mixed(scaled(kTimber, 1.2f), kTimber, float(y - int(deck)) / 12.0f));
        }
        if (x % 36 < 6)
            bridge.fillRect(x, int(deck) + 12, x + 1, 74, scaled(kTimber, 0.75f));
        if (x % 36 == 3)
            bridge.fillRect(x - 2, int(deck) - 22, x + 2, int(deck), scaled(kTimber, 0.9f));
        bridge.set(x, int(deck) - 20, scaled(kTimber, 1.1f));
        bridge.set(x, int(deck) - 19, scaled(kTimber, 1.1f));
        bridge.set(x, int(deck) - 18, kTimber);
    }
    return bridge;
}

// The mill: a stone foot, a timbered wall with lit windows, a steep roof and the wheel on its side.
cCanvas drawMill()
{
    cCanvas mill(190, 170, kClear);
    mill.fillRect(20, 120, 150, 170, kStone);
    for (int row = 0; row < 3; ++row)
        for (int x = 20 + (row % 2) * 12; x < 150; x += 24)
            mill.fillRect(x, 122 + row * 16, x + 2, 136 + row * 16, scaled(kStone, 0.75f));
    mill.fillRect(24, 64, 146, 120, kWall);
    mill.fillRect(110, 64, 146, 120, scaled(kWall, 0.82f));
    for (const int post : {24, 64, 104, 142})
        mill.fillRect(post, 64, post + 4, 120, kTimber);
    mill.fillRect(24, 90, 146, 94, kTimber);
    for (const int window : {38, 78})
        mill.fillRoundedRect(window, 72, window + 18, 88, 3.0f, kLamp);
    mill.fillTriangle(10.0f, 66.0f, 160.0f, 66.0f, 85.0f, 4.0f, kRoof);
    mill.fillTriangle(85.0f, 4.0f, 160.0f, 66.0f, 110.0f, 66.0f, scaled(kRoof, 0.78f));
    mill.fillRect(98, 14, 110, 40, scaled(kStone, 0.8f));
    const float cx = 160.0f;
    const float cy = 122.0f;
    mill.fillRing(cx, cy, 30.0f, 38.0f, kTimber);
    mill.fillCircle(cx, cy, 7.0f, scaled(kTimber, 0.7f));
    for (int spoke = 0; spoke < 8; ++spoke)
    {
        const float angle = float(spoke) * 3.14159f / 4.0f;
        mill.fillLine(cx, cy, cx + 34.0f * std::cos(angle), cy + 34.0f * std::sin(angle), 2.5f, scaled(kTimber, 0.85f));
    }
    return mill;
}

// One villager seen from the side at (x, foot): boots, legs, a tunic lit on its upper left, arms,
// a head with hair; `lantern` holds up a light on a pole.
void drawVillager(cCanvas& canvas, float x, float foot, sRgba tunic, bool lantern)
{
    canvas.fillRoundedRect(int(x) - 8, int(foot) - 8, int(x) - 1, int(foot), 2.0f, kBoot);
    canvas.fillRoundedRect(int(x) + 2, int(foot) - 8, int(x) + 9, int(foot), 2.0f, kBoot);
    canvas.fillRect(int(x) - 7, int(foot) - 22, int(x) - 2, int(foot) - 7, scaled(tunic, 0.55f));
    canvas.fillRect(int(x) + 3, int(foot) - 22, int(x) + 8, int(foot) - 7, scaled(tunic, 0.55f));
    canvas.fillRoundedRect(int(x) - 10, int(foot) - 48, int(x) + 11, int(foot) - 18, 6.0f, tunic);
    canvas.fillRoundedRect(int(x) - 9, int(foot) - 47, int(x) - 1, int(foot) - 30, 4.0f, scaled(tunic, 1.18f));
    canvas.fillRect(int(x) - 10, int(foot) - 26, int(x) + 11, int(foot) - 23, kBoot);
    canvas.fillCircle(x + 1.0f, foot - 56.0f, 9.0f, kSkin);
    canvas.fillCircle(x - 1.0f, foot - 60.0f, 8.0f, kHair);
    canvas.fillCircle(x + 5.0f, foot - 56.0f, 1.5f, kBoot);
    if (lantern)
    {
        canvas.fillLine(x + 8.0f, foot - 40.0f, x + 22.0f, foot - 66.0f, 2.0f, kTimber);
        canvas.fillRoundedRect(int(x) + 18, int(foot) - 66, int(x) + 28, int(foot) - 52, 2.0f, kLamp);
    }
    else
        canvas.fillLine(x + 8.0f, foot - 40.0f, x + 14.0f, foot - 24.0f, 3.0f, scaled(tunic, 0.9f));
}

// The villagers walking home together, the first one carrying the lantern.
cCanvas makeVillagers(float scale)
{
    cCanvas group(120, 80, kClear);
    drawVillager(group, 16.0f, 78.0f, {206, 80, 60, 255}, false);
    drawVillager(group, 52.0f, 79.0f, {70, 110, 170, 255}, false);
    drawVillager(group, 86.0f, 78.0f, {120, 150, 70, 255}, true);
    return finishObject(group, scale);
}

// A round meadow tree: a trunk under a heap of crowns, each lit on its upper left.
cCanvas drawMeadowTree(float size)
{
    const int side = int(size * 2.0f);
    cCanvas tree{unsigned(side), unsigned(side), kClear};
    const float cx = size;
    tree.fillRect(int(cx) - int(size * 0.09f), int(size * 1.1f), int(cx) + int(size * 0.09f), side, kTimber);
    constexpr float kCrowns[][3] = {
        {0.0f, 0.72f, 0.5f}, {-0.42f, 0.92f, 0.4f}, {0.42f, 0.92f, 0.4f}, {0.0f, 1.08f, 0.38f}};
    for (const auto& crown : kCrowns)
    {
        const float x = cx + crown[0] * size;
        const float y = crown[1] * size;
        const float radius = crown[2] * size;
        tree.fillCircle(x, y, radius, kMeadowWood.base);
        tree.fillCircle(x - radius * 0.25f, y - radius * 0.25f, radius * 0.6f, kMeadowWood.light);
    }
    return tree;
}

// The lantern's light: its colour fading out from the middle.
cCanvas makeLanternGlow()
{
    constexpr int kSide = 96;
    cCanvas glow(kSide, kSide, kClear);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
        {
            const float reach =
                std::hypot(float(x) + 0.5f - kSide / 2.0f, float(y) + 0.5f - kSide / 2.0f) / (kSide / 2.0f);
            if (reach < 1.0f)
                glow.set(x, y,
                         {kLamp.r, kLamp.g, kLamp.b, uint8_t(std::lround(110.0f * (1.0f - reach) * (1.0f - reach)))});
        }
    return glow;
}

// The mill brook's bridge at dusk: a low sun over the far woods, the brook winding through the
// meadow, the mill on its near bank with its windows lit, the bridge across it.
cCanvas makeBridgeStage()
{
    constexpr int kHorizon = 210;
    cCanvas stage(kSceneBackdropWidth, kSceneBackdropHeight, kDuskTop);
    paintSky(stage, kDuskTop, kDuskHorizon, kHorizon);
    paintGlow(stage, 560.0f, 188.0f, 150.0f, kDuskSun, 0.55f);
    stage.fillCircle(560.0f, 188.0f, 30.0f, kDuskSun);
    paintRidge(stage, 200.0f, 14.0f, 0.011f, mixed({124, 150, 140, 255}, kDuskHorizon, 0.35f));
    paintWoodsBand(stage, 226.0f, 20.0f, kMeadowWood, 0.7f, 7);
    paintGrass(stage, 226, kMeadowGrass, 0.8f, kMeadowFlower, 11);
    paintBrook(stage, 226, kDuskHorizon);
    paintGlow(stage, 420.0f, 300.0f, 90.0f, kDuskHorizon, 0.2f);
    for (const float x : {60.0f, 640.0f})
        standObject(stage, drawMeadowTree(34.0f), x, 262.0f);
    standObject(stage, drawMill(), 220.0f, 350.0f);
    standObject(stage, drawMeadowTree(64.0f), 690.0f, 410.0f);
    paintGlow(stage, 180.0f, 280.0f, 40.0f, kLamp, 0.25f);
    standObject(stage, drawBridge(), 392.0f, 372.0f);
    paintVignette(stage, 0.35f);
    return stage;
}

// A dark fir: a trunk under three tiers of needles, lit on its left.
cCanvas drawFir(float height, float dim)
{
    const int width = int(height * 0.55f);
    cCanvas fir(unsigned(width), unsigned(height), kClear);
    const float cx = float(width) / 2.0f;
    fir.fillRect(int(cx) - 4, int(height * 0.8f), int(cx) + 4, int(height), scaled(kTimber, dim * 0.7f));
    for (int tier = 0; tier < 3; ++tier)
    {
        const float top = height * (0.04f + 0.22f * float(tier));
        const float bottom = height * (0.42f + 0.2f * float(tier));
        const float half = float(width) * (0.3f + 0.1f * float(tier));
        fir.fillTriangle(cx, top, cx - half, bottom, cx + half, bottom, scaled(kForestWood.base, dim));
        fir.fillTriangle(cx, top, cx - half, bottom, cx - half * 0.2f, bottom, scaled(kForestWood.light, dim));
        fir.fillTriangle(cx, top, cx + half * 0.5f, bottom, cx + half, bottom, scaled(kForestWood.dark, dim));
    }
    return fir;
}

// The road into the Old Forest at nightfall: a moon over the crowns, the road running from the
// meadow's last grass into the dark between the firs, rows of firs darker the deeper they stand.
cCanvas makeForestStage()
{
    constexpr int kHorizon = 240;
    cCanvas stage(kSceneBackdropWidth, kSceneBackdropHeight, kNightTop);
    paintSky(stage, kNightTop, kNightHorizon, kHorizon);
    paintGlow(stage, 610.0f, 70.0f, 80.0f, kMoon, 0.3f);
    stage.fillCircle(610.0f, 70.0f, 20.0f, kMoon);
    paintWoodsBand(stage, 256.0f, 60.0f, kForestWood, 0.3f, 17);
    paintGrass(stage, 250, kForestGrass, 0.5f, scaled(kForestGrass.light, 1.1f), 19);
    for (int y = 250; y < kHeight; ++y)
    {
        const float near = float(y - 250) / float(kHeight - 250);
        const float middle = 400.0f + 30.0f * std::sin(near * 3.0f);
        const float half = 10.0f + 110.0f * near;
        for (int x = int(middle - half); x <= int(middle + half); ++x)
        {
            const float light = patches(float(x), float(y) * 2.0f, 30.0f, 23);
            const float edge = std::abs(float(x) - middle) / half;
            stage.set(x, y, scaled(shadeOf(kRoad, light), (0.45f + 0.3f * near) * (1.0f - 0.3f * edge * edge)));
        }
    }
    paintGlow(stage, 400.0f, 240.0f, 70.0f, {0, 0, 0, 255}, 0.8f);
    for (int row = 0; row < 4; ++row)
    {
        const float foot = 256.0f + 62.0f * float(row);
        const float height = 170.0f + 60.0f * float(row);
        const float dim = 0.3f + 0.12f * float(row);
        const float gap = 40.0f + 62.0f * float(row);
        for (float x = 20.0f + 37.0f * float(row); x < float(kWidth) + 40.0f; x += 70.0f + 20.0f * float(row))
            if (std::abs(x - 400.0f) > gap)
                standObject(stage, drawFir(height, dim), x, foot);
    }
    paintVignette(stage, 0.55f);
    return stage;
}

} // namespace

std::vector<std::pair<std::string, cCanvas>> makeRegionScenePictures()
{
    std::vector<std::pair<std::string, cCanvas>> made;
    made.emplace_back("cutscenes/cutscene04/bridge.png", makeBridgeStage());
    made.emplace_back("cutscenes/cutscene04/villagers.png", makeVillagers(1.0f));
    made.emplace_back("cutscenes/cutscene04/forest_road.png", makeForestStage());
    made.emplace_back("cutscenes/cutscene04/travellers.png", makeVillagers(0.6f));
    made.emplace_back("cutscenes/cutscene04/lantern_glow.png", makeLanternGlow());
    return made;
}

} // namespace pictures
