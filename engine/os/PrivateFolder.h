#pragma once

#include "engine/os/PosixFileSystem.h"

#include <string>

namespace os {

// Creates one folder that only its owner may list, enter or change (0700); its parent must exist.
CreateResult createPrivateDirectory(const std::string& path);

} // namespace os
