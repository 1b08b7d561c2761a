#pragma once

#include "tools/picture_maker/Canvas.h"
#include "tools/picture_maker/Pictures.h"

#include <string>
#include <utility>
#include <vector>

// The extra content's menu pictures under ce/menu/: the extras screen's panel, the main screen's
// extras button (its four faces and the sparkle's frames over it), the image screen's close
// button, the lock of locked extras and the extra logo's ribbon.
namespace pictures {

constexpr unsigned kExtrasPanelWidth = 520;
constexpr unsigned kExtrasPanelHeight = 440;
constexpr unsigned kExtrasButtonWidth = 150;
constexpr unsigned kExtrasButtonHeight = 110;
constexpr unsigned kSparkleSide = 64;
constexpr unsigned kSparkleFrameCount = 4;
constexpr unsigned kCloseButtonSide = 40;

// Where a test looks: the extras screen's field, the extras button's normal face and the sparkle.
constexpr sRgba kExtrasPanelField = kPanelBoard;
constexpr sRgba kExtrasButtonFace = kButtonFaceColors[0];
constexpr sRgba kSparkleGold = {255, 220, 90, 255};

// Each picture with its path under the data folder.
std::vector<std::pair<std::string, cCanvas>> makeExtrasPictures();

} // namespace pictures
