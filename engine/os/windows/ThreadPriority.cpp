/*
 * Sets the calling thread's priority: below normal when asked for, normal for every other value.
 */
#include "engine/os/Thread.h"

#include <windows.h>

namespace os {

bool setCurrentThreadPriority(eThreadPriority priority)
{
    const int level = priority == eThreadPriority::BelowNormal ? THREAD_PRIORITY_BELOW_NORMAL : THREAD_PRIORITY_NORMAL;
    return SetThreadPriority(GetCurrentThread(), level) != 0;
}

} // namespace os
