#include "engine/os/ZipArchive.h"

#include <cstdio>
#include <memory>
#include <zip.h>

namespace os {

namespace {

constexpr size_t kBlockSize = 16384;

zipFile openForAdding(const std::string& zipPath)
{
    if (zipFile zip = zipOpen64(zipPath.c_str(), APPEND_STATUS_ADDINZIP))
        return zip;
    return zipOpen64(zipPath.c_str(), APPEND_STATUS_CREATE);
}

bool copyInto(zipFile zip, std::FILE* file)
{
    char block[kBlockSize];
    for (;;)
    {
        const size_t got = std::fread(block, 1, sizeof block, file);
        if (got > 0 && zipWriteInFileInZip(zip, block, static_cast<unsigned>(got)) != ZIP_OK)
            return false;
        if (got < sizeof block)
            return !std::ferror(file);
    }
}

} // namespace

bool zipAddFile(const std::string& zipPath, const std::string& filePath, const std::string& folder)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(filePath.c_str(), "rb"), &std::fclose);
    if (!file)
        return false;
    zipFile zip = openForAdding(zipPath);
    if (!zip)
        return false;
    const std::string entry = folder + filePath.substr(filePath.find_last_of('/') + 1);
    const zip_fileinfo info{};
    bool whole =
        zipOpenNewFileInZip(zip, entry.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9) == ZIP_OK;
    if (whole)
    {
        whole = copyInto(zip, file.get());
        whole = zipCloseFileInZip(zip) == ZIP_OK && whole;
    }
    return zipClose(zip, nullptr) == ZIP_OK && whole;
}

} // namespace os
