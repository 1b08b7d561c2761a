#pragma once

#include <cstdint>
#include <string>

namespace os {

// What this program's debug information says about one code address.
struct sCodeSource
{
    std::string function; // demangled; empty when unknown
    std::string file;     // empty when unknown
    int line = 0;
};

// Opens the reader of this program's debug information. Call once before a fault can happen:
// after this, looking up an address allocates only with mmap, so a signal handler may do it.
void prepareStackSymbols();

// Fixed buffers for a look-up inside a signal handler; the function name stays mangled.
struct sRawCodeSource
{
    char function[512];
    char file[512];
    int line;
};
// Signal-safe once prepareStackSymbols has run; empty texts when unknown or when it has not.
void describeCodeAddressRaw(uintptr_t address, sRawCodeSource& out);

sCodeSource describeCodeAddress(uintptr_t address);
// A C++ symbol's readable form; any other text comes back unchanged.
std::string demangleSymbol(const std::string& name);

} // namespace os
