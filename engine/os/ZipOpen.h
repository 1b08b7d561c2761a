#pragma once

#include <string>
#include <zip.h>

namespace os {

// Opens the zip archive at the path (UTF-8) for adding entries, creating it when missing; null when
// it can be neither opened nor made. Each system opens the path its own way (Windows in UTF-16).
zipFile openZipForAdding(const std::string& zipPath);

} // namespace os
