// Ogg Vorbis decoding through our data source and decoder beside bare vorbisfile on the same bytes,
// and the CPU time of the sound threads per second, idle and with four streams.

#include "engine/base/iFileManager.h"
#include "engine/sound/DataCursor.h"
#include "engine/sound/DataSourceMemory.h"
#include "engine/sound/Music.h"
#include "engine/sound/OggVorbisDecoder.h"
#include "engine/sound/SoundManager.h"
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
    std::vector<char> block(176400);
    for (auto _ : state)
    {
        OggVorbisDecoder decoder(new sDataCursor(new DataSourceMemory(ogg.data(), uint32_t(ogg.size())), true), "b.ogg");
        decoder.open();
        uint64_t total = 0;
        while (const uint32_t got = decoder.read(block.data(), uint32_t(block.size())))
            total += got;
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 44100 * 5 * 4);
}
BENCHMARK(DecodeOggThroughOurDecoder)->Unit(benchmark::kMillisecond);

struct sMemory
{
    const std::string* bytes;
    size_t position;
};

size_t memoryRead(void* out, size_t size, size_t count, void* source)
{
    auto* memory = static_cast<sMemory*>(source);
    const size_t got = std::min(size * count, memory->bytes->size() - memory->position);
    std::memcpy(out, memory->bytes->data() + memory->position, got);
    memory->position += got;
    return got;
}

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
    const ov_callbacks callbacks = {memoryRead, memorySeek, nullptr, memoryTell};
    for (auto _ : state)
    {
        sMemory memory{&ogg, 0};
        OggVorbis_File file;
        ov_open_callbacks(&memory, &file, nullptr, 0, callbacks);
        uint64_t total = 0;
        int section = 0;
        long got = 0;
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
    const std::string self = std::to_string(getpid());
    while (dirent* entry = readdir(tasks))
    {
        const std::string id = entry->d_name;
        if (id == "." || id == ".." || id == self)
            continue;
        std::ifstream stat("/proc/self/task/" + id + "/stat");
        const std::string text((std::istreambuf_iterator<char>(stat)), {});
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::string field;
        unsigned long ticks = 0;
        // Fields 14 and 15: user and system time in clock ticks.
        for (int i = 3; i <= 15 && fields >> field; ++i)
            if (i >= 14)
                ticks += std::stoul(field);
        seconds += double(ticks) / double(sysconf(_SC_CLK_TCK));
    }
    closedir(tasks);
    return seconds;
}

} // namespace

namespace {

// A file manager of one file for the streams: the Ogg tone, whatever the name.
class OneFileManager : public iFileManager
{
public:
    void rescan() override {}
    const RBS::String& getDataFolder() const override { return m_folder; }
    const RBS::String& getCommonFolder() const override { return m_folder; }
    const RBS::String& getUserFolder() const override { return m_folder; }
    const RBS::String& getDocsFolder() const override { return m_folder; }
    const RBS::String& getDesktopFolder() const override { return m_folder; }
    iFile* open(const RBS::String&, eFileMode) override;
    void remove(const RBS::String&) override {}
    void copy(const RBS::String&, const RBS::String&, bool) override {}
    bool exists(const RBS::String&) override { return true; }
    void listFiles(std::list<RBS::String>&, const RBS::String&, bool) override {}
    bool rename(const RBS::String&, const RBS::String&) override { return false; }

private:
    RBS::String m_folder;
};

class MemoryFile : public iFile
{
public:
    uint32_t getSize() override { return uint32_t(oggBytes().size()); }
    uint32_t seek(int32_t offset, int origin) override
    {
        const int64_t base = origin == 0 ? 0 : origin == 1 ? int64_t(m_position) : int64_t(getSize());
        m_position = uint32_t(std::clamp<int64_t>(base + offset, 0, getSize()));
        return m_position;
    }
    uint32_t tell() override { return m_position; }
    bool isEof() override { return m_position == getSize(); }
    uint32_t readString(RBS::String&) override { return 0; }
    uint32_t read(void* buffer, uint32_t count) override
    {
        const uint32_t got = std::min(count, getSize() - m_position);
        std::memcpy(buffer, oggBytes().data() + m_position, got);
        m_position += got;
        return got;
    }
    uint32_t writeString(const RBS::String&) override { return 0; }
    uint32_t write(const void*, uint32_t) override { return 0; }
    bool flush() override { return false; }
    bool truncate() override { return false; }
    uint32_t getChecksum() override { return 0; }

private:
    uint32_t m_position = 0;
};

iFile* OneFileManager::open(const RBS::String&, eFileMode) { return new MemoryFile; }

struct LoopingName
{
    RBS::String next() { return "tone.ogg"; }
};

// CPU milliseconds per second of every thread but the main one: the sound thread and OpenAL's
// mixer, over two seconds of playing the given number of streams.
void SoundThreadsCpu(benchmark::State& state)
{
    OneFileManager files;
    SoundManager manager;
    LoopingName name;
    std::vector<std::unique_ptr<Music>> streams;
    for (int64_t i = 0; i < state.range(0); ++i)
    {
        streams.emplace_back(manager.createMusic(new MethodDelegate0<LoopingName, RBS::String>(&name, &LoopingName::next)));
        streams.back()->play();
    }
    for (auto _ : state)
    {
        const double before = otherThreadsCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(2));
        manager.update();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["cpu_ms_per_s"] = (otherThreadsCpuSeconds() - before) * 1000.0 / wall;
    }
    streams.clear();
}
BENCHMARK(SoundThreadsCpu)->Arg(0)->Arg(4)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
