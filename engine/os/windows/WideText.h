#pragma once

#include <string>

// Windows takes paths and texts as UTF-16; the engine speaks UTF-8. Paths come back with "/" between
// their names, as the engine joins them.
namespace os {

std::wstring widen(const std::string& utf8);
std::string narrow(const wchar_t* utf16, size_t length);
std::string narrow(const std::wstring& utf16);
// A path from the system with "\" turned into "/".
std::string narrowPath(const std::wstring& utf16);

} // namespace os
