#pragma once

#include "tools/picture_maker/Pictures.h"

#include <cstddef>
#include <vector>

// The maps' pictures: each campaign's land (a whole game area: varied ground, fields and a river or
// a frozen lake, woods kept off the trails, a clearing under each level's button), the path to each
// level as a dotted trail on a light bed, on a clear picture of the same size, the level buttons'
// faces (normal, hover, pressed, disabled, selected), the glow behind the selected one, its waving
// flag's frames, the wide faces of the play and menu buttons, and the locked-map notice's panel.
namespace pictures {

constexpr unsigned kMapWidth = 1024;
constexpr unsigned kMapHeight = 768;
constexpr unsigned kLevelFaceSide = 56;
constexpr unsigned kFlashSide = 96;
constexpr unsigned kMapFlagWidth = 32;
constexpr unsigned kMapFlagHeight = 40;
constexpr unsigned kMapFlagFrameCount = 4;
constexpr unsigned kWideButtonWidth = 180;
constexpr unsigned kWideButtonHeight = 52;
constexpr unsigned kLockedPanelWidth = 600;
constexpr unsigned kLockedPanelHeight = 400;
// The level faces as the file names end: normal, hover, pressed, disabled, selected.
constexpr const char* kLevelFaces[] = {"normal", "hover", "pressed", "disabled", "selected"};
constexpr size_t kLevelFaceCount = sizeof(kLevelFaces) / sizeof(kLevelFaces[0]);
// Where a test looks: the land, the trail and the selected face's fill.
constexpr sRgba kMapLand = {118, 158, 82, 255};
constexpr sRgba kMapTrail = {120, 70, 30, 255};
constexpr sRgba kSelectedFace = {236, 186, 40, 255};

// A point of a map, from the map's centre (the places of the map ini's LEVEL_POSITIONS).
struct sMapPoint
{
    float x;
    float y;
};
// The level places of the two campaigns' maps, in level order.
const std::vector<sMapPoint>& normalMapLevels();
const std::vector<sMapPoint>& extraMapLevels();

// The land of a campaign: 0 the normal one (fields and a river), 1 the extra one (snow and a lake).
cCanvas makeMapBackground(unsigned campaign);
// The trail into the level (index into the places) from the one before it, or from the map's lower
// left corner for the first.
cCanvas makeMapPath(const std::vector<sMapPoint>& levels, size_t level);
cCanvas makeLevelFace(size_t face);
cCanvas makeLevelFlash();
// Frame 0 to kMapFlagFrameCount - 1.
cCanvas makeLevelFlag(unsigned frame);
cCanvas makeWideButton(size_t state);
cCanvas makeLockedMapPanel();

} // namespace pictures
