#pragma once

#include <cstddef>
#include <cstdint>

namespace Debug {

// The calling thread's call sites, innermost first, after skipping `skip` frames (this function's
// own frame is never listed). A call site is the address inside the call instruction (a return
// address minus one), so a line looked up for it is the call's, not the next one's. The frame a
// signal interrupted is listed at its faulting instruction. Returns how many were written.
size_t captureCallSites(uintptr_t* out, size_t capacity, size_t skip);

} // namespace Debug
