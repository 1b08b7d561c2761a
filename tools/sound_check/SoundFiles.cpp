/*
 * Loads a sound file whole, has the decoder picked by its ending turn it into PCM, and converts
 * that to interleaved floats from -1 to 1. The decoder must be opened before it is read, since the
 * format decides how the PCM bytes are split. The checks along the way throw with the file's name.
 */
#include "tools/sound_check/SoundFiles.h"

#include "engine/base/LittleEndian.h"
#include "engine/sound/DataSourceMemory.h"
#include "engine/sound/OggVorbisDecoder.h"
#include "engine/sound/WavPcmDecoder.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

namespace soundcheck {

namespace {

std::unique_ptr<iSoundDecoder> decoderOf(const std::filesystem::path& file, const std::string& bytes)
{
    auto* cursor = new sDataCursor(new DataSourceMemory(bytes.data(), uint32_t(bytes.size())), true);
    if (file.extension() == ".wav")
        return std::make_unique<WavPcmDecoder>(cursor);
    if (file.extension() == ".ogg")
        return std::make_unique<OggVorbisDecoder>(cursor, RBS::String(file.string()));
    // No decoder has taken the cursor on this path, so it is deleted before the throw.
    delete cursor;
    throw std::runtime_error(file.string() + ": not a .wav or .ogg file");
}

} // namespace

sSamples readSound(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error(file.string() + ": cannot be read");
    // The whole file in one copy of the stream's buffer, not character by character.
    std::ostringstream whole;
    whole << in.rdbuf();
    // Declared before the decoder and so destroyed after it: the memory source was given a pointer
    // into this string.
    const std::string bytes = std::move(whole).str();
    const std::unique_ptr<iSoundDecoder> decoder = decoderOf(file, bytes);
    const sSoundFormat format = decoder->open();
    if (format.isEmpty())
        throw std::runtime_error(file.string() + ": the decoder finds no usable format");
    sSamples sound;
    sound.channels = format.channels;
    sound.sampleRate = format.sampleRate;
    std::string pcm(1 << 16, '\0');
    std::string decoded;
    while (const uint32_t read = decoder->read(pcm.data(), uint32_t(pcm.size())))
        decoded.append(pcm.data(), read);
    const size_t count = decoded.size() / format.bytesPerSample;
    // Drops an incomplete last frame: 7 stereo samples become 6.
    sound.samples.resize(count - count % format.channels);
    for (size_t k = 0; k < sound.samples.size(); ++k)
    {
        // 8-bit PCM is unsigned around 128: byte 0 gives -1, 128 gives 0 and 255 gives about
        // 0.992.
        if (format.bytesPerSample == 1)
            sound.samples[k] = float(int(uint8_t(decoded[k])) - 128) / 128.0f;
        else
            sound.samples[k] =
                float(int16_t(readLittleEndian16(reinterpret_cast<const uint8_t*>(decoded.data()) + 2 * k))) / 32768.0f;
    }
    if (sound.samples.empty())
        throw std::runtime_error(file.string() + ": no samples");
    return sound;
}

} // namespace soundcheck
