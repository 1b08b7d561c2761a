#pragma once

#include "tools/picture_maker/Canvas.h"

// The producers' pictures (game/objects/production/ of the data folder): a sawmill of two levels,
// its ruin and its turning saw, the pile of logs it makes and the sawdust left once the pile is
// carried away, a pier blocked by driftwood and clear, a ship seen from above, and a shipyard of
// three levels and its ruin. The sizes are the drawn ones: the sawmill and the shipyard are finished
// at the buildings' scale (the saw enlarged with it), the pile, the pier and the ship at the
// obstacles' (ObjectLook.h).
namespace pictures {

constexpr unsigned kSawmillWidth = 96;
constexpr unsigned kSawmillHeight = 80;
constexpr unsigned kSawSide = 24;
constexpr unsigned kLogsWidth = 48;
constexpr unsigned kLogsHeight = 32;
constexpr unsigned kPierWidth = 160;
constexpr unsigned kPierHeight = 40;
constexpr unsigned kCargoShipWidth = 120;
constexpr unsigned kCargoShipHeight = 56;
constexpr unsigned kShipyardWidth = 112;
constexpr unsigned kShipyardHeight = 80;

// Level 1: a plank hall; level 2 adds a second roof and a chimney.
cCanvas makeSawmill(unsigned level);
cCanvas makeSawmillRuin();
// The saw blade turning: kSawFrameCount frames of kSawSide side by side.
constexpr unsigned kSawFrameCount = 4;
cCanvas makeSawSheet();
cCanvas makeLogs();
cCanvas makeSawdust();
// Planks on posts reaching into the sea; with driftwood piled over them when blocked.
cCanvas makePier(bool blocked);
cCanvas makeCargoShip();
// The moored ships of one haven told apart, each on the cargo ship's canvas, and the mooring each
// leaves on the pier's: a caravel with two masts by a jetty with a bollard at its end, a galleon with
// three masts and a dark hull by a wide stage stacked with crates, a sloop with one mast by a short
// landing with a rowing boat tied to it.
enum class eMooredShip
{
    Caravel,
    Galleon,
    Sloop,
};
cCanvas makeMooredShip(eMooredShip ship);
cCanvas makeMooring(eMooredShip ship);
// A slipway under a timber gantry with a ship's hull on it: at level 1 its keel and ribs, at level
// 2 the hull planked, at level 3 decked with a mast; the ruin's gantry fallen over charred ribs.
constexpr unsigned kShipyardLevels = 3;
cCanvas makeShipyard(unsigned level);
cCanvas makeShipyardRuin();

} // namespace pictures
