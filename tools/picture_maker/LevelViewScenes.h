#pragma once

#include "tools/picture_maker/Canvas.h"
#include "tools/picture_maker/GroundPainter.h"

#include <string>
#include <utility>
#include <vector>

// Cut-scene stages painted as pieces of a level seen closer, each picture with its path in the data
// folder: the region's ground with its roads, water and wooded or rocky edge as the ground painter
// paints a level's, the level's own objects standing on it, and the workers' own frame sheets
// walking, building and dancing over it, all kLevelViewZoom times their size on a level. A stage
// backdrop is shaded along its text's band (ScenePictures.h).
namespace pictures {

constexpr float kLevelViewZoom = 1.5f;
// A worker's frame on a stage: the world's 32 x 40 frame times the zoom.
constexpr unsigned kLevelViewFrameWidth = 48;
constexpr unsigned kLevelViewFrameHeight = 60;
// A group of kLevelViewGroupSize workers walking side by side, each in its own look and step: one
// frame of the group's sheet.
constexpr unsigned kLevelViewGroupSize = 3;
constexpr unsigned kLevelViewGroupWidth = 150;
constexpr unsigned kLevelViewGroupHeight = 66;

// The Meadow Vale's scenes in its style (`meadow`, regions/meadow.ini): the opening scene's stages
// (cutscenes/cutscene01/: the road, the empty valley, the first hut raised on its site, the village
// and its people, the first night), the stage before the first level (cutscene03: the village
// across the river) and the one after it (cutscene02: the harvest carted home).
std::vector<std::pair<std::string, cCanvas>> makeMeadowScenePictures(const sGroundStyle& meadow);

// The stages after the Meadow Vale's last level (cutscenes/cutscene04/): the mill brook's bridge at
// dusk in the Meadow Vale's style, then the road into the Old Forest at nightfall in its style
// (`forest`, regions/forest.ini); the villagers walking through both.
std::vector<std::pair<std::string, cCanvas>> makeForestRoadScenePictures(const sGroundStyle& meadow,
                                                                         const sGroundStyle& forest);

// The regions' styles the scenes between the Old Forest and the Snowfield take.
struct sRegionRoadStyles
{
    sGroundStyle forest;
    sGroundStyle border;
    sGroundStyle river;
    sGroundStyle snow;
};

// The stages after the Old Forest (cutscenes/cutscene05/: the circle of stones at dawn, the road up
// into the Borderland), after the Borderland (cutscene06: the raiders' camps alight at nightfall,
// the Riverland's ford) and after the Riverland (cutscene07: the great stone bridge at sunset, the
// road up into the Snowfield), each in its region's style; the villagers walking through them.
std::vector<std::pair<std::string, cCanvas>> makeRegionRoadScenePictures(const sRegionRoadStyles& styles);

// The stages after the Snowfield's last level (cutscenes/cutscene08/): the village the morning after
// the siege with the raiders' camp in ruins below it, in the Snowfield's style; then the Coast's
// harbour by the sea with its lighthouse, pier and ship, in the Coast's style; the villagers
// walking through both.
std::vector<std::pair<std::string, cCanvas>> makeCoastArrivalScenePictures(const sGroundStyle& snowfield,
                                                                           const sGroundStyle& coast);

} // namespace pictures
