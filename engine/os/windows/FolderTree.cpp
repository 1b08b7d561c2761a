/*
 * Moves the contents of a folder into a fresh batch folder beneath it, but only when the folder
 * lies inside the user or common data folder. setFolderAside first passes its path through
 * isWipeableFolder, then lists the entries, makes the batch folder and moves the entries one by
 * one. A failure before the moves gives an empty result; an entry that will not move is left out
 * of it.
 */
#include "engine/os/FolderTree.h"

#include "engine/os/PosixFileSystem.h"
#include "engine/os/windows/WideText.h"

#include <windows.h>

namespace os {

namespace {

std::string withoutTrailingSlashes(std::string path)
{
    // Three characters are kept so that a drive root stays whole: "C:/" is left alone, while
    // "C:/a//" becomes "C:/a".
    while (path.size() > 3 && (path.back() == '/' || path.back() == '\\'))
        path.pop_back();
    return path;
}

// A ".." could lead back out of a folder whose prefix the path matches, as in "C:/Data/../x".
bool hasDotComponent(const std::string& path)
{
    for (size_t start = 0; start <= path.size();)
    {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = path.size();
        const std::string component = path.substr(start, end - start);
        if (component == "." || component == "..")
            return true;
        start = end + 1;
    }
    return false;
}

// Only a path that goes on past the prefix counts, compared without case. With folder "C:/Data",
// "c:/data/x" is inside; "C:/Data" itself is too short and "C:/Database" differs at the slash.
bool isStrictlyInside(const std::string& path, const std::string& folder)
{
    const std::string prefix = withoutTrailingSlashes(folder) + "/";
    return folder.size() > 3 && path.size() > prefix.size() &&
           CompareStringOrdinal(widen(path.substr(0, prefix.size())).c_str(), -1, widen(prefix).c_str(), -1, TRUE) ==
               CSTR_EQUAL;
}

bool isLinkOrMountPoint(const std::string& path)
{
    const DWORD attributes = GetFileAttributesW(widen(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Makes a new folder in the parent named `name`, else `name`-2, -3, ...; gives its name, or an
// empty one when none can be made.
std::string makeNewFolder(const std::string& parent, const std::string& name)
{
    for (int number = 1; number < 1000; ++number)
    {
        const std::string candidate = number == 1 ? name : name + "-" + std::to_string(number);
        const CreateResult result = createDirectory(parent + "/" + candidate);
        if (result == CreateResult::Created)
            return candidate;
        if (result == CreateResult::Failed)
            break;
    }
    return std::string();
}

} // namespace

bool isWipeableFolder(const std::string& given)
{
    const std::string path = withoutTrailingSlashes(given);
    RBS::String text = RBS::String::fromUtf8(path);
    if (path.empty() || !isAbsolutePath(text) || hasDotComponent(path))
        return false;
    return isStrictlyInside(path, getSpecialFolderPath(SpecialFolder::UserData)) ||
           isStrictlyInside(path, getSpecialFolderPath(SpecialFolder::CommonData));
}

// A file this process (or another) holds open does not move on Windows: it stays where it is.
sSetAside setFolderAside(const std::string& given, const std::string& asideName, const std::string& batchName)
{
    const std::string path = withoutTrailingSlashes(given);
    if (!isWipeableFolder(path))
        return {};
    if (isLinkOrMountPoint(path))
    {
        // RemoveDirectoryW takes away the link itself and leaves the folder it points to
        // untouched.
        RemoveDirectoryW(widen(path).c_str());
        return {};
    }
    if (!isDirectory(path))
        return {};
    std::vector<std::string> names;
    // The aside folder must not be moved into itself, and names starting with a dot stay where
    // they are.
    for (const DirEntry& entry : listDirectory(path))
        if (entry.name[0] != '.' && entry.name != asideName)
            names.push_back(entry.name);
    if (names.empty())
        return {};
    const std::string asideFolder = path + "/" + asideName;
    if (createDirectory(asideFolder) == CreateResult::Failed)
        return {};
    const std::string batch = makeNewFolder(asideFolder, batchName);
    if (batch.empty())
        return {};
    const std::string target = asideFolder + "/" + batch;
    sSetAside moved;
    // Without flags the move neither replaces an existing target nor copies across volumes.
    for (const std::string& name : names)
        if (MoveFileExW(widen(path + "/" + name).c_str(), widen(target + "/" + name).c_str(), 0))
            moved.names.push_back(name);
    if (moved.names.empty())
        RemoveDirectoryW(widen(target).c_str());
    else
        moved.folder = target;
    return moved;
}

} // namespace os
