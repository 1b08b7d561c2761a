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
// The painted directions of the run, in the order of their sheets: up, up-right, right,
// down-right and down (the sheet names' suffixes).
constexpr const char* kWorkerRunDirections[] = {"u", "ur", "r", "dr", "d"};
constexpr size_t kWorkerRunDirectionCount = sizeof kWorkerRunDirections / sizeof kWorkerRunDirections[0];

// Standing and breathing, facing the viewer.
cCanvas makeWorkerStandSheet();
// Running in the painted direction of the index: the legs swing through the eight frames and the
// feet are down at frames 3 and 7 (1-based).
cCanvas makeWorkerRunSheet(size_t direction);

} // namespace pictures
