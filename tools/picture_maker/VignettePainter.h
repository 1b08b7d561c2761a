#pragma once

#include "tools/picture_maker/GroundPainter.h"
#include "tools/picture_maker/GuidePictures.h"
#include "tools/picture_maker/LevelPanelPictures.h"

#include <string>
#include <vector>

// A level's scene painted as a piece of its world seen from above, from its vignette
// (vignettes/<campaign>_<NN>.ini) and its region's style: the ground painter's ground with its
// detail, roads, water and wooded, rocky or reedy frame, and the level's items standing on it back
// to front as they look in play, lit from the top left and outlined; dusk and night wash it darker,
// the items that give off light glowing through. Positions are shares of the picture's width and
// height, so the same scene is framed for each of a level's three pictures (the start panel's, the
// in-level guide's and the extras' guide screen's sizes).
namespace pictures {

enum class eVignetteTime
{
    Day,
    Dusk,
    Night,
};

struct sVignettePoint
{
    float x = 0.0f;
    float y = 0.0f;
};

// An item standing with its foot at `at`, `size` high (a share of the picture's height), mirrored
// left to right when asked.
struct sVignetteItem
{
    std::string kind;
    sVignettePoint at;
    float size = 0.0f;
    bool mirrored = false;
};

// A river from beyond the bottom edge to beyond the top one, its middle at `bottom` and at `top`
// (shares of the width), `width` wide (a share of the width).
struct sVignetteRiver
{
    float bottom = 0.0f;
    float top = 0.0f;
    float width = 0.0f;
};

// The sea beyond a shore running from the bottom edge to the top one at `shore` (a share of the
// width), on the side `east` says.
struct sVignetteSea
{
    float shore = 0.0f;
    bool east = true;
};

struct sVignette
{
    eVignetteTime time = eVignetteTime::Day;
    std::vector<sVignetteRiver> rivers;
    std::vector<sVignetteSea> seas;
    // Each road's points, in order along it.
    std::vector<std::vector<sVignettePoint>> roads;
    std::vector<sVignetteItem> items;
    // Varies the ground between vignettes.
    uint32_t seed = 0;
};

// How much of the world the picture's height shows, in the ground's pixels: its roads, water and
// frame keep their widths on a level relative to it, whatever the picture's size.
constexpr float kVignetteWorldHeight = 400.0f;

// The scene `width` by `height` pixels, opaque.
cCanvas paintVignette(const sVignette& vignette, const sGroundStyle& ground, unsigned width, unsigned height);

} // namespace pictures
