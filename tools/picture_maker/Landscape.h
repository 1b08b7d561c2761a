#pragma once

#include "tools/picture_maker/Canvas.h"
#include "tools/picture_maker/GroundPainter.h"

#include <cstdint>

// The landscape painting shared by the cut-scenes' backdrops (ScenePictures.h, RegionScenePictures.h):
// sky, sun, clouds, mist, hills, woods, grass, roads and stars over a backdrop's whole size, and the
// objects stood on it.
namespace pictures {

// The Meadow Vale's grass, woods, water and flowers (meadow.ini), the roads' earth, the moon and timber.
constexpr sShades kMeadowGrass = {{68, 118, 48, 255}, {92, 148, 64, 255}, {126, 172, 82, 255}};
constexpr sShades kMeadowWood = {{22, 50, 26, 255}, {40, 86, 42, 255}, {72, 126, 58, 255}};
constexpr sShades kMeadowWater = {{30, 66, 112, 255}, {44, 96, 150, 255}, {124, 172, 204, 255}};
constexpr sRgba kMeadowBank = {112, 104, 78, 255};
constexpr sRgba kMeadowFlower = {236, 222, 120, 255};
constexpr sShades kRoad = {{140, 108, 70, 255}, {172, 140, 96, 255}, {198, 170, 122, 255}};
constexpr sRgba kMoon = {240, 236, 208, 255};
constexpr sRgba kTimber = {122, 84, 48, 255};

// Value noise over a fixed hash of the lattice, 0 to 1.
float grain(float x, float y, uint32_t seed);

// Two octaves of grain: soft patches with a finer texture on them.
float patches(float x, float y, float size, uint32_t seed);

// The object drawn flat, finished as the objects are and stood with its foot's middle at (x, foot).
void standObject(cCanvas& canvas, const cCanvas& drawn, float x, float foot);

// From `top` at the picture's top to `horizon` at row `horizonY`, the colour kept below it.
void paintSky(cCanvas& canvas, sRgba top, sRgba horizon, int horizonY);

// A soft light around (x, y) fading out at the radius.
void paintGlow(cCanvas& canvas, float cx, float cy, float radius, sRgba colour, float strength);

// A sun or a moon: a disc of the colour in a light of its own `glowRadius` wide.
void paintSun(cCanvas& canvas, float x, float y, float radius, sRgba colour, float glowRadius, float glowStrength);

// Soft clouds drawn out along the sky above row `bottom`, thinning toward it.
void paintClouds(cCanvas& canvas, int bottom, sRgba colour, float strength, uint32_t seed);

// A band of mist in wisps along row `y`, thickest there and gone `depth` above and below it.
void paintMist(cCanvas& canvas, float y, float depth, sRgba colour, float strength, uint32_t seed);

// The picture darkened toward its corners by up to `depth`, as a painting's edges fall into shadow.
void paintVignette(cCanvas& canvas, float depth);

// A range of hills whose crest waves about row `crest`, filled down to the bottom in the colour,
// lit a little toward its top.
void paintRidge(cCanvas& canvas, float crest, float height, float frequency, sRgba colour);

// A band of woods along row `foot`: round crowns, lit from the upper left, in the region's greens
// and darkened by `dim`.
void paintWoodsBand(cCanvas& canvas, float foot, float size, const sShades& wood, float dim, uint32_t seed);

// Grass from row `top` down, in patches of the region's greens, darkened by `dim`, with flowers.
void paintGrass(cCanvas& canvas, int top, const sShades& grass, float dim, sRgba flower, uint32_t seed);

// A road from row `top` (far) down to row `bottom` (near), widening as it nears.
struct sRoadCourse
{
    int top, bottom;
    // Its middle: the column at the far end, what it moves to the near end and a sway between.
    float middle, slant, sway;
    // Half its width at the far end and what it gains to the near end.
    float half, halfGain;
    // Its light at the far end and what it gains to the near end.
    float dim, dimGain;
    uint32_t seed;
};

// The road's earth in patches of its shades, darker toward its edges.
void paintRoad(cCanvas& canvas, const sRoadCourse& road, const sShades& earth);

// Stars over the sky above row `bottom`, fewer toward it.
void paintStars(cCanvas& canvas, int bottom, uint32_t seed);

// A round tree: a trunk under a heap of crowns of the leaves' shades, each lit on its upper left.
cCanvas drawRoundTree(float size, const sShades& leaves);

} // namespace pictures
