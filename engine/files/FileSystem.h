#pragma once

#include "engine/base/String.h"

// Folder and file operations on operating-system paths (absolute: "/..." on Linux, a drive or a
// share on Windows, os::isAbsolutePath). Paths are used with the case given.

// True for a path from the root (os::isAbsolutePath).
bool isAbsolutePath(const RBS::String& path);
// True for an existing file or folder.
bool fileExists(const RBS::String& path);
bool isDirectory(const RBS::String& path);
// Removes a file (not a folder); false when it could not.
bool deleteFile(const RBS::String& path);
// Moves a file, replacing an existing target file in one step (see os::renameFile); false when it could not.
bool renameFile(const RBS::String& from, const RBS::String& to);
// Copies a file over any existing target; false on any failure. A missing source leaves the target as it was.
bool copyFile(const RBS::String& from, const RBS::String& to);
// The folder of the running executable with "/" appended, in its real case.
RBS::String getModuleFolder();
// A per-user folder with "/" appended (not created: writing a file there makes it): 0 the common
// data root, 1 the user data root, 2 the documents folder, 3 the desktop; any other kind is kind 0.
RBS::String getSpecialFolder(int kind);
// Creates every missing folder of an absolute path below its root (a drive or a share on Windows),
// the last component included ("\" counts as "/"); a relative path creates nothing. Stops silently
// at the first folder it cannot create.
void createFolders(const RBS::String& path);
