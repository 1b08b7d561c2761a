// Reads arbitrary bytes as the text of config/app.path. The application path names the folder of
// the user's files below the XDG folders, so whatever the bytes it is empty or plain folder names
// joined by "/": no empty, "." or ".." name, no "\", no control character, not absolute.
#include "engine/base/Format.h"
#include "engine/files/AppPath.h"
#include "fuzz/FuzzCheck.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const RBS::String path = parseAppPath(reinterpret_cast<const char*>(data), uint32_t(size));
    if (path.isEmpty())
        return 0;
    std::vector<RBS::String> names;
    split(path, "/", names, false, false);
    for (const RBS::String& name : names)
    {
        fuzz::check(!name.isEmpty() && name != "." && name != "..");
        for (uint32_t i = 0; i < name.length(); ++i)
            fuzz::check(name[i] >= 32 && name[i] != '\\');
    }
    fuzz::check(path[0] != '/' && path[path.length() - 1] != '/');
    return 0;
}
