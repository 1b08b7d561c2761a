/*
 * Puts a finished scratch file in the place of a target: write, rename, then flush the folder,
 * each step taken only when the one before it succeeded.
 */
#include "engine/files/ReplaceFileAtomically.h"

#include "engine/base/iFileManager.h"
#include "engine/files/RetryPause.h"
#include "engine/os/FileError.h"
#include "engine/os/SyncFolder.h"

#include <cerrno>

bool renameWithRetries(iFileManager& files, const RBS::String& from, const RBS::String& to, int& error)
{
    for (int attempt = 1;; ++attempt)
    {
        if (files.rename(from, to))
            return true;
        // Fetched directly after the failed rename, before another file call can replace the
        // number.
        error = os::getLastFileError();
        // The attempt limit is tested before the pause, so the last failure returns without
        // waiting.
        if (attempt == kFileAttempts || (error != EBUSY && error != EACCES))
            return false;
        pauseBeforeRetry(kRetryDelayMs);
    }
}

eReplaceResult replaceFileAtomically(iFileManager& files, const RBS::String& scratchName, const RBS::String& fileName,
                                     const std::function<bool(const RBS::String& scratchName)>& write, int* renameError)
{
    const bool written = write(scratchName);
    int error = 0;
    if (!written || !renameWithRetries(files, scratchName, fileName, error))
    {
        if (written && renameError)
            *renameError = error;
        files.remove(scratchName);
        return written ? eReplaceResult::NotRenamed : eReplaceResult::NotWritten;
    }
    return os::syncFolder(files.getUserFolder().toUtf8()) ? eReplaceResult::Replaced : eReplaceResult::NotSynced;
}
