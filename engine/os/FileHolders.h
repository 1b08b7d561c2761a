#pragma once

#include <string>
#include <vector>

namespace os {

// The programs that hold any of the files open, as "name (process 1234)" joined by ", "; empty when
// the system names none. For a message about a file that could not be replaced or removed.
std::string describeFileHolders(const std::vector<std::string>& paths);

} // namespace os
