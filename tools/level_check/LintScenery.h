#pragma once

#include <string>

class LintReport;

namespace Game {
class Location;
}

// The level's dressing: at least kLeastDecorations decorations and kLeastAnimated animated objects,
// and no decoration standing on a road or over the click area of an object the player clicks.
constexpr unsigned kLeastDecorations = 30;
constexpr unsigned kLeastAnimated = 4;
void lintScenery(const Game::Location& world, const std::string& file, LintReport& report);
