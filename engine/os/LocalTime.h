#pragma once

#include <ctime>

namespace os {

// The local wall-clock time now, in the system's time zone.
std::tm getLocalTime();

} // namespace os
