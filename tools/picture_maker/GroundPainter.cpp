#include "tools/picture_maker/GroundPainter.h"

#include "tools/picture_maker/Noise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace pictures {

namespace {

constexpr float kFar = std::numeric_limits<float>::max();
constexpr sRgba kPlank = {150, 106, 62, 255};
constexpr sRgba kPlankDark = {88, 60, 36, 255};
constexpr sRgba kStone = {172, 166, 154, 255};
constexpr sRgba kStoneShade = {112, 108, 100, 255};
// A bridge's deck: its courses' face, the joints and rails between them, a course's length and the
// rails' width.
struct sBridgeLook
{
    sRgba face;
    sRgba joint;
    float course;
    float railWidth;
};
constexpr sBridgeLook kPlanks = {kPlank, kPlankDark, 6.0f, 3.0f};
constexpr sBridgeLook kStoneBlocks = {kStone, kStoneShade, 10.0f, 4.0f};
// The worn strip beside a path, in pixels.
constexpr float kShoulder = 5.0f;
// The frame's crowns or boulders: the cells they stand in, and how far they keep from a road.
constexpr float kBlobSide = 26.0f;
constexpr float kBlobReach = kBlobSide + 8.0f;
// The frame keeps this far from a level object's position, a forest's crowns this far.
constexpr float kPlaceRoom = 30.0f;
constexpr float kWoodsPlaceRoom = 62.0f;
// How far round an object's position the ground is trodden, and beyond a path's shoulder.
constexpr float kWornReach = 42.0f;
constexpr float kWornVerge = 9.0f;
// Footprint trails over snow: how many, and the step between two prints.
constexpr int kTrails = 5;
constexpr float kPrintStep = 7.0f;
// Flower colours beside the region's own: buttercups and harebells.
constexpr sRgba kYellowFlower = {236, 206, 74, 255};
constexpr sRgba kVioletFlower = {186, 150, 220, 255};
// The blue of the shade on snow.
constexpr sRgba kSnowShade = {150, 172, 214, 255};
// Where the frame throws its shadow: down and to the right.
constexpr float kShadowOffset = 5.0f;

uint8_t channel(float value) { return uint8_t(std::clamp(value, 0.0f, 255.0f) + 0.5f); }

sRgba mix(sRgba a, sRgba b, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    return {channel(float(a.r) + (float(b.r) - float(a.r)) * t), channel(float(a.g) + (float(b.g) - float(a.g)) * t),
            channel(float(a.b) + (float(b.b) - float(a.b)) * t), 255};
}

sRgba scale(sRgba colour, float factor)
{
    return {channel(float(colour.r) * factor), channel(float(colour.g) * factor), channel(float(colour.b) * factor),
            colour.a};
}

// The nearest road edge of a pixel: how far its middle line is and how far along the edge.
struct sRoadPoint
{
    float distance = kFar;
    float along = 0.0f;
};

// Each pixel's nearest road within reach of the widest thing drawn along it.
std::vector<sRoadPoint> roadField(const sGroundLayout& layout, float reach)
{
    std::vector<sRoadPoint> field(size_t(layout.width) * layout.height);
    for (const sRoadEdge& edge : layout.roads)
    {
        const float dx = edge.x1 - edge.x0;
        const float dy = edge.y1 - edge.y0;
        const float length = std::max(std::hypot(dx, dy), 0.001f);
        const int left = std::max(0, int(std::min(edge.x0, edge.x1) - reach));
        const int right = std::min(int(layout.width) - 1, int(std::max(edge.x0, edge.x1) + reach));
        const int top = std::max(0, int(std::min(edge.y0, edge.y1) - reach));
        const int bottom = std::min(int(layout.height) - 1, int(std::max(edge.y0, edge.y1) + reach));
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
            {
                const float px = float(x) + 0.5f - edge.x0;
                const float py = float(y) + 0.5f - edge.y0;
                const float t = std::clamp((px * dx + py * dy) / (length * length), 0.0f, 1.0f);
                const float distance = std::hypot(px - dx * t, py - dy * t);
                sRoadPoint& point = field[size_t(y) * layout.width + size_t(x)];
                if (distance < point.distance)
                    point = {distance, t * length};
            }
    }
    return field;
}

// A crown or boulder of the frame: round, of its own size, over the ones below it.
struct sBlob
{
    float x = 0.0f;
    float y = 0.0f;
    float radius = 0.0f;
    float height = 0.0f;
};

// The blob of the cell (side by side, each with one) at column i, row j.
sBlob blobOf(int i, int j, float side, uint32_t seed)
{
    return {(float(i) + random01(i, j, seed)) * side, (float(j) + random01(i, j, seed + 1)) * side,
            side * (0.55f + 0.4f * random01(i, j, seed + 2)), random01(i, j, seed + 3)};
}

// Bare, trodden earth, so that the paths stand out of it: darker and greener than light paths,
// pale dust beside dark ones.
sRgba earthOf(const sGroundStyle& style)
{
    const auto brightness = [](sRgba c) { return 0.3f * float(c.r) + 0.59f * float(c.g) + 0.11f * float(c.b); };
    if (brightness(style.road.base) < brightness(style.ground.base))
        return mix(style.ground.light, style.road.light, 0.5f);
    return scale(mix(style.ground.dark, style.road.dark, 0.45f), 0.85f);
}

// A trail of footprints over snow: along x (`across`) or y, its line's place on the other axis and
// its winding, and the stretch it runs.
struct sTrail
{
    bool across = false;
    float middle = 0.0f;
    float wavelength = 1.0f;
    float phase = 0.0f;
    float from = 0.0f;
    float to = 0.0f;
};

class cGroundPainter
{
public:
    cGroundPainter(const sGroundLayout& layout, const sGroundStyle& style)
        : m_layout(layout),
          m_style(style),
          m_half(style.roadWidth / 2.0f),
          m_roads(roadField(layout, m_half + kBlobReach + style.woods)),
          m_earth(earthOf(style))
    {
        placeBlobs();
        placeTrails();
    }

