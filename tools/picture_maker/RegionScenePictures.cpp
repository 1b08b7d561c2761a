#include "tools/picture_maker/RegionScenePictures.h"

#include "tools/picture_maker/GroundPainter.h"
#include "tools/picture_maker/Landscape.h"
#include "tools/picture_maker/Noise.h"
#include "tools/picture_maker/ObjectLook.h"
#include "tools/picture_maker/ScenePictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <utility>

namespace pictures {

namespace {

constexpr int kWidth = int(kSceneBackdropWidth);
constexpr int kHeight = int(kSceneBackdropHeight);

// The Old Forest's grass, woods and flowers (glade.ini); the meadow's are the landscape's (Landscape.h).
constexpr sShades kForestGrass = {{80, 130, 56, 255}, {108, 160, 72, 255}, {140, 184, 92, 255}};
constexpr sShades kForestWood = {{22, 50, 26, 255}, {40, 86, 42, 255}, {72, 126, 58, 255}};
constexpr sRgba kGladeFlower = {240, 240, 232, 255};
// The Borderland's dry grass, rocks, road and far hills (borderland.ini).
constexpr sShades kBorderGrass = {{112, 130, 60, 255}, {146, 160, 78, 255}, {174, 180, 100, 255}};
constexpr sRgba kBorderFlower = {196, 74, 56, 255};
constexpr sShades kBorderRock = {{68, 66, 62, 255}, {118, 114, 106, 255}, {166, 160, 148, 255}};
constexpr sShades kBorderRoad = {{100, 72, 50, 255}, {122, 88, 60, 255}, {144, 108, 76, 255}};
constexpr sRgba kBorderSkyTop = {118, 158, 208, 255};
constexpr sRgba kBorderSkyHorizon = {232, 222, 198, 255};
constexpr sRgba kBorderHills = {152, 142, 112, 255};
// The Riverland's sky and far hills (riverland.ini; its grass, water and road are the meadow's).
constexpr sRgba kRiverSkyTop = {96, 156, 220, 255};
constexpr sRgba kRiverSkyHorizon = {208, 230, 240, 255};
constexpr sRgba kRiverHills = {108, 148, 112, 255};
// The Snowfield's snow and the twigs poking through it, its road, rocks, sky and far hills
// (snowfield.ini); snow in the shade takes the sky's blue.
constexpr sShades kSnow = {{192, 204, 222, 255}, {224, 232, 242, 255}, {246, 250, 255, 255}};
constexpr sRgba kSnowShade = {168, 184, 214, 255};
constexpr sRgba kTwig = {120, 104, 88, 255};
constexpr sShades kSnowRoad = {{132, 120, 104, 255}, {160, 148, 130, 255}, {184, 174, 158, 255}};
constexpr sShades kSnowRock = {{70, 76, 88, 255}, {124, 130, 142, 255}, {232, 238, 246, 255}};
constexpr sRgba kSnowSkyTop = {138, 168, 210, 255};
constexpr sRgba kSnowSkyHorizon = {228, 236, 246, 255};
constexpr sRgba kSnowHills = {168, 184, 206, 255};
// The Coast's sea, sand, sky and far hills (coast.ini; its grass and road are the meadow's).
constexpr sShades kSea = {{30, 66, 112, 255}, {44, 96, 150, 255}, {132, 186, 214, 255}};
constexpr sRgba kSand = {216, 198, 144, 255};
constexpr sRgba kCoastSkyTop = {84, 158, 226, 255};
constexpr sRgba kCoastSkyHorizon = {214, 236, 246, 255};
constexpr sRgba kCoastHills = {120, 160, 118, 255};

constexpr sRgba kDuskTop = {64, 52, 112, 255};
constexpr sRgba kDuskHorizon = {246, 156, 92, 255};
constexpr sRgba kDuskSun = {255, 214, 130, 255};
constexpr sRgba kNightTop = {14, 18, 44, 255};
constexpr sRgba kNightHorizon = {74, 70, 118, 255};
constexpr sRgba kLamp = {255, 206, 96, 255};
constexpr sRgba kDawnTop = {78, 92, 152, 255};
constexpr sRgba kDawnHorizon = {252, 198, 150, 255};
constexpr sRgba kDawnSun = {255, 234, 180, 255};
constexpr sRgba kMist = {246, 228, 214, 255};
constexpr sRgba kCloud = {250, 246, 236, 255};
constexpr sRgba kFireTop = {24, 18, 40, 255};
constexpr sRgba kFireHorizon = {170, 72, 40, 255};
constexpr sRgba kEmber = {255, 140, 50, 255};
constexpr sRgba kSmoke = {96, 82, 88, 255};
constexpr sRgba kFlame = {255, 214, 96, 255};

constexpr sRgba kStone = {168, 158, 140, 255};
constexpr sRgba kWall = {226, 206, 160, 255};
constexpr sRgba kRoof = {168, 64, 44, 255};
constexpr sRgba kSkin = {236, 190, 150, 255};
constexpr sRgba kHair = {92, 60, 34, 255};
constexpr sRgba kBoot = {64, 44, 30, 255};
constexpr sRgba kPack = {150, 118, 74, 255};
constexpr sRgba kMoss = {90, 116, 54, 255};
constexpr sRgba kSandstone = {210, 184, 136, 255};
constexpr sRgba kOpening = {46, 36, 30, 255};
constexpr sRgba kFlag = {178, 42, 36, 255};
constexpr sRgba kCharred = {42, 32, 28, 255};
constexpr sRgba kGravel = {196, 182, 146, 255};
constexpr sRgba kReed = {86, 104, 46, 255};

// Water winding from the far land (row `top`) to the picture's bottom, widening as it nears.
struct sStream
{
    int top;
    // Its middle: the column, a sway of `sway` pixels along the rows at `frequency`, and a drift
    // toward the left of `drift` pixels from the far end to the near one.
    float middle, sway, frequency, drift;
    // Half its width and its banks' width at the far end and what they gain to the near end.
    float half, halfGain, bank, bankGain;
    // How far its banks waver.
    float wobble;
    sShades water;
    sRgba banks;
};

// Where the stream runs on a row: its middle, half its width and its bank's width.
struct sStreamRow
{
    float middle, half, bank;
};

sStreamRow streamAt(const sStream& stream, int y)
{
    const float near = float(y - stream.top) / float(kHeight - stream.top);
    const float waver = stream.wobble * (grain(float(y) / 24.0f, 0.5f, 3) - 0.5f);
    return {stream.middle + stream.sway * std::sin(float(y) * stream.frequency) - stream.drift * near,
            stream.half + stream.halfGain * near + waver, stream.bank + stream.bankGain * near};
}

// The stream with its banks of earth, the sky's `glint` shimmering on its ripples.
void paintStream(cCanvas& canvas, const sStream& stream, sRgba glint)
{
    for (int y = stream.top; y < kHeight; ++y)
    {
        const auto [middle, half, bank] = streamAt(stream, y);
        for (int x = int(middle - half - bank); x <= int(middle + half + bank); ++x)
        {
            const float across = std::abs(float(x) - middle) / half;
            if (across > 1.0f)
            {
                canvas.set(x, y, mixed(stream.banks, canvas.get(x, y), (across - 1.0f) * half / bank));
                continue;
            }
            const float ripple = grain(float(x) / 14.0f, float(y) / 3.0f, 31);
            sRgba water = scaled(shadeOf(stream.water, 0.3f + 0.5f * ripple), 0.85f);
            if (ripple > 0.72f)
                water = mixed(water, glint, (ripple - 0.72f) * 2.5f);
            canvas.set(x, y, water);
        }
    }
}

// The shadow a thing casts toward the viewer from its foot at (x, foot), with the light behind it:
// `length` long, `half` wide at the foot, narrowing, fading and leaning `slant` pixels aside.
void paintCastShadow(cCanvas& canvas, float x, float foot, float length, float half, float slant)
{
    for (int y = int(foot); y < int(foot + length); ++y)
    {
        const float along = (float(y) - foot) / length;
        const float middle = x + slant * along;
        const float width = half * (1.0f - 0.5f * along);
        for (int px = int(middle - width); px <= int(middle + width); ++px)
        {
            const float across = std::abs(float(px) - middle) / width;
            canvas.set(px, y, scaled(canvas.get(px, y), 1.0f - 0.45f * (1.0f - along) * (1.0f - across * across)));
        }
    }
}

// The shades each mixed `amount` of the way toward the colour.
sShades tinted(const sShades& shades, sRgba colour, float amount)
{
    return {mixed(shades.dark, colour, amount), mixed(shades.base, colour, amount),
            mixed(shades.light, colour, amount)};
}

// The shades each lighter or darker by the factor.
sShades scaled3(const sShades& shades, float by)
{
    return {scaled(shades.dark, by), scaled(shades.base, by), scaled(shades.light, by)};
}

// The columns `left` to `right` darkened by `depth` at row `top`, less and less down to row `bottom`:
// the shade a thing casts on what lies at its foot.
void paintShadeBelow(cCanvas& canvas, int left, int right, int top, int bottom, float depth)
{
    for (int y = top; y < bottom; ++y)
    {
        const float fade = 1.0f - float(y - top) / float(bottom - top);
        for (int x = left; x < right; ++x)
            canvas.set(x, y, scaled(canvas.get(x, y), 1.0f - depth * fade));
    }
}

// A stone, flat at its foot and rounded above (`squareness` 2 a half ellipse, more a slab), its edge
// rough, leaning a little and its top aslant, grained and cracked, lit on its upper left and mossed
// toward its foot by `mossiness` (0 none).
cCanvas drawStone(int width, int height, float squareness, const sShades& rock, float mossiness, uint32_t seed)
{
    cCanvas stone(unsigned(width), unsigned(height), kClear);
    const float lean = 0.5f * (random01(0, 0, seed) - 0.5f);
    const float tilt = 0.5f * (random01(1, 0, seed) - 0.5f);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const float upward = 1.0f - (float(y) + 0.5f) / float(height);
            const float across = (float(x) + 0.5f) / float(width) * 2.0f - 1.0f - lean * upward;
            const float rise = upward * (1.0f + tilt * across);
            const float rough = 0.3f * (grain(float(x) / 6.0f, float(y) / 6.0f, seed) - 0.5f);
            if (std::pow(std::abs(across), squareness) + std::pow(rise, squareness) > 1.0f + rough)
                continue;
            const float texture = grain(float(x) / 3.0f, float(y) / 8.0f, seed + 1);
            const float crack =
                std::abs(grain(float(x) / 9.0f, float(y) / 14.0f, seed + 3) - 0.5f) < 0.025f ? 0.25f : 0.0f;
            const float light = 0.6f - 0.45f * across + 0.2f * rise + 0.4f * (texture - 0.5f) - crack;
            sRgba colour = shadeOf(rock, light);
            const float growth = grain(float(x) / 5.0f, float(y) / 4.0f, seed + 2) * (1.0f - rise);
            if (growth > 1.0f - mossiness)
                colour = mixed(colour, scaled(kMoss, 0.8f + 0.4f * texture), 0.75f);
            stone.set(x, y, colour);
        }
    return stone;
}

// What a walker carries.
enum class eCarries
{
    Nothing,
    // A light held up on a pole.
    Lantern,
    // A bundle on the back and a staff in the hand.
    Pack,
};

// One walker of a group: where it stands in the group's picture, its tunic and what it carries.
struct sWalker
{
    float x, foot;
    sRgba tunic;
    eCarries carries;
};

// One villager seen from the side at (x, foot): boots, legs, a tunic lit on its upper left, arms,
// a head with hair, and what it carries.
void drawVillager(cCanvas& canvas, const sWalker& walker)
{
    const auto [x, foot, tunic, carries] = walker;
    if (carries == eCarries::Pack)
        canvas.fillRoundedRect(int(x) - 17, int(foot) - 50, int(x) - 4, int(foot) - 26, 5.0f, kPack);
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
    if (carries == eCarries::Lantern)
    {
        canvas.fillLine(x + 8.0f, foot - 40.0f, x + 22.0f, foot - 66.0f, 2.0f, kTimber);
        canvas.fillRoundedRect(int(x) + 18, int(foot) - 66, int(x) + 28, int(foot) - 52, 2.0f, kLamp);
    }
    else if (carries == eCarries::Pack)
    {
        canvas.fillLine(x + 14.0f, foot - 70.0f, x + 18.0f, foot, 1.8f, kTimber);
        canvas.fillLine(x + 8.0f, foot - 40.0f, x + 15.0f, foot - 36.0f, 3.0f, scaled(tunic, 0.9f));
    }
    else
        canvas.fillLine(x + 8.0f, foot - 40.0f, x + 14.0f, foot - 24.0f, 3.0f, scaled(tunic, 0.9f));
}

// The walkers together in one picture, finished as the objects are at the scale.
cCanvas makeGroup(std::initializer_list<sWalker> walkers, float scale)
{
    cCanvas group(120, 80, kClear);
    for (const sWalker& walker : walkers)
        drawVillager(group, walker);
    return finishObject(group, scale);
}

// The villagers on the road to the next region, with their bundles and staffs.
cCanvas makeWayfarers(float scale)
{
    return makeGroup({{20.0f, 78.0f, {176, 96, 58, 255}, eCarries::Pack},
                      {56.0f, 79.0f, {70, 110, 170, 255}, eCarries::Pack},
                      {90.0f, 78.0f, {150, 70, 110, 255}, eCarries::Pack}},
                     scale);
}

// A dark fir: a trunk under three tiers of needles, lit on its left; with `snow` each tier carries
// snow on its top and along its lower edge, that much of it lit.
cCanvas drawFir(float height, float dim, float snow = 0.0f)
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
        if (snow <= 0.0f)
            continue;
        const float cap = top + (bottom - top) * 0.4f;
        fir.fillTriangle(cx, top, cx - half * 0.4f, cap, cx + half * 0.4f, cap, scaled(kSnowShade, snow));
        fir.fillTriangle(cx, top, cx - half * 0.4f, cap, cx, cap, scaled(kSnow.light, snow));
        fir.fillLine(cx - half, bottom - 1.5f, cx + half * 0.3f, bottom - 2.5f, 1.8f, scaled(kSnow.light, snow));
        fir.fillLine(cx + half * 0.3f, bottom - 2.5f, cx + half, bottom - 1.5f, 1.8f, scaled(kSnowShade, snow));
    }
    return fir;
}

