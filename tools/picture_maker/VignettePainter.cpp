/*
 * Paints a vignette in three passes over one canvas: the ground, the items from back to front,
 * then the light and the frame. The ground is painted in a world 400 pixels high and scaled to the
 * picture, while items are placed directly in picture pixels. Placing an item that gives off light
 * also records a glow, which the last pass mixes in after the time of day has changed the colours.
 * The passes therefore depend on their order, and a painter object is meant for a single paint.
 */
#include "tools/picture_maker/VignettePainter.h"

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
// The frame's two lines.
constexpr sRgba kFrame = {44, 30, 20, 255};
constexpr sRgba kFrameLight = {196, 170, 128, 255};
// How far a river runs on beyond the picture's edges, in the ground's pixels, so that its ends
// show no banks.
constexpr float kRiverOverrun = 60.0f;

// Keeps references to the scene and the style, so both must outlive the painter. paintVignette
// uses it as a temporary within one expression, where that holds.
class cVignettePainter
{
public:
    cVignettePainter(const sVignette& vignette, const sGroundStyle& ground, unsigned width, unsigned height)
        : m_vignette(vignette),
          m_ground(ground),
          m_width(int(width)),
          m_height(int(height)),
          m_worldWidth(std::max(1.0f, std::round(kVignetteWorldHeight * float(width) / float(height)))),
          m_canvas(width, height, kClear)
    {}

    // A second call on the same object would add every glow to m_glows again and so brighten the
    // lights.
    cCanvas paint()
    {
        paintWorld();
        paintItems();
        finish();
        return m_canvas;
    }

private:
    const sVignette& m_vignette;
    const sGroundStyle& m_ground;
    int m_width;
    int m_height;
    float m_worldWidth;
    cCanvas m_canvas;
    // The lights the items give off: where, how far and which colour.
    struct sGlow
    {
        float x, y, radius;
        sRgba colour;
    };
    // Filled by paintItem and read by glowing, in picture pixels rather than world ones.
    std::vector<sGlow> m_glows;

    float w() const { return float(m_width); }
    float h() const { return float(m_height); }

    // --- The ground, painted as on a level at the world's size and shrunk to the picture's.

    sPlace worldPlace(sVignettePoint point) const { return {point.x * m_worldWidth, point.y * kVignetteWorldHeight}; }

    // Turns shares into world pixels for the ground painter. Across, they are multiplied by
    // m_worldWidth, and so are the widths of rivers, which keeps them in proportion to the
    // picture.
    sGroundLayout layout() const
    {
        sGroundLayout layout;
        layout.width = unsigned(m_worldWidth);
        layout.height = unsigned(kVignetteWorldHeight);
        layout.seed = m_vignette.seed;
        // Each pair of neighbouring points becomes one straight stretch, so three points give two
        // stretches that meet at the middle one. Starting at 1 means that a road with fewer than
        // two points adds nothing.
        for (const std::vector<sVignettePoint>& road : m_vignette.roads)
            for (size_t i = 1; i < road.size(); ++i)
            {
                const sPlace from = worldPlace(road[i - 1]);
                const sPlace to = worldPlace(road[i]);
                layout.roads.push_back({from.x, from.y, to.x, to.y});
            }
        for (const sVignetteRiver& river : m_vignette.rivers)
        {
            // In a world 500 wide, bottom 0.4 and top 0.6 give the points (200, 460), (250, 200)
            // and (300, -60), running from below the picture to above it.
            const float bottom = river.bottom * m_worldWidth;
            const float top = river.top * m_worldWidth;
            layout.water.rivers.push_back({{{bottom, kVignetteWorldHeight + kRiverOverrun},
                                            {(bottom + top) / 2.0f, kVignetteWorldHeight / 2.0f},
                                            {top, -kRiverOverrun}},
                                           river.width * m_worldWidth});
        }
        for (const sVignetteSea& sea : m_vignette.seas)
            layout.water.seas.push_back({sea.east ? eSeaSide::East : eSeaSide::West, sea.shore * m_worldWidth});
        // The frame keeps clear of the items, as it does of a level's objects.
        for (const sVignetteItem& item : m_vignette.items)
            layout.places.push_back(worldPlace(item.at));
        return layout;
    }