    cCanvas paint() const
    {
        cCanvas ground(m_layout.width, m_layout.height, kClear);
        for (int y = 0; y < int(m_layout.height); ++y)
            for (int x = 0; x < int(m_layout.width); ++x)
                ground.set(x, y, pixel(x, y));
        return ground;
    }

private:
    uint32_t seed(uint32_t salt) const { return m_layout.seed * 31u + salt; }

    // The frame's blobs, one a cell over the ground and a cell beyond, each with whether it stands.
    void placeBlobs()
    {
        m_columns = int(float(m_layout.width) / kBlobSide) + 3;
        m_rows = int(float(m_layout.height) / kBlobSide) + 3;
        for (int j = -1; j < m_rows - 1; ++j)
            for (int i = -1; i < m_columns - 1; ++i)
            {
                const sBlob blob = blobOf(i, j, kBlobSide, seed(70));
                m_blobs.push_back({blob, inFrame(blob)});
            }
    }

    // Each trail winds across the ground from one side to the other, over a stretch of it.
    void placeTrails()
    {
        for (int trail = 0; trail < kTrails; ++trail)
        {
            const bool across = random01(trail, 0, seed(32)) < 0.5f;
            const float span = float(across ? m_layout.height : m_layout.width);
            const float from = float(across ? m_layout.width : m_layout.height) * random01(trail, 4, seed(32)) * 0.5f;
            m_trails[size_t(trail)] = {across,
                                       span * (0.1f + 0.8f * random01(trail, 1, seed(32))),
                                       60.0f + 80.0f * random01(trail, 2, seed(32)),
                                       random01(trail, 3, seed(32)) * 6.28f,
                                       from,
                                       from + span * 0.9f};
        }
    }

    sRgba pixel(int x, int y) const
    {
        const float fx = float(x) + 0.5f;
        const float fy = float(y) + 0.5f;
        const sRoadPoint& road = m_roads[size_t(y) * m_layout.width + size_t(x)];
        const float water = waterDepth(fx, fy);
        const float bank = water > -m_style.bankWidth * 1.4f - 4.0f
                               ? m_style.bankWidth * (0.6f + 0.8f * valueNoise(fx / 23.0f, fy / 23.0f, seed(40)))
                               : 0.0f;
        if (water > -bank - 4.0f && road.distance < m_half + 4.0f)
        {
            if (m_style.crossing == eCrossing::Bridge)
                return bridge(road, kPlanks);
            if (m_style.crossing == eCrossing::StoneBridge)
                return bridge(road, kStoneBlocks);
            if (water > -2.0f)
                return ford(fx, fy);
        }
        if (inClearArea(fx, fy))
            return {m_style.waterShades.dark.r, m_style.waterShades.dark.g, m_style.waterShades.dark.b, 0};
        if (water > 0.0f)
            return waterColour(fx, fy, water);
        const sRgba land = water > -bank ? bankColour(fx, fy, water, bank) : landColour(x, y, fx, fy, road, water);
        return withRoad(land, fx, fy, road);
    }

    bool inClearArea(float x, float y) const
    {
        return std::any_of(m_layout.clearAreas.begin(), m_layout.clearAreas.end(), [x, y](const sClearArea& area) {
            return x >= area.x0 && x < area.x1 && y >= area.y0 && y < area.y1;
        });
    }

