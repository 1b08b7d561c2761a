#pragma once

#include <cstdio>
#include <cstdlib>

namespace fuzz {

// Ends the run as a finding when a property of the target does not hold, naming the line. (The
// builtins, as clang 14 has no std::source_location over libstdc++.)
inline void check(bool condition, const char* file = __builtin_FILE(), unsigned line = __builtin_LINE())
{
    if (condition)
        return;
    std::fprintf(stderr, "property broken at %s:%u\n", file, line);
    std::abort();
}

} // namespace fuzz
