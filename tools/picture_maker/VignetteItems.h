#pragma once

#include "tools/picture_maker/Canvas.h"

#include <string>
#include <vector>

// What a vignette places (vignettes/README.md lists the kinds): each kind the picture of an object
// the picture maker draws for the levels (a figure's first standing frame), lit, shaded and outlined
// as on the level and cut to the box of its visible pixels, so that its foot is its bottom row.
namespace pictures {

// The kinds' names, in the order README.md lists them.
std::vector<std::string> vignetteKinds();
// The kind's picture; throws std::invalid_argument for a kind that is not one.
cCanvas makeVignetteItem(const std::string& kind);
// The light a kind gives off (a fire, a glowing crystal), which the dark of dusk and night leaves
// alone; clear for the kinds that give none.
sRgba vignetteGlow(const std::string& kind);

} // namespace pictures
