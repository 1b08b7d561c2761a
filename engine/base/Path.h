#pragma once

#include "engine/base/String.h"

// Path functions on file names; none touches the file system. Separators are "\", "/" and ":"
// (the last for drive letters and root prefixes such as "user:").

// The text before the last separator; empty when there is none.
RBS::String getPathFolder(const RBS::String& path);
// The text after the last separator; empty when there is none.
RBS::String getPathFileName(const RBS::String& path);
// The text after the last "." that no separator follows; empty otherwise.
RBS::String getPathExtension(const RBS::String& path);
// Replaces the extension (an empty ext removes it together with its dot); a path without one is returned unchanged.
RBS::String changePathExtension(const RBS::String& path, const RBS::String& ext);
// The index key of a file name: a leading "\\" dropped, every run of "\" and "/" made one "/", A-Z lower-cased.
RBS::String normalizePath(const RBS::String& path);