    // How far inside the water (positive) or outside it (negative) the point is.
    float waterDepth(float x, float y) const
    {
        const sGroundWater& water = m_layout.water;
        float depth = -kFar;
        for (const sRiver& river : water.rivers)
            depth = std::max(depth, riverDepth(river, x, y));
        for (const sLake& lake : water.lakes)
            depth = std::max(depth, lakeDepth(lake, x, y));
        for (const sSea& sea : water.seas)
            depth = std::max(depth, seaDepth(sea, x, y));
        for (const sClearArea& area : m_layout.clearAreas)
        {
            const float inside = std::min({x - area.x0, area.x1 - x, y - area.y0, area.y1 - y});
            const float dx = std::max({area.x0 - x, 0.0f, x - area.x1});
            const float dy = std::max({area.y0 - y, 0.0f, y - area.y1});
            depth = std::max(depth, inside > 0.0f ? inside : -std::hypot(dx, dy));
        }
        return depth;
    }

    // Half the width less the distance from the middle line; each bank wavers on its own along the
    // course (for a course down the picture: the west bank with the noise's row 0.5, the east one with
    // 3.5).
    float riverDepth(const sRiver& river, float x, float y) const
    {
        float nearest = kFar;
        float side = 0.0f;
        float along = 0.0f;
        float start = 0.0f;
        for (size_t point = 1; point < river.course.size(); ++point)
        {
            const sPlace& a = river.course[point - 1];
            const sPlace& b = river.course[point];
            const float dx = b.x - a.x;
            const float dy = b.y - a.y;
            const float length = std::max(std::hypot(dx, dy), 0.001f);
            const float t = std::clamp(((x - a.x) * dx + (y - a.y) * dy) / (length * length), 0.0f, 1.0f);
            const float distance = std::hypot(x - a.x - dx * t, y - a.y - dy * t);
            if (distance < nearest)
            {
                nearest = distance;
                side = dy * (x - a.x) - dx * (y - a.y);
                along = start + t * length;
            }
            start += length;
        }
        const float bank = side > 0.0f ? waver(along, 3.5f) : -waver(along, 0.5f);
        return river.width / 2.0f - nearest + bank;
    }

    // Inside the ellipse by its smaller half, with a wavering shore.
    float lakeDepth(const sLake& lake, float x, float y) const
    {
        const float dx = (x - lake.x) / (lake.width / 2.0f);
        const float dy = (y - lake.y) / (lake.height / 2.0f);
        const float shore = (valueNoise(x / 50.0f, y / 50.0f, seed(21)) - 0.5f) * 14.0f;
        return (1.0f - std::hypot(dx, dy)) * std::min(lake.width, lake.height) / 2.0f + shore;
    }

    float seaDepth(const sSea& sea, float x, float y) const
    {
        switch (sea.side)
        {
        case eSeaSide::East:
            return x - sea.shore - waver(y, 0.5f);
        case eSeaSide::West:
            return sea.shore - x - waver(y, 0.5f);
        case eSeaSide::North:
            return sea.shore - y - waver(x, 0.5f);
        case eSeaSide::South:
            return y - sea.shore - waver(x, 0.5f);
        }
        return -kFar;
    }

    // A shore's wavering along it, one of its own for each row of the noise.
    float waver(float along, float row) const { return (valueNoise(along / 70.0f, row, seed(20)) - 0.5f) * 18.0f; }

    float edgeDistance(float x, float y) const
    {
        return std::min({x, y, float(m_layout.width) - x, float(m_layout.height) - y});
    }

    // How deep the frame reaches in at the point.
    float frameDepth(float x, float y) const
    {
        return m_style.edgeDepth * (0.45f + 0.9f * fractalNoise(x / 80.0f, y / 80.0f, seed(30)));
    }

    sRgba waterColour(float x, float y, float depth) const
    {
        const float ripple = valueNoise(x / 9.0f, y / 3.0f, seed(50)) - 0.5f;
        const float t = std::clamp(depth / 40.0f, 0.0f, 1.0f) * 0.8f + ripple * 0.25f;
        sRgba colour = mix(m_style.waterShades.base, m_style.waterShades.dark, t);
        if (depth < 5.0f)
            colour = mix(m_style.waterShades.light, colour, depth / 5.0f);
        if (ripple > 0.36f)
            colour = mix(colour, m_style.waterShades.light, 0.5f);
        return colour;
    }

