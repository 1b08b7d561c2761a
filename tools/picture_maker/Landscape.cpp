#include "tools/picture_maker/Landscape.h"

#include "tools/picture_maker/Noise.h"
#include "tools/picture_maker/ObjectLook.h"
#include "tools/picture_maker/ScenePictures.h"

#include <algorithm>
#include <cmath>

namespace pictures {

namespace {

constexpr int kWidth = int(kSceneBackdropWidth);
constexpr int kHeight = int(kSceneBackdropHeight);

} // namespace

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

// A sun or a moon: a disc of the colour in a light of its own `glowRadius` wide.
void paintSun(cCanvas& canvas, float x, float y, float radius, sRgba colour, float glowRadius, float glowStrength)
{
    paintGlow(canvas, x, y, glowRadius, colour, glowStrength);
    canvas.fillCircle(x, y, radius, colour);
}

// Soft clouds drawn out along the sky above row `bottom`, thinning toward it.
void paintClouds(cCanvas& canvas, int bottom, sRgba colour, float strength, uint32_t seed)
{
    for (int y = 0; y < bottom; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            const float cloud = patches(float(x), float(y) * 3.5f, 110.0f, seed);
            const float cover = std::clamp((cloud - 0.52f) * 4.0f, 0.0f, 1.0f) * (1.0f - float(y) / float(bottom));
            canvas.set(x, y, mixed(canvas.get(x, y), colour, strength * cover));
        }
}

// A band of mist in wisps along row `y`, thickest there and gone `depth` above and below it.
void paintMist(cCanvas& canvas, float y, float depth, sRgba colour, float strength, uint32_t seed)
{
    for (int row = int(y - depth); row <= int(y + depth); ++row)
    {
        const float across = std::abs(float(row) - y) / depth;
        for (int x = 0; x < kWidth; ++x)
        {
            const float wisp = patches(float(x), float(row) * 5.0f, 90.0f, seed);
            canvas.set(x, row, mixed(canvas.get(x, row), colour, strength * (1.0f - across * across) * wisp * 1.4f));
        }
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

// The road's earth in patches of its shades, darker toward its edges.
void paintRoad(cCanvas& canvas, const sRoadCourse& road, const sShades& earth)
{
    for (int y = road.top; y < road.bottom; ++y)
    {
        const float near = float(y - road.top) / float(road.bottom - road.top);
        const float middle = road.middle + road.slant * near + road.sway * std::sin(near * 3.0f);
        const float half = road.half + road.halfGain * near;
        for (int x = int(middle - half); x <= int(middle + half); ++x)
        {
            const float light = patches(float(x), float(y) * 2.0f, 30.0f, road.seed);
            const float edge = std::abs(float(x) - middle) / half;
            canvas.set(x, y,
                       scaled(shadeOf(earth, light), (road.dim + road.dimGain * near) * (1.0f - 0.3f * edge * edge)));
        }
    }
}

// Stars over the sky above row `bottom`, fewer toward it.
void paintStars(cCanvas& canvas, int bottom, uint32_t seed)
{
    for (int y = 0; y < bottom; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (random01(x, y, seed) > 0.9985f + 0.0015f * float(y) / float(bottom))
                canvas.set(x, y, mixed(canvas.get(x, y), kMoon, 0.9f));
}

// A round tree: a trunk under a heap of crowns of the leaves' shades, each lit on its upper left.
cCanvas drawRoundTree(float size, const sShades& leaves)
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
        tree.fillCircle(x, y, radius, leaves.base);
        tree.fillCircle(x - radius * 0.25f, y - radius * 0.25f, radius * 0.6f, leaves.light);
    }
    return tree;
}

} // namespace pictures
