#pragma once

#include "tools/picture_maker/GroundPainter.h"
#include "tools/picture_maker/GuidePictures.h"
#include "tools/picture_maker/LevelPanelPictures.h"

#include <string>
#include <vector>

// A level's scene painted as a small illustration, from its vignette (vignettes/<campaign>_<NN>.ini)
// and its region's style: a sky over far hills and the region's edge (a line of woods or of rocks),
// the region's ground, a river or the sea, a road, and the level's items standing back to front, each
// lit and outlined as on the level and hazed with distance; the whole lit from the upper left,
// darkened toward its corners and framed. Positions are shares of the picture's width and height,
// so the same scene is framed for each of a level's three pictures (the start panel's, the in-level
// guide's and the extras' guide screen's sizes).
namespace pictures {

enum class eVignetteTime
{
    Day,
    Dusk,
    Night,
};

// A region's sky by day (the [SKY] of its style) and the far hills under it.
struct sSkyStyle
{
    sRgba top;
    sRgba horizon;
    sRgba hills;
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

// A band of water from the picture's bottom edge back to the horizon, its middle at `front` and
// `back` (shares of the width), `width` wide at the front and narrowing with distance.
struct sVignetteRiver
{
    float front = 0.0f;
    float back = 0.0f;
    float width = 0.0f;
};

// The sea beyond a shore from `front` on the bottom edge to `back` on the horizon (shares of the
// width), on the side `east` says.
struct sVignetteSea
{
    float front = 0.0f;
    float back = 0.0f;
    bool east = true;
};

struct sVignette
{
    eVignetteTime time = eVignetteTime::Day;
    // Where the land meets the sky, a share of the height from the top.
    float horizon = 0.4f;
    std::vector<sVignetteRiver> rivers;
    std::vector<sVignetteSea> seas;
    // Each road's points from the front to the back.
    std::vector<std::vector<sVignettePoint>> roads;
    std::vector<sVignetteItem> items;
    // Varies the texture between vignettes.
    uint32_t seed = 0;
};

// The scene `width` by `height` pixels, opaque.
cCanvas paintVignette(const sVignette& vignette, const sGroundStyle& ground, const sSkyStyle& sky, unsigned width,
                      unsigned height);

} // namespace pictures
