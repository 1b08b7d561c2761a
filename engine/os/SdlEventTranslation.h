#pragma once

#include "engine/os/WindowEvent.h"

#include <SDL.h>
#include <cstdint>

namespace os {

// The one place where SDL's events become window events. Window events of other windows and every
// event the platform has no use for give false.
bool translateSdlEvent(const SDL_Event& event, uint32_t windowId, eWindowEvent& out);

} // namespace os
