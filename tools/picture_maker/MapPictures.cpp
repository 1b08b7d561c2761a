/*
 * Paints the campaign map and the small pictures laid over it: trails, level faces, badges,
 * labels, flags, buttons and the locked panel. Two tables of level places drive the map: the
 * nearest place decides each pixel's land, and the lines between places keep the scenery off the
 * trails. The background is built in layers on one canvas, and later layers read the colours
 * already painted there to find water and beach, so the order of painting is part of the result.
 * Level places are measured from the map's centre, while the painters work in canvas pixels from
 * its upper left corner.
 */
#include "tools/picture_maker/MapPictures.h"

#include "tools/picture_maker/Noise.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace pictures {

namespace {

// The water colours keep blue more than 12 above green, which is how isWater knows them again on
// the canvas. A new water colour has to keep that gap, or trees and rocks will be scattered over
// it.
constexpr sRgba kRiver = {70, 120, 190, 255};
constexpr sRgba kRiverLight = {110, 160, 220, 255};
constexpr sRgba kBank = {200, 184, 130, 255};
constexpr sRgba kSea = {52, 104, 170, 255};
constexpr sRgba kShallows = {92, 150, 204, 255};
constexpr sRgba kSand = {226, 206, 150, 255};
constexpr sRgba kIce = {200, 220, 236, 255};
constexpr sRgba kLake = {96, 140, 200, 255};
constexpr sRgba kRock = {128, 120, 108, 255};
constexpr sRgba kField = {160, 176, 84, 255};
constexpr sRgba kOutline = {56, 36, 18, 255};
constexpr sRgba kPeatPool = {40, 58, 70, 255};
constexpr sRgba kPeatGlint = {96, 124, 140, 255};
constexpr sRgba kReed = {150, 138, 72, 255};
constexpr sRgba kReedLight = {196, 180, 108, 255};
constexpr sRgba kReedHead = {84, 56, 34, 255};
constexpr sRgba kHeather = {128, 70, 128, 255};
constexpr sRgba kHeatherLight = {170, 110, 164, 255};
constexpr sRgba kGranite = {156, 154, 160, 255};
constexpr sRgba kGraniteShade = {96, 94, 104, 255};
constexpr sRgba kSnowCap = {240, 242, 248, 255};
// Indexed by the face number given to makeLevelFace, so the order here has to follow the numbering
// its callers use.
constexpr sRgba kLevelFills[kLevelFaceCount] = {
    {196, 60, 50, 255}, {230, 96, 80, 255}, {150, 40, 34, 255}, {128, 128, 128, 255}, kSelectedFace};
constexpr sRgba kGlow = {255, 236, 140, 110};
constexpr sRgba kPole = {90, 60, 30, 255};
constexpr sRgba kCloth = {220, 40, 40, 255};
constexpr sRgba kPanelWood = {110, 80, 60, 255};
// The least spacing of the dots on a trail of at least this length; makeMapPath stretches it so
// that the dots come out even.
constexpr float kTrailStep = 14.0f;
constexpr float kTrailDot = 4.0f;
// The trail's bed reaches this far from its line; a path picture keeps a pixel more around it.
constexpr float kTrailReach = kTrailDot + 2.0f;
// Comes to 6 + 2 = 8 pixels, so the bed's circles around the end points stay inside the picture.
constexpr int kPathMargin = int(kTrailReach) + 2;

// Signed, so that loops and differences with coordinates below zero don't wrap as they would with
// the unsigned sizes.
int side(unsigned length) { return int(length); }

constexpr sRgba kTrailBed = {236, 214, 160, 255};
// Where the first level's trail comes from, near the lower left corner.
constexpr sMapPoint kTrailStart = {-480.0f, 360.0f};

// The look of a map part's land.
struct sMapStyle
{
    // The shadows of rocks, trees and clearings are darker shades of this colour, so changing it
    // moves them too.
    sRgba land;
    sRgba crown;
    sRgba crownLight;
    sRgba clearing;
    // Pines (triangles) rather than round crowns.
    bool pines;
    // Trees stand where the woods' noise (0 to 1) passes this: lower, denser woods.
    float woods;
    // Ploughed fields, grey rocks and flowers scattered over the land.
    bool fields;
    bool rocks;
    bool flowers;
    // Dark pools edged with reeds, reeds, heather clumps and granite crags scattered over the land.
    bool pools = false;
    bool reeds = false;
    bool heather = false;
    bool crags = false;
};

// Indexed by the value of eMapLand (cLandMap::style), so the entries must stand in the order of
// that enum. The flags for pools, reeds, heather and crags default to false, which is why the
// first six entries leave them out.
constexpr sMapStyle kStyles[] = {
    // meadow
    {kMapLand, {46, 98, 44, 255}, {86, 140, 70, 255}, {196, 176, 120, 255}, false, 0.6f, true, false, true},
    // forest
    {{84, 128, 64, 255}, {30, 74, 36, 255}, {62, 112, 54, 255}, {176, 160, 108, 255}, false, 0.3f, false, false, false},
    // borderland
    {{178, 164, 102, 255},
     {96, 104, 52, 255},
     {130, 136, 72, 255},
     {206, 186, 136, 255},
     false,
     0.68f,
     false,
     true,
     false},
    // riverland
    {{104, 162, 88, 255},
     {44, 104, 56, 255},
     {80, 146, 76, 255},
     {198, 182, 128, 255},
     false,
     0.6f,
     true,
     false,
     false},
    // snowfield
    {{226, 232, 240, 255},
     {40, 80, 64, 255},
     {70, 116, 90, 255},
     {200, 200, 196, 255},
     true,
     0.58f,
     false,
     false,
     false},
    // coast
    {{206, 196, 138, 255},
     {64, 120, 60, 255},
     {100, 156, 80, 255},
     {226, 212, 160, 255},
     false,
     0.7f,
     false,
     false,
     true},
    // fen: olive sedge, alder clumps
    {.land = {112, 128, 72, 255},
     .crown = {58, 80, 44, 255},
     .crownLight = {92, 114, 58, 255},
     .clearing = {176, 156, 108, 255},
     .pines = false,
     .woods = 0.74f,
     .fields = false,
     .rocks = false,
     .flowers = false,
     .pools = true,
     .reeds = true},
    // highland: brown heath, pines, grey rocks
    {.land = {132, 106, 100, 255},
     .crown = {40, 70, 54, 255},
     .crownLight = {70, 104, 76, 255},
     .clearing = {184, 170, 144, 255},
     .pines = true,
     .woods = 0.76f,
     .fields = false,
     .rocks = true,
     .flowers = false,
     .heather = true,
     .crags = true},
};

// The map parts of a campaign: the style of each, from its first level on.
struct sMapPart
{
    // The parts are listed with this rising; cLandMap::landOf relies on it.
    size_t firstLevel;
    eMapLand land;
};

// Smooth value noise of the cell size: 0 to 1.
float smoothNoise(float x, float y, float cell, int seed) { return hashedNoise(x / cell, y / cell, uint32_t(seed)); }

// Moves a place measured from the map's centre, with y growing downwards, to canvas pixels: (0, 0)
// becomes the canvas's middle.
sMapPoint onCanvas(const sMapPoint& point)
{
    return {point.x + float(kMapWidth) / 2.0f, point.y + float(kMapHeight) / 2.0f};
}

// The map's land by pixel: the style of the nearest level's part, the borders made ragged by noise.
class cLandMap
{
public:
    // Works out the land of every pixel once, comparing each with every level, so that the
    // painters can look it up cheaply afterwards. The parts must not be empty, as landOf reads the
    // first one.
    cLandMap(const std::vector<sMapPoint>& levels, const std::vector<sMapPart>& parts)
        : m_lands(size_t(kMapWidth) * kMapHeight)
    {
        for (int y = 0; y < side(kMapHeight); ++y)
            for (int x = 0; x < side(kMapWidth); ++x)
            {
                // The pixel asks for the level nearest to a point shifted by up to 30 pixels each
                // way: noise of 0.8 shifts it by 60 * 0.3 = 18. The two seeds differ so that the
                // shifts in x and y are independent.
                const float px = float(x) + 60.0f * (smoothNoise(float(x), float(y), 70.0f, 11) - 0.5f);
                const float py = float(y) + 60.0f * (smoothNoise(float(x), float(y), 70.0f, 12) - 0.5f);
                m_lands[index(x, y)] = landOf(nearestLevel(levels, px, py), parts);
            }
    }

