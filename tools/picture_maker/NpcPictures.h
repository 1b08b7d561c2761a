#pragma once

#include "tools/picture_maker/Canvas.h"

#include <string>
#include <utility>
#include <vector>

// The figures' pictures (game/objects/npc/ of the data folder): a pale ghost and its glow, a
// trader and a trading woman, a wizard and a cyclops sitting at its camp fire, each animation a
// sheet of frames side by side, and the cyclops walking; each frame lit, shaded and outlined at its
// size (ObjectLook.h).
namespace pictures {

constexpr sRgba kCyclopsSkin = {150, 170, 110, 255};
constexpr sRgba kCyclopsHide = {120, 84, 52, 255};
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

// The cyclops' one eye at the point, its pupil moved down by `look` (up when negative).
void paintCyclopsEye(cCanvas& canvas, float x, float y, float look);
cCanvas makeGhost();
cCanvas makeGhostGlow();
enum class eTrader
{
    Man,
    Woman
};
// A trader: standing (kIdleFrames) or weighing goods (kBusyFrames).
cCanvas makeTraderSheet(bool trading, eTrader trader);
// The wizard's sheets by animation: "stand" (kIdleFrames), "talk" or "conjure" (kBusyFrames).
cCanvas makeWizardSheet(const std::string& animation);
// The cyclops at its fire: resting (kIdleFrames) or talking (kBusyFrames).
cCanvas makeCampSheet(bool talking);
// The cyclops striding, kBusyFrames frames.
cCanvas makeWalkerSheet();

// Each picture with its file name under the data folder.
std::vector<std::pair<std::string, cCanvas>> makeNpcPictures();

} // namespace pictures