    // The sand or mud along the water, wet and dark at the water's line.
    sRgba bankColour(float x, float y, float depth, float width) const
    {
        const float grain = (random01(int(x), int(y), seed(41)) - 0.5f) * 0.12f;
        const sRgba colour = scale(m_style.bank, 1.0f + grain);
        const sRgba wet = mix(scale(colour, 0.8f), m_style.waterShades.base, 0.35f);
        return mix(wet, colour, std::clamp(-depth / (width * 0.5f), 0.0f, 1.0f));
    }

    sRgba landColour(int x, int y, float fx, float fy, const sRoadPoint& road, float water) const
    {
        sBlob blob;
        if (frameBlobAt(fx, fy, blob))
            return frameColour(fx, fy, blob);
        const float edge = edgeDistance(fx, fy);
        const bool deep =
            edge < m_style.edgeDepth * 0.7f && edge < frameDepth(fx, fy) * 0.5f && road.distance > m_half + kBlobReach;
        sRgba colour = deep && m_style.edge != eEdgeKind::Rocks ? scale(m_style.edgeShades.dark, 0.7f)
                                                                : worn(groundColour(x, y, fx, fy), fx, fy, road, water);
        if (deep || frameBlobAt(fx - kShadowOffset, fy - kShadowOffset, blob))
            colour = scale(colour, 0.68f);
        return colour;
    }

    // The highest blob of the frame over the point: those whose centre lies in the frame, clear of
    // the roads, the water and the level's objects.
    bool frameBlobAt(float x, float y, sBlob& found) const
    {
        // The deepest frame (the noise at its highest) and its widest blob.
        if (m_style.woods <= 0.0f && edgeDistance(x, y) > m_style.edgeDepth * 1.35f + kBlobSide * 0.95f)
            return false;
        const int cx = int(std::floor(x / kBlobSide));
        const int cy = int(std::floor(y / kBlobSide));
        bool any = false;
        for (int j = cy - 1; j <= cy + 1; ++j)
            for (int i = cx - 1; i <= cx + 1; ++i)
            {
                if (i < -1 || j < -1 || i >= m_columns - 1 || j >= m_rows - 1)
                    continue;
                const auto& [blob, stands] = m_blobs[size_t(j + 1) * size_t(m_columns) + size_t(i + 1)];
                if (!stands || (any && blob.height < found.height))
                    continue;
                const float distance = std::hypot(x - blob.x, y - blob.y);
                if (distance >= blob.radius * 1.15f)
                    continue;
                // Lumpy outlines: no crown or boulder is a true circle.
                const float lumps = 0.8f + 0.35f * valueNoise(x / 8.0f, y / 8.0f, seed(73) + uint32_t(i * 7 + j));
                if (distance >= blob.radius * lumps)
                    continue;
                found = blob;
                any = true;
            }
        return any;
    }

    // In the frame, or in a forest anywhere clear enough of the roads and objects.
    bool inFrame(const sBlob& blob) const
    {
        const bool frame = edgeDistance(blob.x, blob.y) < frameDepth(blob.x, blob.y);
        if (!frame && m_style.woods <= 0.0f)
            return false;
        const float roadRoom = frame ? 4.0f : m_style.woods;
        const float placeRoom = frame ? kPlaceRoom : kWoodsPlaceRoom;
        const int x = std::clamp(int(blob.x), 0, int(m_layout.width) - 1);
        const int y = std::clamp(int(blob.y), 0, int(m_layout.height) - 1);
        const sRoadPoint& road = m_roads[size_t(y) * m_layout.width + size_t(x)];
        const bool nearPlace =
            std::any_of(m_layout.places.begin(), m_layout.places.end(), [&blob, placeRoom](const sPlace& place) {
                return std::hypot(place.x - blob.x, place.y - blob.y) < blob.radius + placeRoom;
            });
        return !nearPlace && road.distance > m_half + blob.radius + roadRoom &&
               waterDepth(blob.x, blob.y) < -blob.radius;
    }

