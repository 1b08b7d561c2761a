#pragma once

#include "engine/base/iTextureResource.h"

#include <cstdint>

// The pixel layout codes of an image in memory.
enum eImageFormat
{
    IMAGE_FORMAT_R5G6B5 = 0,   // 2 bytes per pixel
    IMAGE_FORMAT_R8G8B8 = 1,   // 3 bytes per pixel
    IMAGE_FORMAT_A8R8G8B8 = 2, // 4 bytes per pixel
};

// An image in memory: rows top to bottom, packed, each pixel laid out as the texture format of the
// same name stores it (PixelConversion.h). Whoever made the image owns the pixels.
struct sImage
{
    int format = IMAGE_FORMAT_A8R8G8B8;
    unsigned width = 0;
    unsigned height = 0;
    unsigned size = 0; // bytes of pixels
    uint8_t* pixels = nullptr;
};

// The texture format that holds the image's pixels unchanged: code 0 R5G6B5, 1 R8G8B8, any other
// A8R8G8B8.
eTextureLoadFormat getImageTextureFormat(const sImage& image);

// Throws Debug::Exception unless the image's size is a valid texture size (checkTextureSize) and
// its pixels hold width x height pixels of its format.
void checkImage(const sImage& image);
