#pragma once

#include "engine/base/String.h"
#include "engine/sound/DataCursor.h"
#include "engine/sound/iSoundDecoder.h"

// The library's ready-made stdio callbacks are not used.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <memory>

// Ogg Vorbis files through vorbisfile, which reads, seeks and tells through the cursor. Delivers
// 16-bit samples.
class OggVorbisDecoder : public iSoundDecoder
{
public:
    // Opens the stream at once; the file name only names the file in error lines.
    OggVorbisDecoder(sDataCursor* cursor, const RBS::String& fileName);
    ~OggVorbisDecoder() override;
    OggVorbisDecoder(const OggVorbisDecoder&) = delete;
    OggVorbisDecoder& operator=(const OggVorbisDecoder&) = delete;

    // An empty format and an ERROR in "sound" naming the file when vorbisfile could not open the
    // stream, or it has no rate or no known length.
    sSoundFormat open() override;
    // Fills the buffer until it is full or the stream ends; a damaged packet ends this read early.
    uint32_t read(void* buffer, uint32_t count) override;

private:
    std::unique_ptr<sDataCursor> m_cursor;
    RBS::String m_fileName;
    OggVorbis_File m_file{};
    bool m_opened = false;
    sSoundFormat m_format{};
};
