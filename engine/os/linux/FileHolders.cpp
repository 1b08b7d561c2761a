#include "engine/os/FileHolders.h"

namespace os {

// An open file never keeps a file from being replaced or removed here: no program holds one in the
// sense the message means.
std::string describeFileHolders(const std::vector<std::string>&) { return {}; }

} // namespace os
