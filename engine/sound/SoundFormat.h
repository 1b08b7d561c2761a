#pragma once

#include <cstdint>

// What a decoder reports about a sound. All zeros when the file could not be described.
struct sSoundFormat
{
    uint32_t channels = 0;
    uint32_t sampleRate = 0;
    uint32_t bytesPerSample = 0;
    float duration = 0.0f;
    uint32_t pcmBytes = 0;

    bool isEmpty() const { return channels == 0 || sampleRate == 0 || bytesPerSample == 0; }
    uint32_t getFrameBytes() const { return channels * bytesPerSample; }
};

// The bytes of whole frames in a count: OpenAL refuses buffers that end inside a frame.
inline uint32_t wholeFrameBytes(uint32_t bytes, uint32_t frameBytes)
{
    return frameBytes ? bytes - bytes % frameBytes : 0;
}

// What the sound manager keeps about one sound file, computed on its first use.
struct sSoundInfo
{
    // The file is at most 512 KB and may be held in memory.
    static constexpr uint32_t kInMemory = 1;
    // The sound lasts 3 s or more and is streamed.
    static constexpr uint32_t kStreamed = 2;

    uint32_t flags = 0;
    uint32_t fileSize = 0;
    float duration = 0.0f;
    uint32_t pcmBytes = 0;
    uint32_t channels = 0;
    // The decoder's record: play needs its rate and sample size. Empty when the file had no usable format.
    sSoundFormat format{};

    bool isInMemory() const { return flags & kInMemory; }
    bool isStreamed() const { return flags & kStreamed; }
};
