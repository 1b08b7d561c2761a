#include "tools/picture_maker/VignettePainter.h"

#include "tools/picture_maker/Noise.h"
#include "tools/picture_maker/ObjectLook.h"
#include "tools/picture_maker/VignetteItems.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace pictures {

namespace {

// The light of dusk and of night that the land and the items take.
constexpr sRgba kDuskLight = {255, 160, 100, 255};
constexpr sRgba kNightLight = {36, 48, 104, 255};
// The skies of dusk and night, overhead and at the horizon.
constexpr sRgba kDuskSkyTop = {84, 70, 132, 255};
constexpr sRgba kDuskSkyHorizon = {252, 176, 108, 255};
constexpr sRgba kNightSkyTop = {12, 18, 44, 255};
constexpr sRgba kNightSkyHorizon = {44, 56, 104, 255};
// The lights in the sky, the clouds, a bridge's planks, a ford's stones and the frame's two lines.
constexpr sRgba kSun = {255, 244, 196, 255};
constexpr sRgba kDuskSun = {255, 200, 120, 255};
constexpr sRgba kMoon = {240, 240, 220, 255};
constexpr sRgba kCloud = {252, 252, 255, 255};
constexpr sRgba kCloudBelly = {204, 216, 234, 255};
constexpr sRgba kPlank = {150, 106, 62, 255};
constexpr sRgba kStone = {172, 166, 154, 255};
constexpr sRgba kFrame = {44, 30, 20, 255};
constexpr sRgba kFrameLight = {196, 170, 128, 255};
// The road's half width at the front, a share of the height; far away it narrows to a fifth.
constexpr float kRoadHalfWidth = 0.034f;
// The depth of most regions' frames on a level, in pixels: their edge stands at its usual height.
constexpr float kUsualEdgeDepth = 42.0f;

float clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

sRgba opaque(sRgba colour)
{
    colour.a = 255;
    return colour;
}

class cVignettePainter
{
public:
    cVignettePainter(const sVignette& vignette, const sGroundStyle& ground, const sSkyStyle& sky, unsigned width,
                     unsigned height)
        : m_vignette(vignette),
          m_ground(ground),
          m_sky(sky),
          m_width(int(width)),
          m_height(int(height)),
          m_horizon(vignette.horizon * float(height)),
          m_canvas(width, height, kClear),
          m_land(size_t(width) * height, 0)
    {
        chooseSky();
    }

    cCanvas paint()
    {
        paintSky();
        paintFarLand();
        paintGround();
        paintWater();
        paintGroundDetail();
        for (const std::vector<sVignettePoint>& road : m_vignette.roads)
            paintRoad(road);
        paintItems();
        finish();
        return m_canvas;
    }

private:
    const sVignette& m_vignette;
    const sGroundStyle& m_ground;
    const sSkyStyle& m_sky;
    int m_width;
    int m_height;
    float m_horizon;
    cCanvas m_canvas;
    // Which pixels are land or items, which take the time's light.
    std::vector<uint8_t> m_land;
    sRgba m_skyTop;
    sRgba m_skyHorizon;
    // The lights the items give off: where, how far and which colour.
    struct sGlow
    {
        float x, y, radius;
        sRgba colour;
    };
    std::vector<sGlow> m_glows;

    uint32_t seed(uint32_t salt) const { return m_vignette.seed * 31u + salt; }
    float w() const { return float(m_width); }
    float h() const { return float(m_height); }

    // 0 on the horizon, 1 on the bottom edge.
    float depthAt(float y) const { return clamp01((y - m_horizon) / (h() - m_horizon)); }

    void setLand(int x, int y, sRgba colour)
    {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height)
            return;
        m_canvas.set(x, y, colour);
        m_land[size_t(y) * size_t(m_width) + size_t(x)] = 1;
    }

