/*
 * Answers file questions through POSIX calls and finds the user's standard folders. Folder lookups
 * read the environment anew at each call, so a change made by setDataFolders shows at once in
 * later lookups. The data folders come from variables alone, while Documents and Desktop are read
 * from the user-dirs.dirs file; both fall back to a folder under the home.
 */
#include "engine/os/PosixFileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {

bool isAbsolutePath(const RBS::String& path) { return !path.isEmpty() && path[0] == '/'; }

bool pathExists(const std::string& path)
{
    // stat follows links, so a link whose target is gone counts as missing.
    struct stat info;
    return !path.empty() && stat(path.c_str(), &info) == 0;
}

bool isDirectory(const std::string& path)
{
    struct stat info;
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool deleteFile(const std::string& path)
{
    return !path.empty() && unlink(path.c_str()) == 0;
}

size_t getRootLength(const std::string& path) { return !path.empty() && path[0] == '/' ? 1 : 0; }

bool renameFile(const std::string& from, const std::string& to)
{
    // rename replaces an existing file at the target in one step, but fails between file systems.
    return !from.empty() && !to.empty() && std::rename(from.c_str(), to.c_str()) == 0;
}

CreateResult createDirectory(const std::string& path)
{
    if (mkdir(path.c_str(), 0777) == 0)
        return CreateResult::Created;
    // AlreadyExists tells only that the name is taken; it may belong to a file.
    return errno == EEXIST ? CreateResult::AlreadyExists : CreateResult::Failed;
}

std::vector<DirEntry> listDirectory(const std::string& path)
{
    std::vector<DirEntry> entries;
    DIR* dir = opendir(path.c_str());
    if (!dir)
        return entries;
    std::string prefix = path;
    // The slash is added just once, so "/" gives "/name" and "/data" gives "/data/name".
    if (!prefix.empty() && prefix.back() != '/')
        prefix += '/';
    while (const dirent* entry = readdir(dir))
    {
        std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        bool folder = entry->d_type == DT_DIR;
        // Some file systems report no type, and a link's own type says nothing of its target, so
        // both cases need a stat. A link to a folder counts as a folder.
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK)
            folder = isDirectory(prefix + name);
        entries.push_back({std::move(name), folder});
    }
    closedir(dir);
    // readdir gives no fixed order; sorting by name makes the result repeatable.
    std::sort(entries.begin(), entries.end(),
              [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
    return entries;
}

std::string getExecutablePath()
{
    std::string buffer(256, '\0');
    for (;;)
    {
        ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return std::string();
        // readlink cuts a long path without an error and adds no terminating zero. A result that
        // fills the buffer may be cut, so 256 bytes grow to 512 and so on until there is room to
        // spare.
        if (size_t(length) < buffer.size())
        {
            buffer.resize(size_t(length));
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::string getExecutableFolder()
{
    std::string path = getExecutablePath();
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    // "/opt/game/run" gives "/opt/game"; "/run" gives "/" instead of an empty string.
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

namespace {

std::string withoutTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string getHome()
{
    // An empty HOME counts as unset, and the user database is asked next.
    if (const char* home = getenv("HOME"); home && *home)
        return withoutTrailingSlashes(home);
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir)
        return withoutTrailingSlashes(entry->pw_dir);
    return "/tmp"; // no home at all: somewhere writable rather than the root
}

// An XDG base-folder variable; unset, empty or relative values fall back to home + the default.
std::string getXdgBase(const char* variable, const char* fallbackUnderHome)
{
    const char* value = getenv(variable);
    if (value && value[0] == '/')
        return withoutTrailingSlashes(value);
    return getHome() + "/" + fallbackUnderHome;
}

// XDG_<name>_DIR from user-dirs.dirs: lines NAME="$HOME/folder" or NAME="/absolute/folder".
std::string getXdgUserDir(const std::string& key, const char* fallbackUnderHome)
{
    std::ifstream file(getXdgBase("XDG_CONFIG_HOME", ".config") + "/user-dirs.dirs");
    std::string line;
    std::string found;
    while (std::getline(file, line))
    {
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#')
            continue;
        size_t equals = line.find('=', start);
        // The whole name before the "=" must match the key, so a longer name that starts with it
        // is passed over.
        if (equals == std::string::npos || line.compare(start, equals - start, key) != 0)
            continue;
        std::string value = line.substr(equals + 1);
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
            value.pop_back();
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // Backslash escapes are undone after the quotes are gone: a backslash is dropped and the
        // character after it kept.
        std::string unescaped;
        for (size_t i = 0; i < value.size(); ++i)
        {
            if (value[i] == '\\' && i + 1 < value.size())
                ++i;
            unescaped += value[i];
        }
        // With the home "/home/a", "$HOME/Docs" becomes "/home/a/Docs". "$HOMEX" is not taken for
        // the home, and relative values are ignored.
        if (unescaped.compare(0, 5, "$HOME") == 0 && (unescaped.size() == 5 || unescaped[5] == '/'))
            found = getHome() + unescaped.substr(5);
        else if (!unescaped.empty() && unescaped[0] == '/')
            found = unescaped; // the last valid line wins, as when the shell sources the file
    }
    if (found.empty())
        return getHome() + "/" + fallbackUnderHome;
    return withoutTrailingSlashes(found);
}

} // namespace

std::string getSpecialFolderPath(SpecialFolder kind)
{
    switch (kind)
    {
    case SpecialFolder::UserData: return getXdgBase("XDG_DATA_HOME", ".local/share");
    case SpecialFolder::Documents: return getXdgUserDir("XDG_DOCUMENTS_DIR", "Documents");
    case SpecialFolder::Desktop: return getXdgUserDir("XDG_DESKTOP_DIR", "Desktop");
    case SpecialFolder::CommonData: break;
    }
    return getXdgBase("XDG_STATE_HOME", ".local/state");
}

void setDataFolders(const std::string& folder)
{
    // Both data folders become the same one, and existing values are replaced. The folder must be
    // absolute, as getXdgBase ignores a relative value. Call it while no other thread reads the
    // environment.
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    setenv("XDG_STATE_HOME", folder.c_str(), 1);
}

} // namespace os
