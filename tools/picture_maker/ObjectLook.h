#pragma once

#include "tools/picture_maker/Canvas.h"

// What lets a player read an object on the ground at a glance, applied to a picture drawn flat: the
// picture enlarged about its centre, a light rim along its upper left edges and a shaded one along
// its lower right, a dark outline around it and a soft contact shadow under its foot. The finished
// picture has a margin on every side, so the object's centre stays the picture's centre and the
// object's click area and offsets grow by the same scale.
namespace pictures {

// How much each family of objects is enlarged: the objects' click areas and offsets in the data
// folder are the drawn ones times these. Buildings (and their sites) are the largest.
constexpr float kBuildingScale = 1.5f;
constexpr float kObstacleScale = 1.35f;
// Camps, places, the library and the market.
constexpr float kPlaceScale = 1.3f;

// The outline's colour; the rims mix the object's own colours toward white and black.
constexpr sRgba kObjectOutline = {30, 22, 16, 235};

// The picture enlarged `scale` times about its centre, each pixel the average of a grid of samples
// (soft edges, no blocks); the size rounded to whole pixels.
cCanvas enlarge(const cCanvas& drawn, float scale);
// The picture enlarged, lit, shaded, outlined and given its shadow. An overlay of the object (a
// glow, a lamp) takes enlarge() with the same scale.
cCanvas finishObject(const cCanvas& drawn, float scale);
// Each frame of a figure's sheet (frames side by side, `frameWidth` wide) lit, shaded, outlined and
// given its shadow in place, at its size: the figures' frame sizes stay as the data folder gives them.
void finishFrames(cCanvas& sheet, unsigned frameWidth);

} // namespace pictures
