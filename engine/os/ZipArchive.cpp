/*
 * Streams a file from disk into a zip archive in fixed blocks, so the memory used does not grow
 * with the file.
 */
#include "engine/os/ZipArchive.h"

#include "engine/os/File.h"
#include "engine/os/ZipOpen.h"

namespace os {

namespace {

constexpr size_t kBlockSize = 16384;

bool copyInto(zipFile zip, File& file)
{
    char block[kBlockSize];
    for (;;)
    {
        const size_t got = file.read(block, sizeof block);
        if (got > 0 && zipWriteInFileInZip(zip, block, static_cast<unsigned>(got)) != ZIP_OK)
            return false;
        // File::read fills the block unless the file ends or fails, and getError tells which. A
        // file of exactly 16384 bytes takes a second, empty read.
        if (got < sizeof block)
            return file.getError() == 0;
    }
}

} // namespace

bool zipAddFile(const std::string& zipPath, const std::string& filePath, const std::string& folder)
{
    File file;
    if (!file.open(filePath, File::Mode::Read))
        return false;
    zipFile zip = openZipForAdding(zipPath);
    if (!zip)
        return false;
    // Without a slash, npos + 1 wraps to 0 and the whole path is the name.
    const std::string entry = folder + filePath.substr(filePath.find_last_of('/') + 1);
    const zip_fileinfo info{};
    bool whole =
        zipOpenNewFileInZip(zip, entry.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9) == ZIP_OK;
    if (whole)
    {
        whole = copyInto(zip, file);
        // The entry is closed even when the copy failed, hence the call before `&& whole`.
        whole = zipCloseFileInZip(zip) == ZIP_OK && whole;
    }
    return zipClose(zip, nullptr) == ZIP_OK && whole;
}

} // namespace os
