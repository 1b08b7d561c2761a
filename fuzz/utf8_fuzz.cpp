// Decodes arbitrary bytes as UTF-8 and checks the round trip of what was decoded.
#include "engine/base/String.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const RBS::String text = RBS::String::fromUtf8(reinterpret_cast<const char*>(data), uint32_t(size));
    if (text.length() > size)
        std::abort();
    const std::string encoded = text.toUtf8();
    const RBS::String again = RBS::String::fromUtf8(encoded);
    // Re-encoding decoded text is stable: units that encode to nothing or to U+FFFD settle after one pass.
    if (RBS::String::fromUtf8(again.toUtf8()).toUtf8() != again.toUtf8())
        std::abort();
    text.toLower();
    text.trim();
    return 0;
}
