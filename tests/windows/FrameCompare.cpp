// Compares two frames saved as PNG pixel by pixel: a pixel differs where one of its channels differs by
// more than the channel tolerance; the frames match when the differing pixels are no more than the
// share allowed. Prints the largest channel difference and the differing pixels; where any differ,
// writes a picture of them (red, the brighter the larger, over the first frame dimmed to grey).
//
//   frame_compare <first.png> <second.png> <difference.png> <channel tolerance> <share allowed in %>
//
// Exits 0 when they match, 1 when not (or a frame does not read), 2 on bad arguments.

#include "tools/font_baker/PngWriter.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

struct sPicture
{
    unsigned width = 0;
    unsigned height = 0;
    std::vector<uint8_t> rgba;
};

std::optional<sPicture> readPicture(const char* file)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file))
    {
        std::fprintf(stderr, "frame_compare: %s: %s\n", file, image.message);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    sPicture picture{image.width, image.height, std::vector<uint8_t>(PNG_IMAGE_SIZE(image))};
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr))
    {
        std::fprintf(stderr, "frame_compare: %s: %s\n", file, image.message);
        png_image_free(&image);
        return std::nullopt;
    }
    return picture;
}

int largestChannelDifference(const uint8_t* first, const uint8_t* second)
{
    int largest = 0;
    for (int channel = 0; channel < 4; ++channel)
        largest = std::max(largest, std::abs(int(first[channel]) - int(second[channel])));
    return largest;
}

// The first frame's grey at a quarter of its light, the differing pixels red over it.
std::vector<uint8_t> differencePicture(const sPicture& first, const std::vector<int>& differences, int tolerance)
{
    std::vector<uint8_t> rgba(first.rgba.size());
    for (size_t pixel = 0; pixel < differences.size(); ++pixel)
    {
        const uint8_t* source = &first.rgba[pixel * 4];
        uint8_t* target = &rgba[pixel * 4];
        const uint8_t grey = uint8_t((source[0] + source[1] + source[2]) / 12);
        const bool differs = differences[pixel] > tolerance;
        target[0] = differs ? uint8_t(std::min(255, 128 + differences[pixel])) : grey;
        target[1] = differs ? 0 : grey;
        target[2] = differs ? 0 : grey;
        target[3] = 255;
    }
    return rgba;
}

} // namespace

int main(int argc, char** argv)
{
    char* end = nullptr;
    const long tolerance = argc == 6 ? std::strtol(argv[4], &end, 10) : -1;
    const bool toleranceRead = end && *end == '\0' && tolerance >= 0 && tolerance < 256;
    const double allowedPercent = argc == 6 ? std::strtod(argv[5], &end) : -1.0;
    if (!toleranceRead || *end != '\0' || allowedPercent < 0.0 || allowedPercent > 100.0)
    {
        std::fprintf(stderr, "usage: frame_compare <first.png> <second.png> <difference.png> <channel tolerance 0-255> "
                             "<share allowed in %%>\n");
        return 2;
    }
    const std::optional<sPicture> first = readPicture(argv[1]);
    const std::optional<sPicture> second = readPicture(argv[2]);
    if (!first || !second)
        return 1;
    if (first->width != second->width || first->height != second->height)
    {
        std::fprintf(stderr, "frame_compare: %ux%u against %ux%u\n", first->width, first->height, second->width,
                     second->height);
        return 1;
    }
    const size_t pixels = size_t(first->width) * first->height;
    std::vector<int> differences(pixels);
    size_t differing = 0;
    int largest = 0;
    for (size_t pixel = 0; pixel < pixels; ++pixel)
    {
        differences[pixel] = largestChannelDifference(&first->rgba[pixel * 4], &second->rgba[pixel * 4]);
        largest = std::max(largest, differences[pixel]);
        differing += differences[pixel] > tolerance;
    }
    const double differingPercent = 100.0 * double(differing) / double(pixels);
    const bool match = differingPercent <= allowedPercent;
    std::printf("%ux%u: largest channel difference %d; %zu pixels (%.3f%%) differ by more than %ld, %.3f%% allowed: "
                "%s\n",
                first->width, first->height, largest, differing, differingPercent, tolerance, allowedPercent,
                match ? "the same" : "NOT the same");
    if (differing > 0)
    {
        const std::string bytes =
            writePng(differencePicture(*first, differences, int(tolerance)), first->width, first->height);
        std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        std::printf("the differing pixels: %s\n", argv[3]);
    }
    return match ? 0 : 1;
}
