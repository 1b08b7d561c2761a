#pragma once

#include "tools/picture_maker/Canvas.h"

#include <string>
#include <utility>
#include <vector>

// The pictures of the cut-scenes between the campaign's regions, each with its path in the data
// folder. After the Meadow Vale (cutscenes/cutscene04/): the mill brook's bridge at dusk and the
// villagers crossing it, then the road into the Old Forest at nightfall, the travellers on it and
// their lantern's light.
// The backdrops are the size of a stage backdrop (ScenePictures.h); the landscapes take the two
// regions' ground colours (picture_maker/regions/meadow.ini and glade.ini), the buildings and
// figures are lit, shaded and outlined as the objects are.
namespace pictures {

std::vector<std::pair<std::string, cCanvas>> makeRegionScenePictures();

} // namespace pictures
