#pragma once

#include "tools/picture_maker/Canvas.h"
#include "tools/picture_maker/GameNames.h"
#include "tools/picture_maker/Pictures.h"

#include <string>
#include <utility>
#include <vector>

// The extra content's menu pictures under ce/menu/: the extras screen's panel, the main screen's
// extras button (its four faces and the sparkle's frames over it), the image screen's close
// button, the lock of locked extras and the extra logo's ribbon. The ribbon carries the extras'
// word (the extras button's label) in each language: the first language's in the data folder, each
// other's under local/<code>/.
namespace pictures {

constexpr unsigned kExtrasPanelWidth = 520;
constexpr unsigned kExtrasPanelHeight = 440;
constexpr unsigned kExtrasButtonWidth = 150;
constexpr unsigned kExtrasButtonHeight = 110;
constexpr unsigned kSparkleSide = 64;
constexpr unsigned kSparkleFrameCount = 4;
constexpr unsigned kCloseButtonSide = 40;
constexpr unsigned kExtraLogoWidth = 220;
constexpr unsigned kExtraLogoHeight = 70;
// The word's room on the ribbon between its stars: left, top, right, bottom in the logo's pixels.
constexpr int kExtraLogoWord[4] = {50, 16, 170, 54};

// Where a test looks: the extras screen's field, the extras button's normal face and the sparkle.
constexpr sRgba kExtrasPanelField = kPanelBoard;
constexpr sRgba kExtrasButtonFace = kButtonFaceColors[0];
constexpr sRgba kSparkleGold = {255, 220, 90, 255};

// The ribbon with the word, shrunk to the room between the stars. Throws std::invalid_argument when
// the word is empty, would have to shrink below two thirds of its size or has a letter the lettering
// lacks.
cCanvas makeExtraLogo(const std::string& word);

// Each picture with its path under the data folder; `ribbonWords` the extras' word in each
// language, the data folder's own first.
std::vector<std::pair<std::string, cCanvas>> makeExtrasPictures(const std::vector<sTranslation>& ribbonWords);

} // namespace pictures
