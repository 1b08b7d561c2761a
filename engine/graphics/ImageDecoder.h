#pragma once

#include "engine/base/String.h"
#include "engine/base/iFile.h"
#include "engine/graphics/TexelBuffer.h"
#include "engine/graphics/iImageHelper.h"

#include <memory>
#include <utility>
#include <vector>

// The image decoders in the order they are tried, PNG, JPEG, PVRTC, all delivering into one texel
// buffer: a file goes to the first decoder that recognises its first bytes. The default formats
// (what AUTO becomes) follow the colour depth: with 16 bits PNG and PVRTC load as A4R4G4B4 and
// JPEG as R5G6B5, otherwise all as A8R8G8B8.
class cImageDecoder
{
public:
    cImageDecoder(bool colorBits16, bool roundToPowerOfTwo);
    ~cImageDecoder();
    cImageDecoder(const cImageDecoder&) = delete;
    cImageDecoder& operator=(const cImageDecoder&) = delete;

    // Decodes the file from its current position into the texels; false when no decoder takes it.
    // A decoder's error throws Debug::Exception.
    bool decode(iFile* file, eTextureLoadFormat format, sTextureSize& imageSize, sTextureSize& textureSize);
    // The same for a file opened for reading through the file manager (a missing file throws).
    bool decodeFile(const RBS::String& fileName, eTextureLoadFormat format, sTextureSize& imageSize,
                    sTextureSize& textureSize);

    // The texture the last successful decode made: texture size, its image in the top-left corner.
    const cTexelBuffer& getTexels() const { return m_texels; }
    // Frees the texels once they have been used.
    void releaseTexels() { m_texels = cTexelBuffer(); }
    // Hands the texels over, leaving none.
    cTexelBuffer takeTexels() { return std::exchange(m_texels, cTexelBuffer()); }

private:
    void onCreate(unsigned width, unsigned height, eTextureLoadFormat format);
    void onRows(unsigned x, unsigned y, unsigned width, unsigned rows, eTextureLoadFormat format, const uint8_t* pixels);

    std::vector<std::unique_ptr<iImageHelper>> m_decoders;
    cTexelBuffer m_texels;
    bool m_created = false;
};

// True when the setting Graphics/colorbit asks for 16-bit colour.
bool isColorDepth16();

// The file opened for reading through the file manager; a missing file throws Debug::Exception.
std::unique_ptr<iFile> openImageFile(const RBS::String& fileName);
