#include "engine/os/RuntimeFolder.h"

#include "engine/os/windows/WideText.h"

#include <windows.h>

namespace os {

// The user's temporary folder: the locks are named kernel objects, nothing lasting is kept here.
std::string getRuntimeFolder()
{
    wchar_t path[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 1, path);
    std::string folder = narrowPath(std::wstring(path, length));
    while (folder.size() > 3 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

} // namespace os