// A light of the colour, `width` by `height`, its alpha `peak` in the middle and fading out to the
// ellipse's rim.
cCanvas makeGlow(int width, int height, sRgba colour, float peak)
{
    cCanvas glow(unsigned(width), unsigned(height), kClear);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const float reach = std::hypot((float(x) + 0.5f - float(width) / 2.0f) / (float(width) / 2.0f),
                                           (float(y) + 0.5f - float(height) / 2.0f) / (float(height) / 2.0f));
            if (reach < 1.0f)
                glow.set(x, y,
                         {colour.r, colour.g, colour.b, uint8_t(std::lround(peak * (1.0f - reach) * (1.0f - reach)))});
        }
    return glow;
}

// The circle of stones at dawn: the sun rising behind the ring of standing stones in the forest's
// clearing, mist over the grass, the stones' long shadows reaching toward the viewer through the
// gap in the ring's near side where the villagers leave it.
cCanvas makeStonesStage()
{
    constexpr int kHorizon = 232;
    const sShades weathered = tinted(scaled3(kBorderRock, 0.8f), kDawnTop, 0.2f);
    cCanvas stage(kSceneBackdropWidth, kSceneBackdropHeight, kDawnTop);
    paintSky(stage, kDawnTop, kDawnHorizon, kHorizon);
    paintClouds(stage, 170, kDawnHorizon, 0.5f, 41);
    paintSun(stage, 470.0f, 198.0f, 28.0f, kDawnSun, 210.0f, 0.65f);
    paintWoodsBand(stage, 240.0f, 24.0f, kForestWood, 0.5f, 43);
    for (int row = 0; row < 2; ++row)
        for (float x = -10.0f + 23.0f * float(row); x < float(kWidth) + 20.0f; x += 40.0f + 18.0f * float(row))
            if (std::abs(x - 470.0f) > 110.0f + 40.0f * float(row))
                standObject(stage,
                            drawFir((110.0f + 50.0f * float(row)) * (0.8f + 0.45f * random01(int(x), row, 47)),
                                    0.42f + 0.12f * float(row)),
                            x, 240.0f + 8.0f * float(row));
    paintGrass(stage, 240, tinted(kForestGrass, kDawnHorizon, 0.15f), 0.7f, kGladeFlower, 53);
    paintGlow(stage, 470.0f, 290.0f, 260.0f, kDawnHorizon, 0.35f);
    paintMist(stage, 250.0f, 26.0f, kMist, 0.55f, 59);
    // The ring: an ellipse round (400, 318), its far stones smaller, none at its near middle.
    constexpr float kRing[] = {-2.9f, -2.45f, -2.0f, -1.55f, -1.1f, -0.65f, -0.2f, 0.25f, 0.7f, 2.25f, 2.7f};
    for (const float angle : kRing)
    {
        const float x = 400.0f + 300.0f * std::sin(angle + 1.5708f);
        const float foot = 318.0f + 64.0f * std::sin(angle);
        const uint32_t seed = 61 + uint32_t(std::lround(angle * 100.0f + 400.0f));
        const float size = (0.55f + 0.45f * (foot - 254.0f) / 128.0f) * (0.8f + 0.4f * random01(2, 0, seed));
        const float width = 40.0f + 24.0f * random01(3, 0, seed);
        paintCastShadow(stage, x, foot, 80.0f * size, 0.5f * width * size, (x - 470.0f) * 0.3f);
        standObject(stage, drawStone(int(width * size), int(110.0f * size), 5.0f, weathered, 0.55f, seed), x, foot);
    }
    paintMist(stage, 300.0f, 40.0f, kMist, 0.25f, 67);
    paintVignette(stage, 0.4f);
    return stage;
}

