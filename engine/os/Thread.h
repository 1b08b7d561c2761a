#pragma once

#include "engine/base/Delegate.h"

#include <thread>

// One system thread that runs a delegate once with its argument. The delegate belongs to the thread
// and is deleted when the thread function ends. The caller joins before it releases what the
// thread uses.
class cThread
{
public:
    using Function = iDelegate1<void, void*>;

    // Starts the thread at once. A null function is ignored: the thread ends at once.
    cThread(Function* function, void* argument);
    // Does not wait: a thread that was not joined runs on, detached.
    ~cThread();
    cThread(const cThread&) = delete;
    cThread& operator=(const cThread&) = delete;

    // Waits without limit for the thread to end; a second call returns at once.
    void join();

private:
    std::thread m_thread;
};

namespace os {

enum class eThreadPriority
{
    Normal,
    BelowNormal,
};

// Sets the calling thread's priority: on Linux below normal is SCHED_BATCH, normal is SCHED_OTHER.
// Both work without privileges and leave the nice value alone (a raised nice value could not be
// lowered back), so a thread never stays stuck low. Windows has the two levels by these names.
// False when the system refused.
bool setCurrentThreadPriority(eThreadPriority priority);

} // namespace os
