/*
 * Turns a mangled C++ symbol into readable text, or returns the name unchanged when that fails.
 */
#include "engine/os/StackSymbols.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace os {

std::string demangleSymbol(const std::string& name)
{
    int status = 0;
    // The runtime allocates the text with malloc, hence free.
    std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status),
                                                         &std::free);
    return status == 0 && readable ? std::string(readable.get()) : name;
}

} // namespace os