// A hawk gliding, seen from below: its wings spread in a shallow curve, its tail fanned.
cCanvas makeHawk()
{
    constexpr sRgba kFeather = {76, 56, 42, 255};
    cCanvas hawk(56, 24, kClear);
    hawk.fillLine(28.0f, 11.0f, 15.0f, 6.0f, 3.0f, kFeather);
    hawk.fillLine(15.0f, 6.0f, 3.0f, 10.0f, 2.0f, kFeather);
    hawk.fillLine(28.0f, 11.0f, 41.0f, 6.0f, 3.0f, kFeather);
    hawk.fillLine(41.0f, 6.0f, 53.0f, 10.0f, 2.0f, kFeather);
    hawk.fillCircle(28.0f, 12.0f, 3.5f, scaled(kFeather, 1.2f));
    hawk.fillTriangle(25.0f, 13.0f, 31.0f, 13.0f, 28.0f, 21.0f, kFeather);
    return hawk;
}

// The border fort: a crenellated curtain wall between two square towers, the right one higher and
// flying the flag, a dark gate and arrow slits; its sandstone coursed and lit on its left.
cCanvas drawFort()
{
    cCanvas fort(170, 124, kClear);
    const auto crenellate = [&fort](int left, int right, int top) {
        for (int x = left; x < right; x += 10)
            fort.fillRect(x, top - 7, x + 6, top, kSandstone);
    };
    fort.fillRect(26, 70, 144, 124, kSandstone);
    crenellate(26, 144, 70);
    fort.fillRect(6, 44, 44, 124, kSandstone);
    crenellate(6, 44, 44);
    fort.fillRect(120, 28, 162, 124, kSandstone);
    crenellate(120, 162, 28);
    for (int y = 0; y < 124; ++y)
        for (int x = 0; x < 170; ++x)
        {
            const sRgba stone = fort.get(x, y);
            if (stone.a == 0)
                continue;
            const bool joint = y % 8 == 0 || (x + (y / 8 % 2) * 7) % 14 == 0;
            const bool shaded = (x >= 34 && x < 44) || x >= 150;
            fort.set(x, y,
                     scaled(stone, (0.9f + 0.2f * grain(float(x) / 3.0f, float(y) / 3.0f, 71)) *
                                       (joint ? 0.84f : 1.0f) * (shaded ? 0.74f : 1.0f)));
        }
    fort.fillRoundedRect(72, 92, 96, 124, 10.0f, kOpening);
    for (const auto& [x, y] : {std::pair{23, 60}, std::pair{23, 90}, std::pair{139, 44}, std::pair{139, 80}})
        fort.fillRoundedRect(x, y, x + 4, y + 12, 1.5f, kOpening);
    fort.fillLine(141.0f, 21.0f, 141.0f, 2.0f, 1.2f, kTimber);
    fort.fillTriangle(142.0f, 2.0f, 166.0f, 8.0f, 142.0f, 14.0f, kFlag);
    return fort;
}

