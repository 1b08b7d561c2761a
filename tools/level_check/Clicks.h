#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Game {
class Location;
} // namespace Game

// --click "<object name | x,y | undo>" (repeatable): the click input is made after the world, as
// the level loop makes it, with a mouse on the check's window. For each click, in frame 1, 2, ...:
// the cursor goes to the named object's position or to the level point, one update pass of the
// level runs (the world hands out orders, the input finds what is under the cursor), then the left
// button is pressed, or the right one for "undo". Each prints what was hovered, the bus events it
// set off, the hint the clicked workplace shows and the workplaces blinking then; the world's order
// queues and the workplaces are printed after the last.
// Throws Debug::Exception for a name the level lacks or a point that does not read.
void runClicks(Game::Location& world, uint32_t windowId, const std::vector<std::string>& clicks);
