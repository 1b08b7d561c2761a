/*
 * Converts between UTF-8 and UTF-16. Each conversion calls the system twice, first without a
 * buffer to learn the length, then to fill a string of that size. Lengths are passed explicitly,
 * so no terminator is counted and embedded nulls survive.
 */
#include "engine/os/windows/WideText.h"

#include <windows.h>

#include <algorithm>

namespace os {

std::wstring widen(const std::string& utf8)
{
    // The system call treats a size of zero as an error, so empty text is answered here.
    if (utf8.empty())
        return {};
    const int size = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring text(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, text.data(), length);
    return text;
}

std::string narrow(const wchar_t* utf16, size_t length)
{
    if (length == 0)
        return {};
    const int size = static_cast<int>(length);
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, utf16, size, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16, size, text.data(), bytes, nullptr, nullptr);
    return text;
}

std::string narrow(const std::wstring& utf16) { return narrow(utf16.data(), utf16.size()); }

std::string narrowPath(const std::wstring& utf16)
{
    std::string path = narrow(utf16);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

} // namespace os