// A cliff of the rock's shades rising from the ground at row `foot`, from column `left` to the
// picture's right edge: a steep face on its left, its top about row `top`, in layers and cracks,
// lit on its face and along its top.
void paintCliff(cCanvas& canvas, float left, float top, float foot, const sShades& rock, uint32_t seed)
{
    for (int x = int(left); x < kWidth; ++x)
    {
        const float rise = std::clamp((float(x) - left) / 70.0f, 0.0f, 1.0f);
        const float crest =
            foot - (foot - top) * std::sqrt(rise) + 12.0f * (grain(float(x) / 14.0f, 0.5f, seed) - 0.5f);
        for (int y = int(crest); y < int(foot) + 4; ++y)
        {
            const float depth = (float(y) - crest) / (foot - crest + 1.0f);
            const float layer = std::sin(float(y) * 0.22f + 4.0f * grain(float(x) / 60.0f, float(y) / 50.0f, seed + 1));
            const float texture = grain(float(x) / 9.0f, float(y) / 2.5f, seed + 2);
            const float crack =
                std::abs(grain(float(x) / 4.0f, float(y) / 40.0f, seed + 3) - 0.5f) < 0.015f ? 0.3f : 0.0f;
            const float lit = float(y) - crest < 5.0f ? 0.3f : 0.0f;
            const float light =
                0.4f + 0.45f * (1.0f - rise) + 0.2f * layer + 0.35f * (texture - 0.5f) - 0.35f * depth + lit - crack;
            canvas.set(x, y, shadeOf(rock, light));
        }
    }
    paintShadeBelow(canvas, int(left) + 20, kWidth, int(foot) + 4, int(foot) + 24, 0.3f);
}

// The road into the Borderland by day: dry grass and scattered rocks under a wide sky, hazy hills
// far off, the road winding to the foot of a cliff on which the border fort stands.
cCanvas makeBorderStage()
{
    constexpr int kHorizon = 244;
    const sShades rock = tinted(kBorderRock, kSandstone, 0.35f);
    cCanvas stage(kSceneBackdropWidth, kSceneBackdropHeight, kBorderSkyTop);
    paintSky(stage, kBorderSkyTop, kBorderSkyHorizon, kHorizon);
    paintClouds(stage, 200, kCloud, 0.7f, 73);
    paintSun(stage, 140.0f, 64.0f, 22.0f, {255, 248, 222, 255}, 120.0f, 0.45f);
    paintRidge(stage, 222.0f, 22.0f, 0.008f, mixed(kBorderHills, kBorderSkyHorizon, 0.45f));
    paintRidge(stage, 238.0f, 10.0f, 0.017f, mixed(rock.base, kBorderSkyHorizon, 0.3f));
    paintGrass(stage, kHorizon, tinted(kBorderGrass, kSandstone, 0.35f), 0.9f, kBorderFlower, 79);
    paintCliff(stage, 480.0f, 150.0f, 300.0f, rock, 83);
    standObject(stage, drawFort(), 680.0f, 156.0f);
    paintRoad(stage, {262, kHeight, 510.0f, -130.0f, -50.0f, 6.0f, 90.0f, 0.85f, 0.2f, 89}, kBorderRoad);
    constexpr float kRocks[][3] = {{505.0f, 312.0f, 30.0f}, {548.0f, 306.0f, 20.0f}, {600.0f, 304.0f, 16.0f},
                                   {120.0f, 296.0f, 24.0f}, {200.0f, 286.0f, 12.0f}, {330.0f, 282.0f, 10.0f},
                                   {250.0f, 350.0f, 34.0f}, {460.0f, 356.0f, 16.0f}, {620.0f, 380.0f, 22.0f},
                                   {60.0f, 420.0f, 60.0f},  {700.0f, 450.0f, 76.0f}, {190.0f, 460.0f, 30.0f}};
    for (const auto& [x, foot, size] : kRocks)
        standObject(stage, drawStone(int(size * 1.7f), int(size), 2.4f, rock, 0.0f, uint32_t(x + foot)), x, foot);
    const sShades scrub = {{60, 70, 34, 255}, {96, 108, 52, 255}, {132, 140, 70, 255}};
    for (const auto& [x, foot, size] : {std::array{760.0f, 330.0f, 26.0f}, std::array{40.0f, 300.0f, 16.0f},
                                        std::array{420.0f, 296.0f, 12.0f}, std::array{150.0f, 370.0f, 20.0f}})
        standObject(stage, drawRoundTree(size, scrub), x, foot);
    paintVignette(stage, 0.35f);
    return stage;
}

// A column of smoke rising `height` from (x, base), leaning with the wind, widening (by `spread`) and
// thinning as it rises, its foot lit by the fire under it (by `ember`).
void paintSmoke(cCanvas& canvas, float x, float base, float height, uint32_t seed, float ember = 0.8f,
                float spread = 1.0f)
{
    for (int y = int(base - height); y < int(base); ++y)
    {
        const float up = (base - float(y)) / height;
        const float middle = x + spread * 70.0f * up * up + 14.0f * (grain(float(y) / 30.0f, 0.5f, seed) - 0.5f);
        const float half = spread * (10.0f + 50.0f * up);
        for (int px = int(middle - half); px <= int(middle + half); ++px)
        {
            const float across = std::abs(float(px) - middle) / half;
            const float puff = patches(float(px), float(y), 24.0f, seed + 1);
            const float amount = (1.0f - across * across) * (1.0f - up) * (0.3f + 1.2f * puff);
            const sRgba colour = mixed(kSmoke, kEmber, (1.0f - up) * (1.0f - up) * (1.0f - up) * ember);
            canvas.set(px, y, mixed(canvas.get(px, y), colour, std::min(0.85f, amount)));
        }
    }
}

