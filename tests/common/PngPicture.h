#pragma once

#include "tests/common/PngSize.h"
#include "tools/picture_maker/Canvas.h"

#include <png.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace test {

// The pixels of a PNG file as 8-bit R, G, B, A, rows top to bottom; empty when it cannot be read.
struct sPngPicture
{
    unsigned width = 0;
    unsigned height = 0;
    std::vector<uint8_t> rgba;

    // Clear outside the picture.
    sRgba at(int x, int y) const
    {
        if (x < 0 || y < 0 || unsigned(x) >= width || unsigned(y) >= height)
            return kClear;
        const uint8_t* p = &rgba[(size_t(y) * width + unsigned(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

inline sPngPicture readPng(const std::string& file)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    sPngPicture picture;
    if (!png_image_begin_read_from_file(&image, file.c_str()))
        return picture;
    image.format = PNG_FORMAT_RGBA;
    picture.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr))
        return {};
    picture.width = image.width;
    picture.height = image.height;
    return picture;
}

} // namespace test
