/*
 * Switches the calling thread between SCHED_BATCH and SCHED_OTHER, both of which demand a static
 * priority of 0.
 */
#include "engine/os/Thread.h"

#include <pthread.h>
#include <sched.h>

namespace os {

bool setCurrentThreadPriority(eThreadPriority priority)
{
    const sched_param parameters{};
    const int policy = priority == eThreadPriority::BelowNormal ? SCHED_BATCH : SCHED_OTHER;
    return pthread_setschedparam(pthread_self(), policy, &parameters) == 0;
}

} // namespace os