// Flames licking up from the ground along `width` pixels about (x, base), yellow at their hearts.
void paintFlames(cCanvas& canvas, float x, float base, float width, uint32_t seed)
{
    for (int tongue = 0; tongue < 9; ++tongue)
    {
        const float at = x + width * (float(tongue) / 8.0f - 0.5f);
        const float tall = 6.0f + 16.0f * random01(tongue, 0, seed);
        const float half = 3.0f + 3.0f * random01(tongue, 1, seed);
        canvas.fillTriangle(at - half, base, at + half, base, at + half * 0.4f, base - tall, kEmber);
        canvas.fillTriangle(at - half * 0.5f, base, at + half * 0.5f, base, at + half * 0.2f, base - tall * 0.55f,
                            kFlame);
    }
}

// A burnt-out palisade: charred stakes of uneven height, some leaning, their broken tips glowing.
cCanvas drawBurntPalisade(uint32_t seed)
{
    cCanvas wall(180, 70, kClear);
    for (int stake = 0; stake < 15; ++stake)
    {
        const float x = 8.0f + float(stake) * 11.0f;
        const float height = 18.0f + 46.0f * random01(stake, 0, seed);
        const float lean = 12.0f * (random01(stake, 1, seed) - 0.5f);
        wall.fillLine(x, 68.0f, x + lean, 68.0f - height, 3.5f, kCharred);
        wall.fillLine(x - 1.0f, 66.0f, x + lean - 1.0f, 70.0f - height, 1.0f, scaled(kCharred, 1.6f));
        wall.fillCircle(x + lean, 68.0f - height, 2.2f, kEmber);
    }
    return wall;
}

// The frontier behind them at nightfall: the sky red over the dark hills where the fires burn low,
// smoke rising from them, burnt palisades by the road that leads away from them.
cCanvas makeFiresStage()
{
    constexpr int kHorizon = 246;
    cCanvas stage(kSceneBackdropWidth, kSceneBackdropHeight, kFireTop);
    paintSky(stage, kFireTop, kFireHorizon, kHorizon);
    paintStars(stage, 150, 91);
    constexpr float kFires[] = {150.0f, 420.0f, 650.0f};
    for (const float x : kFires)
        paintSmoke(stage, x, 236.0f, 220.0f, uint32_t(x));
    paintRidge(stage, 232.0f, 16.0f, 0.01f, {58, 38, 44, 255});
    for (const float x : kFires)
    {
        paintGlow(stage, x, 232.0f, 130.0f, kEmber, 0.5f);
        paintFlames(stage, x, 236.0f + 6.0f * std::sin(x), 40.0f, uint32_t(x) + 1);
    }
    paintGrass(stage, kHorizon, kBorderGrass, 0.38f, kBorderFlower, 97);
    paintGlow(stage, 400.0f, 250.0f, 320.0f, kEmber, 0.16f);
    paintRoad(stage, {250, kHeight, 410.0f, -30.0f, 24.0f, 8.0f, 100.0f, 0.3f, 0.3f, 101}, kBorderRoad);
    standObject(stage, drawBurntPalisade(103), 190.0f, 300.0f);
    standObject(stage, drawBurntPalisade(107), 640.0f, 292.0f);
    standObject(stage, drawStone(110, 64, 2.0f, {{30, 26, 28, 255}, {58, 50, 50, 255}, {110, 80, 62, 255}}, 0.0f, 109),
                70.0f, 470.0f);
    standObject(stage, drawStone(90, 52, 2.0f, {{30, 26, 28, 255}, {58, 50, 50, 255}, {110, 80, 62, 255}}, 0.0f, 113),
                730.0f, 460.0f);
    paintVignette(stage, 0.5f);
    return stage;
}

// A stone bridge of round arches: a level deck with its parapet, the arches open to what lies
// behind, each ringed with its voussoirs; coursed and lit on its left.
cCanvas drawStoneBridge(int width, int height, int arches)
{
    cCanvas bridge(unsigned(width), unsigned(height), kStone);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const bool joint = y % 6 == 0 || (x + (y / 6 % 2) * 6) % 12 == 0;
            const float light = (0.88f + 0.22f * grain(float(x) / 3.0f, float(y) / 3.0f, 127)) *
                                (1.05f - 0.2f * float(x) / float(width)) * (joint ? 0.85f : 1.0f);
            bridge.set(x, y, scaled(kStone, y < 6 ? light * 1.12f : light));
        }
    const float span = float(width) / float(arches);
    for (int arch = 0; arch < arches; ++arch)
    {
        const float cx = span * (float(arch) + 0.5f);
        const float radius = std::min(span * 0.38f, float(height) - 10.0f);
        bridge.fillRing(cx, float(height), radius, radius + 4.0f, scaled(kStone, 0.8f));
        bridge.fillCircle(cx, float(height), radius, kClear);
    }
    return bridge;
}

// A ford across the stream about row `y`: the water shallow and pale over gravel for `depth` rows
// either side, stepping stones along its middle.
void paintFord(cCanvas& canvas, const sStream& stream, float y, float depth, uint32_t seed)
{
    for (int row = int(y - depth); row <= int(y + depth); ++row)
    {
        const auto [middle, half, bank] = streamAt(stream, row);
        const float across = std::abs(float(row) - y) / depth;
        for (int x = int(middle - half); x <= int(middle + half); ++x)
        {
            const float gravel = grain(float(x) / 3.0f, float(row) / 2.0f, seed);
            const sRgba shallow = mixed(kGravel, shadeOf(stream.water, 0.9f), 0.25f + 0.5f * gravel);
            canvas.set(x, row, mixed(canvas.get(x, row), shallow, 0.85f * (1.0f - across * across)));
        }
    }
    const auto [middle, half, bank] = streamAt(stream, int(y));
    for (float x = middle - half + 14.0f; x < middle + half - 8.0f; x += 22.0f + 14.0f * random01(int(x), 0, seed))
        standObject(canvas,
                    drawStone(int(14.0f + 14.0f * random01(int(x), 1, seed)),
                              int(7.0f + 6.0f * random01(int(x), 2, seed)), 2.0f, kBorderRock, 0.4f,
                              seed + uint32_t(x)),
                    x, y + depth * (0.2f + 0.6f * random01(int(x), 3, seed)));
}

