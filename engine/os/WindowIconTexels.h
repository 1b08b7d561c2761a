#pragma once

#include <cstdint>

namespace os {

class cWindow;

// Shows the picture as the window's icon: width x height A8R8G8B8 texels (bytes B, G, R, A), rows
// top to bottom, packed. False when the system cannot take it.
bool setWindowIcon(cWindow& window, unsigned width, unsigned height, const uint8_t* texels);

} // namespace os
