#pragma once

#include <string>
#include <vector>

namespace os {

// True for a folder that a clean-up may empty: an absolute path without "." or ".." components,
// strictly inside the user's XDG data or state folder; never "/" or $HOME.
bool isWipeableFolder(const std::string& path);

// What setFolderAside moved: the folder it made (empty when it moved nothing) and the names of the
// entries now in it.
struct sSetAside
{
    std::string folder;
    std::vector<std::string> names;
};

// A clean-up that loses nothing: moves the folder's entries into a new folder
// <path>/<asideName>/<batchName> ("-2", "-3", ... appended when that name is taken), each by one
// rename: folders whole, links as links, never followed. Stay where they are: entries whose name
// begins with ".", files this process holds open (a log being written), the folder asideName (so
// earlier set-asides are kept), and everything of a folder isWipeableFolder refuses. A link in the
// folder's place is removed, its target stays. Nothing to move makes no folder; an entry that
// cannot be moved stays where it is.
sSetAside setFolderAside(const std::string& path, const std::string& asideName, const std::string& batchName);

} // namespace os
