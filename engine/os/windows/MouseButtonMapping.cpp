/*
 * Asks Windows whether the left and right mouse buttons are swapped; the argument is ignored.
 */
#include "engine/os/MouseButtonMapping.h"

#include <windows.h>

namespace os {

bool areMouseButtonsSwapped(uint32_t) { return GetSystemMetrics(SM_SWAPBUTTON) != 0; }

} // namespace os
