/*
 * Translates Windows error codes into errno values, so callers handle one set of codes on either
 * kind of system. Codes without a case become EIO.
 */
#include "engine/os/FileError.h"

#include "engine/os/windows/SystemError.h"

#include <windows.h>

#include <cerrno>

namespace os {

int errnoOfSystemError(unsigned long error)
{
    switch (error)
    {
    case ERROR_SUCCESS:
        return 0;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return ENOENT;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_ACCESS_DENIED:
        return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
        return EBUSY;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    default:
        return EIO;
    }
}

// Call it straight after the failed operation, since another system call may replace the thread's
// last error.
int getLastFileError() { return errnoOfSystemError(GetLastError()); }

} // namespace os
