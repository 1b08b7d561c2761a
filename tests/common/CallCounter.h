#pragma once

#include "engine/base/Delegate.h"

#include <vector>

namespace test {

// Counts the calls of a handler without arguments, such as an event list's.
struct CallCounter
{
    void count() { ++calls; }
    // A new delegate to count: for a delegate list to own, or to name the one to remove.
    iDelegate0<void>* delegate() { return new MethodDelegate0<CallCounter, void>(this, &CallCounter::count); }

    int calls = 0;
};

// Keeps the argument of every call of a one-argument handler, in order.
template <class T>
struct CallRecorder
{
    void record(T argument) { calls.push_back(argument); }
    // A new delegate to record: for a delegate list to own, or to name the one to remove.
    iDelegate1<void, T>* delegate() { return new MethodDelegate1<CallRecorder, void, T>(this, &CallRecorder::record); }

    std::vector<T> calls;
};

} // namespace test