// Reeds in tufts along both banks of the stream from row `from` to row `to`, taller as they near.
void paintReeds(cCanvas& canvas, const sStream& stream, int from, int to, uint32_t seed)
{
    for (int y = from; y < to; y += 4)
        for (const float side : {-1.0f, 1.0f})
        {
            if (grain(float(y) / 10.0f, side, seed) < 0.5f)
                continue;
            const auto [middle, half, bank] = streamAt(stream, y);
            const float near = float(y - stream.top) / float(kHeight - stream.top);
            const float x = middle + side * (half + bank * 0.3f);
            for (int blade = 0; blade < 4; ++blade)
            {
                const float bx = x + float(blade - 2) * (1.5f + 2.0f * near);
                const float tall = (8.0f + 26.0f * near) * (0.6f + 0.4f * random01(y, blade, seed));
                canvas.fillLine(bx, float(y), bx + float(blade - 2) * 2.0f * near, float(y) - tall, 0.6f + 0.8f * near,
                                scaled(kReed, 0.8f + 0.15f * float(blade)));
            }
        }
}

// The Riverland on a fresh morning: a broad river winding down the valley between green hills, a
// stone bridge across it further up, a ford near by where the road from the Borderland meets the
// water and goes on along the far bank; reeds and round trees on the banks.
cCanvas makeRiverStage()
{
    constexpr int kHorizon = 218;
    cCanvas stage(kSceneBackdropWidth, kSceneBackdropHeight, kRiverSkyTop);
    paintSky(stage, kRiverSkyTop, kRiverSkyHorizon, kHorizon);
    paintClouds(stage, 190, kCloud, 0.8f, 131);
    paintSun(stage, 640.0f, 70.0f, 22.0f, {255, 250, 226, 255}, 130.0f, 0.4f);
    paintRidge(stage, 196.0f, 20.0f, 0.009f, mixed(kRiverHills, kRiverSkyHorizon, 0.45f));
    paintRidge(stage, 212.0f, 12.0f, 0.014f, mixed(kRiverHills, kRiverSkyHorizon, 0.15f));
    paintWoodsBand(stage, 226.0f, 14.0f, kMeadowWood, 0.8f, 137);
    paintGrass(stage, 224, kMeadowGrass, 0.95f, kMeadowFlower, 139);
    const sStream river = {228,    420.0f, 70.0f, 0.016f, -30.0f,       8.0f,
                           220.0f, 4.0f,   10.0f, 40.0f,  kMeadowWater, kMeadowBank};
    paintRoad(stage, {372, kHeight, 250.0f, -130.0f, 10.0f, 40.0f, 40.0f, 0.9f, 0.1f, 149}, kRoad);
    paintRoad(stage, {236, 380, 700.0f, -110.0f, 20.0f, 5.0f, 40.0f, 0.8f, 0.15f, 151}, kRoad);
    paintStream(stage, river, kRiverSkyHorizon);
    paintFord(stage, river, 384.0f, 14.0f, 157);
    paintReeds(stage, river, 250, kHeight, 163);
    const sStreamRow underBridge = streamAt(river, 262);
    const float bridgeWidth = underBridge.half * 2.0f + 70.0f;
    paintShadeBelow(stage, int(underBridge.middle - bridgeWidth / 2.0f), int(underBridge.middle + bridgeWidth / 2.0f),
                    262, 284, 0.35f);
    standObject(stage, drawStoneBridge(int(bridgeWidth), 34, 3), underBridge.middle, 266.0f);
    for (const auto& [x, foot, size] : {std::array{90.0f, 262.0f, 30.0f}, std::array{660.0f, 250.0f, 24.0f},
                                        std::array{40.0f, 360.0f, 56.0f}, std::array{730.0f, 330.0f, 50.0f}})
        standObject(stage, drawRoundTree(size, kMeadowWood), x, foot);
    paintVignette(stage, 0.3f);
    return stage;
}

// The rows `top` to `bottom` of the columns `left` to `right` laid in courses of stone `course` rows
// high, the joints darker, the faces grained; lit toward the left.
void courseMasonry(cCanvas& canvas, int left, int top, int right, int bottom, int course, uint32_t seed)
{
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
        {
            const bool joint = (y - top) % course == 0 || (x + ((y - top) / course % 2) * course) % (2 * course) == 0;
            const float light = (0.9f + 0.2f * grain(float(x) / 3.0f, float(y) / 3.0f, seed)) *
                                (1.08f - 0.22f * float(x - left) / float(right - left)) * (joint ? 0.84f : 1.0f);
            canvas.set(x, y, scaled(kStone, light));
        }
}

// A square gate tower `width` wide standing `height` high from the picture's foot at column `left`:
// coursed stone, a battlement, a dark gateway and a slit, a flag on its pole.
void drawGateTower(cCanvas& canvas, int left, int width, int height)
{
    const int foot = int(canvas.getHeight());
    const int top = foot - height;
    courseMasonry(canvas, left, top, left + width, foot, 7, 173);
    for (int x = left; x < left + width; x += 10)
        canvas.fillRect(x, top - 7, x + 6, top, scaled(kStone, 1.05f));
    canvas.fillRect(left + width - 8, top, left + width, foot, scaled(kStone, 0.72f));
    canvas.fillRoundedRect(left + width / 2 - 9, foot - 40, left + width / 2 + 9, foot - 14, 9.0f, kOpening);
    canvas.fillRoundedRect(left + width / 2 - 2, top + 14, left + width / 2 + 2, top + 28, 1.5f, kOpening);
    canvas.fillLine(float(left + width / 2), float(top - 7), float(left + width / 2), float(top - 30), 1.2f, kTimber);
    canvas.fillTriangle(float(left + width / 2 + 1), float(top - 30), float(left + width / 2 + 22), float(top - 25),
                        float(left + width / 2 + 1), float(top - 19), kFlag);
}

// The great bridge of the Riverland: a long span of `arches` round arches between two gate towers
// at its ends.
cCanvas drawGreatBridge(int span, int arches)
{
    constexpr int kTower = 44;
    constexpr int kDeck = 56;
    cCanvas bridge(unsigned(span + 2 * kTower), 130, kClear);
    const int foot = int(bridge.getHeight());
    bridge.drawOver(drawStoneBridge(span, kDeck, arches), kTower, foot - kDeck);
    for (int x = kTower; x < kTower + span; x += 9)
        bridge.fillRect(x, foot - kDeck - 6, x + 5, foot - kDeck, scaled(kStone, 1.08f));
    drawGateTower(bridge, 0, kTower, 100);
    drawGateTower(bridge, kTower + span, kTower, 100);
    return bridge;
}

// The thing mirrored in the river under its foot at (x, foot): darkened, broken by ripples and only
// where the river runs.
void paintReflection(cCanvas& canvas, const cCanvas& thing, float x, float foot, const sStream& river, uint32_t seed)
{
    const int width = int(thing.getWidth());
    const int height = int(thing.getHeight());
    const int left = int(x) - width / 2;
    for (int row = 0; row < height; ++row)
    {
        const int y = int(foot) + row;
        const auto [middle, half, bank] = streamAt(river, y);
        const int shift = int(std::lround(2.5f * std::sin(float(y) * 0.9f)));
        for (int column = 0; column < width; ++column)
        {
            const int px = left + column + shift;
            const sRgba mirrored = thing.get(column, height - 1 - row);
            if (mirrored.a == 0 || std::abs(float(px) - middle) > half ||
                grain(float(px) / 24.0f, float(y) / 1.6f, seed) > 0.72f)
                continue;
            const float fade = 0.8f * (1.0f - 0.5f * float(row) / float(height)) * float(mirrored.a) / 255.0f;
            canvas.set(px, y, mixed(canvas.get(px, y), scaled(mirrored, 0.7f), fade));
        }
    }
}

