#pragma once

#include "engine/base/String.h"
#include "engine/base/iTextureResource.h"
#include "engine/graphics/Image.h"

#include <cstdint>

// Writes pixels as an RGB JPEG file at libjpeg's default quality and settings, created through
// the file manager. The name's extension must be exactly "jpg" (case counts), else
// "Incorrect file format for texture saving"; the pixels must be A8R8G8B8 (alpha ignored, so
// X8R8G8B8 too) or R5G6B5, else "Incorrect pixel format for texture saving". R5G6B5 channels are
// widened by repeating their high bits, so white stays white. Rows lie pitch bytes apart. A file
// that cannot be written throws Debug::Exception naming it.
void writeJpeg(const RBS::String& fileName, eTextureLoadFormat format, unsigned width, unsigned height,
               unsigned pitch, const uint8_t* pixels);
// The same for an image in memory, which is checked first (checkImage).
void writeJpeg(const RBS::String& fileName, const sImage& image);
