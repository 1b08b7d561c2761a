/*
 * Finds the data folder by testing two places in order, beside the executable and then the
 * installed one, and returns it split into parent, name and key folder. Paths go through
 * joinFolders, which works on text alone and ends its result in "/"; splitFolder relies on that
 * ending.
 */
#include "engine/platform/DataFolder.h"

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/files/FileSystem.h"
#include "engine/os/ShareRoot.h"

#include <utility>
#include <vector>

namespace {

// The path ending in "/" as its folder (ending in "/") and its last name.
sDataFolder splitFolder(const RBS::String& path, const RBS::String& keyFolder)
{
    // "/usr/share/settlement/" loses its last slash, then splits after the one at index 10 into
    // "/usr/share/" and "settlement".
    const RBS::String withoutSlash = path.substr(0, path.length() - 1);
    const uint32_t slash = withoutSlash.rfind(RBS::String::Unit('/'));
    return {withoutSlash.substr(0, slash + 1), withoutSlash.substr(slash + 1), keyFolder};
}

} // namespace

RBS::String joinFolders(const RBS::String& folder, const RBS::String& relative)
{
    // The root the path keeps: "/", a drive ("C:/") or, on Windows, a share ("//server/share/").
    RBS::String root = "/";
    RBS::String rest = folder;
    // Gives 0 beyond the end, so the drive test below also works on folders of fewer than three
    // characters.
    const auto unit = [&folder](uint32_t i) { return i < folder.length() ? folder[i] : RBS::String::Unit(0); };
    const auto isLetter = [](RBS::String::Unit c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    // "C:" and "C:/games" count as drives, "C:games" does not.
    if (isLetter(unit(0)) && unit(1) == ':' && (folder.length() == 2 || unit(2) == '/'))
    {
        root = folder.substr(0, 2) + "/";
        rest = folder.substr(2);
    }
    else if (auto share = os::splitShareRoot(folder))
    {
        root = std::move(share->first);
        rest = std::move(share->second);
    }
    // From "/opt/game/bin" and "../share/x" come opt, game, bin, "..", share and x. The ".."
    // removes bin, which leaves "/opt/game/share/x/". The root is held apart, so no ".." can
    // remove it.
    std::vector<RBS::String> components;
    split(rest + "/" + relative, "/", components, false, true);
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
    RBS::String path = root;
    for (const RBS::String& component : kept)
        path += component + "/";
    return path;
}

const char* getInstalledDataFolder() { return INSTALLED_DATA_FOLDER; }

sDataFolder findDataFolder(const RBS::String& programFolder)
{
    // Joining nothing tidies the path and ensures the "/" at its end that the next line builds on.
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
