#pragma once

#include "engine/base/String.h"

#include <optional>
#include <utility>

namespace os {

// Where this system has network shares ("//server/share/..." on Windows) and the path starts with
// one: the share as a root ("//server/share/") and the rest of the path after it ("/game/bin" or
// empty). Nothing elsewhere, or for a path that names no share.
std::optional<std::pair<RBS::String, RBS::String>> splitShareRoot(const RBS::String& path);

} // namespace os
