#pragma once

#include "engine/sound/DataCursor.h"
#include "engine/sound/iSoundDecoder.h"

#include <memory>

// RIFF WAVE files with PCM samples of 8 or 16 bits. The chunks are walked: "fmt " (16 bytes or
// more) must come before "data", every other chunk is skipped, odd sizes are padded. The samples
// end with the data chunk or the file, whichever comes first.
class WavPcmDecoder : public iSoundDecoder
{
public:
    explicit WavPcmDecoder(sDataCursor* cursor);

    // Logs "Incorrect wav file" to "sound" and gives an empty format for a header it cannot use:
    // not RIFF WAVE, no fmt or data chunk, a format tag other than PCM, no channels, rate 0, or
    // samples other than 8 or 16 bits.
    sSoundFormat open() override;
    uint32_t read(void* buffer, uint32_t count) override;

private:
    // False when the header is not usable; the cursor then stands anywhere.
    bool readHeader();

    std::unique_ptr<sDataCursor> m_cursor;
    sSoundFormat m_format{};
    // Where the samples end in the file.
    uint32_t m_dataEnd = 0;
};
