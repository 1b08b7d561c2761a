/*
 * Turns the raw bytes of a path setting into a relative folder path: the byte order mark goes
 * first, then the text is decoded, trimmed and checked name by name, and one bad name empties the
 * whole result.
 */
#include "engine/files/AppPath.h"

#include "engine/base/Format.h"

#include <cstring>
#include <vector>

namespace {

// Folder names joined by "/"; empty when the text is not a relative path of plain names.
RBS::String cleanAppPath(const RBS::String& text)
{
    const RBS::String path = text.replace("\\", "/");
    if (path.isEmpty() || path[0] == '/')
        return RBS::String();
    std::vector<RBS::String> names;
    split(path, "/", names, false, true);
    RBS::String result;
    for (const RBS::String& name : names)
    {
        if (name == "." || name == "..")
            return RBS::String();
        for (uint32_t i = 0; i < name.length(); ++i)
            if (name[i] < 32)
                return RBS::String();
        // The separator goes only before a later name, so "a\b//c" gives "a/b/c".
        result += result.isEmpty() ? name : "/" + name;
    }
    return result;
}

} // namespace

RBS::String parseAppPath(const char* text, uint32_t size)
{
    if (size >= 3 && std::memcmp(text, "\xEF\xBB\xBF", 3) == 0)
    {
        text += 3;
        size -= 3;
    }
    return cleanAppPath(RBS::String::fromUtf8(text, size).trim());
}
