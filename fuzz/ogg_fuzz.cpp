// Decodes arbitrary bytes through the Ogg Vorbis decoder over a memory source, to the end.
#include "engine/sound/OggVorbisDecoder.h"
#include "fuzz/SoundDecoderCheck.h"
#include "tests/common/RecordingLogManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static test::SilentLogManager logs;
    OggVorbisDecoder decoder(fuzz::cursorOver(data, size), "fuzz.ogg");
    fuzz::decodeToTheEnd(decoder);
    return 0;
}
