/*
 * Identifies a file by its volume serial number and file index, so two different paths to the same
 * file compare equal in both.
 */
#include "engine/os/FileIdentity.h"

#include "engine/os/windows/WideText.h"

#include <windows.h>

namespace os {

std::optional<FileIdentity> getFileIdentity(const std::string& path)
{
    // Access 0 asks for attributes only, and FILE_FLAG_BACKUP_SEMANTICS is what lets a directory
    // be opened too.
    const HANDLE handle = CreateFileW(widen(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION information;
    const bool read = GetFileInformationByHandle(handle, &information) != 0;
    CloseHandle(handle);
    if (!read)
        return std::nullopt;
    return FileIdentity{information.dwVolumeSerialNumber,
                        (uint64_t(information.nFileIndexHigh) << 32) | information.nFileIndexLow};
}

} // namespace os
