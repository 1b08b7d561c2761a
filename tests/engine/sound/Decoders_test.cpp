// The WAV and Ogg Vorbis decoders and the data sources under them, without OpenAL.

#include "engine/sound/DataCursor.h"
#include "engine/sound/DataSourceFile.h"
#include "engine/sound/DataSourceMemory.h"
#include "engine/sound/OggVorbisDecoder.h"
#include "engine/sound/WavPcmDecoder.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/RecordingLogManager.h"
#include "tools/sound_maker/SoundSynth.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using synth::makeChunk;
using synth::makeFormatPayload;
using synth::makeRiff;
using synth::tone;

// The size is passed explicitly because sound files contain zero bytes, which would end a C string
// early.
sDataCursor* cursorOver(const std::string& bytes)
{
    return new sDataCursor(new DataSourceMemory(bytes.data(), uint32_t(bytes.size())), true);
}

// Every byte the decoder gives, read in pieces of the given size.
std::string decodeAll(iSoundDecoder& decoder, uint32_t piece = 4096)
{
    std::string out;
    std::vector<char> buffer(piece);
    // A read of 0 bytes marks the end, so a decoder that refused its file yields an empty string
    // here.
    while (const uint32_t got = decoder.read(buffer.data(), piece))
        out.append(buffer.data(), got);
    return out;
}

// One file and the format expected from it. Duration is pcmBytes divided by channels, rate and
// bytes per sample: 88200 / (2 * 22050 * 2) = 1 second.
struct WavCase
{
    const char* name;
    std::string bytes;
    // channels 0: "Incorrect wav file" and an empty format.
    uint32_t channels, rate, bytesPerSample, pcmBytes;
    float duration;
};

class WavDecoder : public testing::Test
{
protected:
    test::RecordingLogManager logs;
};

TEST_F(WavDecoder, ReadsTheFormatOfGoodHeadersAndRefusesBadOnes)
{
    const std::string canonical = synth::makeWav(tone(2, 22050, 16, 22050));
    // Two extra bytes make the fmt chunk 18 bytes long, so the next chunk is found only by going
    // by the declared size.
    std::string longFormat = makeFormatPayload(1, 8000, 8) + std::string(2, '\0');
    // RIFF pads odd chunks to an even length, so after the 3-byte LIST and the 5-byte junk the
    // reader must step over one more byte or it misses the next header. Cutting fmt to 14 bytes
    // drops the bits per sample. The last case declares 0x7FFFFFFF bytes, far beyond the end of
    // the file, and must be refused without reading past it.
    const std::vector<WavCase> cases = {
        {"16-bit stereo 22050 Hz, 88200 bytes", canonical, 2, 22050, 2, 88200, 1.0f},
        {"chunks before fmt, an odd one padded, an 18-byte fmt",
         makeRiff({makeChunk("LIST", "abc"), makeChunk("fmt ", longFormat), makeChunk("junk", std::string(5, 'x')),
                   makeChunk("data", std::string(8000, '\x80'))}),
         1, 8000, 1, 8000, 1.0f},
        {"three channels (the manager refuses them)", synth::makeWav(tone(3, 8000, 8, 800)), 3, 8000, 1, 2400, 0.1f},
        {"fewer than 44 bytes", canonical.substr(0, 43), 0, 0, 0, 0, 0.0f},
        {"not RIFF", "RIFX" + canonical.substr(4), 0, 0, 0, 0, 0.0f},
        {"24-bit samples", synth::makeWav(tone(2, 44100, 24, 100)), 0, 0, 0, 0, 0.0f},
        {"no channels", makeRiff({makeChunk("fmt ", makeFormatPayload(0, 8000, 8)), makeChunk("data", "ab")}), 0, 0, 0,
         0, 0.0f},
        {"rate 0", makeRiff({makeChunk("fmt ", makeFormatPayload(1, 0, 8)), makeChunk("data", "ab")}), 0, 0, 0, 0,
         0.0f},
        {"a format tag other than PCM",
         makeRiff({makeChunk("fmt ", "\x03" + makeFormatPayload(1, 8000, 8).substr(1)), makeChunk("data", "ab")}), 0, 0,
         0, 0, 0.0f},
        {"a short fmt chunk",
         makeRiff({makeChunk("fmt ", makeFormatPayload(1, 8000, 8).substr(0, 14)), makeChunk("data", "ab")}), 0, 0, 0,
         0, 0.0f},
        {"data before fmt", makeRiff({makeChunk("data", "ab"), makeChunk("fmt ", makeFormatPayload(1, 8000, 8))}), 0, 0,
         0, 0, 0.0f},
        {"no data chunk", makeRiff({makeChunk("fmt ", makeFormatPayload(1, 8000, 8))}), 0, 0, 0, 0, 0.0f},
        {"a chunk claiming more than the file",
         makeRiff({makeChunk("fmt ", makeFormatPayload(1, 8000, 8))}) + "LIST\xff\xff\xff\x7f", 0, 0, 0, 0, 0.0f},
    };
    for (const WavCase& c : cases)
    {
        logs.clear();
        WavPcmDecoder decoder(cursorOver(c.bytes));
        const sSoundFormat format = decoder.open();
        EXPECT_EQ(format.channels, c.channels) << c.name;
        EXPECT_EQ(format.sampleRate, c.rate) << c.name;
        EXPECT_EQ(format.bytesPerSample, c.bytesPerSample) << c.name;
        EXPECT_EQ(format.pcmBytes, c.pcmBytes) << c.name;
        EXPECT_FLOAT_EQ(format.duration, c.duration) << c.name;
        const bool refused = c.channels == 0;
        // A refusal logs exactly one line, and a good file logs none.
        EXPECT_EQ(logs.lines("sound").size(), refused ? 1u : 0u) << c.name;
        if (refused)
        {
            EXPECT_EQ(logs.lines("sound")[0], test::LogLine(eLogLevel::Error, "Incorrect wav file")) << c.name;
            // Reading after a refused open has to be harmless and give nothing.
            EXPECT_EQ(decodeAll(decoder), "") << c.name;
        }
    }
}

