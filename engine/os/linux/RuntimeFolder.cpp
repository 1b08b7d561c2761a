/*
 * Gives the session's runtime folder without trailing slashes, or the common data folder when the
 * variable is unset, empty or relative.
 */
#include "engine/os/RuntimeFolder.h"

#include "engine/os/PosixFileSystem.h"

#include <cstdlib>

namespace os {

std::string getRuntimeFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/')
    {
        std::string folder = runtime;
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        return folder;
    }
    return getSpecialFolderPath(SpecialFolder::CommonData);
}

} // namespace os
