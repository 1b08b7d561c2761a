/*
 * Opens a zip for appending and creates it when it cannot be opened.
 */
#include "engine/os/ZipOpen.h"

namespace os {

zipFile openZipForAdding(const std::string& zipPath)
{
    if (zipFile zip = zipOpen64(zipPath.c_str(), APPEND_STATUS_ADDINZIP))
        return zip;
    return zipOpen64(zipPath.c_str(), APPEND_STATUS_CREATE);
}

} // namespace os
