/*
 * Names the programs that hold given files open, as text such as "Editor (process 12), Viewer
 * (process 34)". It opens a Restart Manager session, registers the paths, reads the list and ends
 * the session; a failure at any step gives empty text, just as no holders do.
 */
#include "engine/os/FileHolders.h"

#include "engine/os/windows/WideText.h"

#include <windows.h>

#include <restartmanager.h>

namespace os {

namespace {

// The Restart Manager's list of the programs that have the registered files open.
std::vector<RM_PROCESS_INFO> listHolders(DWORD session)
{
    std::vector<RM_PROCESS_INFO> holders;
    // The list may grow between asking its size and reading it: a few tries.
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        UINT needed = 0;
        UINT count = UINT(holders.size());
        DWORD reasons = 0;
        // The first call passes room for 0 entries; with two holders it returns ERROR_MORE_DATA
        // and needed = 2, and the next call fills them.
        const DWORD status = RmGetList(session, &needed, &count, holders.data(), &reasons);
        if (status == ERROR_SUCCESS)
        {
            // The list may have shrunk since it was sized, so unused entries are cut off.
            holders.resize(count);
            return holders;
        }
        if (status != ERROR_MORE_DATA)
            break;
        holders.resize(needed);
    }
    return {};
}

} // namespace

std::string describeFileHolders(const std::vector<std::string>& paths)
{
    DWORD session = 0;
    WCHAR key[CCH_RM_SESSION_KEY + 1] = {};
    if (RmStartSession(&session, 0, key) != ERROR_SUCCESS)
        return {};
    std::vector<std::wstring> wide;
    for (const std::string& path : paths)
        wide.push_back(widen(path));
    // Pointers are taken only after wide is complete, because its growth could move the strings
    // they point into.
    std::vector<LPCWSTR> names;
    for (const std::wstring& path : wide)
        names.push_back(path.c_str());
    std::string text;
    if (RmRegisterResources(session, UINT(names.size()), names.data(), 0, nullptr, 0, nullptr) == ERROR_SUCCESS)
    {
        for (const RM_PROCESS_INFO& holder : listHolders(session))
        {
            if (!text.empty())
                text += ", ";
            text += narrow(holder.strAppName) + " (process " + std::to_string(holder.Process.dwProcessId) + ")";
        }
    }
    RmEndSession(session);
    return text;
}

} // namespace os
