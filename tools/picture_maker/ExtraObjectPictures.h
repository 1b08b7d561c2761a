#pragma once

#include "tools/picture_maker/Canvas.h"

#include <string>
#include <utility>
#include <vector>

// The extra campaign's own objects (their files under game/objects/ of the data folder, by kind), each
// on a clear background: the beacon lit (level 1), blazing (level 2) and ruined, a snowdrift and the wet
// patch it melts into, the ice key and the skill of running (a winged boot on a stone) with the
// icons carried home, the clerks' counting house, the toll post with and without its coins and the
// lighthouse dark (level 1), lit (level 2) and ruined. The sizes are the drawn ones: the beacon, the
// counting house and the lighthouse are finished at the buildings' scale,
// the drift and the toll post at the obstacles', the key and the skill at the places' (ObjectLook.h);
// the icons stay as drawn.
namespace pictures {

constexpr unsigned kBeaconWidth = 48;
constexpr unsigned kBeaconHeight = 80;
constexpr unsigned kDriftWidth = 64;
constexpr unsigned kDriftHeight = 32;
constexpr unsigned kIceKeyWidth = 36;
constexpr unsigned kIceKeyHeight = 36;
constexpr unsigned kRunSkillWidth = 36;
constexpr unsigned kRunSkillHeight = 40;
constexpr unsigned kFinaleIconSide = 16;
constexpr unsigned kCountingHouseWidth = 64;
constexpr unsigned kCountingHouseHeight = 72;
constexpr unsigned kTollPostWidth = 32;
constexpr unsigned kTollPostHeight = 48;
constexpr unsigned kLighthouseWidth = 48;
constexpr unsigned kLighthouseHeight = 112;
constexpr sRgba kSnow = {226, 234, 242, 255};

// The beacon by level: 1 a small fire, 2 a tall one; 0 gives the cold, broken hearth of its ruin.
cCanvas makeBeacon(unsigned level);
cCanvas makeDrift(bool melted);
cCanvas makeIceKey();
cCanvas makeRunSkill();
cCanvas makeIceKeyIcon();
cCanvas makeRunSkillIcon();
cCanvas makeCountingHouse();
cCanvas makeTollPost(bool full);
// The lighthouse by level: 1 its lantern dark, 2 lit and shining; 0 gives its broken stump.
cCanvas makeLighthouse(unsigned level);

// Each picture with its file name under the data folder.
std::vector<std::pair<std::string, cCanvas>> makeExtraObjectPictures();

} // namespace pictures
