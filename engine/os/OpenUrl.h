#pragma once

#include <string>

namespace os {

// True for an address that may be handed to the browser: "http://" or "https://" (any case) followed
// by at least one character, and no character below 33 or equal to 127 anywhere.
bool isWebAddress(const std::string& address);
// Hands a web address to the desktop's opener (xdg-open, found on PATH) as one argument, never
// through a shell, and does not wait for it. Other addresses are refused. False when refused or
// when the opener could not be started.
bool openUrl(const std::string& address);

} // namespace os
