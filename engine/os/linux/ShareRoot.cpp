#include "engine/os/ShareRoot.h"

namespace os {

// "//" starts a path like "/" here.
std::optional<std::pair<RBS::String, RBS::String>> splitShareRoot(const RBS::String&) { return std::nullopt; }

} // namespace os