TEST_F(WavDecoder, TheSamplesEndWithTheDataChunkOrTheFile)
{
    const std::string samples = synth::makePcm(tone(1, 8000, 16, 1000));
    // The LIST chunk after the samples must not be played as sound.
    const std::string trailed =
        makeRiff({makeChunk("fmt ", makeFormatPayload(1, 8000, 16)), makeChunk("data", samples), makeChunk("LIST", "tail")});
    WavPcmDecoder decoder(cursorOver(trailed));
    ASSERT_EQ(decoder.open().pcmBytes, samples.size());
    // 333 is no multiple of the 2-byte frame, yet the joined pieces must equal the 2000 bytes of
    // samples.
    EXPECT_EQ(decodeAll(decoder, 333), samples);

    // The header claims twice what the file holds: what is there plays, and no more.
    std::string cut = synth::makeWav(tone(1, 8000, 16, 2000));
    // Keeps the 44-byte header, 2000 of the 4000 bytes of samples and one stray byte. open() still
    // reports the 4000 from the header, while decoding gives 2000, since the stray byte is half a
    // frame.
    cut.resize(44 + samples.size() + 1);
    WavPcmDecoder shortDecoder(cursorOver(cut));
    EXPECT_EQ(shortDecoder.open().pcmBytes, 4000u);
    EXPECT_EQ(decodeAll(shortDecoder).size(), samples.size()) << "whole frames only";
}

TEST(DataCursor, ReadsAndSeeksWithinTheSource)
{
    // The second argument of seek picks the origin: 0 the start, 1 the current position, 2 the
    // end. From the end the offset counts backwards, so seek(3, 2) over 10 bytes lands on 7.
    // Results are clamped to the source: 50 from the start gives 10, and -50 from there gives 0.
    sDataCursor cursor(new DataSourceMemory("0123456789", 10), true);
    char buffer[8] = {};
    EXPECT_EQ(cursor.read(buffer, 0), 0u);
    EXPECT_EQ(cursor.seek(7, 0), 7u);
    // From position 7 only 3 of the 10 bytes remain, so the read is short rather than failing.
    EXPECT_EQ(cursor.read(buffer, 8), 3u);
    EXPECT_EQ(std::string(buffer, 3), "789");
    EXPECT_EQ(cursor.read(buffer, 8), 0u);
    EXPECT_EQ(cursor.seek(-4, 1), 6u);
    EXPECT_EQ(cursor.seek(3, 2), 7u);
    EXPECT_EQ(cursor.seek(0, 2), 10u);
    EXPECT_EQ(cursor.seek(50, 0), 10u);
    EXPECT_EQ(cursor.seek(-50, 1), 0u);
    EXPECT_EQ(cursor.tell(), 0u);
}

