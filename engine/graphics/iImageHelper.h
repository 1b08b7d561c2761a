#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/iFile.h"
#include "engine/base/iTextureResource.h"
#include "engine/graphics/TextureFormat.h"

#include <cstdint>
#include <memory>

// An image decoder: recognises its files by their first bytes, decodes them and hands the texture
// maker converted texels, never touching a device. It first announces the texture it needs through
// the creation delegate (width, height, format), then delivers the pixels through the row delegate
// (x, y, width, rows, format, texels), rows packed one after another in the texel layout of
// PixelConversion.h. Texels are always in Direct3D byte order.
class iImageHelper
{
public:
    using CreationDelegate = iDelegate3<void, unsigned, unsigned, eTextureLoadFormat>;
    using RowDelegate = iDelegate6<void, unsigned, unsigned, unsigned, unsigned, eTextureLoadFormat, const uint8_t*>;

    // Owns both delegates. defaultFormat replaces AUTO (itself AUTO: A8R8G8B8); with roundToPowerOfTwo each side of the
    // texture is the image's rounded up to a power of two.
    iImageHelper(eTextureLoadFormat defaultFormat, bool roundToPowerOfTwo, CreationDelegate* onCreate,
                 RowDelegate* onRows);
    virtual ~iImageHelper();
    iImageHelper(const iImageHelper&) = delete;
    iImageHelper& operator=(const iImageHelper&) = delete;

    // True when the file starts like the decoder's files; the file position is left where it was.
    virtual bool canLoad(iFile* file) = 0;
    // Decodes the file from its current position in the format (AUTO: the default one; R8G8B8 loads
    // as A8R8G8B8). imageSize gets the decoded size, textureSize the announced one. Bad data throws
    // Debug::Exception.
    virtual void load(iFile* file, eTextureLoadFormat format, sTextureSize& imageSize, sTextureSize& textureSize) = 0;

protected:
    // The format a load delivers: AUTO and unknown values become the default, R8G8B8 A8R8G8B8.
    eTextureLoadFormat resolveFormat(eTextureLoadFormat requested) const;
    // Fills both sizes, checks the texture size (checkTextureSize) and calls the creation delegate.
    void announce(unsigned width, unsigned height, eTextureLoadFormat format, sTextureSize& imageSize,
                  sTextureSize& textureSize);
    void deliverRows(unsigned y, unsigned width, unsigned rows, eTextureLoadFormat format, const uint8_t* texels);
    // Reads up to count bytes and seeks back by the number read; true when all count bytes came.
    static bool peek(iFile* file, uint8_t* bytes, uint32_t count);

private:
    eTextureLoadFormat m_defaultFormat;
    bool m_roundToPowerOfTwo;
    std::unique_ptr<CreationDelegate> m_onCreate;
    std::unique_ptr<RowDelegate> m_onRows;
};
