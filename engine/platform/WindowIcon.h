#pragma once

#include "engine/base/String.h"

namespace os {
class cWindow;
}

// Shows the picture file (PNG, JPEG or PVR, at its own size) as the window's icon. A file that
// cannot be read or shown leaves the system's icon, with a warning in the log "game"; true when
// the icon is shown.
bool loadWindowIcon(os::cWindow& window, const RBS::String& fileName);
