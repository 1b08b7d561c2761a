/*
 * Names a recorded fault from its signal and code, and tells whether it was a memory access that
 * failed.
 */
#include "engine/os/CrashHandler.h"

#include <csignal>

namespace os {

// SIGTRAP is exempt from the first test, so a raised one still reads "Debug Breakpoint". A code
// that the inner switch does not know falls through to the last return.
const char* getFaultName(const sCrashRecord& fault)
{
    // Sent by a process (kill, raise, abort): no fault of the processor.
    if (fault.code <= 0 && fault.signal != SIGTRAP)
        return "Undefined Exception";
    switch (fault.signal)
    {
    case SIGSEGV:
        // Both cases arrive as SIGSEGV, so isNearStackPointer has to tell them apart.
        return isNearStackPointer(fault) ? "Stack Overflow" : "Access Violation";
    case SIGBUS:
        return fault.code == BUS_ADRALN ? "Datatype Misalignment" : "Page Error";
    case SIGILL:
        return fault.code == ILL_PRVOPC || fault.code == ILL_PRVREG ? "Private Instruction" : "Illegal Instruction";
    case SIGTRAP:
        return fault.code == TRAP_TRACE ? "Debug Single Step" : "Debug Breakpoint";
    case SIGFPE:
        switch (fault.code)
        {
        case FPE_INTDIV:
            return "Integer Divide By Zero";
        case FPE_INTOVF:
            return "Integer Overflow";
        case FPE_FLTDIV:
            return "Float Divide By Zero";
        case FPE_FLTOVF:
            return "Float Overflow";
        case FPE_FLTUND:
            return "Float Underflow";
        case FPE_FLTRES:
            return "Float Inexact Result";
        case FPE_FLTINV:
            return "Float Invalid Operation";
        case FPE_FLTSUB:
            return "Array Bounds Exceeded";
        default:
            break;
        }
        break;
    default:
        break;
    }
    return "Undefined Exception";
}

// A memory fault of the processor carries the operation and the address touched.
bool isMemoryFault(const sCrashRecord& fault)
{
    // A SIGSEGV sent by kill has a code of 0 or less and does not count, nor does a misaligned
    // access (BUS_ADRALN).
    return fault.code > 0 && (fault.signal == SIGSEGV || (fault.signal == SIGBUS && fault.code != BUS_ADRALN));
}

} // namespace os
