#pragma once

#include "tools/picture_maker/Canvas.h"

#include <string>
#include <utility>
#include <vector>

// The story pictures, each with its path in the data folder: the stage before the first level, the
// village across the river at morning (cutscenes/cutscene03/river.png, the size of a stage
// backdrop). The levels' start pictures are their vignettes' (see VignetteFiles.h).
namespace pictures {

std::vector<std::pair<std::string, cCanvas>> makeStoryPictures();

} // namespace pictures
