#pragma once

namespace os {

// A Windows error code (GetLastError) as the errno value that names the same failure.
int errnoOfSystemError(unsigned long error);

} // namespace os
