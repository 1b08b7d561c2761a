#pragma once

#include "tools/picture_maker/GroundPainter.h"

#include <filesystem>
#include <string>

// Reads what the ground painter takes from files: a region's style (regions/<region>.ini beside the
// picture maker's sources, which also hold regions/levels.ini naming each level's region), a level's
// water (regions/water.ini, else its region's) and a level file's roads and ground-band objects. A missing file, key or region throws
// std::runtime_error naming it.
namespace pictures {

// The style file of the level's region (its folder under the data folder, "levels/01") from
// levels.ini in the regions folder.
std::filesystem::path regionFileOf(const std::filesystem::path& regions, const std::string& level);
// The region of the level (its folder under the data folder, "levels/01") from levels.ini in the
// regions folder, and that region's style; the level's section of water.ini may name its own
// crossing (bridge or ford).
sGroundStyle readRegionStyle(const std::filesystem::path& regions, const std::string& level);
// The level's water: its section of water.ini in the regions folder (keys river and river_width,
// lake and lake_size, sea and sea_shore; any of them, and crossing, which readRegionStyle takes),
// else the shape of its region's [WATER].
sGroundWater readGroundWater(const std::filesystem::path& regions, const std::string& level);
// The roads of the level file, where its objects stand, its ground-band objects' rectangles and a
// seed from the level's name.
sGroundLayout readGroundLayout(const std::filesystem::path& levelFile, const std::string& level);

} // namespace pictures
