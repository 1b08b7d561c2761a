#pragma once

#include "engine/base/String.h"

#include <string>
#include <vector>

// Paths here are operating-system paths as UTF-8 bytes, used exactly as given (never case-folded),
// their names joined by "/" (Windows takes "/" as well as "\\").
namespace os {

// True for a path from the root: "/..." on Linux; "C:/", "C:\\" or a share ("//server") on Windows.
bool isAbsolutePath(const RBS::String& path);
// The length of the path's root, the part no folder can be made in: "/" on Linux; on Windows the
// drive ("C:/") or the share ("//server/share/", its last "/" when given). 0 for a relative path.
// "\\" counts as "/" on Windows.
size_t getRootLength(const std::string& path);

// True when the path names something reachable: a file, a folder or a link to one.
bool pathExists(const std::string& path);
bool isDirectory(const std::string& path);
// Removes a file (not a folder).
bool deleteFile(const std::string& path);
// Moves a file to a new path on the same file system. An existing target file is replaced in one
// step: readers see either the old file or the new one, never a mix. A folder is never replaced.
bool renameFile(const std::string& from, const std::string& to);

enum class CreateResult
{
    Created,
    AlreadyExists,
    Failed,
};
// Creates one folder (0777 minus the umask); its parent must exist.
CreateResult createDirectory(const std::string& path);

struct DirEntry
{
    std::string name;
    bool isDirectory = false; // links are followed
};
// The entries of a folder except "." and "..", sorted by name (byte order); empty when it cannot be read.
std::vector<DirEntry> listDirectory(const std::string& path);

// The running executable's path and its folder (no trailing "/").
std::string getExecutablePath();
std::string getExecutableFolder();

enum class SpecialFolder
{
    CommonData,   // ${XDG_STATE_HOME:-~/.local/state}: no writable all-users folder exists
    UserData,     // ${XDG_DATA_HOME:-~/.local/share}
    Documents,    // XDG_DOCUMENTS_DIR of user-dirs.dirs, else ~/Documents
    Desktop,      // XDG_DESKTOP_DIR of user-dirs.dirs, else ~/Desktop
};
// The folder's path without a trailing "/"; not created here.
std::string getSpecialFolderPath(SpecialFolder kind);
// Points the user and common data folders at the folder, for a tool's or a test's player of its own;
// an empty folder gives the system's back. On Linux through XDG_DATA_HOME and XDG_STATE_HOME, which
// children inherit; on Windows for this process only, so that no variable overrides the system's own
// folders there.
void setDataFolders(const std::string& folder);

} // namespace os
