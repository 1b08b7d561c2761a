#pragma once

#include <cstdarg>

namespace RBS {

// C printf into a buffer of this size holds at most one byte less.
constexpr int kPrintfBufferBytes = 4096;

// vsnprintf into the buffer (kPrintfBufferBytes long): how many bytes it holds, cut to the buffer;
// negative on an encoding error.
int printToBuffer(char* buffer, const char* pattern, va_list args);
int printToBuffer(char* buffer, const char* pattern, ...) __attribute__((format(printf, 2, 3)));

} // namespace RBS
