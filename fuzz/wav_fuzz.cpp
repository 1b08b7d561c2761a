// Decodes arbitrary bytes through the WAV decoder over a memory source, to the end.
#include "engine/sound/WavPcmDecoder.h"
#include "fuzz/SoundDecoderCheck.h"
#include "tests/common/RecordingLogManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static test::SilentLogManager logs;
    WavPcmDecoder decoder(fuzz::cursorOver(data, size));
    // The samples are bytes of the file.
    if (fuzz::decodeToTheEnd(decoder) > size)
        std::abort();
    return 0;
}
