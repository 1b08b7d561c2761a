/*
 * Identifies a file by device and inode; stat follows links, so a link gives its target's pair.
 */
#include "engine/os/FileIdentity.h"

#include <sys/stat.h>

namespace os {

std::optional<FileIdentity> getFileIdentity(const std::string& path)
{
    struct stat info;
    if (path.empty() || stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return FileIdentity{uint64_t(info.st_dev), uint64_t(info.st_ino)};
}

} // namespace os
