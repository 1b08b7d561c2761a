/*
 * Creates a folder with owner-only access; an existing one keeps its permissions and is reported
 * as AlreadyExists.
 */
#include "engine/os/PrivateFolder.h"

#include <cerrno>
#include <sys/stat.h>

namespace os {

CreateResult createPrivateDirectory(const std::string& path)
{
    if (mkdir(path.c_str(), 0700) == 0)
        return CreateResult::Created;
    return errno == EEXIST ? CreateResult::AlreadyExists : CreateResult::Failed;
}

} // namespace os
