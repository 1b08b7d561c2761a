#pragma once

#include <string>

namespace os {

// True for a folder that deleteFolderTree may wipe: an absolute path without "." or ".."
// components, strictly inside the user's XDG data or state folder; never "/" or $HOME.
bool isWipeableFolder(const std::string& path);

// Deletes every entry of the folder, sub-folders depth first, then the folder itself. Links are
// removed, never followed (a link goes, its target stays); entries whose name begins with "." are
// skipped, and so are files this process holds open (a log being written stays). A folder that
// isWipeableFolder refuses is left alone. Failures are ignored.
void deleteFolderTree(const std::string& path);

} // namespace os
