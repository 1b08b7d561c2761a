#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Sound files made from a sine tone, byte for byte as asked, or from given samples: for the tests and
// the data folder.
namespace synth {

struct sTone
{
    uint32_t channels = 1;
    uint32_t sampleRate = 22050;
    // 8 (unsigned), 16 or 24 (signed); WAV only: Ogg Vorbis decodes to 16.
    uint32_t bitsPerSample = 16;
    uint32_t frames = 0;
    float frequency = 440.0f;
    // Of full scale, 0 to 1.
    float amplitude = 0.5f;
};

// A tone of that shape, at the default frequency and amplitude.
inline sTone tone(uint32_t channels, uint32_t sampleRate, uint32_t bitsPerSample, uint32_t frames)
{
    sTone result;
    result.channels = channels;
    result.sampleRate = sampleRate;
    result.bitsPerSample = bitsPerSample;
    result.frames = frames;
    return result;
}

// The tone's samples, channels interleaved, as the WAV file stores them.
std::string makePcm(const sTone& tone);
// A RIFF chunk: id, little-endian size, payload and the pad byte of an odd size.
std::string makeChunk(const std::string& id, const std::string& payload);
// The 16 bytes of a PCM "fmt " chunk's payload (format tag 1).
std::string makeFormatPayload(uint32_t channels, uint32_t sampleRate, uint32_t bitsPerSample);
// "RIFF", the size, "WAVE" and the chunks.
std::string makeRiff(const std::vector<std::string>& chunks);
// The canonical 44-byte-header PCM WAV file of the tone.
std::string makeWav(const sTone& tone);
// A 16-bit PCM WAV file of the samples (the channels interleaved, -1 to 1).
std::string makeWav(uint32_t channelCount, uint32_t sampleRate, const std::vector<float>& samples);
// An 8-bit mono WAV file of exactly fileSize bytes (44 or more).
std::string makeWavOfSize(uint32_t fileSize, uint32_t sampleRate);
// An Ogg Vorbis file of the tone (libvorbisenc), exactly tone.frames samples per channel long.
std::string makeOgg(const sTone& tone);
// An Ogg Vorbis file of the samples (the channels interleaved, -1 to 1), as many frames long.
std::string makeOgg(uint32_t channelCount, uint32_t sampleRate, const std::vector<float>& samples);

} // namespace synth
