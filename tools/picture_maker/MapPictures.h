#pragma once

#include "tools/picture_maker/Pictures.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The maps' pictures: each campaign's land (a whole game area: each map part in its landscape, the
// normal map's river, lakes and sea, the extra map's frozen lake, fen pools, reeds, heather and
// crags, woods kept off the trails, a clearing under each level's button), the path to each level as
// a dotted trail on a light bed, on a clear picture cropped to the trail, the level buttons' faces
// (normal, hover, pressed, disabled, selected, and a locked one per landscape), the glow behind the selected one, its waving flag's
// frames, the wide faces of the play and menu buttons, and the locked-map notice's panel.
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
// A passed place's badge, by its best medal; "none" for a win without one.
constexpr const char* kMapBadges[] = {"gold", "silver", "bronze", "none"};
constexpr size_t kMapBadgeCount = sizeof(kMapBadges) / sizeof(kMapBadges[0]);
constexpr unsigned kMapBadgeSide = 26;
constexpr unsigned kRegionLabelWidth = 150;
constexpr unsigned kRegionLabelHeight = 30;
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

// The landscapes of the maps' parts, one a region of a campaign: the normal map's six, then the
// extra map's fens and highlands.
enum class eMapLand : uint8_t
{
    Meadow,
    Forest,
    Borderland,
    Riverland,
    Snowfield,
    Coast,
    Fen,
    Highland
};
// The landscapes' names, as the locked faces' file names end ("level_locked_meadow.png").
constexpr const char* kMapLandNames[] = {"meadow",    "forest", "borderland", "riverland",
                                         "snowfield", "coast",  "fen",        "highland"};
// The landscape of the normal or the extra map's place (index into its places).
eMapLand normalMapLand(size_t level);
eMapLand extraMapLand(size_t level);

// A rectangle of a map from the map's centre: left and top edges, width and height.
struct sMapBox
{
    int left;
    int top;
    int width;
    int height;
};
// Where the trail into the level lies: its path picture's rectangle, the trail's ends and its bed
// inside it, with even sides so that the centre (the picture's place in the map ini) is whole.
sMapBox mapPathBox(const std::vector<sMapPoint>& levels, size_t level);

// The land of a campaign: 0 the normal one (a part per region: meadow and fields, forest, dry
// borderland with rocks, a river, snow with frozen lakes, a coast and the sea), 1 the extra one (snow
// and a frozen lake round its first two levels, the fens' pools and reeds in the south, the
// highlands' heather, crags and pines in the north).
cCanvas makeMapBackground(unsigned campaign);
// The trail into the level (index into the places) from the one before it, or from the map's lower
// left corner for the first, on a picture of its mapPathBox.
cCanvas makeMapPath(const std::vector<sMapPoint>& levels, size_t level);
cCanvas makeLevelFace(size_t face);
// A locked place's face: the locked look (a dark rim, a matte fill, no glint) in its landscape's
// pale hue, so that the places not yet reached tell their regions apart; a dark number reads on
// every one.
cCanvas makeLockedLevelFace(eMapLand land);
cCanvas makeLevelFlash();
// A medal of its colour with a ribbon's notch and a star, or a green disc with a tick (index into
// kMapBadges).
cCanvas makeMapBadge(size_t badge);
// The parchment a region's name stands on.
cCanvas makeRegionLabel();
// Frame 0 to kMapFlagFrameCount - 1.
cCanvas makeLevelFlag(unsigned frame);
cCanvas makeWideButton(size_t state);
cCanvas makeLockedMapPanel();

} // namespace pictures
