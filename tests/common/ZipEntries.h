#pragma once

#include <map>
#include <string>
#include <unzip.h>

namespace test {

// Every entry of a zip archive by name, with its bytes; empty when it cannot be read.
inline std::map<std::string, std::string> readZipEntries(const std::string& path)
{
    std::map<std::string, std::string> entries;
    unzFile zip = unzOpen64(path.c_str());
    if (!zip)
        return entries;
    for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip))
    {
        char name[512];
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK ||
            unzOpenCurrentFile(zip) != UNZ_OK)
            break;
        std::string bytes(info.uncompressed_size, '\0');
        const int got = unzReadCurrentFile(zip, bytes.data(), static_cast<unsigned>(bytes.size()));
        unzCloseCurrentFile(zip);
        bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
        entries[name] = bytes;
    }
    unzClose(zip);
    return entries;
}

} // namespace test
