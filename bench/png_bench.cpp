// PngHelper decoding into a texel buffer beside bare libpng decoding the same file into an image
// of B, G, R, A bytes (the floor: the same library with no file layer, delegates or conversion).
#include "engine/base/Delegate.h"
#include "engine/graphics/PngHelper.h"
#include "engine/graphics/TexelBuffer.h"
#include "tests/common/FakeFileManager.h"
#include "tests/engine/graphics/ImageEncoder.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// A 512 x 512 RGBA picture: gradients with a little noise, so it compresses like a drawn texture.
const std::string& picture()
{
    // Built on the first call and kept for the run, so every benchmark decodes the same bytes and
    // the encoding stays outside the timed loops.
    static const std::string png = [] {
        test::sPngSpec spec;
        spec.width = 512;
        spec.height = 512;
        spec.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
        spec.data.resize(512 * 512 * 4);
        uint32_t noise = 12345;
        for (unsigned y = 0; y < 512; ++y)
            for (unsigned x = 0; x < 512; ++x) {
                // A fixed seed and unsigned arithmetic that wraps give the same noise, and so the
                // same file, on each run.
                noise = noise * 1103515245 + 12345;
                uint8_t* p = &spec.data[(y * 512 + x) * 4];
                // The noise adds 0 to 15 and the cast wraps: at x = 511 the sum 255 + 15 = 270 is
                // stored as 14.
                p[0] = uint8_t(x / 2 + (noise >> 28));
                p[1] = uint8_t(y / 2);
                p[2] = uint8_t((x + y) / 4 + (noise >> 29));
                // The left half is opaque; from there alpha falls from 255 at x = 256 to 128 at x
                // = 511.
                p[3] = uint8_t(x < 256 ? 255 : 255 - (x - 256) / 2);
            }
        return test::encodePng(spec);
    }();
    return png;
}

void decodeWithPngHelper(benchmark::State& state, eTextureLoadFormat format)
{
    auto data = std::make_shared<test::FakeFileData>();
    data->bytes = picture();
    cTexelBuffer texels;
    // The delegates hold the address of texels, which is declared first so that it outlives the
    // helper.
    PngHelper helper(TEXTURE_LOAD_FORMAT_A8R8G8B8, false,
                     new MethodDelegate3<cTexelBuffer, void, unsigned, unsigned, eTextureLoadFormat>(
                         &texels, &cTexelBuffer::create),
                     new MethodDelegate6<cTexelBuffer, void, unsigned, unsigned, unsigned, unsigned, eTextureLoadFormat,
                                         const uint8_t*>(&texels, &cTexelBuffer::copyRows));
    for (auto _ : state) {
        test::FakeFile file(data, FILE_MODE_READ);
        sTextureSize image;
        sTextureSize texture;
        helper.load(&file, format, image, texture);
        benchmark::DoNotOptimize(texels.getData());
    }
    // Counts 4 bytes a pixel whatever the target format, 1,048,576 a pass, so the rates of all
    // three benchmarks compare directly.
    state.SetBytesProcessed(int64_t(state.iterations()) * 512 * 512 * 4);
}

struct sMemoryReader
{
    const std::string* bytes;
    size_t position;
};

// libpng expects exactly the length it asks for. A short source ends in png_error, which does not
// return but jumps to the setjmp in decodeWithBareLibpng.
void readFromMemory(png_structp png, png_bytep out, size_t length)
{
    auto* reader = static_cast<sMemoryReader*>(png_get_io_ptr(png));
    if (reader->position + length > reader->bytes->size())
        png_error(png, "Read Error");
    std::memcpy(out, reader->bytes->data() + reader->position, length);
    reader->position += length;
}

void decodeWithBareLibpng(benchmark::State& state)
{
    const std::string& bytes = picture();
    std::vector<uint8_t> image;
    for (auto _ : state) {
        sMemoryReader reader{&bytes, 0};
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        // Returns 0 when first reached and nonzero after a libpng error. png and info are set
        // before it and not changed until they are destroyed, so they are still valid in this
        // branch.
        if (setjmp(png_jmpbuf(png))) {
            png_destroy_read_struct(&png, &info, nullptr);
            state.SkipWithError("libpng failed");
            break;
        }
        png_set_read_fn(png, &reader, &readFromMemory);
        png_read_info(png, info);
        // These calls bring any colour type to four 8-bit channels, which the buffer size below
        // relies on. For this RGBA picture only the BGR swap changes bytes.
        png_set_expand(png);
        png_set_scale_16(png);
        png_set_gray_to_rgb(png);
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
        png_set_bgr(png);
        // Must follow the transformations and precede the rows, since it updates info to the
        // converted layout.
        png_read_update_info(png, info);
        const png_uint_32 width = png_get_image_width(png, info);
        const png_uint_32 height = png_get_image_height(png, info);
        // Allocates in the first pass only; later passes find the size already right.
        image.resize(size_t(width) * height * 4);
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(png, image.data() + size_t(y) * width * 4, nullptr);
        png_read_end(png, nullptr);
        png_destroy_read_struct(&png, &info, nullptr);
        benchmark::DoNotOptimize(image.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 512 * 512 * 4);
}

} // namespace

BENCHMARK_CAPTURE(decodeWithPngHelper, a8r8g8b8, TEXTURE_LOAD_FORMAT_A8R8G8B8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeWithPngHelper, a4r4g4b4, TEXTURE_LOAD_FORMAT_A4R4G4B4)->Unit(benchmark::kMillisecond);
BENCHMARK(decodeWithBareLibpng)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
