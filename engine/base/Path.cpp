/*
 * Cuts file names into folder, name and extension and builds their normalized form, working on the
 * text alone. The cutting functions scan backward for the last separator or dot; when a scan gives
 * npos, the result is empty or, for changePathExtension, the path itself. normalizePath tests
 * first whether anything would change and only then builds a new string unit by unit.
 */
#include "engine/base/Path.h"

namespace {

bool isSeparator(uint32_t unit)
{
    return unit == '\\' || unit == '/' || unit == ':';
}

uint32_t findLastSeparator(const RBS::String& path)
{
    // The test comes before the decrement, so index 0 is still visited and an empty path ends the
    // loop without the unsigned index wrapping.
    for (uint32_t i = path.length(); i-- > 0;)
        if (isSeparator(path[i]))
            return i;
    return RBS::String::npos;
}

// The index of the extension's ".", or npos when no "." follows the last separator.
uint32_t findExtensionDot(const RBS::String& path)
{
    for (uint32_t i = path.length(); i-- > 0;)
    {
        if (path[i] == '.')
            return i;
        // A dot in a folder name starts no extension: in "a.b/c" the scan meets "/" first and
        // gives npos.
        if (isSeparator(path[i]))
            break;
    }
    return RBS::String::npos;
}

// True when normalizing would change nothing: no backslash, no capital, no run of slashes.
bool isNormalized(const RBS::String& path)
{
    const RBS::String::Unit* units = path.units();
    bool afterSlash = false;
    for (uint32_t i = 0; i < path.length(); ++i) {
        const uint32_t unit = units[i];
        if (unit == '\\' || (unit >= 'A' && unit <= 'Z') || (unit == '/' && afterSlash))
            return false;
        afterSlash = unit == '/';
    }
    return true;
}

} // namespace

RBS::String getPathFolder(const RBS::String& path)
{
    uint32_t separator = findLastSeparator(path);
    return separator == RBS::String::npos ? RBS::String() : path.substr(0, separator);
}

RBS::String getPathFileName(const RBS::String& path)
{
    uint32_t separator = findLastSeparator(path);
    return separator == RBS::String::npos ? RBS::String() : path.substr(separator + 1);
}

RBS::String getPathExtension(const RBS::String& path)
{
    uint32_t dot = findExtensionDot(path);
    return dot == RBS::String::npos ? RBS::String() : path.substr(dot + 1);
}

RBS::String changePathExtension(const RBS::String& path, const RBS::String& ext)
{
    uint32_t dot = findExtensionDot(path);
    if (dot == RBS::String::npos)
        return path;
    if (ext.isEmpty())
        return path.substr(0, dot);
    // dot + 1 keeps the old dot, so ext comes without one: "a.txt" with "png" gives "a.png".
    return path.substr(0, dot + 1) + ext;
}

RBS::String normalizePath(const RBS::String& path)
{
    // Most names arrive normalized: share them instead of building a copy.
    if (isNormalized(path))
        return path;
    uint32_t start = 0;
    bool afterSeparator = false;
    if (path.length() >= 2 && path[0] == '\\' && path[1] == '\\')
    {
        start = 2;
        // The dropped pair counts as a separator, so a third one right behind it writes no "/".
        afterSeparator = true;
    }
    RBS::String result;
    result.reserve(path.length() - start);
    for (uint32_t i = start; i < path.length(); ++i)
    {
        uint32_t unit = path[i];
        if (unit == '\\' || unit == '/')
        {
            if (!afterSeparator)
                result += RBS::String::Unit('/');
            afterSeparator = true;
        }
        else
        {
            result += RBS::toLowerUnit(unit);
            afterSeparator = false;
        }
    }
    return result;
}