    sRgba groundColour(int x, int y, float fx, float fy) const
    {
        const float patches = fractalNoise(fx / 150.0f, fy / 150.0f, seed(1));
        const float middle = valueNoise(fx / 19.0f, fy / 19.0f, seed(2));
        const float grain = random01(x, y, seed(3));
        float t = 0.5f + (patches - 0.5f) * 1.3f + (middle - 0.5f) * 0.3f;
        switch (m_style.kind)
        {
        case eGroundKind::Grass:
            // Short blades: streaks taller than wide, tufts, flowers in drifts and bare soil.
            if (const float soil = fractalNoise(fx / 26.0f, fy / 26.0f, seed(12)); soil > 0.74f)
                return soilPatch(x, y, fx, fy, soil - 0.74f);
            if (const std::optional<float> tuft = tuftAt(fx, fy))
                return shadeOf(m_style.ground, *tuft);
            if (const sRgba flower = flowerAt(fx, fy); flower.a != 0)
                return flower;
            t += (valueNoise(fx / 1.6f, fy / 5.0f, seed(4)) - 0.5f) * 0.45f + (grain - 0.5f) * 0.1f;
            break;
        case eGroundKind::Sand:
            t += std::sin((fx * 0.5f + fy) / 6.0f + middle * 7.0f) * 0.1f + (grain - 0.5f) * 0.12f;
            break;
        case eGroundKind::Snow:
            t = 0.5f + (patches - 0.5f) * 0.9f + (middle - 0.5f) * 0.15f + (grain - 0.5f) * 0.04f;
            if (grain > 0.998f)
                return m_style.ground.light;
            if (!isDetail(fx, fy))
                return snow(fx, fy, t);
            break;
        case eGroundKind::Rock:
            t += (grain - 0.5f) * 0.15f;
            if (std::fabs(valueNoise(fx / 31.0f, fy / 31.0f, seed(5)) - 0.5f) < 0.012f)
                t -= 0.5f;
            break;
        case eGroundKind::Marsh:
            if (const float wet = fractalNoise(fx / 46.0f, fy / 46.0f, seed(6)); wet > 0.69f)
                return peatPool(fx, fy, wet - 0.69f);
            if (const std::optional<float> tuft = tuftAt(fx, fy))
                return shadeOf(m_style.ground, *tuft);
            // Tussocks: round tufts, each lit on its top.
            t += (valueNoise(fx / 3.0f, fy / 3.0f, seed(4)) - 0.5f) * 0.6f + (grain - 0.5f) * 0.12f;
            break;
        case eGroundKind::Forest:
            return forestFloor(x, y, fx, fy, patches);
        case eGroundKind::Heath:
            if (fractalNoise(fx / 64.0f, fy / 64.0f, seed(7)) > 0.74f)
                return granite(fx, fy);
            // Heather in clumps: thick where the patches are dark, thin where they are light.
            t = valueNoise(fx / 7.0f, fy / 7.0f, seed(4)) < 1.1f - patches
                    ? 0.2f - (valueNoise(fx / 2.0f, fy / 2.0f, seed(5)) - 0.5f) * 0.4f
                    : 0.7f + (middle - 0.5f) * 0.4f + (grain - 0.5f) * 0.1f;
            break;
        }
        if (isDetail(fx, fy))
            return m_style.detail;
        return shadeOf(m_style.ground, t);
    }

    // Bare earth between the grass, with pebbles lit on their top left; `inside` how far in.
    sRgba soilPatch(int x, int y, float fx, float fy, float inside) const
    {
        constexpr float kCell = 6.0f;
        const int cx = int(fx / kCell);
        const int cy = int(fy / kCell);
        if (random01(cx, cy, seed(13)) < 0.35f)
        {
            const float px = (float(cx) + 0.5f) * kCell + (random01(cx, cy, seed(14)) - 0.5f) * 3.0f;
            const float py = (float(cy) + 0.5f) * kCell + (random01(cx, cy, seed(15)) - 0.5f) * 3.0f;
            const float radius = 1.2f + 1.2f * random01(cx, cy, seed(16));
            const float dx = fx - px;
            const float dy = fy - py;
            if (std::hypot(dx, dy) < radius)
                return scale(mix(m_style.road.light, m_style.ground.light, 0.3f), dx + dy < 0.0f ? 1.05f : 0.8f);
        }
        const float grain = random01(x, y, seed(17));
        // The grass thins out into the earth at the patch's rim.
        if (grain > inside / 0.025f)
            return shadeOf(m_style.ground, 0.35f + grain * 0.3f);
        return scale(m_earth, 0.92f + 0.16f * grain);
    }

    // A tuft of blades rising from the foot of a cell's spot: the shade along its blade (dark at the
    // foot, lit at the tip), or none off every blade.
    std::optional<float> tuftAt(float x, float y) const
    {
        constexpr float kCell = 8.0f;
        const int cx = int(x / kCell);
        const int cy = int(y / kCell);
        const float density = 0.48f + 0.6f * (fractalNoise(x / 70.0f, y / 70.0f, seed(19)) - 0.5f);
        for (int j = cy; j <= cy + 1; ++j)
            for (int i = cx - 1; i <= cx + 1; ++i)
            {
                if (random01(i, j, seed(18)) > density)
                    continue;
                const float footX = (float(i) + random01(i, j, seed(22))) * kCell;
                const float footY = (float(j) + random01(i, j, seed(23))) * kCell;
                const float height = 3.0f + 3.0f * random01(i, j, seed(24));
                const float up = footY - y;
                if (up < 0.0f || up > height)
                    continue;
                // Three blades leaning out from the foot.
                for (const float lean : {-0.5f, 0.0f, 0.5f})
                    if (std::fabs(x - (footX + lean * up)) < 0.6f)
                        return -0.1f + 1.1f * up / height;
            }
        return std::nullopt;
    }

