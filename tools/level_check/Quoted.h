#pragma once

#include "engine/base/String.h"

#include <cstdint>
#include <string>

// The text between double quotes (appended: GCC 12 warns falsely on a literal joined to a temporary).
inline std::string quoted(const std::string& text)
{
    std::string out = "\"";
    out += text;
    out += '"';
    return out;
}

inline std::string text(const RBS::String& value) { return value.toUtf8(); }

// "none", the name alone for a level below 0, else "name:level".
inline std::string inflictorText(const RBS::String& name, int32_t level)
{
    if (name.isEmpty())
        return "none";
    return level < 0 ? name.toUtf8() : name.toUtf8() + ":" + std::to_string(level);
}
