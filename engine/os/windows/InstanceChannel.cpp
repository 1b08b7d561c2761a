#include "engine/os/InstanceChannel.h"

#include "engine/os/windows/KernelHandle.h"
#include "engine/os/windows/WideText.h"

namespace os {

namespace {

// The channel is a named event of this session, named after the path's file name: a later copy
// sets it, the running copy finds it set.
std::wstring eventNameOf(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    return L"Local\\" + widen(slash == std::string::npos ? path : path.substr(slash + 1));
}

} // namespace

cInstanceChannel::~cInstanceChannel() { close(); }

bool cInstanceChannel::listen(const std::string& path)
{
    close();
    const HANDLE event = CreateEventW(nullptr, FALSE, FALSE, eventNameOf(path).c_str());
    if (!event)
        return false;
    m_fd = handleToInt(event);
    m_path = path;
    return true;
}

bool cInstanceChannel::takeKnocks() { return m_fd >= 0 && WaitForSingleObject(intToHandle(m_fd), 0) == WAIT_OBJECT_0; }

bool cInstanceChannel::knock(const std::string& path)
{
    const HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, eventNameOf(path).c_str());
    if (!event)
        return false;
    // Windows lets a program take the foreground only when the one that has it agrees: this copy,
    // just started by the player, hands its right on, so the running copy may raise its window. The
    // event names no process, so the right goes to whichever takes it first (it lapses at the next
    // input).
    AllowSetForegroundWindow(ASFW_ANY);
    const bool set = SetEvent(event) != 0;
    CloseHandle(event);
    return set;
}

void cInstanceChannel::close()
{
    if (m_fd >= 0)
        CloseHandle(intToHandle(m_fd));
    m_fd = -1;
    m_path.clear();
}

} // namespace os
