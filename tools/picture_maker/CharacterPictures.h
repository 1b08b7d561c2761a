#pragma once

#include "tools/picture_maker/Canvas.h"

#include <cstddef>
#include <string>

// The characters' frames beyond the worker's stand and run (characters/<kind>/ of the data folder)
// and the icons of what they carry (characters/icons/): every kind in its own colours, each
// animation a sheet of frames side by side, one sheet per painted direction.
namespace pictures {

constexpr const char* kCharacterKinds[] = {"worker", "clerk", "warrior"};
constexpr size_t kCharacterKindCount = sizeof kCharacterKinds / sizeof kCharacterKinds[0];
// Painted in the five directions of kWorkerRunDirections ("<name>_<direction>.png").
constexpr const char* kEightWayAnimations[] = {"run",        "carry",     "talk",     "work",   "chop",   "pick",
                                               "build_high", "build_low", "research", "attack", "destroy"};
// Facing the viewer only ("<name>.png").
constexpr const char* kOneWayAnimations[] = {"stand", "dance"};
constexpr unsigned kOneWayFrameCount = 4;
constexpr unsigned kEightWayFrameCount = 8;
// By eResource.
constexpr const char* kCarriedIconNames[] = {"food", "wood", "stone", "money"};
constexpr unsigned kCarriedIconSize = 20;

// The animation's sheet for the kind; `direction` indexes kWorkerRunDirections (ignored for the
// one-way animations).
cCanvas makeCharacterSheet(size_t kind, const std::string& animation, size_t direction);
cCanvas makeCarriedIcon(size_t resource);

} // namespace pictures
