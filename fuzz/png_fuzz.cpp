// Decodes arbitrary bytes through the PNG reader; see ImageDecoderCheck.h for what must hold.
// The seeds in corpus/png were written with tests/engine/graphics/ImageEncoder.h.
#include "engine/graphics/PngHelper.h"
#include "fuzz/ImageDecoderCheck.h"
#include "tests/common/RecordingLogManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static test::SilentLogManager logs;
    fuzz::ImageDecoderCheck check;
    PngHelper helper(TEXTURE_LOAD_FORMAT_A8R8G8B8, size % 2 == 0, check.creation(), check.rows());
    check.run(helper, data, size);
    return 0;
}
