#pragma once

#include "engine/base/Delegate.h"

namespace test {

// Counts the calls of a handler without arguments, such as an event list's.
struct CallCounter
{
    void count() { ++calls; }
    // A new delegate to count: for a delegate list to own, or to name the one to remove.
    iDelegate0<void>* delegate() { return new MethodDelegate0<CallCounter, void>(this, &CallCounter::count); }

    int calls = 0;
};

} // namespace test
