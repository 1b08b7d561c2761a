#pragma once

#include <string>

// The text between double quotes (appended: GCC 12 warns falsely on a literal joined to a temporary).
inline std::string quoted(const std::string& text)
{
    std::string out = "\"";
    out += text;
    out += '"';
    return out;
}
