#pragma once

#include <cstdint>
#include <string>

namespace os {

// The path of `relative` under the absolute `folder` on a case-sensitive disk, its components
// matched without regard to ASCII case. Components are separated by "/"; empty ones are skipped.
// A component that exists as written is kept; otherwise the first entry of the folder's sorted
// listing that equals it ignoring case is taken; from the first component with no match on, the
// rest is kept as written. The folder itself is used unchanged.
// Folder listings are read once and kept while the folder's change time stays the same.
std::string findCaseBlindPath(const std::string& folder, const std::string& relative);

// Tests: how long a folder must have been unchanged before its listing is kept (1 s by default).
void setCaseBlindListingSettleTime(int64_t nanoseconds);

} // namespace os
