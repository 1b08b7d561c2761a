/*
 * Builds WAV and Ogg Vorbis files in memory, as byte strings, from a computed sine tone or from
 * interleaved samples. On the WAV path the samples become little-endian integers, are wrapped in
 * chunks with their sizes and end up inside one RIFF body. On the Ogg path floats go through
 * libvorbisenc in small portions, and the packets that come out are gathered into pages. Both tone
 * paths draw on the same sine function, so a WAV and an Ogg of one tone start from equal values.
 * Nothing is kept between calls.
 */
#include "tools/sound_maker/SoundSynth.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <algorithm>
#include <numbers>
#include <stdexcept>

namespace synth {
namespace {

// Bytes above the count asked for are dropped, which is how a negative sample keeps its two's
// complement form: -2 in 2 bytes is FE FF.
void appendLittleEndian(std::string& out, uint32_t value, uint32_t bytes)
{
    for (uint32_t i = 0; i < bytes; ++i)
        out.push_back(char((value >> (8 * i)) & 0xFF));
}

float sampleAt(const sTone& tone, uint32_t frame)
{
    // Worked out in double from the frame's number rather than summed up step by step, so rounding
    // does not build up over a long tone.
    const double phase = 2.0 * std::numbers::pi * double(tone.frequency) * frame / tone.sampleRate;
    return tone.amplitude * float(std::sin(phase));
}

void appendPages(std::string& out, ogg_stream_state& stream, bool flush)
{
    ogg_page page;
    // A pageout gives a page only once enough has gathered, a flush also gives a part-filled one.
    // The page points into the stream's own memory, so it is copied before the next call.
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page))
    {
        out.append(reinterpret_cast<const char*>(page.header), size_t(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), size_t(page.body_len));
    }
}

} // namespace

std::string makePcm(const sTone& tone)
{
    const uint32_t bytes = tone.bitsPerSample / 8;
    std::string pcm;
    pcm.reserve(size_t(tone.frames) * tone.channels * bytes);
    for (uint32_t frame = 0; frame < tone.frames; ++frame)
    {
        const float value = sampleAt(tone, frame);
        for (uint32_t channel = 0; channel < tone.channels; ++channel)
        {
            // 8-bit WAV samples are unsigned around 128: a value of 0.5 gives 191.5, rounded to
            // 192, and full scale spans 1 to 255.
            if (bytes == 1)
                pcm.push_back(char(uint8_t(std::lround(128.0f + 127.0f * value))));
            else
            {
                // The largest positive value of the width, 32767 for 16 bits, used for both signs
                // so that the wave stays symmetrical.
                const double scale = double((1u << (tone.bitsPerSample - 1)) - 1);
                appendLittleEndian(pcm, uint32_t(int32_t(std::lround(scale * value))), bytes);
            }
        }
    }
    return pcm;
}

std::string makeChunk(const std::string& id, const std::string& payload)
{
    std::string chunk = id;
    appendLittleEndian(chunk, uint32_t(payload.size()), 4);
    chunk += payload;
    // RIFF chunks start at even offsets. The pad byte is not counted in the size: a payload of 3
    // bytes writes size 3 and makes a chunk of 12 bytes.
    if (payload.size() % 2)
        chunk.push_back('\0');
    return chunk;
}

std::string makeFormatPayload(uint32_t channels, uint32_t sampleRate, uint32_t bitsPerSample)
{
    // Bytes of one frame over all channels: 2 channels of 16 bits make 4, and at 22050 Hz the byte
    // rate below is 88200.
    const uint32_t blockAlign = channels * bitsPerSample / 8;
    std::string payload;
    appendLittleEndian(payload, 1, 2);
    appendLittleEndian(payload, channels, 2);
    appendLittleEndian(payload, sampleRate, 4);
    appendLittleEndian(payload, sampleRate * blockAlign, 4);
    appendLittleEndian(payload, blockAlign, 2);
    appendLittleEndian(payload, bitsPerSample, 2);
    return payload;
}

