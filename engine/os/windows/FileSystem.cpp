/*
 * Answers questions about paths, changes files and directories, and finds the program's own and
 * the system's folders. Paths come in as narrow strings and are widened for each Windows call;
 * results go back through narrow or narrowPath. Most failures appear as false or an empty result,
 * and renameFile also arranges the thread's last error for whoever reads it next. A folder given
 * to setDataFolders is shared by the whole process and replaces the system's data folders in later
 * lookups.
 */
#include "engine/os/PosixFileSystem.h"

#include "engine/os/windows/WideText.h"

#include <windows.h>

#include <shlobj.h>

#include <algorithm>

namespace os {

namespace {

DWORD attributesOf(const std::string& path) { return GetFileAttributesW(widen(path).c_str()); }

int csidlOf(SpecialFolder kind)
{
    switch (kind)
    {
    case SpecialFolder::CommonData:
        return CSIDL_COMMON_APPDATA;
    case SpecialFolder::UserData:
        return CSIDL_APPDATA;
    case SpecialFolder::Documents:
        return CSIDL_PERSONAL;
    case SpecialFolder::Desktop:
        return CSIDL_DESKTOPDIRECTORY;
    }
    return CSIDL_APPDATA;
}

} // namespace

bool isAbsolutePath(const RBS::String& path)
{
    const auto isSlash = [](RBS::String::Unit unit) { return unit == '/' || unit == '\\'; };
    if (path.length() >= 2 && isSlash(path[0]) && isSlash(path[1]))
        return true;
    // Setting bit 0x20 folds ASCII capitals to small letters, so 'C' (0x43) tests as 'c' (0x63).
    // "C:" and "C:file" are not absolute, as they depend on the drive's current directory.
    return path.length() >= 3 && ((path[0] | 0x20) >= 'a' && (path[0] | 0x20) <= 'z') && path[1] == ':' &&
           isSlash(path[2]);
}

// Counts the bytes of the root, including its closing slash: "C:/x" gives 3, "//server/share/dir"
// gives 15, "//server/share" gives 14, and a relative path gives 0.
size_t getRootLength(const std::string& path)
{
    const auto isSlash = [](char c) { return c == '/' || c == '\\'; };
    if (!isAbsolutePath(RBS::String::fromUtf8(path)))
        return 0;
    if (!isSlash(path[0]))
        return 3;
    // A share: the server's and the share's names, each up to its "/" or the end.
    size_t end = 2;
    for (int name = 0; name < 2 && end < path.size(); ++name)
    {
        while (end < path.size() && !isSlash(path[end]))
            ++end;
        if (end < path.size())
            ++end;
    }
    return end;
}

// Any failure to read the attributes counts as absent, not just a missing file.
bool pathExists(const std::string& path) { return attributesOf(path) != INVALID_FILE_ATTRIBUTES; }

bool isDirectory(const std::string& path)
{
    const DWORD attributes = attributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool deleteFile(const std::string& path) { return DeleteFileW(widen(path).c_str()) != 0; }

bool renameFile(const std::string& from, const std::string& to)
{
    if (isDirectory(to))
        return false;
    const std::wstring source = widen(from);
    const std::wstring target = widen(to);
    // ReplaceFileW keeps the target's identity and attributes; a missing target is a plain move.
    // Both go through to the disk before they return.
    if (pathExists(to) &&
        ReplaceFileW(target.c_str(), source.c_str(), nullptr, REPLACEFILE_WRITE_THROUGH, nullptr, nullptr))
        return true;
    if (MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    // A target another program holds open without letting it be deleted says "access denied" here;
    // asking for the right to delete it tells that case apart, so the error names it.
    const DWORD error = GetLastError();
    // The probe shares everything itself, so a sharing violation can come only from another
    // opener's refusal. It must follow the saving of the move's error, which it overwrites.
    const HANDLE probe = CreateFileW(target.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    const DWORD probed = probe == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
    if (probe != INVALID_HANDLE_VALUE)
        CloseHandle(probe);
    // Set last, since closing the probe may change the error. errnoOfSystemError then gives EBUSY
    // instead of EACCES.
    SetLastError(probed == ERROR_SHARING_VIOLATION ? ERROR_SHARING_VIOLATION : error);
    return false;
}

CreateResult createDirectory(const std::string& path)
{
    if (CreateDirectoryW(widen(path).c_str(), nullptr))
        return CreateResult::Created;
    // A plain file of that name also reports AlreadyExists.
    return GetLastError() == ERROR_ALREADY_EXISTS ? CreateResult::AlreadyExists : CreateResult::Failed;
}

// A folder that cannot be read gives the same empty list as an empty one. Entries are sorted by
// bytes, so "B" comes before "a".
std::vector<DirEntry> listDirectory(const std::string& path)
{
    std::vector<DirEntry> entries;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(widen(path + "/*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return entries;
    do
    {
        const std::wstring name = found.cFileName;
        // In a do-while, continue still runs the FindNextFileW condition, so the search moves on.
        if (name == L"." || name == L"..")
            continue;
        entries.push_back({narrow(name), (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::sort(entries.begin(), entries.end(), [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
    return entries;
}

std::string getExecutablePath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;)
    {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        // A truncated path returns the full buffer size, so only a smaller length is complete;
        // otherwise the buffer doubles, from 260 to 520 and so on.
        if (length < path.size())
        {
            path.resize(length);
            return narrowPath(path);
        }
        path.resize(path.size() * 2);
    }
}

std::string getExecutableFolder()
{
    const std::string path = getExecutablePath();
    // Searches for '/' alone, so it relies on the separators narrowPath writes.
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

namespace {

// A tool's or a test's player folder (setDataFolders); empty: the system's.
std::string& givenDataFolder()
{
    static std::string folder;
    return folder;
}

} // namespace

std::string getSpecialFolderPath(SpecialFolder kind)
{
    const std::string& given = givenDataFolder();
    // Documents and Desktop still come from the system when a folder was given.
    if (!given.empty() && (kind == SpecialFolder::UserData || kind == SpecialFolder::CommonData))
        return given;
    wchar_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, csidlOf(kind), nullptr, SHGFP_TYPE_CURRENT, path)))
        return {};
    std::string folder = narrowPath(path);
    // Trailing slashes go, but a drive root such as "C:/" keeps its three characters.
    while (folder.size() > 3 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

// Passing through widen and narrowPath gives the folder the same form as the system's paths. The
// shared string has no lock, so set it before other threads look folders up.
void setDataFolders(const std::string& folder) { givenDataFolder() = narrowPath(widen(folder)); }

} // namespace os
