#include "engine/os/LockFile.h"

#include "engine/os/windows/KernelHandle.h"
#include "engine/os/windows/WideText.h"

namespace os {

namespace {

// The mutex of a lock file: named after the file's name; a lock every account may take (a mode
// that lets others write) is a mutex of the whole machine, otherwise one of this session.
std::wstring mutexNameOf(const std::string& path, unsigned mode)
{
    const size_t slash = path.find_last_of("/\\");
    std::wstring name = widen(slash == std::string::npos ? path : path.substr(slash + 1));
    for (wchar_t& c : name)
        if (c == L'\\')
            c = L'_';
    return ((mode & 0002) ? L"Global\\" : L"Local\\") + name;
}

} // namespace

// A named mutex made by this process is the lock. One that exists is held by a copy of this account
// (it may be opened) or of another one (the system refuses access to it).
cLockFile::eResult cLockFile::acquire(const std::string& path, unsigned mode)
{
    release();
    const HANDLE mutex = CreateMutexW(nullptr, FALSE, mutexNameOf(path, mode).c_str());
    const DWORD error = GetLastError();
    if (!mutex)
        return error == ERROR_ACCESS_DENIED ? eResult::HeldByOtherUser : eResult::Unavailable;
    if (error == ERROR_ALREADY_EXISTS)
    {
        CloseHandle(mutex);
        return eResult::HeldBySameUser;
    }
    m_fd = handleToInt(mutex);
    return eResult::Acquired;
}

void cLockFile::release()
{
    if (m_fd >= 0)
        CloseHandle(intToHandle(m_fd));
    m_fd = -1;
}

} // namespace os