    // A flower of the drifts where they grow: the region's own colour, yellow or blue by cell;
    // clear off the flowers.
    sRgba flowerAt(float x, float y) const
    {
        constexpr float kCell = 6.0f;
        if (fractalNoise(x / 60.0f, y / 60.0f, seed(25)) < 0.58f)
            return kClear;
        const int cx = int(x / kCell);
        const int cy = int(y / kCell);
        if (random01(cx, cy, seed(26)) > 0.4f)
            return kClear;
        const float px = (float(cx) + 0.25f + 0.5f * random01(cx, cy, seed(27))) * kCell;
        const float py = (float(cy) + 0.25f + 0.5f * random01(cx, cy, seed(28))) * kCell;
        if (std::fabs(x - px) > 1.0f || std::fabs(y - py) > 1.0f)
            return kClear;
        const float which = valueNoise(x / 40.0f, y / 40.0f, seed(29));
        const sRgba colour = which < 0.4f ? m_style.detail : which < 0.7f ? kYellowFlower : kVioletFlower;
        return x < px && y < py ? colour : scale(colour, 0.8f);
    }

    // Snow in drifts: ridges lit on their windward side, blue in their lee, with trails of
    // footprints across.
    sRgba snow(float x, float y, float t) const
    {
        const auto drift = [this](float px, float py) { return fractalNoise(px / 90.0f, py / 26.0f, seed(31)); };
        const float slope = (drift(x, y + 3.0f) - drift(x, y - 3.0f)) * 14.0f;
        sRgba colour = shadeOf(m_style.ground, t - std::min(slope, 0.0f) * 0.5f);
        if (slope > 0.0f)
            colour = mix(colour, kSnowShade, std::min(slope, 1.0f) * 0.55f);
        // Wind ripples: thin blue lines across the drifts' windward sides.
        if (slope < -0.3f && std::fabs(valueNoise(x / 6.0f, y / 20.0f, seed(43)) - 0.5f) < 0.025f)
            colour = mix(colour, kSnowShade, 0.45f);
        if (onTrail(x, y))
            colour = mix(colour, scale(kSnowShade, 0.85f), 0.75f);
        return colour;
    }

    // Whether a footprint of one of the level's trails covers the point, its prints stepping left and
    // right of the trail's winding line.
    bool onTrail(float x, float y) const
    {
        for (const sTrail& trail : m_trails)
        {
            const float along = trail.across ? x : y;
            if (along <= trail.from || along >= trail.to)
                continue;
            const float side = trail.across ? y : x;
            const float middle = trail.middle + std::sin(along / trail.wavelength + trail.phase) * 30.0f;
            const int step = int(std::floor(along / kPrintStep));
            const float printAlong = (float(step) + 0.5f) * kPrintStep;
            const float printSide = middle + (step % 2 == 0 ? -2.5f : 2.5f);
            const float da = (along - printAlong) / 2.0f;
            const float ds = (side - printSide) / 1.4f;
            if (da * da + ds * ds < 1.0f)
                return true;
        }
        return false;
    }

    // Fallen leaves and needles in the shade, moss in patches, a twig here and there.
    sRgba forestFloor(int x, int y, float fx, float fy, float patches) const
    {
        const float moss = fractalNoise(fx / 40.0f, fy / 40.0f, seed(33));
        float t = 0.45f + (patches - 0.5f) * 0.6f + (random01(x, y, seed(34)) - 0.5f) * 0.12f;
        if (moss > 0.62f)
            return mix(shadeOf(m_style.edgeShades, 0.55f + (valueNoise(fx / 2.5f, fy / 2.5f, seed(35)) - 0.5f) * 0.5f),
                       shadeOf(m_style.ground, t), std::max(0.0f, 0.66f - moss) * 25.0f);
        if (isDetail(fx, fy))
            return m_style.detail;
        // A leaf in most small cells, of its own shade.
        constexpr float kCell = 4.0f;
        const int cx = int(fx / kCell);
        const int cy = int(fy / kCell);
        const float leaf = random01(cx, cy, seed(36));
        const float lx = fx - (float(cx) + 0.5f) * kCell;
        const float ly = fy - (float(cy) + 0.5f) * kCell;
        if (leaf < 0.7f && lx * lx / 3.0f + ly * ly / 1.4f < 1.0f)
            t = leaf < 0.25f ? 1.0f : leaf < 0.45f ? 0.75f : 0.0f;
        // Twigs: short dark strokes.
        if (std::fabs(valueNoise(fx / 5.0f, fy / 11.0f, seed(37)) - 0.5f) < 0.015f &&
            random01(int(fx / 12.0f), int(fy / 12.0f), seed(38)) < 0.3f)
            t = -0.2f;
        return shadeOf(m_style.ground, t);
    }

