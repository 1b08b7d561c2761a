#pragma once

#include "tools/picture_maker/Canvas.h"

#include <string>
#include <utility>
#include <vector>

// The pictures of the crossing (ce/levels/01 of the data folder) and of its figures
// (game/objects/npc/): a meadow cut by a river with a ford and a bridge, the start panel's picture
// of the ford, a pale ghost and its glow,
// a trader, a wizard and a cyclops sitting at its camp fire, each animation a sheet of frames side by
// side, and the cyclops walking.
namespace pictures {

constexpr int kCrossingRiverLeft = 600;
constexpr int kCrossingRiverRight = 680;
constexpr unsigned kGhostWidth = 40;
constexpr unsigned kGhostHeight = 56;
constexpr unsigned kGhostGlowSide = 64;
constexpr unsigned kTraderWidth = 32;
constexpr unsigned kTraderHeight = 48;
constexpr unsigned kWizardWidth = 32;
constexpr unsigned kWizardHeight = 56;
constexpr unsigned kCampSide = 64;
constexpr unsigned kWalkerWidth = 48;
constexpr unsigned kWalkerHeight = 64;
// Frames of the idle sheets (standing, resting) and of the busy ones (trading, talking, walking).
constexpr unsigned kIdleFrames = 2;
constexpr unsigned kBusyFrames = 4;

// Of the terrain size: the meadow, the river from kCrossingRiverLeft to kCrossingRiverRight, a ford
// across it at the middle and a plank bridge further north.
cCanvas makeCrossingGround();
// The start panel's picture: the river under a sky, its ford and the cyclops sitting by it.
cCanvas makeCrossingStartPicture();
cCanvas makeGhost();
cCanvas makeGhostGlow();
// The trader: standing (kIdleFrames) or weighing goods (kBusyFrames).
cCanvas makeTraderSheet(bool trading);
// The wizard's sheets by animation: "stand" (kIdleFrames), "talk" or "conjure" (kBusyFrames).
cCanvas makeWizardSheet(const std::string& animation);
// The cyclops at its fire: resting (kIdleFrames) or talking (kBusyFrames).
cCanvas makeCampSheet(bool talking);
// The cyclops striding, kBusyFrames frames.
cCanvas makeWalkerSheet();

// Each picture with its file name under the data folder.
std::vector<std::pair<std::string, cCanvas>> makeCrossingPictures();

} // namespace pictures
