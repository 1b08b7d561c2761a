#include "engine/files/ReplaceFileAtomically.h"

#include "engine/base/iFileManager.h"
#include "engine/os/FileError.h"
#include "engine/os/SyncFolder.h"

eReplaceResult replaceFileAtomically(iFileManager& files, const RBS::String& scratchName, const RBS::String& fileName,
                                     const std::function<bool(const RBS::String& scratchName)>& write, int* renameError)
{
    const bool written = write(scratchName);
    if (!written || !files.rename(scratchName, fileName))
    {
        // Read before the removal, which may change it.
        if (written && renameError)
            *renameError = os::getLastFileError();
        files.remove(scratchName);
        return written ? eReplaceResult::NotRenamed : eReplaceResult::NotWritten;
    }
    return os::syncFolder(files.getUserFolder().toUtf8()) ? eReplaceResult::Replaced : eReplaceResult::NotSynced;
}
