#pragma once

#include "tools/picture_maker/Canvas.h"

// The producers' pictures (game/objects/production/ of the data folder): a sawmill of two levels,
// its ruin and its turning saw, the pile of logs it makes and the sawdust left once the pile is
// carried away, a pier blocked by driftwood and clear, and a ship seen from above. The sizes are the
// drawn ones: the sawmill is finished at the buildings' scale (its saw enlarged with it), the pile,
// the pier and the ship at the obstacles' (ObjectLook.h).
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

} // namespace pictures