std::string makeRiff(const std::vector<std::string>& chunks)
{
    std::string body = "WAVE";
    for (const std::string& chunk : chunks)
        body += chunk;
    std::string riff = "RIFF";
    // The size leaves out the 8 bytes of "RIFF" and of itself: a 44-byte header with no samples
    // after it writes 36.
    appendLittleEndian(riff, uint32_t(body.size()), 4);
    return riff + body;
}

std::string makeWav(const sTone& tone)
{
    return makeRiff({makeChunk("fmt ", makeFormatPayload(tone.channels, tone.sampleRate, tone.bitsPerSample)),
                     makeChunk("data", makePcm(tone))});
}

std::string makeWav(uint32_t channelCount, uint32_t sampleRate, const std::vector<float>& samples)
{
    std::string pcm;
    pcm.reserve(samples.size() * 2);
    // Clamped before scaling, as a value past full scale would otherwise wrap to the opposite sign
    // when cut to 2 bytes.
    for (const float value : samples)
        appendLittleEndian(pcm, uint32_t(int32_t(std::lround(32767.0f * std::clamp(value, -1.0f, 1.0f)))), 2);
    return makeRiff({makeChunk("fmt ", makeFormatPayload(channelCount, sampleRate, 16)), makeChunk("data", pcm)});
}

std::string makeWavOfSize(uint32_t fileSize, uint32_t sampleRate)
{
    // The headers take 12 bytes for RIFF and WAVE, 24 for the format chunk and 8 for the data
    // chunk's head. The rest is frames of one byte each, in 8-bit mono: 1044 bytes leave 1000
    // frames.
    if (fileSize < 44)
        throw std::invalid_argument("a WAV file has at least 44 bytes");
    sTone tone;
    tone.sampleRate = sampleRate;
    tone.bitsPerSample = 8;
    tone.frames = fileSize - 44;
    return makeWav(tone);
}

std::string makeOgg(const sTone& tone)
{
    std::vector<float> samples;
    samples.reserve(size_t(tone.frames) * tone.channels);
    for (uint32_t frame = 0; frame < tone.frames; ++frame)
        samples.insert(samples.end(), tone.channels, sampleAt(tone, frame));
    return makeOgg(tone.channels, tone.sampleRate, samples);
}

std::string makeOgg(uint32_t channelCount, uint32_t sampleRate, const std::vector<float>& samples)
{
    // Samples left over after the last whole frame are not encoded.
    const auto frames = uint32_t(samples.size() / channelCount);
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, long(channelCount), long(sampleRate), 0.3f) != 0)
    {
        // Only the info exists at this point, so it is all there is to release before throwing.
        vorbis_info_clear(&info);
        throw std::invalid_argument("vorbisenc refuses this format");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    std::string out;
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    // Flushed so that the audio starts on a fresh page, as Ogg Vorbis demands after its three
    // headers.
    appendPages(out, stream, true);

    constexpr uint32_t kChunkFrames = 1024;
    uint32_t written = 0;
    bool ended = false;
    while (!ended)
    {
        // 2500 frames go in as 1024, 1024 and 452; the next count is 0 and tells the encoder that
        // the input is over. With no frames at all, that comes first.
        const uint32_t count = std::min(kChunkFrames, frames - written);
        if (count > 0)
        {
            float** channels = vorbis_analysis_buffer(&dsp, int(count));
            for (uint32_t i = 0; i < count; ++i)
                for (uint32_t channel = 0; channel < channelCount; ++channel)
                    channels[channel][i] = samples[size_t(written + i) * channelCount + channel];
            vorbis_analysis_wrote(&dsp, int(count));
            written += count;
        }
        else
            vorbis_analysis_wrote(&dsp, 0);
        // A portion may complete no block or several, so all that are ready are drained before
        // more input goes in.
        while (vorbis_analysis_blockout(&dsp, &block) == 1)
        {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet))
            {
                ogg_stream_packetin(&stream, &packet);
                appendPages(out, stream, false);
                // The encoder marks the last packet after the empty write above, and only that
                // mark ends the outer loop.
                ended = ended || packet.e_o_s;
            }
        }
    }
    appendPages(out, stream, true);
    // Released in the reverse order of their setup: the block and the analysis state refer to the
    // info, which therefore goes last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

} // namespace synth
