// Reads arbitrary bytes as a binary curve file: input that does not begin with the magic gets it
// put in front, so every input takes the binary path.
#include "fuzz/CurveSetCheck.h"
#include "tests/common/RecordingLogManager.h"

#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static test::SilentLogManager logs;
    const char* bytes = reinterpret_cast<const char*>(data);
    std::string file;
    if (size < 4 || std::memcmp(bytes, "BCRV", 4) != 0)
        file = "BCRV";
    file.append(bytes, size);
    fuzz::checkCurveSet(file.data(), uint32_t(file.size()));
    return 0;
}
