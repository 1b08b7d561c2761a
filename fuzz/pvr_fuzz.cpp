// Decodes arbitrary bytes through the PVRTC reader; see ImageDecoderCheck.h for what must hold.
// The seeds in corpus/pvr were written with tests/engine/graphics/ImageEncoder.h.
#include "engine/graphics/PvrtcHelper.h"
#include "fuzz/ImageDecoderCheck.h"
#include "tests/common/RecordingLogManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static test::SilentLogManager logs;
    fuzz::ImageDecoderCheck check;
    PvrtcHelper helper(TEXTURE_LOAD_FORMAT_A4R4G4B4, check.creation(), check.rows());
    check.run(helper, data, size);
    return 0;
}