    // Ground trodden bare round the objects and along the paths' verges, in patches.
    sRgba worn(sRgba land, float x, float y, const sRoadPoint& road, float water) const
    {
        if (water > -2.0f || m_style.kind == eGroundKind::Snow)
            return land;
        float wear = 0.0f;
        for (const sPlace& place : m_layout.places)
        {
            if (std::fabs(x - place.x) > kWornReach * 1.25f || std::fabs(y - place.y - 14.0f) > kWornReach)
                continue;
            const float distance = std::hypot((x - place.x) * 0.8f, y - place.y - 14.0f);
            wear = std::max(wear, 1.0f - distance / kWornReach);
        }
        if (road.distance < m_half + kShoulder + kWornVerge)
            wear = std::max(wear, 1.0f - (road.distance - m_half - kShoulder) / kWornVerge);
        if (wear <= 0.0f)
            return land;
        const float patchy = valueNoise(x / 9.0f, y / 9.0f, seed(39)) + wear - 0.85f;
        if (patchy <= 0.0f)
            return land;
        return mix(land, scale(m_earth, 0.94f + 0.12f * random01(int(x), int(y), seed(42))),
                   std::min(patchy * 2.0f, 0.6f));
    }

    // Still, dark water in the peat, a rim of wet mud round it and the sky's glint here and there.
    sRgba peatPool(float x, float y, float inside) const
    {
        const sRgba mud = mix(scale(m_style.ground.dark, 0.6f), m_style.bank, 0.5f);
        if (inside < 0.02f)
            return mix(mud, m_style.waterShades.dark, inside / 0.02f);
        const float ripple = valueNoise(x / 10.0f, y / 3.0f, seed(8));
        const sRgba water =
            mix(m_style.waterShades.dark, m_style.waterShades.base, std::max(0.0f, 0.4f - inside * 4.0f));
        // Duckweed drifting in specks.
        if (random01(int(x / 2.0f), int(y / 2.0f), seed(44)) > 0.93f &&
            valueNoise(x / 20.0f, y / 20.0f, seed(45)) > 0.5f)
            return shadeOf(m_style.ground, 0.85f);
        return ripple > 0.8f ? mix(water, m_style.waterShades.light, 0.35f) : water;
    }

    // Bare granite of the frame's stone, cracked, flecked and lit on its slabs.
    sRgba granite(float x, float y) const
    {
        float t = 0.45f + (valueNoise(x / 14.0f, y / 14.0f, seed(9)) - 0.5f) * 0.6f;
        t += (random01(int(x), int(y), seed(10)) - 0.5f) * 0.2f;
        if (std::fabs(valueNoise(x / 24.0f, y / 24.0f, seed(11)) - 0.5f) < 0.02f)
            t -= 0.45f;
        return shadeOf(m_style.edgeShades, t);
    }

    // A dot of the detail's colour in some cells of a loose grid.
    bool isDetail(float x, float y) const
    {
        constexpr float kCell = 21.0f;
        const int cx = int(x / kCell);
        const int cy = int(y / kCell);
        if (random01(cx, cy, seed(60)) > 0.45f || fractalNoise(x / 90.0f, y / 90.0f, seed(63)) < 0.55f)
            return false;
        const float px = (float(cx) + 0.2f + 0.6f * random01(cx, cy, seed(61))) * kCell;
        const float py = (float(cy) + 0.2f + 0.6f * random01(cx, cy, seed(62))) * kCell;
        return std::hypot(x - px, y - py) < 1.5f;
    }

