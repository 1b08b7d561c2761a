#pragma once

#include "engine/base/Vector2.h"

namespace Game {
class Object;
}

// Where the mouse clicks a level object: the centre of its click area where its kind has one, else
// its position; a level point.
Vector2 clickPointOf(const Game::Object& object);
