#pragma once

#include "tools/picture_maker/Canvas.h"

#include <cstdint>
#include <vector>

// The ground picture of any level: the ground's texture, the water with its banks, the frame along
// the play area's edges and a path along every road edge, with a bridge or a ford where a road
// crosses water. What it looks like comes from a region's style, where things are from the level.
namespace pictures {

// The terrain's size: a ground picture covers it.
constexpr unsigned kGroundWidth = 1024;
constexpr unsigned kGroundHeight = 768;

enum class eGroundKind
{
    Grass,
    Sand,
    Snow,
    Rock,
};

enum class eWaterShape
{
    None,
    // A band across the picture from `from` to `to` (x), its banks wavering.
    River,
    // Everything east of `from` (x), its shore wavering.
    Sea,
};

enum class eCrossing
{
    Bridge,
    Ford,
};

enum class eEdgeKind
{
    Wood,
    Rocks,
};

// A colour's three shades: the texture mixes them.
struct sShades
{
    sRgba dark;
    sRgba base;
    sRgba light;
};

// The shades mixed: 0 (or less) the dark one, 0.5 the base, 1 (or more) the light one; opaque.
sRgba shadeOf(const sShades& shades, float t);

// A region's look.
struct sGroundStyle
{
    eGroundKind kind = eGroundKind::Grass;
    sShades ground;
    // Small dots scattered over the ground (flowers, pebbles, twigs).
    sRgba detail;
    float roadWidth = 18.0f;
    sShades road;
    sRgba roadBorder;
    eWaterShape water = eWaterShape::None;
    float waterFrom = 0.0f;
    float waterTo = 0.0f;
    sShades waterShades;
    sRgba bank;
    // The bank's mean width.
    float bankWidth = 9.0f;
    eCrossing crossing = eCrossing::Bridge;
    eEdgeKind edge = eEdgeKind::Wood;
    float edgeDepth = 40.0f;
    sShades edgeShades;
};

// A road edge from one node's position to the other's.
struct sRoadEdge
{
    float x0, y0, x1, y1;
};

// A rectangle (ends excluded) kept clear so that a ground-band object below the ground's overlay
// shows through; counted as water.
struct sClearArea
{
    float x0, y0, x1, y1;
};

// Where a level object stands: the frame leaves room around it.
struct sPlace
{
    float x, y;
};

// What the painter takes from a level file.
struct sGroundLayout
{
    unsigned width = kGroundWidth;
    unsigned height = kGroundHeight;
    std::vector<sRoadEdge> roads;
    std::vector<sClearArea> clearAreas;
    std::vector<sPlace> places;
    // Varies the texture between levels of one region.
    uint32_t seed = 0;
};

// Opaque but for the clear areas (a bridge over them stays opaque).
cCanvas paintGround(const sGroundLayout& layout, const sGroundStyle& style);

} // namespace pictures
