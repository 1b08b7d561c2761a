#pragma once

#include "engine/base/Point.h"
#include "engine/base/Singleton.h"
#include "engine/base/String.h"
#include "engine/graphics/DecodeAhead.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/ImageDecoder.h"
#include "engine/graphics/PngHelper.h"
#include "engine/os/RenderDevice.h"
#include "engine/os/SystemCursor.h"

#include <map>
#include <memory>
#include <vector>

// Turns image files and images in memory into device textures, and 32 x 32 PNG files into system
// cursors. The decoders never touch the device: they fill a texel buffer, which is uploaded once
// complete. Made by the renderer right after its device and deleted before it. Main thread only;
// only the decoding done ahead (decodeAhead) runs on worker threads of its own.
class cTextureCreator : public Singleton<cTextureCreator>
{
public:
    // The decoders' default formats follow Graphics/colorbit (cImageDecoder). With powerOfTwo each
    // side of a texture is rounded up to a power of two, the image lying in its top-left corner.
    cTextureCreator(os::iRenderDevice& device, bool powerOfTwo);
    ~cTextureCreator() override;

    // Decodes the file (read through the file manager; a missing file throws) in the format and
    // makes its texture. Null, with "Can't create texture." at ERROR in the log "game", when no
    // decoder takes the file or the device cannot make the texture. A decoder's error throws
    // "Cannot read the picture \"<name>\": " + the decoder's message.
    // A file decoded ahead (decodeAhead) is not read again when the format asked for is AUTO; its
    // texture is the one already made of a file of the same bytes among them, while that one lives.
    std::shared_ptr<os::iDeviceTexture> createTexture(const RBS::String& fileName, eTextureLoadFormat format,
                                                      sTextureSize& imageSize, sTextureSize& textureSize);
    // The image's pixels unchanged, in the texture format of its code (getImageTextureFormat). The
    // image is checked first (checkImage); null, logged as above, when the device cannot make it.
    std::unique_ptr<os::iDeviceTexture> createTextureFromImage(const sImage& image, sTextureSize& imageSize,
                                                               sTextureSize& textureSize);

    // Starts decoding the files on worker threads (cDecodeAhead), for the textures made of them
    // next; what the last call decoded and no texture took is dropped. Files that are no pictures
    // are simply not decoded.
    void decodeAhead(const std::vector<RBS::String>& fileNames)
    {
        m_byContent.clear();
        m_ahead.start(fileNames);
    }

    // The cursor of a PNG file whose picture fits 32 x 32 once its sides are rounded up to powers
    // of two (else "The cursor texture must be in A8R8G8B8 format and 32x32 pixels in size."), in
    // the top-left corner of a transparent 32 x 32 cursor. With alpha the pixels keep their alpha;
    // without, only fully opaque pixels show. A file that is not a PNG throws
    // "Can't load the cursor from file '<name>'", a damaged one the decoder's error named as
    // createTexture names it; a cursor the system refuses throws
    // "Can't convert the cursor from file '<name>'". The system cursor makes the shape.
    std::unique_ptr<os::iCursorShape> createCursor(const RBS::String& fileName, Point hotSpot, bool alpha,
                                                   os::iSystemCursor& system);
    // The 32 x 32 A8R8G8B8 texels createCursor makes its cursor of.
    cTexelBuffer loadCursorImage(const RBS::String& fileName, bool alpha);

    static constexpr unsigned kCursorSide = 32;

private:
    // A texture made of a file decoded ahead, for the files of the same bytes.
    struct sMadeTexture
    {
        std::weak_ptr<os::iDeviceTexture> texture;
        sTextureSize imageSize;
        sTextureSize textureSize;
    };

    // Decodes the file into m_decoder's texels, naming the file in a decoder's error.
    bool decode(const RBS::String& fileName, eTextureLoadFormat format, sTextureSize& imageSize,
                sTextureSize& textureSize);
    void onCreateCursorImage(unsigned width, unsigned height, eTextureLoadFormat format);
    void onCopyCursorRows(unsigned x, unsigned y, unsigned width, unsigned rows, eTextureLoadFormat format,
                          const uint8_t* pixels);

    os::iRenderDevice& m_device;
    bool m_powerOfTwo;
    cImageDecoder m_decoder;
    PngHelper m_cursorDecoder;
    // Filled by the cursor decoder's delegates.
    cTexelBuffer m_cursorImage;
    bool m_cursorMade = false;
    // The cursor decoder's picture was refused for its size or format.
    bool m_cursorRefused = false;
    // Last: its workers end before the rest goes.
    cDecodeAhead m_ahead;
    // By the decode-ahead's content name, for the batch under way.
    std::map<RBS::String, sMadeTexture> m_byContent;
};
