#pragma once

#include <string>

namespace os {

// The path of `relative` under the absolute `folder` on a case-sensitive disk, its components
// matched without regard to ASCII case. Components are separated by "/"; empty ones are skipped.
// A component that exists as written is kept; otherwise the first entry of the folder's sorted
// listing that equals it ignoring case is taken; from the first component with no match on, the
// rest is kept as written. The folder itself is used unchanged.
std::string findCaseBlindPath(const std::string& folder, const std::string& relative);

} // namespace os
