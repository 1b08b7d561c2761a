/*
 * Encodes RGBA pixels to PNG in memory with libpng's simplified interface.
 */
#include "tools/font_baker/PngWriter.h"

#include <png.h>

#include <stdexcept>

std::string writePng(const std::vector<uint8_t>& pixels, unsigned width, unsigned height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    // libpng receives a bare pointer without a length, so a short buffer must be refused here. A
    // 64x64 image needs 16384 bytes.
    if (pixels.size() != PNG_IMAGE_SIZE(image))
        throw std::runtime_error("the pixels do not match the image size");

    // One pass into room for the largest encoding, cut to the size written.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::string bytes(size, '\0');
    // Stride 0 means tightly packed rows; the call replaces size with the bytes written.
    if (png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr))
    {
        bytes.resize(size);
        return bytes;
    }
    const std::string message = image.message;
    png_image_free(&image);
    throw std::runtime_error("cannot encode the PNG image: " + message);
}
