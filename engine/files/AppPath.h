#pragma once

#include "engine/base/String.h"

#include <cstdint>

// The application path of the text of "config/app.path" (UTF-8, a byte order mark and blanks around
// it dropped): folder names joined by "/" ("\\" counts as "/", empty names dropped). It decides
// which folder the user's files go to (and which one a data reset wipes), so nothing that could
// point at or above the XDG folder itself is taken: an absolute path, a "." or ".." name or a
// control character gives the empty text.
RBS::String parseAppPath(const char* text, uint32_t size);
