#pragma once

#include "tools/picture_maker/Canvas.h"

#include <string>
#include <utility>
#include <vector>

// The pictures of the cut-scenes between the campaign's regions, each with its path in the data
// folder. After the Meadow Vale (cutscenes/cutscene04/): the light of the travellers' lantern (its
// stages are pieces of a level, LevelViewScenes.h). After the Old Forest (cutscenes/cutscene05/): the circle of stones at dawn
// and the villagers leaving it with their packs, then the road into the Borderland toward the fort
// on its cliff, the travellers on it and a hawk. After the Borderland (cutscenes/cutscene06/): the
// frontier at nightfall with the fires' light over its hills and the villagers on the road away,
// then the Riverland's broad river with its bridge and ford and the villagers wading through it.
// After the Riverland (cutscenes/cutscene07/): the great bridge at sunset mirrored in the river and
// the villagers on the road away from it, then the road up into the Snowfield under white peaks, the
// travellers on it and the falling snow. After the Snowfield (cutscenes/cutscene08/): the gull over
// the Coast (its stages are pieces of a level, LevelViewScenes.h).
// The backdrops are the size of a stage backdrop (ScenePictures.h); the landscapes take the
// regions' ground colours (picture_maker/regions/<region>.ini), the buildings and figures are lit,
// shaded and outlined as the objects are.
namespace pictures {

std::vector<std::pair<std::string, cCanvas>> makeRegionScenePictures();

} // namespace pictures
