/*
 * Opens a zip archive for adding entries, extending an existing one or creating it, through wide
 * Win32 file calls so that paths outside the ANSI code page work.
 */
#include "engine/os/ZipOpen.h"

#include "engine/os/windows/WideText.h"

#include <windows.h>

#include <iowin32.h>

namespace os {

zipFile openZipForAdding(const std::string& zipPath)
{
    const std::wstring path = widen(zipPath);
    zlib_filefunc64_def functions;
    fill_win32_filefunc64W(&functions);
    if (zipFile zip = zipOpen2_64(path.c_str(), APPEND_STATUS_ADDINZIP, nullptr, &functions))
        return zip;
    return zipOpen2_64(path.c_str(), APPEND_STATUS_CREATE, nullptr, &functions);
}

} // namespace os
