// Reads arbitrary bytes as an XML curve file; input that begins with the binary magic is left to
// the binary target.
#include "fuzz/CurveSetCheck.h"
#include "tests/common/RecordingLogManager.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static test::SilentLogManager logs;
    const char* bytes = reinterpret_cast<const char*>(data);
    if (size >= 4 && std::memcmp(bytes, "BCRV", 4) == 0)
        return 0;
    fuzz::checkCurveSet(bytes, uint32_t(size));
    return 0;
}
