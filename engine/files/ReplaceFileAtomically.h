#pragma once

#include "engine/base/String.h"

#include <functional>

class iFileManager;

// How replaceFileAtomically ended.
enum class eReplaceResult
{
    Replaced,   // the new file is in place and its folder flushed
    NotSynced,  // the new file is in place, but the folder could not be flushed
    NotWritten, // the scratch file could not be written; it is removed, the target is untouched
    NotRenamed, // the scratch file could not take the target's place; it is removed
};

// Replaces a file of the user folder so that a reader (or a crash) sees the old file or the new one,
// never part of one: `write` creates the scratch file of the given name and returns whether all of
// its bytes reached the disk; the scratch file is then renamed over the target and the user folder
// flushed, so that the rename survives a power loss. A rename refused because another program holds
// a file (EBUSY, EACCES) is tried again (renameWithRetries). Exceptions of `write` and of the file
// manager pass, leaving the scratch file where it is. On NotRenamed, *renameError (when given) is
// the rename's error number (os::getLastFileError).
eReplaceResult replaceFileAtomically(iFileManager& files, const RBS::String& scratchName, const RBS::String& fileName,
                                     const std::function<bool(const RBS::String& scratchName)>& write,
                                     int* renameError = nullptr);

// Renames an indexed file over another through the file manager, tried again while the system says
// another program holds one of them (EBUSY, EACCES): up to kFileAttempts attempts, kRetryDelayMs
// apart (RetryPause.h). False with the last attempt's error number (os::getLastFileError) in `error`.
bool renameWithRetries(iFileManager& files, const RBS::String& from, const RBS::String& to, int& error);
