#pragma once

#include "tools/picture_maker/Canvas.h"
#include "tools/picture_maker/Pictures.h"

// The studio's splash, the loading screen's tip strip and the menu's dancing worker. The studio's
// splash, the first of the logo stage, is its mark: a golden sun on deep blue over its name (the
// second, the game's title splash, and the menu's background are SplashPictures.h's); the
// characters' frames the worker dancing as it dances in a level, three times its size.
namespace pictures {

constexpr unsigned kSplashWidth = 1024;
constexpr unsigned kSplashHeight = 768;
constexpr unsigned kSplashCount = 2;
constexpr unsigned kMenuFigureWidth = 96;
constexpr unsigned kMenuFigureHeight = 128;
constexpr unsigned kMenuFigureFrameCount = 4;

// The studio's splash: its field, the sun at its centre, and where its name stands (left, top,
// right, bottom in pixels).
constexpr sRgba kStudioField = {16, 32, 96, 255};
constexpr sRgba kStudioMark = {240, 200, 48, 255};
struct sStudioTitle
{
    int left, top, right, bottom;
};
constexpr sStudioTitle kStudioTitle = {272, 640, 752, 740};

// The loading screen's pieces round its bar: a view of the village in a dark frame above, and a
// strip of the dialogs' parchment for a tip below. The loader's layout keeps both clear of the
// middle of the game area, where a message box opened while a stage loads has its text and button.
constexpr unsigned kLoaderTipWidth = 500;
constexpr unsigned kLoaderTipHeight = 64;
constexpr sRgba kLoaderTipFill = kPanelParchment;

cCanvas makeStudioSplash();
cCanvas makeLoaderTipStrip();
// Frame 1 to kMenuFigureFrameCount.
cCanvas makeMenuFigure(unsigned frame);

} // namespace pictures
