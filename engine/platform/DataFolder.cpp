#include "engine/platform/DataFolder.h"

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/files/FileSystem.h"

#include <vector>

namespace {

// The folder (absolute, without links) followed by the relative path, each ".." taking away the
// folder before it: a text operation, which is right because the folder holds no link.
RBS::String joinFolders(const RBS::String& folder, const RBS::String& relative)
{
    std::vector<RBS::String> components;
    split(folder + "/" + relative, "/", components, false, true);
    std::vector<RBS::String> kept;
    for (RBS::String& component : components)
    {
        if (component == "..")
        {
            if (!kept.empty())
                kept.pop_back();
        }
        else if (component != ".")
            kept.push_back(std::move(component));
    }
    RBS::String path = "/";
    for (const RBS::String& component : kept)
        path += component + "/";
    return path;
}

// The path ending in "/" as its folder (ending in "/") and its last name.
sDataFolder splitFolder(const RBS::String& path, const RBS::String& keyFolder)
{
    const RBS::String withoutSlash = path.substr(0, path.length() - 1);
    const uint32_t slash = withoutSlash.rfind(RBS::String::Unit('/'));
    return {withoutSlash.substr(0, slash + 1), withoutSlash.substr(slash + 1), keyFolder};
}

} // namespace

const char* getInstalledDataFolder() { return INSTALLED_DATA_FOLDER; }

sDataFolder findDataFolder(const RBS::String& programFolder)
{
    const RBS::String folder = joinFolders(programFolder, "");
    const RBS::String beside = folder + kDataFolderName + "/";
    if (isDirectory(beside))
        return {folder, kDataFolderName, folder};
    const RBS::String installed = joinFolders(folder, getInstalledDataFolder());
    if (isDirectory(installed))
        return splitFolder(installed, installed);
    throw Debug::Exception("The game's data folder is missing: neither '" + beside + "' nor '" + installed +
                           "' exists.");
}
