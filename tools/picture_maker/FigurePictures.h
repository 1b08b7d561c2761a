#pragma once

#include "tools/picture_maker/Canvas.h"

#include <cstddef>

// The frames of the figures (characters/ of the data folder): sheets of frames side by side, one
// sheet per animation and painted direction; the directions a figure's ini leaves out are mirrored.
namespace pictures {

// A worker seen from above and a little from the front: a round straw hat over a blue smock.
constexpr unsigned kWorkerFrameWidth = 32;
constexpr unsigned kWorkerFrameHeight = 40;
constexpr unsigned kWorkerStandFrameCount = 4;
constexpr unsigned kWorkerRunFrameCount = 8;
constexpr sRgba kWorkerSmock = {52, 84, 160, 255};
constexpr sRgba kWorkerHat = {222, 190, 96, 255};

// A figure's own colours.
struct sFigureColours
{
    sRgba smock;
    sRgba hat;
};
constexpr sFigureColours kWorkerColours = {kWorkerSmock, kWorkerHat};

// Where the figure looks, as a unit step on the frame: (0, -1) up to (0, 1) down.
struct sLook
{
    float x;
    float y;
};
constexpr sLook kLookDown = {0.0f, 1.0f};
// The painted directions of the run, in the order of their sheets: up, up-right, right,
// down-right and down (the sheet names' suffixes).
constexpr const char* kWorkerRunDirections[] = {"u", "ur", "r", "dr", "d"};
constexpr size_t kWorkerRunDirectionCount = sizeof kWorkerRunDirections / sizeof kWorkerRunDirections[0];
// The looks of the painted directions, in the same order.
constexpr sLook kRunLooks[] = {{0.0f, -1.0f}, {0.7071f, -0.7071f}, {1.0f, 0.0f}, {0.7071f, 0.7071f}, {0.0f, 1.0f}};

// One figure in the frame whose left edge is `left`: legs swung by `swing` (-1 to 1), the body
// lifted by `lift` pixels, looking along `look`.
void paintFigure(cCanvas& sheet, float left, float swing, float lift, sLook look, const sFigureColours& colours);

// Standing and breathing, facing the viewer.
cCanvas makeWorkerStandSheet();
// Running in the painted direction of the index: the legs swing through the eight frames and the
// feet are down at frames 3 and 7 (1-based).
cCanvas makeWorkerRunSheet(size_t direction);

} // namespace pictures
