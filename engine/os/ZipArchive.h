#pragma once

#include <string>

namespace os {

// Adds the file to the archive (made when missing) as the entry `folder` + the file's name, deflated
// at level 9 with a zero date. True when the whole file went in and the archive was closed whole.
bool zipAddFile(const std::string& zipPath, const std::string& filePath, const std::string& folder);

} // namespace os
