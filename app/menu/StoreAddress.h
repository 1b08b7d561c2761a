#pragma once

#include "engine/base/String.h"

#include <cstdint>

namespace Menu {

// Whether the engine hands the address to the browser: http or https, one argument, no blanks or
// control characters.
bool isWebAddress(const RBS::String& address);
// The web address of an internet-shortcut text: the first key "URL" of section "InternetShortcut"
// (names in any letter case, blanks around them and the value cut); empty when the text gives none
// or gives anything but a web address of ASCII characters (a local path, "file:" and the like).
RBS::String readShortcutAddress(const char* bytes, uint32_t size);
// The same for a file of the data folder, read as data and never opened; empty when it cannot be
// read.
RBS::String readShortcutFile(const RBS::String& name);
// The first file at the top level of the data folder whose stored name ends in ".url" (letter
// case counts); empty when there is none.
RBS::String findShortcutFile();

} // namespace Menu
