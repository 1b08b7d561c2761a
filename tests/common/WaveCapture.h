/*
 * Turns the bytes of a RIFF WAVE recording into float samples that tests can measure. The format
 * chunk has to precede the data, because samples are decoded only once a 16-bit depth and a
 * channel count are known; otherwise both sample lists stay empty.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace test {

// What OpenAL's wave writer recorded (ALSOFT_CONF naming a file with "drivers = wave").
struct sCapture
{
    uint32_t channels = 0;
    uint32_t rate = 0;
    // The first channel, in -1..1.
    std::vector<float> samples;
    // Every frame's channels, interleaved.
    std::vector<float> frames;
};

// The caller ensures four bytes exist at the offset, which may be unaligned.
inline uint32_t le32(const std::string& bytes, size_t at)
{
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

// Reads the wave writer's file chunk by chunk (its "fmt " is the 40-byte extensible form).
inline sCapture readCapture(const std::string& bytes)
{
    sCapture capture;
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return capture;
    uint32_t bits = 0;
    for (size_t at = 12; at + 8 <= bytes.size();)
    {
        const std::string id = bytes.substr(at, 4);
        // A declared size past the end is cut to the bytes left; the loop's condition keeps this
        // subtraction from wrapping.
        const size_t size = std::min<size_t>(le32(bytes, at + 4), bytes.size() - at - 8);
        const size_t body = at + 8;
        if (id == "fmt " && size >= 16)
        {
            capture.channels = uint32_t(uint8_t(bytes[body + 2]) | uint8_t(bytes[body + 3]) << 8);
            capture.rate = le32(bytes, body + 4);
            bits = uint32_t(uint8_t(bytes[body + 14]) | uint8_t(bytes[body + 15]) << 8);
        }
        else if (id == "data" && bits == 16 && capture.channels > 0)
        {
            const size_t frameBytes = 2 * capture.channels;
            // An incomplete last frame is dropped: 10 bytes of stereo give two frames.
            for (size_t frame = body; frame + frameBytes <= body + size; frame += frameBytes)
            {
                for (uint32_t channel = 0; channel < capture.channels; ++channel)
                {
                    int16_t sample = 0;
                    std::memcpy(&sample, bytes.data() + frame + 2 * channel, 2);
                    capture.frames.push_back(float(sample) / 32768.0f);
                }
                // The frame just appended starts here: index 4 of 6 in stereo.
                capture.samples.push_back(capture.frames[capture.frames.size() - capture.channels]);
            }
        }
        // Chunks are padded to even length, so a 5-byte body advances 6.
        at = body + size + (size & 1);
    }
    return capture;
}

} // namespace test