    // A point outside the map takes the land of the nearest edge pixel, so scenery near the border
    // needs no check of its own.
    eMapLand at(int x, int y) const
    {
        return m_lands[index(std::clamp(x, 0, side(kMapWidth) - 1), std::clamp(y, 0, side(kMapHeight) - 1))];
    }
    const sMapStyle& style(int x, int y) const { return kStyles[size_t(at(x, y))]; }

private:
    static size_t index(int x, int y) { return size_t(y) * kMapWidth + size_t(x); }

    // Compares squared distances, which order the same as the distances and need no root. On a tie
    // the lower level wins, as only a strictly smaller distance replaces the best.
    static size_t nearestLevel(const std::vector<sMapPoint>& levels, float x, float y)
    {
        size_t nearest = 0;
        float best = 1e18f;
        for (size_t level = 0; level < levels.size(); ++level)
        {
            const sMapPoint at = onCanvas(levels[level]);
            const float distance = (at.x - x) * (at.x - x) + (at.y - y) * (at.y - y);
            if (distance < best)
            {
                best = distance;
                nearest = level;
            }
        }
        return nearest;
    }

    // The last part that starts at or before the level wins. With parts from 0, 6, 12 and 19,
    // level 13 passes the first three and ends in the one from 12.
    static eMapLand landOf(size_t level, const std::vector<sMapPart>& parts)
    {
        eMapLand land = parts.front().land;
        for (const sMapPart& part : parts)
            if (level >= part.firstLevel)
                land = part.land;
        return land;
    }

