/*
 * Flushes a folder's own entries to disk, so that files created or renamed in it survive a crash.
 */
#include "engine/os/SyncFolder.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace os {

bool syncFolder(const std::string& path)
{
    int fd;
    do
        fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    const bool synced = fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace os
