#pragma once

#include "tools/picture_maker/Canvas.h"

#include <string>
#include <utility>
#include <vector>

// The raiders' places and what they raid (game/objects/enemies/ of the data folder), each on a
// clear background: the thieves' tent camp and its burnt remains, the destroyers' palisade and its
// broken stakes, the guard of a warrior post and the wood pile the thieves are after. The camps, the
// guard and the pile are finished at kPlaceScale (ObjectLook.h); the bare ground is enlarged to
// match the pile.
namespace pictures {

constexpr unsigned kCampWidth = 72;
constexpr unsigned kCampHeight = 56;
constexpr unsigned kGuardWidth = 24;
constexpr unsigned kGuardHeight = 40;
constexpr unsigned kPileWidth = 48;
constexpr unsigned kPileHeight = 32;

cCanvas makeThiefCamp();
cCanvas makeDestroyerCamp();
// The burnt remains of either camp.
cCanvas makeCampRuins();
cCanvas makeGuard();
cCanvas makeWoodPile();
// The ground a pile leaves once taken.
cCanvas makeBareGround();

// Each picture with its file name under the data folder.
std::vector<std::pair<std::string, cCanvas>> makeCampPictures();

} // namespace pictures