    // One land for each pixel, row by row, as index() counts them.
    std::vector<eMapLand> m_lands;
};

// Patches of lighter and darker land at two sizes, so that no stretch is flat.
void paintLandTexture(cCanvas& canvas, const cLandMap& lands)
{
    for (int y = 0; y < side(kMapHeight); ++y)
        for (int x = 0; x < side(kMapWidth); ++x)
        {
            // The two noises together scale the land's colour between 0.9 and 0.9 + 0.14 + 0.06 =
            // 1.1. Both seeds are used by this painter alone, so the patches don't follow the
            // woods or the land's borders.
            const float large = smoothNoise(float(x), float(y), 96.0f, 1);
            const float small = smoothNoise(float(x), float(y), 12.0f, 2);
            canvas.set(x, y, scaled(lands.style(x, y).land, 0.9f + 0.14f * large + 0.06f * small));
        }
}

// The distance from the point (canvas pixels) to the nearest level place or trail between them.
float distanceToTrails(float x, float y, const std::vector<sMapPoint>& levels)
{
    // Walks the line from kTrailStart through the levels in their order and keeps the least
    // distance to a segment. With no levels the huge start value comes back, which reads as far
    // from any trail.
    float nearest = 1e9f;
    sMapPoint from = onCanvas(kTrailStart);
    for (const sMapPoint& level : levels)
    {
        const sMapPoint to = onCanvas(level);
        const float dx = to.x - from.x;
        const float dy = to.y - from.y;
        // The share of the segment at which the point's foot falls, held to its ends. On a segment
        // from (0, 0) to (10, 0) the point (4, 3) gives 0.4 and distance 3, while (14, 3) gives 1
        // and distance 5. Places that follow each other must differ, as the squared length is the
        // divisor.
        const float t = std::clamp(((x - from.x) * dx + (y - from.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        nearest = std::min(nearest, std::hypot(x - from.x - t * dx, y - from.y - t * dy));
        from = to;
    }
    return nearest;
}

// Tells water by the colour on the canvas, so it sees just what has been painted before the call.
// Ice counts, 236 over 220, and so does heather, 128 over 70, which keeps later rocks and trees
// from being rooted on a clump. The sandy river banks don't count, nor does snow, whose blue is
// only 8 above its green.
bool isWater(const cCanvas& canvas, float x, float y)
{
    const sRgba colour = canvas.get(int(x), int(y));
    return int(colour.b) > int(colour.g) + 12;
}

// Matches the beach's colour exactly, which works because paintSea sets kSand unshaded. Shading
// the beach would hide it from this test and let trees grow there.
bool isSand(const cCanvas& canvas, float x, float y)
{
    const sRgba colour = canvas.get(int(x), int(y));
    return colour.r == kSand.r && colour.g == kSand.g && colour.b == kSand.b;
}

// Ploughed fields of two crops where the land has fields: furrows across each, a darker hedge along
// its foot.
void paintFields(cCanvas& canvas, const cLandMap& lands, const std::vector<sMapPoint>& levels)
{
    const sRgba crops[] = {kField, {196, 180, 96, 255}, {132, 170, 74, 255}};
    // Forty tries, not forty fields: a place that fails the tests below is dropped, not moved.
    // Each property draws its number with its own second argument, and the third keeps these draws
    // apart from the other painters'.
    for (int field = 0; field < 40; ++field)
    {
        const float x = 20.0f + hashed01(field, 0, 3) * 940.0f;
        const float y = 20.0f + hashed01(field, 1, 3) * 700.0f;
        const int width = 60 + int(hashed01(field, 2, 3) * 50.0f);
        const int height = 40 + int(hashed01(field, 3, 3) * 30.0f);
        const float centreX = x + float(width) / 2.0f;
        const float centreY = y + float(height) / 2.0f;
        // Only the centre is tested, so a field's edge may reach over a land's border. Half of the
        // widest field is 55 pixels, which keeps its sides off a trail running past 64 pixels to
        // the left or right.
        if (!lands.style(int(centreX), int(centreY)).fields || distanceToTrails(centreX, centreY, levels) < 64.0f ||
            isWater(canvas, centreX, centreY))
            continue;
        const sRgba crop = crops[field % 3];
        // The dark shape lies three pixels lower and goes first; the crop then covers all of it
        // but the strip along the foot.
        canvas.fillRoundedRect(int(x), int(y) + 3, int(x) + width, int(y) + height + 3, 6.0f, scaled(crop, 0.7f));
        canvas.fillRoundedRect(int(x), int(y), int(x) + width, int(y) + height, 6.0f, crop);
        // Furrows start five pixels in and repeat every six. A field 40 high at y = 100 gets them
        // at 105, 111, 117, 123, 129 and 135.
        for (int furrow = int(y) + 5; furrow < int(y) + height - 3; furrow += 6)
            canvas.fillRect(int(x) + 4, furrow, int(x) + width - 4, furrow + 2, scaled(crop, 0.88f));
    }
}

// A stroke of water along the course (canvas points), between sandy banks, wider downstream.
void paintRiver(cCanvas& canvas, const std::vector<sMapPoint>& course, float width)
{
    // Each colour runs the whole course before the next begins. Finishing one segment at a time
    // would lay the next segment's bank across the water already painted.
    for (const auto& [widen, colour] : {std::pair{8.0f, kBank}, std::pair{0.0f, kRiver}, std::pair{-8.0f, kRiverLight}})
        for (size_t point = 1; point < course.size(); ++point)
        {
            // Runs from 1/n to (n - 1)/n along the n points of the course, and the width from 0.6
            // to nearly 1.2 times the given one. The first segment of the ten-point river of width
            // 22 is 22 * 0.66 = 14.5 wide, and its last 25.1.
            const float grow = float(point) / float(course.size());
            const float radius = (width * (0.6f + 0.6f * grow) + widen) / 2.0f;
            const sMapPoint& a = course[point - 1];
            const sMapPoint& b = course[point];
            // The light stripe sits three pixels to the left of the middle. Its radius needs the
            // lower limit: a stream of width 10 starts 7.2 wide, and 7.2 - 8 would give a negative
            // one.
            canvas.fillLine(a.x - (widen < 0.0f ? 3.0f : 0.0f), a.y, b.x - (widen < 0.0f ? 3.0f : 0.0f), b.y,
                            std::max(radius, 1.0f), colour);
        }
}

// The sea beyond a ragged shore along the right edge and the bottom's right part: a beach, shallows,
// then deep water.
void paintSea(cCanvas& canvas)
{
    for (int y = 0; y < side(kMapHeight); ++y)
        for (int x = 0; x < side(kMapWidth); ++x)
        {
            const float fx = float(x);
            const float fy = float(y);
            // How far the pixel lies below the bottom shore at y = 670. Left of x = 560 that shore
            // sinks by 0.8 pixels for each pixel, so at x = 460 it is at 750.
            const float bottom = fy - 670.0f - std::max(0.0f, 560.0f - fx) * 0.8f;
            // How far the pixel lies out to sea, negative on land: the largest of the distances
            // past the right shore, the bottom shore and a slant that cuts the corner between
            // them, made ragged by up to 15 pixels. At (990, 300) with noise 0.5 this is 5, which
            // falls in the shallows.
            const float past =
                std::max({fx - 985.0f, bottom, fx + fy - 1640.0f}) + 30.0f * (smoothNoise(fx, fy, 40.0f, 21) - 0.5f);
            if (past > 18.0f)
                canvas.set(x, y, scaled(kSea, 0.94f + 0.1f * smoothNoise(fx, fy, 16.0f, 23)));
            else if (past > 0.0f)
                canvas.set(x, y, kShallows);
            else if (past > -14.0f)
                canvas.set(x, y, kSand);
        }
}

// Lakes with a rim of ice at the canvas points.
void paintLakes(cCanvas& canvas, const std::vector<sMapPoint>& lakes, float radius)
{
    for (const sMapPoint& lake : lakes)
    {
        // The larger circle of ice goes first, and the lake over it leaves a rim ten pixels wide.
        // The rim counts as water too, so nothing is rooted on it.
        canvas.fillCircle(lake.x, lake.y, radius + 10.0f, kIce);
        canvas.fillCircle(lake.x, lake.y, radius, kLake);
        canvas.fillCircle(lake.x - radius * 0.25f, lake.y - radius * 0.25f, radius * 0.4f, {130, 170, 220, 255});
    }
}

// Grey rocks, each lit on its upper left, where the land has rocks.
void paintRocks(cCanvas& canvas, const cLandMap& lands, const std::vector<sMapPoint>& levels)
{
    // Five hundred tries over the whole map, of which those on land without rocks, near a trail or
    // in water are skipped. The number of rocks therefore grows with the area of rocky land.
    for (int rock = 0; rock < 500; ++rock)
    {
        const float x = hashed01(rock, 0, 7) * float(kMapWidth);
        const float y = hashed01(rock, 1, 7) * float(kMapHeight);
        if (!lands.style(int(x), int(y)).rocks || distanceToTrails(x, y, levels) < 40.0f || isWater(canvas, x, y))
            continue;
        const float size = 4.0f + hashed01(rock, 2, 7) * 6.0f;
        // The shadow goes first, a little to the lower right, in a darker shade of the land under
        // the rock.
        canvas.fillCircle(x + 2.0f, y + 3.0f, size, scaled(lands.style(int(x), int(y)).land, 0.6f));
        canvas.fillCircle(x, y, size, kRock);
        canvas.fillCircle(x - size * 0.3f, y - size * 0.3f, size * 0.5f, scaled(kRock, 1.3f));
    }
}

// Flowers dotted where the land has them.
void paintFlowers(cCanvas& canvas, const cLandMap& lands)
{
    const sRgba petals[] = {{236, 222, 120, 255}, {240, 240, 236, 255}, {214, 110, 150, 255}};
    for (int flower = 0; flower < 1600; ++flower)
    {
        const float x = hashed01(flower, 0, 9) * float(kMapWidth);
        const float y = hashed01(flower, 1, 9) * float(kMapHeight);
        // The limit on red keeps flowers off the beach, whose red is 226, and off the lightest
        // patches of the Coast's land, 206 scaled by up to 1.1. Trails are not tested, and a
        // level's clearing is painted later over any flower under it.
        if (lands.style(int(x), int(y)).flowers && !isWater(canvas, x, y) && canvas.get(int(x), int(y)).r < 220)
            canvas.fillCircle(x, y, 1.6f, petals[flower % 3]);
    }
}

// Reeds: a tuft of stalks leaning a little, a dark head on some, rooted at (x, y).
void paintReedTuft(cCanvas& canvas, float x, float y, int tuft)
{
    // The feet stand at -3.75, -1.25, 1.25 and 3.75 from x. Height, lean and head draw from
    // separate ranges of the second argument (0 to 3, 4 to 7, 8 to 11), so they vary
    // independently.
    for (int stalk = 0; stalk < 4; ++stalk)
    {
        const float foot = x + (float(stalk) - 1.5f) * 2.5f;
        const float top = y - 7.0f - hashed01(tuft, stalk, 15) * 6.0f;
        const float lean = (hashed01(tuft, stalk + 4, 15) - 0.4f) * 4.0f;
        canvas.fillLine(foot, y, foot + lean, top, 0.8f, stalk % 2 == 0 ? kReed : kReedLight);
        if (hashed01(tuft, stalk + 8, 15) > 0.6f)
            canvas.fillCircle(foot + lean, top + 1.5f, 1.4f, kReedHead);
    }
}

// Still, dark pools where the land has them, each a few overlapping rounds with reeds at its rim.
void paintPools(cCanvas& canvas, const cLandMap& lands, const std::vector<sMapPoint>& levels)
{
    for (int pool = 0; pool < 300; ++pool)
    {
        const float x = hashed01(pool, 0, 13) * float(kMapWidth);
        const float y = hashed01(pool, 1, 13) * float(kMapHeight);
        const float size = 8.0f + hashed01(pool, 2, 13) * 10.0f;
        // The limit grows with the pool, as its rounds reach out from the point by nearly twice
        // the size. A pool of size 10 must be 48 pixels from the trail's line, and its rim reaches
        // at most about 21 of them.
        if (!lands.style(int(x), int(y)).pools || distanceToTrails(x, y, levels) < size * 1.6f + 32.0f ||
            isWater(canvas, x, y))
            continue;
        for (int round = 0; round < 3; ++round)
        {
            // The rounds shift twice as far sideways as up and down, which makes the pool wider
            // than it is high.
            const float rx = x + (hashed01(pool, 3 + round, 13) - 0.5f) * size * 1.6f;
            const float ry = y + (hashed01(pool, 6 + round, 13) - 0.5f) * size * 0.8f;
            canvas.fillCircle(rx, ry, size + 2.0f, scaled(kPeatPool, 0.7f));
            canvas.fillCircle(rx, ry, size, kPeatPool);
        }
        canvas.fillCircle(x - size * 0.3f, y - size * 0.2f, size * 0.3f, kPeatGlint);
        paintReedTuft(canvas, x - size * 1.4f, y + size * 0.4f, pool);
        // The added 500 gives the right tuft another shape than the left. Pools use tuft numbers 0
        // to 299 and 500 to 799, and paintReeds starts at 1000, so no two tufts share their
        // numbers.
        paintReedTuft(canvas, x + size * 1.3f, y + size * 0.2f, pool + 500);
    }
}

// Tufts of reeds dotted where the land has them.
void paintReeds(cCanvas& canvas, const cLandMap& lands, const std::vector<sMapPoint>& levels)
{
    for (int tuft = 0; tuft < 900; ++tuft)
    {
        const float x = hashed01(tuft, 0, 17) * float(kMapWidth);
        const float y = hashed01(tuft, 1, 17) * float(kMapHeight);
        if (lands.style(int(x), int(y)).reeds && distanceToTrails(x, y, levels) > 40.0f && !isWater(canvas, x, y))
            paintReedTuft(canvas, x, y, tuft + 1000);
    }
}

// Clumps of heather, each lit on its top, where the land has them.
void paintHeather(cCanvas& canvas, const cLandMap& lands, const std::vector<sMapPoint>& levels)
{
    // A clump is not started on a pixel that already shows heather, since isWater takes that
    // colour for water; clumps can still overlap at their edges.
    for (int clump = 0; clump < 1400; ++clump)
    {
        const float x = hashed01(clump, 0, 19) * float(kMapWidth);
        const float y = hashed01(clump, 1, 19) * float(kMapHeight);
        if (!lands.style(int(x), int(y)).heather || distanceToTrails(x, y, levels) < 38.0f || isWater(canvas, x, y))
            continue;
        const float size = 2.5f + hashed01(clump, 2, 19) * 2.5f;
        canvas.fillCircle(x, y, size, kHeather);
        canvas.fillCircle(x - size * 0.3f, y - size * 0.4f, size * 0.5f, kHeatherLight);
    }
}

// Granite crags where the land has them: a peak's lit and shaded faces and a cap of snow.
void paintCrags(cCanvas& canvas, const cLandMap& lands, const std::vector<sMapPoint>& levels)
{
    for (int crag = 0; crag < 220; ++crag)
    {
        const float x = hashed01(crag, 0, 23) * float(kMapWidth);
        const float y = hashed01(crag, 1, 23) * float(kMapHeight);
        const float half = 10.0f + hashed01(crag, 2, 23) * 10.0f;
        // A crag is 1.1 to 1.8 times as high as its half width, so 11 to 36 pixels.
        const float height = half * (1.1f + hashed01(crag, 3, 23) * 0.7f);
        // The foot decides the land and the water, but the distance to the trails is taken from
        // the middle of the crag's height, so a peak above its foot doesn't stand over a trail.
        if (!lands.style(int(x), int(y)).crags || distanceToTrails(x, y - height / 2.0f, levels) < half + 40.0f ||
            isWater(canvas, x, y))
            continue;
        const float peak = x + (hashed01(crag, 4, 23) - 0.5f) * half * 0.6f;
        // The whole crag is painted in shade, then its left face in light over it, up to a line a
        // little left of the peak. The cap starts at 0.7 of the height: with the peak in the
        // middle and a half width of 10, the crag is 3 pixels wide there on each side, and the cap
        // reaches 3 to the left and 2.5 to the right.
        canvas.fillTriangle(x - half, y, x + half, y, peak, y - height, kGraniteShade);
        canvas.fillTriangle(x - half, y, peak - half * 0.15f, y, peak, y - height, kGranite);
        canvas.fillTriangle(peak - half * 0.3f, y - height * 0.7f, peak + half * 0.25f, y - height * 0.7f, peak,
                            y - height, kSnowCap);
    }
}

// Woods: clumps of trees, each with its shadow, kept off the trails, the level places and the water.
void paintWoods(cCanvas& canvas, const cLandMap& lands, const std::vector<sMapPoint>& levels)
{
    for (int tree = 0; tree < 3000; ++tree)
    {
        // Trees gather where the large noise is high.
        const float x = hashed01(tree, 0, 5) * float(kMapWidth);
        const float y = hashed01(tree, 1, 5) * float(kMapHeight);
        const sMapStyle& style = lands.style(int(x), int(y));
        // The noise changes over 120 pixels, so neighbouring tries pass or fail together and the
        // trees form woods. A noise of 0.5 grows a tree in the forest, whose limit is 0.3, but
        // none in the meadow, whose limit is 0.6.
        if (smoothNoise(x, y, 120.0f, 6) < style.woods || distanceToTrails(x, y, levels) < 40.0f ||
            isWater(canvas, x, y) || isSand(canvas, x, y))
            continue;
        const float size = 7.0f + hashed01(tree, 2, 5) * 5.0f;
        canvas.fillCircle(x + 3.0f, y + size * 0.8f, size * 0.9f, scaled(style.land, 0.65f));
        if (style.pines)
        {
            // The dark triangle is the whole pine; the light one shares its tip and covers the
            // left half.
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
    // Shadow, rim and ground are laid from the bottom up: the ground is three pixels smaller than
    // the rim, which leaves the darker ring.
    const sMapPoint at = onCanvas(level);
    canvas.fillCircle(at.x + 3.0f, at.y + 4.0f, 36.0f, scaled(style.land, 0.6f));
    canvas.fillCircle(at.x, at.y, 36.0f, scaled(style.clearing, 0.8f));
    canvas.fillCircle(at.x, at.y, 33.0f, style.clearing);
}

// The normal campaign's water: the river from the north through the river land down to the sea in
// the south-east, the frozen lakes of the snow, the sea off the coast.
void paintNormalWater(cCanvas& canvas)
{
    // The course starts above the top edge, so the river comes in from beyond the map instead of
    // beginning on it.
    paintRiver(canvas,
               {{440, -20},
                {470, 60},
                {455, 150},
                {440, 260},
                {478, 350},
                {470, 440},
                {530, 540},
                {590, 640},
                {640, 700},
                {700, 790}},
               22.0f);
    paintRiver(canvas, {{140, 420}, {210, 470}, {300, 520}, {400, 520}, {470, 500}}, 10.0f);
    // Painted after the river, so that the river's last points, at y = 700 and 790, disappear
    // under the sea.
    paintSea(canvas);
    // The lakes come after the sea because the one at (990, 30) lies past the right shore's line
    // at x = 985 and would be painted over.
    paintLakes(canvas, {{700, 240}, {990, 30}}, 26.0f);
}

} // namespace

// A place's index is its level's number, and the order also gives the trails. The counts in each
// part, 6, 6, 7, 7, 7 and 7, have to agree with the first levels in normalMapLand. Moving a place
// moves its clearing, its two trails and the borders of the land around it.
const std::vector<sMapPoint>& normalMapLevels()
{
    static const std::vector<sMapPoint> levels = {// Meadow Vale, south-west
                                                  {-425, 250},
                                                  {-320, 230},
                                                  {-220, 270},
                                                  {-130, 210},
                                                  {-220, 150},
                                                  {-330, 130},
                                                  // Old Forest, west
                                                  {-430, 80},
                                                  {-455, -25},
                                                  {-360, 30},
                                                  {-255, 60},
                                                  {-270, -40},
                                                  {-370, -70},
                                                  // Borderland, north-west
                                                  {-450, -130},
                                                  {-435, -232},
                                                  {-455, -335},
                                                  {-350, -280},
                                                  {-330, -180},
                                                  {-240, -230},
                                                  {-195, -330},
                                                  // Riverland, centre
                                                  {-110, -260},
                                                  {-150, -150},
                                                  {-170, -50},
                                                  {-80, 10},
                                                  {10, -60},
                                                  {0, -170},
                                                  {90, -240},
                                                  // Snowfield, north-east
                                                  {180, -320},
                                                  {280, -290},
                                                  {380, -320},
                                                  {450, -240},
                                                  {350, -200},
                                                  {250, -180},
                                                  {300, -90},
                                                  // Coast, south-east
                                                  {420, -10},
                                                  {330, 40},
                                                  {230, 80},
                                                  {150, 160},
                                                  {250, 180},
                                                  {350, 160},
                                                  {440, 230}};
    return levels;
}

// Two places, then five in the Fens and five in the Highlands; extraMapLand repeats these bounds
// at levels 2 and 7, so adding a place means changing both.
const std::vector<sMapPoint>& extraMapLevels()
{
    static const std::vector<sMapPoint> levels = {// Riverland and Snowfield, west and centre
                                                  {-260, 120},
                                                  {220, -60},
                                                  // The Fens, south
                                                  {80, 140},
                                                  {-90, 210},
                                                  {20, 300},
                                                  {190, 240},
                                                  {370, 170},
                                                  // The Highlands, north
                                                  {380, -150},
                                                  {260, -240},
                                                  {90, -280},
                                                  {-90, -220},
                                                  {-280, -270}};
    return levels;
}

// Levels 0 and 1 stand on snow, 2 to 6 in the fen and all later ones in the highland.
eMapLand extraMapLand(size_t level)
{
    if (level < 2)
        return eMapLand::Snowfield;
    return level < 7 ? eMapLand::Fen : eMapLand::Highland;
}

// Steps on while the next part has begun. Level 13 passes 6 and 12 but not 19, which gives part 2,
// the Borderland. The part's number is cast to the land, so the table must follow the order of
// eMapLand; a level past the end stays in the last part.
eMapLand normalMapLand(size_t level)
{
    constexpr size_t kFirstLevels[] = {0, 6, 12, 19, 26, 33};
    size_t part = 0;
    while (part + 1 < std::size(kFirstLevels) && level >= kFirstLevels[part + 1])
        ++part;
    return eMapLand(part);
}

// Campaign 0 is the normal one, and any other number paints the extra map. The trails themselves
// are not painted here: the scenery only leaves room for the pictures of makeMapPath.
cCanvas makeMapBackground(unsigned campaign)
{
    const std::vector<sMapPoint>& levels = campaign == 0 ? normalMapLevels() : extraMapLevels();
    const auto landOf = campaign == 0 ? normalMapLand : extraMapLand;
    std::vector<sMapPart> parts;
    // Opens a part wherever the land changes from one level to the next. Level 0 always opens one,
    // so the list is never empty and its first levels rise, as cLandMap needs.
    for (size_t level = 0; level < levels.size(); ++level)
        if (level == 0 || landOf(level) != landOf(level - 1))
            parts.push_back({level, landOf(level)});
    const cLandMap lands(levels, parts);
    cCanvas canvas(kMapWidth, kMapHeight, kMapLand);
    paintLandTexture(canvas, lands);
    // Water goes on before any scenery, because the painters below look for it on the canvas; the
    // land's texture before it covers every pixel and would wipe it out.
    if (campaign == 0)
        paintNormalWater(canvas);
    else
        paintLakes(canvas, {{182, 324}}, 56.0f);
    paintPools(canvas, lands, levels);
    paintFields(canvas, lands, levels);
    paintHeather(canvas, lands, levels);
    paintRocks(canvas, lands, levels);
    paintCrags(canvas, lands, levels);
    paintFlowers(canvas, lands);
    paintReeds(canvas, lands, levels);
    paintWoods(canvas, lands, levels);
    // Clearings come last. A tree may be rooted 40 pixels from a place with a crown of up to 12,
    // so it can reach to 28 pixels from the middle, inside the clearing's 36.
    for (const sMapPoint& level : levels)
    {
        const sMapPoint at = onCanvas(level);
        paintClearing(canvas, level, lands.style(int(at.x), int(at.y)));
    }
    return canvas;
}

// The box around the trail that leads to the level, measured from the map's centre like the
// places. The level must be within the list; level 0 is reached from kTrailStart.
sMapBox mapPathBox(const std::vector<sMapPoint>& levels, size_t level)
{
    const sMapPoint from = level == 0 ? kTrailStart : levels[level - 1];
    const sMapPoint to = levels[level];
    // Rounded outwards before the margin is added. From (-425, 250) to (-320, 230) the box runs
    // from -433 to -312 and from 222 to 258; the width of 121 is made 122, and the height of 36
    // stays.
    const int left = int(std::floor(std::min(from.x, to.x))) - kPathMargin;
    const int top = int(std::floor(std::min(from.y, to.y))) - kPathMargin;
    const int right = int(std::ceil(std::max(from.x, to.x))) + kPathMargin;
    const int bottom = int(std::ceil(std::max(from.y, to.y))) + kPathMargin;
    // Even sides, so that the picture's centre falls on a whole pixel.
    return {left, top, (right - left + 1) / 2 * 2, (bottom - top + 1) / 2 * 2};
}

// Paints the trail in a picture just as large as mapPathBox says, so the picture fits its place
// only when drawn at that box for the same levels and level.
cCanvas makeMapPath(const std::vector<sMapPoint>& levels, size_t level)
{
    const sMapBox box = mapPathBox(levels, level);
    cCanvas canvas(unsigned(box.width), unsigned(box.height), kClear);
    const sMapPoint from = level == 0 ? kTrailStart : levels[level - 1];
    const sMapPoint to = levels[level];
    const float length = std::hypot(to.x - from.x, to.y - from.y);
    // The number of gaps, at least one so that the division below is never by zero. A trail 106.9
    // long gives 7 gaps of about 15.3 pixels and so 8 dots, the first and last right on the two
    // places.
    const int dots = std::max(1, int(length / kTrailStep));
    // A light bed under the dots first, so that the trail reads on any land.
    for (const float radius : {kTrailReach, kTrailDot})
        for (int dot = 0; dot <= dots; ++dot)
        {
            const float t = float(dot) / float(dots);
            // Taking off the box's corner turns places measured from the map's centre into pixels
            // of this small picture.
            canvas.fillCircle(from.x + (to.x - from.x) * t - float(box.left),
                              from.y + (to.y - from.y) * t - float(box.top), radius,
                              radius > kTrailDot ? kTrailBed : kMapTrail);
        }
    return canvas;
}

// The face must be below kLevelFaceCount, as it indexes the fills directly. The fill is four
// pixels smaller than the outline's circle, which leaves the ring around it.
cCanvas makeLevelFace(size_t face)
{
    const float c = float(kLevelFaceSide) / 2.0f;
    cCanvas canvas(kLevelFaceSide, kLevelFaceSide, kClear);
    canvas.fillCircle(c, c, c, kOutline);
    canvas.fillCircle(c, c, c - 4.0f, kLevelFills[face]);
    // A glint on the rim, clear of the number in the middle.
    canvas.fillCircle(c - 15.0f, c - 15.0f, 4.0f, {255, 255, 255, 120});
    return canvas;
}

// The land's value picks the fill, so the list must keep the order of eMapLand and gain an entry
// with each new land. The darker shade shows as a ring four pixels wide between outline and fill.
cCanvas makeLockedLevelFace(eMapLand land)
{
    // Pale hues of the landscapes, each light enough for the dark number: meadow green, deep forest
    // green, dry tan, river blue, ice, sea green, olive sedge, heather.
    constexpr sRgba kLockedFills[] = {{178, 216, 138, 255}, {128, 176, 132, 255}, {222, 196, 136, 255},
                                      {150, 186, 234, 255}, {222, 230, 244, 255}, {136, 208, 196, 255},
                                      {186, 188, 116, 255}, {206, 164, 210, 255}};
    const sRgba fill = kLockedFills[size_t(land)];
    const float c = float(kLevelFaceSide) / 2.0f;
    cCanvas canvas(kLevelFaceSide, kLevelFaceSide, kClear);
    canvas.fillCircle(c, c, c, kOutline);
    canvas.fillCircle(c, c, c - 4.0f, scaled(fill, 0.78f));
    canvas.fillCircle(c, c, c - 8.0f, fill);
    return canvas;
}

// The badge must be below kMapBadgeCount. The last one is the win without a medal and gets a tick;
// the ones before it get a star in their rim's colour.
cCanvas makeMapBadge(size_t badge)
{
    // Medal fills and their lighter rims: gold, silver, bronze; a win without a medal in green.
    constexpr sRgba kBadgeFills[kMapBadgeCount] = {
        {236, 184, 40, 255}, {196, 200, 210, 255}, {196, 118, 56, 255}, {60, 150, 70, 255}};
    constexpr sRgba kBadgeRims[kMapBadgeCount] = {
        {255, 230, 130, 255}, {240, 244, 250, 255}, {232, 170, 110, 255}, {130, 210, 130, 255}};
    constexpr sRgba kMark = {255, 255, 255, 255};
    const float c = float(kMapBadgeSide) / 2.0f;
    cCanvas canvas(kMapBadgeSide, kMapBadgeSide, kClear);
    canvas.fillCircle(c, c, c, kOutline);
    canvas.fillCircle(c, c, c - 2.0f, kBadgeRims[badge]);
    canvas.fillCircle(c, c, c - 4.5f, kBadgeFills[badge]);
    if (badge + 1 == kMapBadgeCount)
    {
        // The tick's two strokes share the point (c - 1.5, c + 4.5), so they join without a gap.
        canvas.fillLine(c - 5.5f, c + 0.5f, c - 1.5f, c + 4.5f, 1.6f, kMark);
        canvas.fillLine(c - 1.5f, c + 4.5f, c + 5.5f, c - 4.5f, 1.6f, kMark);
        return canvas;
    }
    // A five-pointed star of two triangles and a pentagon's middle.
    const float outer = c - 7.0f;
    float x[5];
    float y[5];
    for (int point = 0; point < 5; ++point)
    {
        // Starts at -90 degrees, straight up as y grows downwards, and goes on by 72 degrees for
        // each point.
        const float angle = -1.5708f + float(point) * 1.25664f;
        x[point] = c + outer * std::cos(angle);
        y[point] = c + outer * std::sin(angle);
    }
    // Each triangle spans the centre and two points that are two apart: 0 and 2, 1 and 3, and so
    // on round to 4 and 1. Each of the star's tips is filled half by one triangle and half by
    // another.
    for (int point = 0; point < 5; ++point)
        canvas.fillTriangle(x[point], y[point], x[(point + 2) % 5], y[(point + 2) % 5], c, c, kBadgeRims[badge]);
    return canvas;
}

cCanvas makeRegionLabel()
{
    // A shade darker than the level buttons' popup, which may stand beside a label.
    constexpr sRgba kParchment = {234, 216, 172, 235};
    const int width = side(kRegionLabelWidth);
    const int height = side(kRegionLabelHeight);
    cCanvas canvas(kRegionLabelWidth, kRegionLabelHeight, kClear);
    canvas.fillRoundedRect(0, 0, width, height, 9.0f, kOutline);
    // The inner corner radius is smaller by the same two pixels as the inset, which keeps the
    // border equally wide around the corners.
    canvas.fillRoundedRect(2, 2, width - 2, height - 2, 7.0f, kParchment);
    return canvas;
}

// Two rings that meet at c - 14, the inner one less transparent, so the glow fades outwards. The
// middle stays clear, leaving what lies under it visible.
cCanvas makeLevelFlash()
{
    const float c = float(kFlashSide) / 2.0f;
    cCanvas canvas(kFlashSide, kFlashSide, kClear);
    canvas.fillRing(c, c, c - 14.0f, c, kGlow);
    canvas.fillRing(c, c, c - 22.0f, c - 14.0f, {255, 240, 170, 170});
    return canvas;
}

// The frames repeat after four: tipY is 6, 10, 6 and 2 for frames 0 to 3, so frame 4 looks like
// frame 0.
cCanvas makeLevelFlag(unsigned frame)
{
    cCanvas canvas(kMapFlagWidth, kMapFlagHeight, kClear);
    canvas.fillRect(2, 0, 5, side(kMapFlagHeight), kPole);
    // The cloth's tip rises and falls with the frame.
    const float tipY = 6.0f + 4.0f * std::sin(float(frame) * 3.14159f / 2.0f);
    canvas.fillTriangle(5.0f, 2.0f, 5.0f, 20.0f, float(kMapFlagWidth) - 1.0f, tipY + 5.0f, kCloth);
    return canvas;
}

// The state indexes kButtonFaceColors directly and so must be within it. The face is inset by
// three pixels with a corner radius three smaller, which gives an even outline.
cCanvas makeWideButton(size_t state)
{
    const int width = side(kWideButtonWidth);
    const int height = side(kWideButtonHeight);
    cCanvas canvas(kWideButtonWidth, kWideButtonHeight, kClear);
    canvas.fillRoundedRect(0, 0, width, height, 14.0f, kOutline);
    canvas.fillRoundedRect(3, 3, width - 3, height - 3, 11.0f, kButtonFaceColors[state]);
    return canvas;
}

cCanvas makeLockedMapPanel()
{
    const int width = side(kLockedPanelWidth);
    cCanvas canvas = makeFramedPanel(kLockedPanelWidth, kLockedPanelHeight, kOutline, kPanelWood);
    // A padlock below the title.
    canvas.fillRing(float(width) / 2.0f, 110.0f, 14.0f, 22.0f, kOutline);
    // The body starts at the ring's middle and is wider than the ring, 52 pixels against 44, so it
    // hides the lower half and leaves the upper one as the shackle.
    canvas.fillRect(width / 2 - 26, 110, width / 2 + 26, 150, kOutline);
    return canvas;
}

} // namespace pictures
