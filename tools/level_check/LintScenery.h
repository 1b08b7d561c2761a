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
// scale it is drawn at.
constexpr unsigned kLeastDecorations = 30;
constexpr unsigned kLeastAnimated = 4;
void lintScenery(const iXml& level, const Game::Location& world, const std::string& file, LintReport& report);
