#pragma once

#include "tools/picture_maker/Canvas.h"
#include "tools/picture_maker/FigurePictures.h"

#include <cstddef>
#include <string>
#include <vector>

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

// Each kind's looks: the first is the kind's own (characters/<kind>/), the others its villagers'
// (characters/<kind>_<look + 1>/: other clothes, hair or hat, skin and build) with the same
// sheets; the characters choose between them one by one.
constexpr size_t kCharacterLookCount = 4;
const sFigureLook& characterLook(size_t kind, size_t look);
// The look's folder under characters/: "worker", "worker_2", ...
std::string lookFolder(size_t kind, size_t look);

// The animation's sheet for the kind in the look; `direction` indexes kWorkerRunDirections
// (ignored for the one-way animations).
cCanvas makeCharacterSheet(size_t kind, const std::string& animation, size_t direction, size_t look = 0);
// Any sheet of the kind in the look, the worker's stand and run painted as the figures' own.
cCanvas makeLookSheet(size_t kind, const std::string& animation, size_t direction, size_t look);
cCanvas makeCarriedIcon(size_t resource);

// One sheet placed in an atlas: its name ("<look folder>/<sheet>.png") and its rectangle.
struct sAtlasSheet
{
    std::string name;
    unsigned left = 0;
    unsigned top = 0;
    unsigned width = 0;
    unsigned height = 0;
};

// All the sheets of one look in one picture: rows of sheets in the order of kOneWayAnimations,
// then kEightWayAnimations by direction, a clear gap of kAtlasGap pixels between any two, a row
// at most kAtlasWidth wide. Each sheet's pixels are copied as they are; sheets of the same pixels
// share one rectangle.
constexpr unsigned kAtlasWidth = 1030;
constexpr unsigned kAtlasGap = 2;
struct sLookAtlas
{
    cCanvas picture{1, 1, kClear};
    std::vector<sAtlasSheet> sheets;
};
sLookAtlas makeLookAtlas(size_t kind, size_t look);
// The atlas file beside the picture: a section per sheet, named as the sheet, with its origin,
// size, logical origin (the same) and logical size.
std::string atlasText(const sLookAtlas& atlas);

} // namespace pictures
