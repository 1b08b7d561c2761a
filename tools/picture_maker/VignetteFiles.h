#pragma once

#include "tools/picture_maker/Canvas.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// A level's vignette file (vignettes/<campaign>_<NN>.ini beside the picture maker's sources, campaign
// normal or extra; vignettes/README.md gives its keys) and the three pictures it makes, in the style
// of the level's region (regions/levels.ini names it). A missing or broken file, key, kind or region
// throws std::runtime_error naming it.
namespace pictures {

// The level's three pictures by their paths in the data folder: for normal_05
// levels/pictures/start_05.png, ce/game/interface/guide/level_05.png and
// ce/menu/guide/page_normal_05.png; for extra_02 ce/levels/02/start_02.png,
// ce/game/interface/guide/extra_02.png and ce/menu/guide/page_extra_02.png.
std::vector<std::pair<std::string, cCanvas>> paintVignetteFile(const std::filesystem::path& regions,
                                                               const std::filesystem::path& vignetteFile);

} // namespace pictures
