#pragma once

#include <filesystem>
#include <string>

namespace os {

// The standard library's path of an engine path (UTF-8): the same bytes on Linux, UTF-16 on Windows,
// so that streams open paths with any letters.
inline std::filesystem::path toNativePath(const std::string& utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

} // namespace os
