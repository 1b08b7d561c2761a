/*
 * Moves the visible contents of a data folder into a new batch folder inside it. The path check
 * comes first; then the folder is opened once, and the listing, the new folders and the renames
 * work relative to open descriptors, so replacing the path afterwards does not redirect them. The
 * names are collected before anything is created or moved. Regular files this process holds open
 * stay in place.
 */
#include "engine/os/FolderTree.h"

#include "engine/os/PosixFileSystem.h"

#include <algorithm>
#include <cerrno>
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
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

bool hasDotComponent(const std::string& path)
{
    // The end of the path also ends a component: "/data/.." splits into "", "data" and "..", so
    // the last one is checked too.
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
    // The added slash keeps siblings out: for the folder "/data", "/data/x" is inside, but
    // "/database" and "/data" itself are not. A folder of "/" is refused, since every absolute
    // path would lie in it.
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
        // stat follows the /proc link to the open file itself, so its device and inode match
        // whatever name the file has.
        if (stat(("/proc/self/fd/" + entry.name).c_str(), &info) == 0 && S_ISREG(info.st_mode))
            files.emplace(info.st_dev, info.st_ino);
    }
    return files;
}

// Closes the descriptor it holds at the end.
class cFolderHandle
{
public:
    explicit cFolderHandle(int descriptor) : m_descriptor(descriptor) {}
    ~cFolderHandle()
    {
        if (m_descriptor >= 0)
            close(m_descriptor);
    }
    cFolderHandle(const cFolderHandle&) = delete;
    cFolderHandle& operator=(const cFolderHandle&) = delete;

    int get() const { return m_descriptor; }
    bool isOpen() const { return m_descriptor >= 0; }

private:
    int m_descriptor;
};

// Opens the folder itself, never a link in its place.
int openFolderAt(int parent, const std::string& name)
{
    return openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Opens the path as a folder for a clean-up. A refused path, or one that is no folder, gives -1; a
// link in the folder's place is removed first (its target stays).
int openFolderToClean(const std::string& path)
{
    if (!isWipeableFolder(path))
        return -1;
    struct stat info;
    if (lstat(path.c_str(), &info) != 0)
        return -1;
    if (!S_ISDIR(info.st_mode))
    {
        if (S_ISLNK(info.st_mode))
            unlink(path.c_str());
        return -1;
    }
    return openFolderAt(AT_FDCWD, path);
}

// The names of the entries of the open folder that a set-aside moves, sorted.
std::vector<std::string> namesToSetAside(int folder, const std::string& asideName)
{
    std::vector<std::string> names;
    // closedir also closes the descriptor given to fdopendir, so the listing takes a duplicate and
    // the caller's folder stays open.
    const int listed = dup(folder);
    DIR* listing = listed < 0 ? nullptr : fdopendir(listed);
    if (!listing)
    {
        if (listed >= 0)
            close(listed);
        return names;
    }
    const std::set<FileId> held = openFiles();
    while (const dirent* entry = readdir(listing))
    {
        struct stat info;
        // Hidden entries, "." and ".." stay, and so does the set-aside folder, which cannot be
        // moved into its own subfolder.
        if (entry->d_name[0] == '.' || entry->d_name == asideName ||
            fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (!S_ISREG(info.st_mode) || !held.count({info.st_dev, info.st_ino}))
            names.emplace_back(entry->d_name);
    }
    closedir(listing);
    std::sort(names.begin(), names.end());
    return names;
}

// Makes a new private folder in the parent named `name`, else `name`-2, -3, ...; gives its name, or
// an empty one when none can be made.
std::string makeNewFolder(int parent, const std::string& name)
{
    for (int number = 1; number < 1000; ++number)
    {
        const std::string candidate = number == 1 ? name : name + "-" + std::to_string(number);
        if (mkdirat(parent, candidate.c_str(), 0700) == 0)
            return candidate;
        // Only a taken name is worth another number; any other error would just repeat.
        if (errno != EEXIST)
            break;
    }
    return std::string();
}

} // namespace

bool isWipeableFolder(const std::string& given)
{
    const std::string path = withoutTrailingSlashes(given);
    if (path.empty() || path[0] != '/' || path == "/" || hasDotComponent(path))
        return false;
    const char* home = std::getenv("HOME");
    // The home folder is refused even if a data folder variable points somewhere above it.
    if (home && withoutTrailingSlashes(home) == path)
        return false;
    return isStrictlyInside(path, getSpecialFolderPath(SpecialFolder::UserData)) ||
           isStrictlyInside(path, getSpecialFolderPath(SpecialFolder::CommonData));
}

sSetAside setFolderAside(const std::string& given, const std::string& asideName, const std::string& batchName)
{
    // With a slash at the end, lstat would follow a link in the folder's place instead of seeing
    // the link.
    const std::string path = withoutTrailingSlashes(given);
    const cFolderHandle folder(openFolderToClean(path));
    if (!folder.isOpen())
        return {};
    const std::vector<std::string> names = namesToSetAside(folder.get(), asideName);
    if (names.empty())
        return {};
    // An existing set-aside folder is reused, so earlier batches stay beside the new one.
    if (mkdirat(folder.get(), asideName.c_str(), 0700) != 0 && errno != EEXIST)
        return {};
    const cFolderHandle aside(openFolderAt(folder.get(), asideName));
    const std::string batch = aside.isOpen() ? makeNewFolder(aside.get(), batchName) : std::string();
    const cFolderHandle target(batch.empty() ? -1 : openFolderAt(aside.get(), batch));
    if (!target.isOpen())
        return {};
    sSetAside moved;
    // An entry that cannot be renamed stays where it was and is missing from the result, so the
    // caller sees just what moved.
    for (const std::string& name : names)
        if (renameat(folder.get(), name.c_str(), target.get(), name.c_str()) == 0)
            moved.names.push_back(name);
    // With nothing moved the new batch folder is empty and is removed again; the result then has
    // no folder and no names.
    if (moved.names.empty())
        unlinkat(aside.get(), batch.c_str(), AT_REMOVEDIR);
    else
        moved.folder = path + "/" + asideName + "/" + batch;
    return moved;
}

} // namespace os
