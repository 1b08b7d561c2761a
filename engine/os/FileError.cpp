/*
 * Maps the common errno values of failed file calls to phrases for a player and leaves the others
 * to the C library.
 */
#include "engine/os/FileError.h"

#include <cerrno>
#include <cstring>

namespace os {

std::string describeFileError(int error)
{
    switch (error)
    {
    case 0:
        return "the system gave no reason";
    case ENOSPC:
        return "the disk is full";
    case EROFS:
        return "the disk is read-only";
    case EACCES:
    case EPERM:
        return "writing there is not allowed: the file, its folder or its disk is read-only";
    case EBUSY:
        return "another program has the file open";
    case ENOENT:
        return "the file or its folder does not exist";
    default:
        // Copied into the returned string at once, since a later strerror call may overwrite its
        // buffer.
        return std::strerror(error);
    }
}

} // namespace os
