#pragma once

#include <string>

class LintReport;
class iXml;

namespace Game {
class Location;
}

// The level's dressing: at least kLeastDecorations decorations and kLeastAnimated animated objects,
// no decoration standing on a road or over the click area of an object the player clicks, and no
// scenery element of the level file asking for "randomize" or, animated or scrolled, lacking the
// scale it is drawn at; no three decorations of one picture or obstacles of one ini in a row: evenly
// spaced (within kRowUneven of their spacing) on one line (within kRowOffLine of it).
constexpr unsigned kLeastDecorations = 30;
constexpr unsigned kLeastAnimated = 4;
constexpr float kRowOffLine = 0.2f;
constexpr float kRowUneven = 0.25f;
void lintScenery(const iXml& level, const Game::Location& world, const std::string& file, LintReport& report);
