#pragma once

#include "tools/picture_maker/Canvas.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// The raiders' frames (characters/<kind>/ of the data folder): the thief, hooded in dark green with
// a sack, and the destroyer, in a red-brown tunic under an iron helmet with a club. Each of the ten
// animations is a sheet of frames side by side for each painted direction ("<name>_<direction>.png",
// the directions of kWorkerRunDirections; the left-hand ones are mirrored by the inis).
namespace pictures {

constexpr const char* kEnemyKinds[] = {"thief", "destroyer"};
constexpr size_t kEnemyKindCount = sizeof kEnemyKinds / sizeof kEnemyKinds[0];
constexpr const char* kEnemyAnimations[] = {"walk",   "frighten", "attack", "destroy",      "sneak",
                                            "beware", "steal",    "carry",  "beware_carry", "scare"};
constexpr unsigned kEnemyFrameCount = 8;

// The animation's sheet of the kind (an index of kEnemyKinds) in the painted direction.
cCanvas makeEnemySheet(size_t kind, const char* animation, size_t direction);
// Every sheet of both kinds by its path in the data folder.
std::vector<std::pair<std::string, cCanvas>> makeEnemyPictures();

} // namespace pictures
