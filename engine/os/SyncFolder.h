#pragma once

#include <string>

namespace os {

// Flushes a folder's entries to the disk, so that files created, renamed or removed in it stay so
// after a power loss. False when the folder cannot be opened or flushed.
bool syncFolder(const std::string& path);

} // namespace os
