// Decodes arbitrary bytes through the JPEG reader; see ImageDecoderCheck.h for what must hold.
// The seeds in corpus/jpeg were written with tests/engine/graphics/ImageEncoder.h.
#include "engine/graphics/JpgHelper.h"
#include "fuzz/ImageDecoderCheck.h"
#include "tests/common/RecordingLogManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static test::SilentLogManager logs;
    fuzz::ImageDecoderCheck check;
    JpgHelper helper(TEXTURE_LOAD_FORMAT_R5G6B5, size % 2 == 0, check.creation(), check.rows());
    check.run(helper, data, size);
    return 0;
}
