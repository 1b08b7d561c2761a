#pragma once

namespace UI {
class cControl;
}

namespace Game {

// The level's terrain panel, the parent of the effects that live in level coordinates; throws
// Debug::Exception when no level terrain exists.
UI::cControl* terrainParent();

} // namespace Game
