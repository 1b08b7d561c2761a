#pragma once

#include <string>

namespace os {

// The user's folder for sockets and locks that live while a program runs: $XDG_RUNTIME_DIR when it
// is an absolute path, else the user's state folder (${XDG_STATE_HOME:-~/.local/state}). No trailing
// "/"; not created here.
std::string getRuntimeFolder();

} // namespace os
