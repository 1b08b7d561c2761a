/*
 * No keyboard layouts are managed here: the count and handles are 0, and changes do nothing.
 */
#include "engine/os/KeyboardLayouts.h"

namespace os {

int countKeyboardLayouts() { return 0; }

KeyboardLayout loadKeyboardLayout(const std::string&) { return 0; }

KeyboardLayout getCurrentKeyboardLayout() { return 0; }

void activateKeyboardLayout(KeyboardLayout) {}

void unloadKeyboardLayout(KeyboardLayout) {}

} // namespace os
