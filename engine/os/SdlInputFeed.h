#pragma once

#include <SDL.h>

namespace os {

// Hands one SDL event to the input devices (InputDevices.h), when they exist and the event is their
// window's: keys by scan code, mouse buttons as physical buttons, motion, wheel, typed characters
// and the window's focus. Backspace, Tab, Enter and Esc, for which SDL sends no text, type the
// characters 8, 9, 13 and 27, repeated while the key is held. Every other event is ignored.
void feedInputEvent(const SDL_Event& event);

} // namespace os