// The great bridge at sunset: the broad river coming down the valley out of the low sun, the long
// bridge of many arches with its gate towers across it, mirrored in the water; the road from its
// near end runs down the left bank, where the villagers walk away from it.
cCanvas makeGreatBridgeStage()
{
    constexpr int kHorizon = 206;
    constexpr sRgba kSunsetTop = {72, 86, 150, 255};
    constexpr sRgba kSunsetHorizon = {250, 186, 116, 255};
    cCanvas stage(kSceneBackdropWidth, kSceneBackdropHeight, kSunsetTop);
    paintSky(stage, kSunsetTop, kSunsetHorizon, kHorizon);
    paintClouds(stage, 170, {246, 170, 140, 255}, 0.6f, 211);
    paintSun(stage, 470.0f, 178.0f, 26.0f, kDuskSun, 190.0f, 0.6f);
    paintRidge(stage, 190.0f, 18.0f, 0.01f, mixed(kRiverHills, kSunsetHorizon, 0.5f));
    paintWoodsBand(stage, 214.0f, 14.0f, kMeadowWood, 0.62f, 213);
    paintGrass(stage, 212, tinted(kMeadowGrass, kSunsetHorizon, 0.15f), 0.82f, kMeadowFlower, 217);
    const sStream river = {212,    470.0f, 24.0f, 0.012f, -110.0f,      12.0f,
                           200.0f, 4.0f,   12.0f, 30.0f,  kMeadowWater, kMeadowBank};
    paintRoad(stage, {318, kHeight, 356.0f, -200.0f, -20.0f, 14.0f, 50.0f, 0.85f, 0.15f, 219}, kRoad);
    paintStream(stage, river, kSunsetHorizon);
    paintGlow(stage, 500.0f, 270.0f, 120.0f, kDuskSun, 0.3f);
    paintReeds(stage, river, 330, kHeight, 223);
    const sStreamRow underBridge = streamAt(river, 318);
    const int span = int(underBridge.half * 2.0f + 2.0f * underBridge.bank + 40.0f);
    const cCanvas bridge = drawGreatBridge(span, 5);
    paintReflection(stage, bridge, underBridge.middle, 318.0f, river, 227);
    paintShadeBelow(stage, int(underBridge.middle) - span / 2 - 44, int(underBridge.middle) + span / 2 + 44, 318, 336,
                    0.3f);
    standObject(stage, bridge, underBridge.middle, 318.0f);
    for (const auto& [x, foot, size] : {std::array{70.0f, 250.0f, 30.0f}, std::array{750.0f, 236.0f, 26.0f},
                                        std::array{36.0f, 420.0f, 60.0f}, std::array{770.0f, 460.0f, 64.0f}})
        standObject(stage, drawRoundTree(size, tinted(kMeadowWood, kSunsetHorizon, 0.1f)), x, foot);
    paintVignette(stage, 0.4f);
    return stage;
}

// A mountain: its summit's column and row and half its width at the foot of the range.
struct sPeak
{
    float x, top, half;
};

// Mountains standing on row `base`, each lit on its left flank and shaded on its right along a
// wavering ridge, furrowed by gullies running down its flanks, capped with snow down to `snowline`
// (0 the summit, 1 the foot) along a ragged edge, and hazed `haze` of the way toward the air's
// colour, more toward its foot.
void paintPeaks(cCanvas& canvas, std::initializer_list<sPeak> peaks, float base, float snowline, sRgba air, float haze,
                uint32_t seed)
{
    for (const sPeak& peak : peaks)
        for (int y = std::max(0, int(peak.top)); y < int(base); ++y)
        {
            const float down = (float(y) - peak.top) / (base - peak.top);
            const float ridge = peak.x + peak.half * down * 0.4f * (grain(float(y) / 14.0f, peak.x, seed) - 0.5f);
            for (int x = int(peak.x - peak.half * down * 1.2f); x <= int(peak.x + peak.half * down * 1.2f); ++x)
            {
                const float side = float(x) < ridge ? -1.0f : 1.0f;
                const float reach = peak.half * down * (0.9f + 0.25f * grain(float(y) / 6.0f, side * 9.0f, seed + 1));
                const float across = (float(x) - ridge) / std::max(reach, 1.0f);
                if (std::abs(across) > 1.0f)
                    continue;
                const float gully = grain(across * 7.0f + 3.0f * down, down * 2.5f, seed + 2);
                const float ragged = 0.3f * (grain(float(x) / 6.0f, float(y) / 5.0f, seed + 3) - 0.5f);
                const bool snowy = down < snowline + ragged + 0.35f * (gully - 0.5f);
                const float lit = side < 0.0f ? 0.8f + 0.15f * across : 0.35f - 0.1f * across;
                const sRgba colour = snowy ? mixed(kSnowShade, kSnow.light, lit + 0.3f * (gully - 0.5f))
                                           : shadeOf(kSnowRock, lit * 0.7f + 0.5f * (gully - 0.5f));
                canvas.set(x, y, mixed(colour, air, haze + (1.0f - haze) * 0.6f * down * down));
            }
        }
}

// Firs in a clump about (x, foot), `count` of them, `height` tall, the back ones smaller, snow on
// their tiers.
void standSnowyFirs(cCanvas& canvas, float x, float foot, int count, float height, uint32_t seed)
{
    for (int fir = 0; fir < count; ++fir)
    {
        const float back = float(count - 1 - fir) / float(std::max(count - 1, 1));
        const float size = height * (1.0f - 0.35f * back) * (0.8f + 0.35f * random01(fir, 0, seed));
        standObject(canvas, drawFir(size, 0.55f + 0.2f * (1.0f - back), 1.0f),
                    x + height * 0.9f * (random01(fir, 1, seed) - 0.5f) * float(count) * 0.5f, foot - 14.0f * back);
    }
}

