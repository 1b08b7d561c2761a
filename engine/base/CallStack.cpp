/*
 * Records a thread's call chain by letting the unwinder call addCallSite once per frame, with an
 * sCapture on the stack carrying the output, the frames left to skip and the count written.
 */
#include "engine/base/CallStack.h"

#include <unwind.h>

namespace Debug {

namespace {

struct sCapture
{
    uintptr_t* out;
    size_t capacity;
    size_t skip;
    size_t count;
};

_Unwind_Reason_Code addCallSite(_Unwind_Context* context, void* argument)
{
    auto& capture = *static_cast<sCapture*>(argument);
    int isSignalFrame = 0;
    const uintptr_t address = _Unwind_GetIPInfo(context, &isSignalFrame);
    if (address == 0)
        return _URC_END_OF_STACK;
    if (capture.skip > 0)
    {
        --capture.skip;
        return _URC_NO_REASON;
    }
    capture.out[capture.count++] = isSignalFrame ? address : address - 1;
    return capture.count == capture.capacity ? _URC_END_OF_STACK : _URC_NO_REASON;
}

} // namespace

size_t captureCallSites(uintptr_t* out, size_t capacity, size_t skip)
{
    // addCallSite stores before it tests for a full buffer, so zero capacity must stop here.
    if (capacity == 0)
        return 0;
    // One more to skip: this function's own frame.
    sCapture capture{out, capacity, skip + 1, 0};
    _Unwind_Backtrace(addCallSite, &capture);
    return capture.count;
}

} // namespace Debug