    void chooseSky()
    {
        switch (m_vignette.time)
        {
        case eVignetteTime::Day:
            m_skyTop = m_sky.top;
            m_skyHorizon = m_sky.horizon;
            break;
        case eVignetteTime::Dusk:
            m_skyTop = mixed(m_sky.top, kDuskSkyTop, 0.75f);
            m_skyHorizon = mixed(m_sky.horizon, kDuskSkyHorizon, 0.8f);
            break;
        case eVignetteTime::Night:
            m_skyTop = kNightSkyTop;
            m_skyHorizon = kNightSkyHorizon;
            break;
        }
    }

    // --- The sky.

    void paintSky()
    {
        for (int y = 0; y < m_height; ++y)
        {
            const float t = std::pow(clamp01(float(y) / std::max(1.0f, m_horizon)), 1.4f);
            m_canvas.fillRect(0, y, m_width, y + 1, mixed(m_skyTop, m_skyHorizon, t));
        }
        if (m_vignette.time == eVignetteTime::Night)
            paintNightSky();
        else
            paintSun();
        if (m_vignette.time != eVignetteTime::Night)
            for (int cloud = 0; cloud < 3; ++cloud)
                paintCloud(cloud);
    }

    // A glow fading into the sky round a disc.
    void paintGlow(float cx, float cy, float radius, sRgba colour, float strength)
    {
        for (int y = int(cy - radius * 3.0f); y <= int(cy + radius * 3.0f); ++y)
            for (int x = int(cx - radius * 3.0f); x <= int(cx + radius * 3.0f); ++x)
            {
                const float distance = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy) / radius;
                if (distance < 3.0f)
                    m_canvas.set(x, y, mixed(m_canvas.get(x, y), colour, strength * (1.0f - distance / 3.0f)));
            }
        m_canvas.fillCircle(cx, cy, radius, colour);
    }

    // By day high on the left, where the light comes from; at dusk low and large.
    void paintSun()
    {
        if (m_vignette.time == eVignetteTime::Dusk)
            paintGlow(w() * 0.2f, m_horizon - h() * 0.05f, h() * 0.07f, kDuskSun, 0.7f);
        else
            paintGlow(w() * 0.14f, m_horizon * 0.3f, h() * 0.045f, kSun, 0.45f);
    }

    void paintNightSky()
    {
        for (int star = 0; star < m_width / 5; ++star)
        {
            const float x = random01(star, 1, seed(3)) * w();
            const float y = random01(star, 2, seed(3)) * m_horizon * 0.85f;
            const float bright = 0.4f + 0.6f * random01(star, 3, seed(3));
            m_canvas.set(int(x), int(y), mixed(m_canvas.get(int(x), int(y)), kMoon, bright));
        }
        paintGlow(w() * 0.16f, m_horizon * 0.32f, h() * 0.05f, kMoon, 0.25f);
        // The moon's crescent: its shadowed part in the sky's colour.
        m_canvas.fillCircle(w() * 0.16f + h() * 0.022f, m_horizon * 0.32f - h() * 0.012f, h() * 0.043f,
                            mixed(m_skyTop, m_skyHorizon, 0.3f));
    }

    // A heap of puffs with a shaded belly, somewhere in the upper sky.
    void paintCloud(int cloud)
    {
        const float cx = w() * (0.3f + 0.65f * random01(cloud, 0, seed(5)));
        const float cy = m_horizon * (0.2f + 0.45f * random01(cloud, 1, seed(5)));
        const float size = h() * (0.035f + 0.02f * random01(cloud, 2, seed(5)));
        const sRgba light = m_vignette.time == eVignetteTime::Dusk ? mixed(kCloud, kDuskSkyHorizon, 0.5f) : kCloud;
        const sRgba belly = mixed(kCloudBelly, m_skyTop, 0.3f);
        for (int puff = 0; puff < 6; ++puff)
        {
            const float px = cx + (random01(cloud, 10 + puff, seed(6)) - 0.5f) * size * 5.0f;
            const float py = cy + (random01(cloud, 20 + puff, seed(6)) - 0.5f) * size * 0.8f;
            const float radius = size * (0.7f + 0.5f * random01(cloud, 30 + puff, seed(6)));
            m_canvas.fillCircle(px, py + size * 0.25f, radius, belly);
            m_canvas.fillCircle(px - size * 0.1f, py, radius * 0.92f, light);
        }
    }

    // --- The far land: hills, then the region's edge along the horizon.

    bool seaAt(float x, float y) const
    {
        const float d = depthAt(y);
        for (const sVignetteSea& sea : m_vignette.seas)
        {
            const float shore = (sea.back + (sea.front - sea.back) * d) * w() +
                                (valueNoise(y / 6.0f, 0.5f, seed(11)) - 0.5f) * h() * 0.05f * (0.3f + d);
            if (sea.east ? x > shore : x < shore)
                return true;
        }
        return false;
    }

    void paintFarLand()
    {
        const sRgba hills = mixed(m_sky.hills, m_skyHorizon, 0.35f);
        for (int x = 0; x < m_width; ++x)
        {
            if (seaAt(float(x) + 0.5f, m_horizon + 1.0f))
                continue;
            const float u = float(x) / w();
            const float rise = h() * (0.03f + 0.14f * std::pow(fractalNoise(u * 4.0f, 0.5f, seed(7)), 1.5f));
            for (int y = int(m_horizon - rise); y <= int(m_horizon) + 1; ++y)
                setLand(x, y, mixed(hills, m_skyHorizon, 0.25f * (m_horizon - float(y)) / rise));
        }
        switch (m_ground.edge)
        {
        case eEdgeKind::Wood:
            paintTreeLine();
            break;
        case eEdgeKind::Rocks:
            paintRockLine();
            break;
        case eEdgeKind::Reeds:
            paintReedLine();
            break;
        }
    }

    // How tall the edge stands on the horizon: the deeper the region's frame of woods or rocks on a
    // level, the taller.
    float edgeReach() const { return std::clamp(m_ground.edgeDepth / kUsualEdgeDepth, 0.6f, 1.8f); }

    // Crowns crowding along the horizon, lit from the upper left.
    void paintTreeLine()
    {
        const float radius = h() * 0.03f * edgeReach();
        for (float x = -radius; x < w() + radius; x += radius * 0.8f)
        {
            const int i = int(x);
            if (seaAt(x, m_horizon + 1.0f))
                continue;
            const float r = radius * (0.7f + 0.6f * random01(i, 0, seed(8)));
            const float cy = m_horizon - r * (0.4f + 0.9f * random01(i, 1, seed(8)));
            const sShades& edge = m_ground.edgeShades;
            const sRgba dark = mixed(edge.dark, m_skyHorizon, 0.3f);
            const sRgba base = mixed(edge.base, m_skyHorizon, 0.3f);
            const sRgba light = mixed(edge.light, m_skyHorizon, 0.3f);
            fillLand(x, cy, r, dark);
            fillLand(x - r * 0.15f, cy - r * 0.15f, r * 0.8f, base);
            fillLand(x - r * 0.35f, cy - r * 0.35f, r * 0.35f, light);
            for (int y = int(cy); y <= int(m_horizon) + 1; ++y)
                for (int px = int(x - r); px <= int(x + r); ++px)
                    setLand(px, y, dark);
        }
    }

    // Reeds standing along the horizon: stalks of uneven heights leaning a little, some with a dark
    // head at their top.
    void paintReedLine()
    {
        const float tall = h() * 0.05f * edgeReach();
        const sShades& edge = m_ground.edgeShades;
        for (int i = 0; float(i) < w(); ++i)
        {
            const float x = float(i) + 0.5f;
            if (seaAt(x, m_horizon + 1.0f) || random01(i, 0, seed(13)) < 0.35f)
                continue;
            const float height = tall * (0.4f + 0.6f * fractalNoise(x / 40.0f, 0.5f, seed(14))) *
                                 (0.7f + 0.3f * random01(i, 1, seed(13)));
            const float lean = (random01(i, 2, seed(13)) - 0.3f) * 0.25f;
            const sRgba stalk = mixed(i % 3 == 0 ? edge.light : edge.base, m_skyHorizon, 0.3f);
            for (float up = 0.0f; up < height; up += 1.0f)
                setLand(int(x + lean * up), int(m_horizon + 1.0f - up), stalk);
            if (random01(i, 3, seed(13)) > 0.85f)
                fillLand(x + lean * height, m_horizon + 1.0f - height, tall * 0.05f + 1.0f,
                         mixed(edge.dark, m_skyHorizon, 0.2f));
        }
    }

    // Crags of uneven widths and heights along the horizon, two rows, the nearer darker; their faces
    // to the light lit.
    void paintRockLine()
    {
        const float base = h() * 0.045f * edgeReach();
        for (int row = 0; row < 2; ++row)
        {
            const float haze = row == 0 ? 0.5f : 0.25f;
            const float foot = m_horizon + 1.0f + float(row) * h() * 0.01f;
            const sShades& edge = m_ground.edgeShades;
            const sRgba dark = mixed(edge.dark, m_skyHorizon, haze);
            const sRgba light = mixed(edge.light, m_skyHorizon, haze);
            float x = -base * random01(row, 9, seed(9));
            for (int i = 0; x < w() + base; ++i)
            {
                const float half = base * (0.5f + 0.9f * random01(i, row, seed(10)));
                const float height = base * (0.4f + 1.4f * random01(i, row + 2, seed(10))) * (row == 0 ? 1.2f : 0.8f);
                const float peak = x + (random01(i, row + 4, seed(10)) - 0.5f) * half;
                if (!seaAt(x, m_horizon + 1.0f))
                {
                    fillLandTriangle(x - half, foot, x + half, foot, peak, foot - height, dark);
                    fillLandTriangle(x - half, foot, peak - half * 0.2f, foot, peak, foot - height, light);
                }
                x += half * (0.7f + 0.8f * random01(i, row + 6, seed(10)));
            }
        }
    }

    void fillLand(float cx, float cy, float radius, sRgba colour)
    {
        for (int y = int(cy - radius); y <= int(cy + radius) + 1; ++y)
            for (int x = int(cx - radius); x <= int(cx + radius) + 1; ++x)
                if (std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy) <= radius)
                    setLand(x, y, colour);
    }

    // The triangle, drawn on a canvas of its box so that its pixels count as land.
    void fillLandTriangle(float ax, float ay, float bx, float by, float cx, float cy, sRgba colour)
    {
        const int left = int(std::floor(std::min({ax, bx, cx})));
        const int top = int(std::floor(std::min({ay, by, cy})));
        const int right = int(std::ceil(std::max({ax, bx, cx}))) + 1;
        const int bottom = int(std::ceil(std::max({ay, by, cy}))) + 1;
        cCanvas shape(unsigned(right - left), unsigned(bottom - top), kClear);
        const float dx = float(left), dy = float(top);
        shape.fillTriangle(ax - dx, ay - dy, bx - dx, by - dy, cx - dx, cy - dy, colour);
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (shape.get(x - left, y - top).a != 0)
                    setLand(x, y, colour);
    }

    // --- The ground, seen from above and in front: its texture finer and hazier with distance.

    void paintGround()
    {
        for (int y = int(m_horizon) + 1; y < m_height; ++y)
        {
            const float d = depthAt(float(y) + 0.5f);
            const float z = 1.0f / (d + 0.12f);
            for (int x = 0; x < m_width; ++x)
            {
                const float u = (float(x) / w() - 0.5f) * z * 7.0f;
                const float v = z * 5.0f;
                const float grain = fractalNoise(u, v, seed(20));
                const float patches = fractalNoise(u * 0.25f, v * 0.25f, seed(21));
                const float t = 0.12f + 0.45f * patches + 0.3f * grain + 0.2f * d;
                const sRgba colour = mixed(shadeOf(m_ground.ground, t), m_skyHorizon, 0.5f * std::pow(1.0f - d, 3.0f));
                setLand(x, y, colour);
            }
        }
    }

    // --- Water: rivers and the sea, with banks.

    // How far inside a river's water the point is (negative: outside, by that much), in pixels.
    float riverReach(const sVignetteRiver& river, float x, float y) const
    {
        const float d = depthAt(y);
        const float middle = (river.back + (river.front - river.back) * d) * w() +
                             std::sin(d * 7.0f + float(seed(12) % 7)) * w() * 0.02f * d;
        const float half = river.width * w() * 0.5f * (0.1f + 0.9f * d);
        return half - std::fabs(x - middle);
    }

    bool waterAt(float x, float y) const
    {
        if (y <= m_horizon)
            return false;
        if (seaAt(x, y))
            return true;
        return std::any_of(m_vignette.rivers.begin(), m_vignette.rivers.end(),
                           [&](const sVignetteRiver& river) { return riverReach(river, x, y) >= 0.0f; });
    }

    // The bank's width at the depth.
    float bankWidth(float d) const { return std::max(1.0f, m_ground.bankWidth / 768.0f * h() * 1.6f * (0.2f + d)); }

    bool bankAt(float x, float y) const
    {
        const float bank = bankWidth(depthAt(y));
        for (const sVignetteRiver& river : m_vignette.rivers)
            if (riverReach(river, x, y) >= -bank)
                return true;
        return !m_vignette.seas.empty() && (seaAt(x - bank, y) || seaAt(x + bank, y));
    }

    sRgba waterColour(int x, int y) const
    {
        const float d = depthAt(float(y));
        const sShades& water = m_ground.waterShades;
        sRgba colour = mixed(mixed(water.light, m_skyHorizon, 0.4f), mixed(water.dark, water.base, 0.5f), std::sqrt(d));
        const float ripple = valueNoise(float(x) / (2.0f + 10.0f * d), float(y) / (0.6f + 1.6f * d), seed(13));
        if (ripple > 0.72f)
            colour = mixed(colour, water.light, (ripple - 0.72f) * 3.0f);
        return colour;
    }

    void paintWater()
    {
        if (m_vignette.rivers.empty() && m_vignette.seas.empty())
            return;
        for (int y = int(m_horizon) + 1; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
            {
                const float px = float(x) + 0.5f;
                const float py = float(y) + 0.5f;
                if (waterAt(px, py))
                    setLand(x, y, waterColour(x, y));
                else if (bankAt(px, py))
                {
                    const float grain = random01(x, y, seed(14));
                    setLand(x, y,
                            mixed(scaled(m_ground.bank, 0.9f + 0.2f * grain), m_skyHorizon,
                                  0.4f * std::pow(1.0f - depthAt(py), 3.0f)));
                }
            }
    }

    // --- Tufts and flowers on the land, larger toward the front.

    void paintGroundDetail()
    {
        const int count = m_width * m_height / 60;
        for (int i = 0; i < count; ++i)
        {
            const float x = random01(i, 0, seed(30)) * w();
            const float y = m_horizon + random01(i, 1, seed(30)) * (h() - m_horizon);
            const float d = depthAt(y);
            if (waterAt(x, y) || bankAt(x, y) || random01(i, 2, seed(30)) > d + 0.15f)
                continue;
            // Only grass grows tufts; snow, sand and rock show a few of their dots alone.
            const bool grass = m_ground.kind == eGroundKind::Grass;
            if (!grass && random01(i, 4, seed(30)) > 0.2f)
                continue;
            const bool flower = !grass || random01(i, 3, seed(30)) < 0.18f;
            const float size = 0.6f + 1.8f * d;
            if (flower)
            {
                fillLand(x, y, size * 0.6f, m_ground.detail);
                continue;
            }
            // A tuft: two dark blades and a lit one.
            const sRgba dark = shadeOf(m_ground.ground, 0.05f);
            const sRgba light = shadeOf(m_ground.ground, 0.95f);
            for (int step = 0; step < int(size * 2.5f) + 1; ++step)
            {
                setLand(int(x - float(step) * 0.35f), int(y - float(step)), dark);
                setLand(int(x + float(step) * 0.35f), int(y - float(step)), dark);
                setLand(int(x + 1.0f), int(y - float(step) * 1.1f), light);
            }
        }
    }

    // --- Roads: a worn path narrowing with distance, planks or stones where it crosses water.

    void paintRoad(const std::vector<sVignettePoint>& road)
    {
        for (int pass = 0; pass < 3; ++pass)
            for (size_t i = 0; i + 1 < road.size(); ++i)
            {
                const float ax = road[i].x * w(), ay = road[i].y * h();
                const float bx = road[i + 1].x * w(), by = road[i + 1].y * h();
                const int steps = int(std::hypot(bx - ax, by - ay) * 2.0f) + 1;
                for (int step = 0; step <= steps; ++step)
                {
                    const float t = float(step) / float(steps);
                    paintRoadSpot(ax + (bx - ax) * t, ay + (by - ay) * t, pass);
                }
            }
    }

    void paintRoadSpot(float x, float y, int pass)
    {
        const float d = depthAt(y);
        const float radius = kRoadHalfWidth * h() * (0.2f + 0.8f * d);
        const float haze = 0.45f * std::pow(1.0f - d, 3.0f);
        if (waterAt(x, y))
        {
            paintCrossingSpot(x, y, radius, pass);
            return;
        }
        if (pass == 0)
            fillLand(x, y, radius + 0.8f + d, mixed(m_ground.roadBorder, m_skyHorizon, haze));
        else if (pass == 1)
            fillLand(x, y, radius, mixed(m_ground.road.base, m_skyHorizon, haze));
        else
            fillLand(x - radius * 0.2f, y - radius * 0.1f, radius * 0.35f,
                     mixed(m_ground.road.light, m_skyHorizon, haze));
    }

    void paintCrossingSpot(float x, float y, float radius, int pass)
    {
        if (m_ground.crossing == eCrossing::Ford)
        {
            if (pass == 0 && (int(x) + int(y)) % 5 == 0)
                fillLand(x, y, radius * 0.45f, kStone);
            return;
        }
        const sRgba deck = m_ground.crossing == eCrossing::StoneBridge ? kStone : kPlank;
        if (pass == 0)
            fillLand(x, y, radius * 1.25f, scaled(deck, 0.6f));
        else if (pass == 1)
            fillLand(x, y, radius, (int(y) / 2) % 2 == 0 ? deck : scaled(deck, 0.85f));
    }

    // --- The items, back to front.

    void paintItems()
    {
        std::vector<const sVignetteItem*> order;
        for (const sVignetteItem& item : m_vignette.items)
            order.push_back(&item);
        std::stable_sort(order.begin(), order.end(),
                         [](const sVignetteItem* a, const sVignetteItem* b) { return a->at.y < b->at.y; });
        std::map<std::string, cCanvas> drawn;
        for (const sVignetteItem* item : order)
        {
            auto found = drawn.find(item->kind);
            if (found == drawn.end())
                found = drawn.emplace(item->kind, makeVignetteItem(item->kind)).first;
            paintItem(*item, found->second);
        }
    }

    void paintItem(const sVignetteItem& item, const cCanvas& picture)
    {
        const float scale = item.size * h() / float(picture.getHeight());
        const cCanvas sized = enlarge(picture, scale);
        const int width = int(sized.getWidth());
        const int height = int(sized.getHeight());
        const int left = int(std::lround(item.at.x * w() - float(width) / 2.0f));
        const int top = int(std::lround(item.at.y * h())) - height;
        const float haze = 0.45f * std::pow(1.0f - depthAt(item.at.y * h()), 2.0f);
        cCanvas placed(unsigned(width), unsigned(height), kClear);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const sRgba colour = sized.get(item.mirrored ? width - 1 - x : x, y);
                sRgba hazed = mixed(colour, m_skyHorizon, haze);
                hazed.a = colour.a;
                placed.set(x, y, hazed);
            }
        m_canvas.drawOver(placed, left, top);
        const sRgba glow = vignetteGlow(item.kind);
        if (glow.a != 0)
        {
            m_glows.push_back({item.at.x * w(), float(top) + float(height) * 0.3f, float(height) * 0.9f, glow});
            return;
        }
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (placed.get(x, y).a > 64 && left + x >= 0 && top + y >= 0 && left + x < m_width &&
                    top + y < m_height)
                    m_land[size_t(top + y) * size_t(m_width) + size_t(left + x)] = 1;
    }

    // --- The finish: the time's light, the light from the upper left, dark corners, grain, frame.

    sRgba timeLight(sRgba colour) const
    {
        switch (m_vignette.time)
        {
        case eVignetteTime::Day:
            return colour;
        case eVignetteTime::Dusk:
            return scaled(mixed(colour, kDuskLight, 0.22f), 0.88f);
        case eVignetteTime::Night:
            return scaled(mixed(colour, kNightLight, 0.45f), 0.62f);
        }
        return colour;
    }

    // The colour in the items' glows: strong by day only near the item, far reaching in the dark.
    sRgba glowing(sRgba colour, float x, float y) const
    {
        const float strength = m_vignette.time == eVignetteTime::Day ? 0.25f : 0.6f;
        for (const sGlow& glow : m_glows)
        {
            const float reach = 1.0f - std::hypot(x - glow.x, y - glow.y) / glow.radius;
            if (reach > 0.0f)
                colour = mixed(colour, glow.colour, strength * reach * reach);
        }
        return colour;
    }

    void finish()
    {
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
            {
                sRgba colour = opaque(m_canvas.get(x, y));
                if (m_land[size_t(y) * size_t(m_width) + size_t(x)])
                    colour = timeLight(colour);
                colour = glowing(colour, float(x) + 0.5f, float(y) + 0.5f);
                const float u = (float(x) + 0.5f) / w();
                const float v = (float(y) + 0.5f) / h();
                const float light = 1.07f - 0.12f * (u * 0.6f + v * 0.4f);
                const float r2 = (u - 0.5f) * (u - 0.5f) * 4.0f + (v - 0.5f) * (v - 0.5f) * 4.0f;
                const float corners = 1.0f - 0.3f * std::pow(std::max(0.0f, r2 - 0.3f) / 1.7f, 1.3f);
                const float grain = 0.97f + 0.06f * random01(x, y, seed(40));
                m_canvas.set(x, y, scaled(colour, light * corners * grain));
            }
        paintFrame();
    }

    void paintFrame()
    {
        for (int x = 0; x < m_width; ++x)
            for (const int y : {0, m_height - 1})
                m_canvas.set(x, y, kFrame);
        for (int y = 0; y < m_height; ++y)
            for (const int x : {0, m_width - 1})
                m_canvas.set(x, y, kFrame);
        for (int x = 1; x < m_width - 1; ++x)
            for (const int y : {1, m_height - 2})
                m_canvas.set(x, y, mixed(m_canvas.get(x, y), kFrameLight, 0.5f));
        for (int y = 1; y < m_height - 1; ++y)
            for (const int x : {1, m_width - 2})
                m_canvas.set(x, y, mixed(m_canvas.get(x, y), kFrameLight, 0.5f));
    }
};

} // namespace

cCanvas paintVignette(const sVignette& vignette, const sGroundStyle& ground, const sSkyStyle& sky, unsigned width,
                      unsigned height)
{
    return cVignettePainter(vignette, ground, sky, width, height).paint();
}

} // namespace pictures
