// The pictures of a level's group decoded as the loader gets them, beside plainer ways: the files of
// "game", "ce/game" (without the guide's pages, which the group leaves out), "characters" and
// "effects" of the build's data folder, read into memory first so that the disk is not timed.
//  - BM_GroupDecodeAhead: cDecodeAhead started on the whole list and every file taken in list order,
//    as the loader takes them: worker threads, and files of the same bytes decoded once.
//  - BM_GroupDecodePlain: each file through cImageDecoder on the calling thread, as a texture decodes
//    a file nobody decoded ahead.
//  - BM_GroupDecodeLibpng: each file through libpng's own simplified reader into B, G, R, A bytes on
//    the calling thread (the floor of a plain decode with the well-known library).
// Counters: files, decodes (the distinct contents cDecodeAhead decodes), megapixels.
#include "engine/base/String.h"
#include "engine/graphics/DecodeAhead.h"
#include "engine/graphics/ImageDecoder.h"
#include "engine/graphics/TexelBuffer.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/RecordingLogManager.h"
#include "tests/common/TempFolder.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct sGroup
{
    std::vector<RBS::String> names;
    std::vector<std::string> bytes;
};

// The group's pictures by their names in the data folder, in name order as the loader has them.
const sGroup& group()
{
    static const sGroup pictures = [] {
        sGroup result;
        std::vector<std::string> names;
        const fs::path root(DATA_FOLDER);
        for (const char* folder : {"game", "ce/game", "characters", "effects"})
            for (const auto& entry : fs::recursive_directory_iterator(root / folder))
            {
                const std::string name = entry.path().lexically_relative(root).generic_string();
                const bool page = name.rfind("ce/game/interface/guide/level_", 0) == 0 ||
                                  name.rfind("ce/game/interface/guide/extra_", 0) == 0;
                if (entry.is_regular_file() && entry.path().extension() == ".png" && !page)
                    names.push_back(name);
            }
        std::sort(names.begin(), names.end());
        for (const std::string& name : names)
        {
            result.names.push_back(RBS::String::fromUtf8(name));
            result.bytes.push_back(test::readFile(root / name));
        }
        return result;
    }();
    return pictures;
}

void addGroupFiles(test::FakeFileManager& files)
{
    const sGroup& pictures = group();
    for (size_t i = 0; i < pictures.names.size(); ++i)
        files.setFile(pictures.names[i], pictures.bytes[i]);
}

void setCounters(benchmark::State& state, double pixels, double decodes)
{
    state.counters["files"] = double(group().names.size());
    state.counters["megapixels"] = pixels / 1e6;
    if (decodes > 0)
        state.counters["decodes"] = decodes;
}

void BM_GroupDecodeAhead(benchmark::State& state)
{
    test::FakeFileManager files;
    test::SilentLogManager logs;
    addGroupFiles(files);
    double pixels = 0;
    double decodes = 0;
    for (auto _ : state)
    {
        cDecodeAhead ahead(false, false);
        ahead.start(group().names);
        pixels = 0;
        for (const RBS::String& name : group().names)
        {
            cTexelBuffer texels;
            sTextureSize image;
            sTextureSize texture;
            if (!ahead.take(name, TEXTURE_LOAD_FORMAT_AUTO, texels, image, texture))
            {
                state.SkipWithError(("not decoded ahead: " + name.toUtf8()).c_str());
                return;
            }
            pixels += double(image.width) * image.height;
            benchmark::DoNotOptimize(texels.getData());
        }
        decodes = double(ahead.getDecodeCount());
    }
    setCounters(state, pixels, decodes);
}
BENCHMARK(BM_GroupDecodeAhead)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GroupDecodePlain(benchmark::State& state)
{
    test::FakeFileManager files;
    test::SilentLogManager logs;
    addGroupFiles(files);
    cImageDecoder decoder(false, false);
    double pixels = 0;
    for (auto _ : state)
    {
        pixels = 0;
        for (const RBS::String& name : group().names)
        {
            sTextureSize image;
            sTextureSize texture;
            if (!decoder.decodeFile(name, TEXTURE_LOAD_FORMAT_AUTO, image, texture))
            {
                state.SkipWithError(("not decoded: " + name.toUtf8()).c_str());
                return;
            }
            pixels += double(image.width) * image.height;
            benchmark::DoNotOptimize(decoder.getTexels().getData());
            decoder.releaseTexels();
        }
    }
    setCounters(state, pixels, 0);
}
BENCHMARK(BM_GroupDecodePlain)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GroupDecodeLibpng(benchmark::State& state)
{
    std::vector<uint8_t> buffer;
    double pixels = 0;
    for (auto _ : state)
    {
        pixels = 0;
        for (const std::string& bytes : group().bytes)
        {
            png_image image{};
            image.version = PNG_IMAGE_VERSION;
            if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
            {
                state.SkipWithError(image.message);
                return;
            }
            image.format = PNG_FORMAT_BGRA;
            buffer.resize(PNG_IMAGE_SIZE(image));
            if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr))
            {
                state.SkipWithError(image.message);
                return;
            }
            pixels += double(image.width) * image.height;
            benchmark::DoNotOptimize(buffer.data());
        }
    }
    setCounters(state, pixels, 0);
}
BENCHMARK(BM_GroupDecodeLibpng)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
