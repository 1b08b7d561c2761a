#pragma once

#include "tools/picture_maker/Canvas.h"
#include "tools/picture_maker/GroundPainter.h"

#include <string>
#include <utility>
#include <vector>

// The title splash, the menu's background and name board. The splash is the Meadow Vale seen from above as a
// level shows it (the region's ground with its road, river and bridge, a village of the levels' own
// objects), the game's name on its board at the top. Its moving layers (branding/splash2/, placed
// by config/logo/splash2.ini) are two villagers walking the road, smoke over the hut and a cloud's
// shadow drifting over the meadow; none of them crosses the picture's corners or its centre. The
// name is the string table's "window_title" in each language: the board carries it in that
// language's form.
namespace pictures {

// The splash's number among the logo stage's pictures.
constexpr unsigned kTitleSplashNumber = 2;
// Where the name board stands on the splash (left, top, right, bottom in pixels).
struct sNameBox
{
    int left, top, right, bottom;
};
constexpr sNameBox kSplashNameBox = {272, 40, 752, 200};
constexpr unsigned kNameBoardWidth = 480;
constexpr unsigned kNameBoardHeight = 160;

// The loading screen's view of the village (see MenuPictures.h for its place).
constexpr unsigned kLoaderViewWidth = 440;
constexpr unsigned kLoaderViewHeight = 150;

// The board of dark planks with the name in light lettering, fitted to the board.
cCanvas makeNameBoard(const std::string& name);
// The splash's world without the name: the menu's background, behind the menu's own name board.
// `meadow` is the Meadow Vale's style (regions/meadow.ini).
cCanvas makeTitleWorld(const sGroundStyle& meadow);
// The title splash: the world with the name on its board.
cCanvas makeTitleSplash(const sGroundStyle& meadow, const std::string& name);
// The village of the world in a dark frame, for the loading screen.
cCanvas makeLoaderView(const cCanvas& world);
// The splash's moving layers, each with its path in the data folder.
std::vector<std::pair<std::string, cCanvas>> makeTitleSplashLayers();

} // namespace pictures
