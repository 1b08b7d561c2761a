/*
 * Deletes a folder tree, but only one that passes the path checks. The path is first judged as
 * text, then the folder is opened and emptied through descriptors, depth first, without following
 * links. Files this process holds open and entries whose name begins with a dot stay, and so do
 * the folders that contain them.
 */
#include "engine/os/FolderTree.h"

#include "engine/os/PosixFileSystem.h"

#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace os {

namespace {

using FileId = std::pair<dev_t, ino_t>;

std::string withoutTrailingSlashes(std::string path)
{
    // Stops at one character, so the root stays "/" and does not become empty.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

bool hasDotComponent(const std::string& path)
{
    for (size_t start = 0; start <= path.size();)
    {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string component = path.substr(start, end - start);
        if (component == "." || component == "..")
            return true;
        start = end + 1;
    }
    return false;
}

bool isStrictlyInside(const std::string& path, const std::string& folder)
{
    // The added slash makes the match end at a component: "/data/game" contains "/data/game/old"
    // but not "/data/games". An empty folder or "/" contains nothing here.
    const std::string prefix = withoutTrailingSlashes(folder) + "/";
    return folder.size() > 1 && path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0;
}

// The files this process holds open, read from /proc/self/fd.
std::set<FileId> openFiles()
{
    std::set<FileId> files;
    for (const DirEntry& entry : listDirectory("/proc/self/fd"))
    {
        struct stat info;
        // stat follows the link in /proc to the open file itself; device and inode then identify
        // it under any name.
        if (stat(("/proc/self/fd/" + entry.name).c_str(), &info) == 0 && S_ISREG(info.st_mode))
            files.emplace(info.st_dev, info.st_ino);
    }
    return files;
}

// Empties the folder open at `folder`; the descriptor is closed here.
void emptyFolder(int folder, const std::set<FileId>& keep)
{
    // On success the listing owns the descriptor and closedir closes it; only on failure must it
    // be closed by hand.
    DIR* listing = fdopendir(folder);
    if (!listing)
    {
        close(folder);
        return;
    }
    while (const dirent* entry = readdir(listing))
    {
        // This also skips "." and "..", without which the recursion would leave the folder or
        // never end.
        if (entry->d_name[0] == '.')
            continue;
        struct stat info;
        // A link is examined as itself, so a link to a folder is unlinked below and never entered.
        if (fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISDIR(info.st_mode))
        {
            const int child = openat(folder, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child >= 0)
                emptyFolder(child, keep);
            // Fails harmlessly when something was kept inside, as only an empty folder can be
            // removed.
            unlinkat(folder, entry->d_name, AT_REMOVEDIR);
        }
        else if (!keep.count({info.st_dev, info.st_ino}))
            unlinkat(folder, entry->d_name, 0);
    }
    closedir(listing);
}

} // namespace

bool isWipeableFolder(const std::string& given)
{
    const std::string path = withoutTrailingSlashes(given);
    if (path.empty() || path[0] != '/' || path == "/" || hasDotComponent(path))
        return false;
    const char* home = std::getenv("HOME");
    if (home && withoutTrailingSlashes(home) == path)
        return false;
    return isStrictlyInside(path, getSpecialFolderPath(SpecialFolder::UserData)) ||
           isStrictlyInside(path, getSpecialFolderPath(SpecialFolder::CommonData));
}

void deleteFolderTree(const std::string& given)
{
    const std::string path = withoutTrailingSlashes(given);
    if (!isWipeableFolder(path))
        return;
    struct stat info;
    if (lstat(path.c_str(), &info) != 0)
        return;
    if (!S_ISDIR(info.st_mode))
    {
        // A link in the folder's place goes; whatever it points at stays.
        if (S_ISLNK(info.st_mode))
            unlink(path.c_str());
        return;
    }
    const int folder = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return;
    // The set of open files is gathered once for the whole tree, and emptyFolder takes over the
    // descriptor. The rmdir after it succeeds only if nothing was kept.
    emptyFolder(folder, openFiles());
    rmdir(path.c_str());
}

} // namespace os