    // A crown of leaves or a boulder seen from above, lit from the top left.
    sRgba frameColour(float x, float y, const sBlob& blob) const
    {
        const float dx = (x - blob.x) / blob.radius;
        const float dy = (y - blob.y) / blob.radius;
        const float rim = dx * dx + dy * dy;
        if (m_style.edge == eEdgeKind::Wood)
        {
            // Clusters of leaves.
            float t = 0.55f - (dx + dy) * 0.38f - rim * rim * 0.3f;
            t += (valueNoise(x / 3.5f, y / 3.5f, seed(72)) - 0.5f) * 0.5f;
            return shadeOf(m_style.edgeShades, rim > 0.86f ? t - 0.25f : t);
        }
        if (m_style.edge == eEdgeKind::Reeds)
            return reedColour(x, y, dx + dy, rim);
        // Flat faces: the light falls on a boulder in steps, its top left the lightest.
        float t = 0.5f - (dx + dy) * 0.45f;
        t = std::floor(t * 4.0f + valueNoise(x / 6.0f, y / 6.0f, seed(74)) - 0.5f) / 4.0f + 0.1f;
        t += (random01(int(x), int(y), seed(71)) - 0.5f) * 0.08f;
        return shadeOf(m_style.edgeShades, rim > 0.8f ? t - 0.3f : t);
    }

    // Stalks standing close, seen from above as thin streaks leaning with the wind, with a dark head
    // here and there; `slope` runs from the bed's lit top left to its shaded bottom right.
    sRgba reedColour(float x, float y, float slope, float rim) const
    {
        const float stalk = valueNoise((x + y * 0.3f) / 1.4f, y / 9.0f, seed(75));
        if (stalk > 0.82f && random01(int(x / 3.0f), int(y / 5.0f), seed(76)) > 0.93f)
            return scale(m_style.edgeShades.dark, 0.55f);
        const float t = 0.6f - slope * 0.3f + (stalk - 0.5f) * 0.9f;
        return shadeOf(m_style.edgeShades, rim > 0.86f ? t - 0.3f : t);
    }

    // The path over the land: a worn shoulder, the border and the trodden middle with its ruts.
    sRgba withRoad(sRgba land, float x, float y, const sRoadPoint& road) const
    {
        if (road.distance >= m_half + kShoulder)
            return land;
        if (road.distance >= m_half)
            return scale(land, 0.82f + 0.18f * (road.distance - m_half) / kShoulder);
        const float grain = random01(int(x), int(y), seed(80)) - 0.5f;
        float t = 0.5f + (fractalNoise(x / 7.0f, y / 7.0f, seed(81)) - 0.5f) * 1.1f + grain * 0.2f;
        const float rut = std::fabs(road.distance / m_half - 0.45f);
        if (rut < 0.1f)
            t -= 0.2f;
        sRgba colour = shadeOf(m_style.road, t);
        if (road.distance > m_half - 2.5f)
            colour = m_style.roadBorder;
        // The border's outer pixel half covers the land.
        return mix(colour, land, road.distance - (m_half - 0.5f));
    }

    // Courses of the bridge's material across the road between two rails or parapets.
    sRgba bridge(const sRoadPoint& road, const sBridgeLook& look) const
    {
        if (road.distance >= m_half + 1.0f)
            return road.distance < m_half + look.railWidth ? look.joint : mix(look.joint, look.face, 0.4f);
        const int course = int(road.along / look.course);
        if (road.along - float(course) * look.course < 1.0f)
            return look.joint;
        return scale(look.face, 0.88f + 0.24f * random01(course, 0, seed(90)));
    }

    // Shallow water over the bank's sand, scattered with stepping stones.
    sRgba ford(float x, float y) const
    {
        constexpr float kCell = 8.0f;
        const int cx = int(x / kCell);
        const int cy = int(y / kCell);
        const float dx = x - (float(cx) + 0.25f + 0.5f * random01(cx, cy, seed(92))) * kCell;
        const float dy = y - (float(cy) + 0.25f + 0.5f * random01(cx, cy, seed(93))) * kCell;
        const float radius = 2.6f + 1.2f * random01(cx, cy, seed(94));
        if (std::hypot(dx, dy) < radius)
            return dx + dy < -radius * 0.4f ? kStone : kStoneShade;
        const float ripple = valueNoise(x / 6.0f, y / 2.5f, seed(91));
        return mix(m_style.waterShades.light, m_style.bank, 0.3f + ripple * 0.25f);
    }

    const sGroundLayout& m_layout;
    const sGroundStyle& m_style;
    float m_half;
    std::vector<sRoadPoint> m_roads;
    // The trodden earth of the soil patches and the worn ground.
    sRgba m_earth;
    int m_columns = 0;
    int m_rows = 0;
    std::vector<std::pair<sBlob, bool>> m_blobs;
    std::array<sTrail, kTrails> m_trails;
};

} // namespace

sRgba shadeOf(const sShades& shades, float t)
{
    return t < 0.5f ? mix(shades.dark, shades.base, t * 2.0f) : mix(shades.base, shades.light, t * 2.0f - 1.0f);
}

cCanvas paintGround(const sGroundLayout& layout, const sGroundStyle& style)
{
    return cGroundPainter(layout, style).paint();
}

} // namespace pictures
