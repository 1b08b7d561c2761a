#include "engine/os/CaseBlindPath.h"

#include "engine/os/PosixFileSystem.h"

#include <algorithm>

namespace os {

namespace {

char toLowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }

bool equalsIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return toLowerAscii(x) == toLowerAscii(y); });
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
                onDisk = false;
                for (const DirEntry& entry : listDirectory(path))
                {
                    if (equalsIgnoringCase(entry.name, component))
                    {
                        component = entry.name;
                        onDisk = true;
                        break;
                    }
                }
            }
            path += component;
        }
        start = end + 1;
    }
    return path;
}

} // namespace os
