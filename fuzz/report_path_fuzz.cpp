// Makes the statistics report's path from arbitrary title and player names (the bytes up to the
// first NUL and the rest, as UTF-8). The path is always "docs:<title>/<player>/001.txt" with two
// plain folder names: no separator, no control character, no "." or "..", at most 64 code points.
#include "app/Statistics.h"
#include "fuzz/FuzzCheck.h"

#include <cstdint>
#include <string>

namespace {

void checkFolder(const RBS::String& folder)
{
    fuzz::check(!folder.isEmpty() && folder.length() <= 64);
    fuzz::check(folder != "." && folder != "..");
    for (uint32_t index = 0; index < folder.length(); ++index)
    {
        const RBS::String::Unit unit = folder[index];
        fuzz::check(unit >= 0x20 && unit != '/' && unit != '\\' && unit != ':' && unit != 0x7F);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const size_t split = bytes.find('\0');
    const RBS::String title = RBS::String::fromUtf8(bytes.substr(0, split));
    const RBS::String player =
        split == std::string::npos ? RBS::String() : RBS::String::fromUtf8(bytes.substr(split + 1));
    const RBS::String path = makeReportPath(title, player);
    fuzz::check(path.startsWith("docs:") && path.endsWith("/001.txt"));
    const RBS::String folders = path.substr(5, path.length() - 5 - 8);
    const uint32_t separator = folders.find('/');
    fuzz::check(separator != RBS::String::npos);
    checkFolder(folders.substr(0, separator));
    checkFolder(folders.substr(separator + 1));
    return 0;
}
