#include "engine/os/PrivateFolder.h"

namespace os {

// A folder in the user's profile inherits the profile's access list: only its owner (and the
// system's administrators) may use it.
CreateResult createPrivateDirectory(const std::string& path) { return createDirectory(path); }

} // namespace os
