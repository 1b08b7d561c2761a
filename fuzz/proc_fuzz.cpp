// Parses arbitrary text as /proc/cpuinfo and /proc/meminfo and checks what the parsers claim.
#include "engine/os/SystemInfo.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // A clock or a memory size is only found on a line of its key.
    if (os::parseTopCpuMhz(text) != 0 && text.find("cpu MHz") == std::string_view::npos)
        std::abort();
    const uint64_t memory = os::parseMemTotalBytes(text);
    if (memory % 1024 != 0 || (memory != 0 && text.find("MemTotal") == std::string_view::npos))
        std::abort();
    return 0;
}
