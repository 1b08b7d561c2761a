// Reads arbitrary bytes as an ".rbf" font metrics file, then looks up every glyph and kerning pair
// it could hold; input that does not begin with the magic gets it put in front.
#include "engine/base/Exception.h"
#include "engine/files/FontMetrics.h"
#include "tests/common/RecordingLogManager.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static test::SilentLogManager logs;
    std::string file;
    if (size < 4 || std::memcmp(data, "TFBR", 4) != 0)
        file = "TFBR";
    file.append(reinterpret_cast<const char*>(data), size);

    cFontMetrics metrics("fuzz.rbf", false);
    try {
        metrics.parse(reinterpret_cast<const uint8_t*>(file.data()), uint32_t(file.size()));
    } catch (const Debug::Exception&) {
        return 0;
    }
    // Lookups of codes the file may or may not hold never add a glyph.
    for (int code = 0; code <= 0xFFFF; code += 257) {
        const bool had = metrics.hasGlyph(code);
        metrics.getGlyph(code);
        metrics.getKerningX(code, code + 1);
        metrics.getKerningY(code, code + 1);
        if (metrics.hasGlyph(code) != had)
            std::abort();
    }
    return 0;
}
