#pragma once

#include "tools/picture_maker/Canvas.h"

#include <string>
#include <utility>
#include <vector>

// The overlays of the cut-scenes between the campaign's regions, each with its path in the data
// folder: the travellers' lantern light on the road into the Old Forest (cutscenes/cutscene04/), the
// hawk over the Borderland (cutscene05), the frontier fires' glow (cutscene06), the snow falling on
// the road into the Snowfield (cutscene07) and the gull over the Coast (cutscene08). The stages'
// backdrops and walkers are pieces of a level (LevelViewScenes.h).
namespace pictures {

std::vector<std::pair<std::string, cCanvas>> makeRegionScenePictures();

} // namespace pictures
