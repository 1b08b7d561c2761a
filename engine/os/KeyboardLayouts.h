#pragma once

#include <cstdint>
#include <string>

// The system's keyboard layouts as a program may switch them for itself: Windows' own. Linux has no
// layout of its own per program (the desktop owns the layouts of the whole session), so there
// loading finds no layout, and activating or unloading one never acts.
namespace os {

using KeyboardLayout = uintptr_t; // 0: none

// How many layouts the session has installed.
int countKeyboardLayouts();
// The layout of a keyboard layout name (eight hexadecimal digits of a language id), loaded and
// made this program's one; 0 when there is none.
KeyboardLayout loadKeyboardLayout(const std::string& name);
// This program's current layout; 0 when the session's stands.
KeyboardLayout getCurrentKeyboardLayout();
void activateKeyboardLayout(KeyboardLayout layout);
void unloadKeyboardLayout(KeyboardLayout layout);

} // namespace os
