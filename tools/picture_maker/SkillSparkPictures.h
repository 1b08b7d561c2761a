#pragma once

#include "tools/picture_maker/Canvas.h"

#include <string>
#include <utility>
#include <vector>

// The skill effects' sparks, white so that their colour curves tint them, each with its name in
// effects/ of the data folder: a four-pointed glint (skill_glint.png) for the slot sparks and the
// charger's burst and trail, and a streak along +x (skill_streak.png) for the charger's spray,
// whose sparks face their flight.
namespace pictures {

constexpr unsigned kSkillGlintSide = 16;
constexpr unsigned kSkillStreakWidth = 16;
constexpr unsigned kSkillStreakHeight = 4;

std::vector<std::pair<std::string, cCanvas>> makeSkillSparkPictures();

} // namespace pictures
