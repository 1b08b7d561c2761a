#pragma once

#include "tools/picture_maker/Canvas.h"

#include <string>
#include <utility>
#include <vector>

// The story pictures, each with its path in the data folder: the start pictures of the harbour, the
// glade and the raid (levels/pictures/start_02.png .. start_04.png, the size of the first level's)
// and of the extra campaign's crossing and finale (ce/levels/01/start_01.png, ce/levels/02/start_02.png),
// and the stage before the first level, the village across the river at morning
// (cutscenes/cutscene03/river.png, the size of a stage backdrop).
namespace pictures {

constexpr unsigned kStoryStartWidth = 240;
constexpr unsigned kStoryStartHeight = 150;

std::vector<std::pair<std::string, cCanvas>> makeStoryPictures();

} // namespace pictures