TEST(DataSources, FileAndMemorySourcesGiveTheSameBytes)
{
    test::FakeFileManager files;
    const std::string bytes = synth::makeWav(tone(1, 8000, 8, 3000));
    files.setFile("sounds/a.wav", bytes);
    DataSourceFile file("sounds/a.wav");
    DataSourceMemory memory("sounds/a.wav");
    EXPECT_FALSE(file.isInMemory());
    EXPECT_TRUE(memory.isInMemory());
    // The casts give both pointers one type, which the braced list needs.
    for (iDataSource* source : {static_cast<iDataSource*>(&file), static_cast<iDataSource*>(&memory)})
    {
        ASSERT_EQ(source->getSize(), bytes.size());
        std::string part(100, '\0');
        // Starts 40 bytes before the end and asks for 100, so 40 arrive; a read starting at the
        // end gives 0.
        EXPECT_EQ(source->readAt(part.data(), 100, uint32_t(bytes.size()) - 40), 40u);
        EXPECT_EQ(part.substr(0, 40), bytes.substr(bytes.size() - 40));
        EXPECT_EQ(source->readAt(part.data(), 100, uint32_t(bytes.size())), 0u);
    }
    // A missing file is reported by the constructor, so no source object exists without its data.
    EXPECT_THROW(DataSourceFile("sounds/missing.wav"), Debug::Exception);
    EXPECT_THROW(DataSourceMemory("sounds/missing.wav"), Debug::Exception);
}

TEST(OggDecoder, ReportsTheExactLengthAndDecodesItAll)
{
    test::RecordingLogManager logs;
    for (const uint32_t channels : {1u, 2u})
    {
        // 33075 frames at 22050 Hz last 1.5 seconds and decode to 66150 bytes in mono and 132300
        // in stereo.
        const std::string ogg = synth::makeOgg(tone(channels, 22050, 16, 33075));
        OggVorbisDecoder decoder(cursorOver(ogg), "a.ogg");
        const sSoundFormat format = decoder.open();
        EXPECT_EQ(format.channels, channels);
        EXPECT_EQ(format.sampleRate, 22050u);
        EXPECT_EQ(format.bytesPerSample, 2u);
        EXPECT_EQ(format.pcmBytes, 33075u * 2 * channels);
        EXPECT_FLOAT_EQ(format.duration, 1.5f);
        EXPECT_EQ(decodeAll(decoder, 1000).size(), format.pcmBytes);
    }
    EXPECT_TRUE(logs.lines("sound").empty());
}

TEST(OggDecoder, AFileVorbisCannotOpenHasAnEmptyFormatAndAnErrorNamingIt)
{
    test::RecordingLogManager logs;
    const std::string ogg = synth::makeOgg(tone(1, 8000, 16, 8000));
    // Nothing at all, the bare page marker, a file cut after 60 bytes, filler of the full size,
    // and a sound file of another format.
    const std::vector<std::string> damaged = {"", "OggS", ogg.substr(0, 60), std::string(ogg.size(), 'x'),
                                              synth::makeWav(tone(1, 8000, 16, 100))};
    for (const std::string& bytes : damaged)
    {
        logs.clear();
        OggVorbisDecoder decoder(cursorOver(bytes), "music/bad.ogg");
        EXPECT_TRUE(decoder.open().isEmpty());
        EXPECT_EQ(decodeAll(decoder), "");
        ASSERT_EQ(logs.lines("sound").size(), 1u);
        EXPECT_EQ(logs.lines("sound")[0].first, eLogLevel::Error);
        EXPECT_NE(logs.lines("sound")[0].second.find("\"music/bad.ogg\""), std::string::npos);
    }
}

TEST(OggDecoder, ATruncatedFileDecodesWhatItHoldsAndEnds)
{
    test::RecordingLogManager logs;
    const std::string ogg = synth::makeOgg(tone(2, 22050, 16, 22050 * 2));
    // Cuts the file in the middle and one byte before its end.
    for (const size_t size : {ogg.size() / 2, ogg.size() - 1})
    {
        OggVorbisDecoder decoder(cursorOver(ogg.substr(0, size)), "cut.ogg");
        decoder.open();
        // Only an upper limit is checked, 44100 frames of 4 bytes, as the amount that can be
        // decoded depends on where the cut falls. The loop in decodeAll also has to end, so a
        // damaged tail must lead to a read of 0.
        EXPECT_LE(decodeAll(decoder).size(), size_t(22050 * 2 * 4)) << size;
    }
}

} // namespace
