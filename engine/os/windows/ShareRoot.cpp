/*
 * Splits a network path into its share root and the rest: "//server/share/a/b" gives
 * "//server/share/" and "/a/b". A path without both a server and a share name gives nothing.
 */
#include "engine/os/ShareRoot.h"

#include "engine/base/Format.h"

#include <vector>

namespace os {

std::optional<std::pair<RBS::String, RBS::String>> splitShareRoot(const RBS::String& path)
{
    if (path.length() < 3 || path[0] != '/' || path[1] != '/' || path[2] == '/')
        return std::nullopt;
    std::vector<RBS::String> names;
    split(path.substr(2), "/", names, false, true);
    if (names.size() < 2)
        return std::nullopt;
    RBS::String rest;
    for (size_t i = 2; i < names.size(); ++i)
        rest += "/" + names[i];
    return std::make_pair("//" + names[0] + "/" + names[1] + "/", rest);
}

} // namespace os
