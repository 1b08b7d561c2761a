#pragma once

#include "engine/base/Point.h"

namespace os {

class cWindow;

// The desktop's current display mode.
struct sDisplayMode
{
    unsigned width = 0;
    unsigned height = 0;
    unsigned refreshRate = 0; // Hz; 0 when unknown
    unsigned bitsPerPixel = 0;

    bool operator==(const sDisplayMode&) const = default;
};

// The first display's current mode (video must be started, as a window does); a mode set for tests
// wins.
sDisplayMode getDesktopMode();
// The largest client area plus frame a window can have on the first display: the desktop less
// panels and docks.
Point getMaximizedArea();
// For tests and the check tools' stand-in screens: report this mode, and a maximised area of its
// size, in place of the real display. Null returns to the real display.
void setDesktopModeForTests(const sDisplayMode* mode);

// What the window's frame adds to its client area, in both directions; (0, 0) where the system
// does not tell.
Point getWindowFrameSize(const cWindow& window);
// A desktop point in the window's client coordinates.
Point screenToClient(const cWindow& window, Point point);

} // namespace os
