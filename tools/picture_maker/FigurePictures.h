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

// What covers a figure's head: a round hat (or helmet) with its brim towards the look, short hair
// over the top and back of the head, or long hair that also falls to the shoulders.
enum class eHead
{
    Hat,
    ShortHair,
    LongHair,
};

// A figure's whole look: its clothes (the smock and the head's colour), skin, trousers, what covers
// its head and its build (the body's width, 1 the worker's).
struct sFigureLook
{
    sFigureColours colours;
    sRgba skin;
    sRgba trousers;
    eHead head;
    float build;
};
constexpr sRgba kFigureSkin = {236, 190, 150, 255};
constexpr sRgba kFigureTrousers = {92, 70, 48, 255};
constexpr sFigureLook kWorkerLook = {kWorkerColours, kFigureSkin, kFigureTrousers, eHead::Hat, 1.0f};

// One figure in the frame whose left edge is `left`: legs swung by `swing` (-1 to 1), the body
// lifted by `lift` pixels, looking along `look`. With the colours alone it has the worker's skin,
// trousers, hat and build.
void paintFigure(cCanvas& sheet, float left, float swing, float lift, sLook look, const sFigureColours& colours);
void paintFigure(cCanvas& sheet, float left, float swing, float lift, sLook look, const sFigureLook& figure);

// Standing and breathing, facing the viewer.
cCanvas makeWorkerStandSheet(const sFigureLook& figure = kWorkerLook);
// Running in the painted direction of the index: the legs swing through the eight frames and the
// feet are down at frames 3 and 7 (1-based).
cCanvas makeWorkerRunSheet(size_t direction, const sFigureLook& figure = kWorkerLook);

} // namespace pictures
