#pragma once

#include "tools/picture_maker/Canvas.h"

// The splash pictures and the menu's background layers. The two splashes differ at a glance: the
// first the studio's mark, a golden sun on deep blue over its name; the second the game's name on
// the menu's title board above a white band across dark red. The background is a
// sky with clouds over far hills, a village and two grassy hills with trees; the logo a board of
// planks with the game's name; the characters' frames a villager waving, lit and outlined as the
// objects are.
namespace pictures {

constexpr unsigned kSplashWidth = 1024;
constexpr unsigned kSplashHeight = 768;
constexpr unsigned kSplashCount = 2;
constexpr unsigned kMenuLogoWidth = 480;
constexpr unsigned kMenuLogoHeight = 160;
constexpr unsigned kMenuFigureWidth = 96;
constexpr unsigned kMenuFigureHeight = 128;
constexpr unsigned kMenuFigureFrameCount = 4;

// The splash's colours where a test looks: its field and the mark at its centre.
constexpr sRgba kSplashField[kSplashCount] = {{16, 32, 96, 255}, {112, 16, 24, 255}};
constexpr sRgba kSplashMark[kSplashCount] = {{240, 200, 48, 255}, {240, 240, 240, 255}};
// Where each splash's name stands (left, top, right, bottom in pixels).
struct sSplashTitle
{
    int left, top, right, bottom;
};
constexpr sSplashTitle kSplashTitle[kSplashCount] = {{272, 640, 752, 740}, {272, 90, 752, 250}};
// The background's sky (its top rows) and hills (its bottom rows).
constexpr sRgba kMenuSky = {96, 160, 224, 255};
constexpr sRgba kMenuHill = {64, 144, 64, 255};

// The loading screen's pieces round its bar: a view of the village in a dark frame above, and a
// strip of the dialogs' parchment for a tip below. The loader's layout keeps both clear of the
// middle of the game area, where a message box opened while a stage loads has its text and button.
constexpr unsigned kLoaderViewWidth = 440;
constexpr unsigned kLoaderViewHeight = 150;
constexpr unsigned kLoaderTipWidth = 500;
constexpr unsigned kLoaderTipHeight = 64;
constexpr sRgba kLoaderTipFill = {222, 206, 168, 255};

// Splash number 1 or 2.
cCanvas makeSplash(unsigned number);
cCanvas makeMenuBackground();
cCanvas makeMenuLogo();
cCanvas makeLoaderView();
cCanvas makeLoaderTipStrip();
// Frame 1 to kMenuFigureFrameCount.
cCanvas makeMenuFigure(unsigned frame);

} // namespace pictures