    void paintWorld()
    {
        const cCanvas world = paintGround(layout(), m_ground);
        // One factor for both directions, so nothing is stretched: a picture 600 high enlarges the
        // world 1.5 times, and one 200 high halves it.
        m_canvas.drawOver(enlarge(world, h() / kVignetteWorldHeight), 0, 0);
    }

    // --- The items, back to front.

    void paintItems()
    {
        std::vector<const sVignetteItem*> order;
        for (const sVignetteItem& item : m_vignette.items)
            order.push_back(&item);
        // A foot higher up in the picture is farther away and is drawn first, so nearer items
        // overlap it. The stable sort keeps the scene's order among items at the same height,
        // which makes the result repeatable.
        std::stable_sort(order.begin(), order.end(),
                         [](const sVignetteItem* a, const sVignetteItem* b) { return a->at.y < b->at.y; });
        // Each kind is drawn once per painting and reused, so a wood of twenty trees draws its
        // tree a single time. Size and mirroring are left to paintItem, as they differ between
        // items of a kind.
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
        // The size is a share of the picture's height: 0.25 of 600 is 150 pixels, so a drawing 100
        // high is enlarged 1.5 times.
        const cCanvas sized = enlarge(picture, item.size * h() / float(picture.getHeight()));
        const int width = int(sized.getWidth());
        const int height = int(sized.getHeight());
        // Uses the measures of the scaled canvas, so the item is centred on its x and its bottom
        // row ends at its y. With a foot at 0.8 of 600 and a height of 150, the top is 480 - 150 =
        // 330.
        const int left = int(std::lround(item.at.x * w() - float(width) / 2.0f));
        const int top = int(std::lround(item.at.y * h())) - height;
        if (item.mirrored)
        {
            cCanvas mirrored(unsigned(width), unsigned(height), kClear);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    mirrored.set(x, y, sized.get(width - 1 - x, y));
            m_canvas.drawOver(mirrored, left, top);
        }
        else
            m_canvas.drawOver(sized, left, top);
        const sRgba glow = vignetteGlow(item.kind);
        // The light sits three tenths of the way down the item and reaches nine tenths of its
        // height. For a top of 330 and a height of 150, that is a centre at row 375 and a radius
        // of 135.
        if (glow.a != 0)
            m_glows.push_back({item.at.x * w(), float(top) + float(height) * 0.3f, float(height) * 0.9f, glow});
    }

    // --- The finish: the time's light, the glows through it, the frame.

    sRgba timeLight(sRgba colour) const
    {
        // Dusk and night first pull the colour towards their light and then darken the result,
        // while day leaves it alone.
        switch (m_vignette.time)
        {
        case eVignetteTime::Day:
            return colour;
        case eVignetteTime::Dusk:
            return scaled(mixed(colour, kDuskLight, 0.22f), 0.8f);
        case eVignetteTime::Night:
            return scaled(mixed(colour, kNightLight, 0.4f), 0.72f);
        }
        return colour;
    }

    // The colour in the items' glows: strong by day only near the item, far reaching in the dark.
    sRgba glowing(sRgba colour, float x, float y) const
    {
        const float strength = m_vignette.time == eVignetteTime::Day ? 0.25f : 0.6f;
        for (const sGlow& glow : m_glows)
        {
            // Reach falls from 1 at the centre to 0 at the radius, and squaring it softens the
            // edge. Halfway out it is 0.5, so the glow's share is 0.6 * 0.25 = 0.15 in the dark
            // and about 0.06 by day. Pixels beyond the radius are left alone.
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
                // The time's light comes before the glows, otherwise dusk and night would dim them
                // too. Alpha is set to full so that the picture ends up opaque, and the added 0.5
                // measures distances from the pixel's middle.
                sRgba colour = timeLight(m_canvas.get(x, y));
                colour.a = 255;
                m_canvas.set(x, y, glowing(colour, float(x) + 0.5f, float(y) + 0.5f));
            }
        paintFrame();
    }

    // Runs after the light, so the frame has the same colours at any time of day. The dark outer
    // line replaces the edge pixels, while the inner one is mixed half and half with the picture,
    // which still shows through.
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

cCanvas paintVignette(const sVignette& vignette, const sGroundStyle& ground, unsigned width, unsigned height)
{
    return cVignettePainter(vignette, ground, width, height).paint();
}

} // namespace pictures
