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
    // Sedge tussocks between dark pools of peat water.
    Marsh,
    // Clumps of heather (the dark shade) over dry grass, bare granite showing through.
    Heath,
    // A forest's floor: fallen leaves and needles, moss and twigs.
    Forest,
};

// The side of the ground a sea lies on.
enum class eSeaSide
{
    East,
    West,
    North,
    South,
};

enum class eCrossing
{
    // Of planks.
    Bridge,
    // Of stone blocks between parapets.
    StoneBridge,
    Ford,
};

enum class eEdgeKind
{
    Wood,
    Rocks,
    // Beds of reeds with their dark heads.
    Reeds,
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
    sShades waterShades;
    sRgba bank;
    // The bank's mean width.
    float bankWidth = 9.0f;
    eCrossing crossing = eCrossing::Bridge;
    eEdgeKind edge = eEdgeKind::Wood;
    float edgeDepth = 40.0f;
    sShades edgeShades;
    // Above 0 the frame's crowns fill the whole ground (a forest), keeping this far from the roads'
    // sides and clear of the objects and the water.
    float woods = 0.0f;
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

// A river: its middle line through the points (from beyond one edge of the ground to beyond another)
// and its width; its banks waver.
struct sRiver
{
    std::vector<sPlace> course;
    float width = 0.0f;
};

// A lake: an ellipse of the width and height around its centre, its shore wavering.
struct sLake
{
    float x, y, width, height;
};

// The sea beyond the shore: x of an east or west shore, y of a north or south one; it wavers.
struct sSea
{
    eSeaSide side = eSeaSide::East;
    float shore = 0.0f;
};

// Where a level's water lies.
struct sGroundWater
{
    std::vector<sRiver> rivers;
    std::vector<sLake> lakes;
    std::vector<sSea> seas;
};

// What the painter takes from a level: its file's roads and objects, and its water.
struct sGroundLayout
{
    unsigned width = kGroundWidth;
    unsigned height = kGroundHeight;
    std::vector<sRoadEdge> roads;
    std::vector<sClearArea> clearAreas;
    std::vector<sPlace> places;
    sGroundWater water;
    // Varies the texture between levels of one region.
    uint32_t seed = 0;
};

// Opaque but for the clear areas (a bridge over them stays opaque).
cCanvas paintGround(const sGroundLayout& layout, const sGroundStyle& style);

} // namespace pictures
