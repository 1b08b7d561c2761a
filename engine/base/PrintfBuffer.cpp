/*
 * Formats into a fixed buffer and reports the bytes really held: vsnprintf returns the uncut
 * length, so 5000 becomes 4095, the last byte holding the terminator.
 */
#include "engine/base/PrintfBuffer.h"

#include <algorithm>
#include <cstdio>

namespace RBS {

int printToBuffer(char* buffer, const char* pattern, va_list args)
{
    const int written = std::vsnprintf(buffer, kPrintfBufferBytes, pattern, args);
    return written < 0 ? written : std::min(written, kPrintfBufferBytes - 1);
}

int printToBuffer(char* buffer, const char* pattern, ...)
{
    va_list args;
    va_start(args, pattern);
    const int written = printToBuffer(buffer, pattern, args);
    va_end(args);
    return written;
}

} // namespace RBS
