#pragma once

#include <cstdint>

namespace os {

// True while the system has the left and right mouse buttons swapped (a left-handed mouse): the
// physical left button then acts as the right one. Only reads the X server's pointer mapping; false
// without an X window of that id.
bool areMouseButtonsSwapped(uint32_t windowId);

} // namespace os
