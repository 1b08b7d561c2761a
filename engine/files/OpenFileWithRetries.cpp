/*
 * Repeats an open that throws, turning the exceptions into a null result and an optional text.
 */
#include "engine/files/OpenFileWithRetries.h"

#include "engine/base/Exception.h"
#include "engine/base/iFileManager.h"
#include "engine/files/RetryPause.h"

iFile* openFileWithRetries(const RBS::String& name, eFileMode mode, RBS::String* failure)
{
    iFileManager* files = iFileManager::getInstance();
    // Writing may create the file, so only other modes need it to exist. This return leaves
    // *failure untouched.
    if (!files || (mode != FILE_MODE_WRITE && !files->exists(name)))
        return nullptr;
    for (int attempt = 0; attempt < kFileAttempts; ++attempt)
    {
        try
        {
            return files->open(name, mode);
        }
        catch (const Debug::Exception& error)
        {
            if (failure)
                *failure = error.getMessage();
        }
        catch (...)
        {
            if (failure)
                *failure = "the file manager failed to open \"" + name + "\"";
        }
        // Reached only after an exception, since a successful open returns from inside the try.
        pauseBeforeRetry(kRetryDelayMs);
    }
    return nullptr;
}