// A signpost by the way: a post with two boards pointing up the road and back, snow on their tops.
cCanvas drawSignpost()
{
    cCanvas post(56, 70, kClear);
    post.fillRect(25, 8, 31, 70, kTimber);
    post.fillRect(29, 8, 31, 70, scaled(kTimber, 0.7f));
    post.fillTriangle(6.0f, 20.0f, 14.0f, 13.0f, 14.0f, 27.0f, scaled(kTimber, 1.2f));
    post.fillRect(14, 13, 44, 27, scaled(kTimber, 1.2f));
    post.fillTriangle(50.0f, 38.0f, 42.0f, 31.0f, 42.0f, 45.0f, scaled(kTimber, 1.05f));
    post.fillRect(12, 31, 42, 45, scaled(kTimber, 1.05f));
    for (const int board : {13, 31})
        post.fillRoundedRect(10, board - 3, 46, board + 1, 2.0f, kSnow.light);
    post.fillRoundedRect(23, 4, 33, 9, 2.0f, kSnow.light);
    return post;
}

// The road up into the Snowfield: white peaks under a pale winter sky, snowy slopes with firs in
// clumps, the road winding up through the snow toward a pass, a signpost by the way.
cCanvas makeSnowRoadStage()
{
    constexpr int kHorizon = 250;
    cCanvas stage(kSceneBackdropWidth, kSceneBackdropHeight, kSnowSkyTop);
    paintSky(stage, kSnowSkyTop, kSnowSkyHorizon, kHorizon);
    paintSun(stage, 180.0f, 70.0f, 18.0f, {255, 252, 238, 255}, 110.0f, 0.35f);
    paintClouds(stage, 150, kCloud, 0.5f, 231);
    paintPeaks(stage,
               {{120.0f, 90.0f, 200.0f}, {330.0f, 60.0f, 180.0f}, {560.0f, 76.0f, 220.0f}, {760.0f, 100.0f, 190.0f}},
               250.0f, 0.5f, kSnowSkyHorizon, 0.35f, 233);
    paintPeaks(stage, {{40.0f, 170.0f, 150.0f}, {250.0f, 180.0f, 170.0f}, {640.0f, 160.0f, 160.0f}}, 270.0f, 0.7f,
               kSnowHills, 0.15f, 237);
    paintMist(stage, 246.0f, 20.0f, kSnowSkyHorizon, 0.6f, 241);
    paintGrass(stage, 262, kSnow, 1.0f, kTwig, 239);
    paintRoad(stage, {258, kHeight, 430.0f, -70.0f, 70.0f, 3.0f, 62.0f, 0.85f, 0.2f, 243}, kSnowRoad);
    standSnowyFirs(stage, 160.0f, 290.0f, 5, 60.0f, 247);
    standSnowyFirs(stage, 640.0f, 300.0f, 6, 70.0f, 251);
    standSnowyFirs(stage, 60.0f, 420.0f, 3, 130.0f, 257);
    standSnowyFirs(stage, 740.0f, 440.0f, 3, 150.0f, 263);
    standObject(stage, drawSignpost(), 540.0f, 392.0f);
    paintVignette(stage, 0.3f);
    return stage;
}

// Snowflakes scattered over the whole backdrop, bigger the nearer (lower) they fall, each in a soft
// halo.
cCanvas makeSnowfall()
{
    cCanvas flakes(kSceneBackdropWidth, kSceneBackdropHeight, kClear);
    for (int flake = 0; flake < 260; ++flake)
    {
        const float x = random01(flake, 0, 269) * float(kWidth);
        const float y = random01(flake, 1, 269) * float(kHeight);
        const float radius = 0.8f + 2.2f * random01(flake, 2, 269) * (0.4f + 0.6f * y / float(kHeight));
        flakes.fillCircle(x, y, radius + 1.0f, {255, 255, 255, 70});
        flakes.fillCircle(x, y, radius, {255, 255, 255, 220});
    }
    return flakes;
}

// A gull gliding: white wings bent at the wrist with dark tips.
cCanvas makeGull()
{
    constexpr sRgba kWing = {246, 246, 244, 255};
    constexpr sRgba kTip = {60, 62, 70, 255};
    cCanvas gull(44, 18, kClear);
    gull.fillLine(22.0f, 9.0f, 12.0f, 4.0f, 2.2f, kWing);
    gull.fillLine(12.0f, 4.0f, 3.0f, 8.0f, 1.6f, kWing);
    gull.fillLine(22.0f, 9.0f, 32.0f, 4.0f, 2.2f, kWing);
    gull.fillLine(32.0f, 4.0f, 41.0f, 8.0f, 1.6f, kWing);
    gull.fillCircle(3.0f, 8.0f, 1.4f, kTip);
    gull.fillCircle(41.0f, 8.0f, 1.4f, kTip);
    gull.fillCircle(22.0f, 10.0f, 2.6f, kWing);
    return finishObject(gull, 1.0f);
}

} // namespace

std::vector<std::pair<std::string, cCanvas>> makeRegionScenePictures()
{
    std::vector<std::pair<std::string, cCanvas>> made;
    made.emplace_back("cutscenes/cutscene04/lantern_glow.png", makeGlow(96, 96, kLamp, 110.0f));
    made.emplace_back("cutscenes/cutscene05/stones.png", makeStonesStage());
    made.emplace_back("cutscenes/cutscene05/wayfarers.png", makeWayfarers(0.9f));
    made.emplace_back("cutscenes/cutscene05/border_road.png", makeBorderStage());
    made.emplace_back("cutscenes/cutscene05/travellers.png", makeWayfarers(0.55f));
    made.emplace_back("cutscenes/cutscene05/hawk.png", makeHawk());
    made.emplace_back("cutscenes/cutscene06/fires.png", makeFiresStage());
    made.emplace_back("cutscenes/cutscene06/wayfarers.png", makeWayfarers(0.9f));
    made.emplace_back("cutscenes/cutscene06/embers.png", makeGlow(760, 150, kEmber, 150.0f));
    made.emplace_back("cutscenes/cutscene06/river.png", makeRiverStage());
    made.emplace_back("cutscenes/cutscene06/wayfarers_ford.png", makeWayfarers(0.7f));
    made.emplace_back("cutscenes/cutscene07/great_bridge.png", makeGreatBridgeStage());
    made.emplace_back("cutscenes/cutscene07/wayfarers.png", makeWayfarers(0.8f));
    made.emplace_back("cutscenes/cutscene07/snow_road.png", makeSnowRoadStage());
    made.emplace_back("cutscenes/cutscene07/travellers.png", makeWayfarers(0.55f));
    made.emplace_back("cutscenes/cutscene07/snowfall.png", makeSnowfall());
    made.emplace_back("cutscenes/cutscene08/gull.png", makeGull());
    // The stages' backdrops (the snowfall over its stage is no backdrop).
    for (auto& [path, canvas] : made)
        if (canvas.getWidth() == kSceneBackdropWidth && canvas.getHeight() == kSceneBackdropHeight &&
            !path.ends_with("snowfall.png"))
            shadeCaptionBand(canvas);
    return made;
}

} // namespace pictures
