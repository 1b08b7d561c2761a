#include "engine/os/CaseBlindPath.h"

#include "engine/os/PosixFileSystem.h"

#include <algorithm>
#include <dirent.h>
#include <string_view>

namespace os {

namespace {

char toLowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return toLowerAscii(x) == toLowerAscii(y); });
}

// The first name in byte order among the folder's entries that equals `name` ignoring case; ""
// when none does. Names alone are read: no entry is looked at further, nothing is sorted.
std::string findEntryIgnoringCase(const std::string& folder, std::string_view name)
{
    std::string found;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return found;
    while (const dirent* entry = readdir(dir))
    {
        const std::string_view candidate = entry->d_name;
        if (candidate != "." && candidate != ".." && equalsIgnoringCase(candidate, name) &&
            (found.empty() || candidate < found))
            found = candidate;
    }
    closedir(dir);
    return found;
}

} // namespace

std::string findCaseBlindPath(const std::string& folder, const std::string& relative)
{
    std::string path = folder;
    bool onDisk = true; // every component so far names something that exists
    size_t start = 0;
    while (start <= relative.size())
    {
        size_t end = relative.find('/', start);
        if (end == std::string::npos)
            end = relative.size();
        if (end > start)
        {
            std::string component = relative.substr(start, end - start);
            if (path.empty() || path.back() != '/')
                path += '/';
            if (onDisk && !pathExists(path + component))
            {
                std::string match = findEntryIgnoringCase(path, component);
                onDisk = !match.empty();
                if (onDisk)
                    component = std::move(match);
            }
            path += component;
        }
        start = end + 1;
    }
    return path;
}

} // namespace os
