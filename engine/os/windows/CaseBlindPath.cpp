#include "engine/os/CaseBlindPath.h"

namespace os {

// Windows file systems match names without regard to case: the path as written is the path.
std::string findCaseBlindPath(const std::string& folder, const std::string& relative)
{
    std::string path = folder;
    for (size_t start = 0; start < relative.size();)
    {
        size_t end = relative.find('/', start);
        if (end == std::string::npos)
            end = relative.size();
        if (end > start)
        {
            path += '/';
            path.append(relative, start, end - start);
        }
        start = end + 1;
    }
    return path;
}

void setCaseBlindListingSettleTime(int64_t) {}

} // namespace os
