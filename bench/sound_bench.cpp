// Ogg Vorbis decoding through our data source and decoder beside bare vorbisfile on the same bytes,
// and the CPU time of the sound threads per second, idle and with four streams.

#include "engine/sound/DataCursor.h"
#include "engine/sound/DataSourceMemory.h"
#include "engine/sound/Music.h"
#include "engine/sound/OggVorbisDecoder.h"
#include "engine/sound/SoundManager.h"
#include "tests/common/FakeFileManager.h"
#include "tools/sound_maker/SoundSynth.h"

#include <benchmark/benchmark.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <list>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const std::string& oggBytes()
{
    // Five seconds of stereo, encoded once on the first call and shared, so the synthesis is not
    // timed and both decoders get identical input.
    static const std::string bytes = [] {
        synth::sTone tone;
        tone.channels = 2;
        tone.sampleRate = 44100;
        tone.frames = 44100 * 5;
        return synth::makeOgg(tone);
    }();
    return bytes;
}

void DecodeOggThroughOurDecoder(benchmark::State& state)
{
    const std::string& ogg = oggBytes();
    // One second of 16-bit stereo: 44100 frames * 4 bytes = 176400.
    std::vector<char> block(176400);
    for (auto _ : state)
    {
        // A new decoder for each pass starts again from the first byte, so its construction and
        // opening are part of the measured time.
        OggVorbisDecoder decoder(new sDataCursor(new DataSourceMemory(ogg.data(), uint32_t(ogg.size())), true), "b.ogg");
        decoder.open();
        uint64_t total = 0;
        while (const uint32_t got = decoder.read(block.data(), uint32_t(block.size())))
            total += got;
        benchmark::DoNotOptimize(total);
    }
    // The decoded size, not the Ogg size: 44100 * 5 frames * 4 bytes = 882,000 a pass.
    state.SetBytesProcessed(int64_t(state.iterations()) * 44100 * 5 * 4);
}
BENCHMARK(DecodeOggThroughOurDecoder)->Unit(benchmark::kMillisecond);

struct sMemory
{
    const std::string* bytes;
    size_t position;
};

// Shaped like fread. The result is a byte count, which equals the item count because vorbisfile
// asks for items of size 1; 0 at the end of the bytes means end of file.
size_t memoryRead(void* out, size_t size, size_t count, void* source)
{
    auto* memory = static_cast<sMemory*>(source);
    const size_t got = std::min(size * count, memory->bytes->size() - memory->position);
    std::memcpy(out, memory->bytes->data() + memory->position, got);
    memory->position += got;
    return got;
}

// The target is clamped to the data, so the subtraction in memoryRead cannot go below zero.
// Seeking to SEEK_END with offset 0 and then calling memoryTell gives vorbisfile the length.
int memorySeek(void* source, ogg_int64_t offset, int whence)
{
    auto* memory = static_cast<sMemory*>(source);
    const ogg_int64_t size = ogg_int64_t(memory->bytes->size());
    const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(memory->position) : size;
    memory->position = size_t(std::clamp<ogg_int64_t>(base + offset, 0, size));
    return 0;
}

long memoryTell(void* source) { return long(static_cast<sMemory*>(source)->position); }

void DecodeOggWithBareVorbisfile(benchmark::State& state)
{
    const std::string& ogg = oggBytes();
    std::vector<char> block(176400);
    // The order is read, seek, close, tell. Close is null because the source is a local struct
    // with nothing to release.
    const ov_callbacks callbacks = {memoryRead, memorySeek, nullptr, memoryTell};
    for (auto _ : state)
    {
        sMemory memory{&ogg, 0};
        OggVorbis_File file;
        ov_open_callbacks(&memory, &file, nullptr, 0, callbacks);
        uint64_t total = 0;
        int section = 0;
        long got = 0;
        // Asks for little-endian, 2-byte, signed samples. A call may return far less than the
        // block, hence the loop; 0 is the end and a negative value an error, and both stop it.
        while ((got = ov_read(&file, block.data(), int(block.size()), 0, 2, 1, &section)) > 0)
            total += uint64_t(got);
        ov_clear(&file);
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 44100 * 5 * 4);
}
BENCHMARK(DecodeOggWithBareVorbisfile)->Unit(benchmark::kMillisecond);

// CPU seconds of every thread of this process but the main one, from /proc.
double otherThreadsCpuSeconds()
{
    double seconds = 0.0;
    DIR* tasks = opendir("/proc/self/task");
    // On Linux the main thread's id equals the process id, so this name picks it out of the task
    // list.
    const std::string self = std::to_string(getpid());
    while (dirent* entry = readdir(tasks))
    {
        const std::string id = entry->d_name;
        if (id == "." || id == ".." || id == self)
            continue;
        std::ifstream stat("/proc/self/task/" + id + "/stat");
        const std::string text((std::istreambuf_iterator<char>(stat)), {});
        // The thread name, field 2, stands in parentheses and may itself hold spaces or brackets.
        // Cutting after the last ')' and its space makes field 3 the first one read, which is why
        // the count starts at 3.
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::string field;
        unsigned long ticks = 0;
        // Fields 14 and 15: user and system time in clock ticks.
        for (int i = 3; i <= 15 && fields >> field; ++i)
            if (i >= 14)
                ticks += std::stoul(field);
        // At 100 ticks a second, 25 ticks are 0.25 s. Times are therefore only as fine as one
        // tick.
        seconds += double(ticks) / double(sysconf(_SC_CLK_TCK));
    }
    closedir(tasks);
    return seconds;
}

struct LoopingName
{
    RBS::String next() { return "tone.ogg"; }
};

// CPU milliseconds per second of every thread but the main one: the sound thread and OpenAL's
// mixer, over two seconds of playing the given number of streams.
void SoundThreadsCpu(benchmark::State& state)
{
    test::FakeFileManager files;
    files.setFile("tone.ogg", oggBytes());
    SoundManager manager;
    // Declared before streams, whose delegates point to it, so it outlives them.
    LoopingName name;
    std::vector<std::unique_ptr<Music>> streams;
    for (int64_t i = 0; i < state.range(0); ++i)
    {
        streams.emplace_back(manager.createMusic(new MethodDelegate0<LoopingName, RBS::String>(&name, &LoopingName::next)));
        streams.back()->play();
    }
    for (auto _ : state)
    {
        // Taken after the streams were started, so only the difference over the sleep is reported.
        // The update below runs on the main thread and its CPU time is not counted.
        const double before = otherThreadsCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(2));
        manager.update();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // For example, 0.03 s of CPU over 2.0 s of wall time gives 15.
        state.counters["cpu_ms_per_s"] = (otherThreadsCpuSeconds() - before) * 1000.0 / wall;
    }
    streams.clear();
}
// Zero streams give the idle cost to set beside four. The single iteration keeps each case to one
// two-second sample, as the counter is overwritten on every pass.
BENCHMARK(SoundThreadsCpu)->Arg(0)->Arg(4)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
