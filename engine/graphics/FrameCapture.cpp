/*
 * Copies the back buffer into images of 4 bytes per pixel, each tagged with the number of the
 * scene it shows. onSceneEnded advances that number, getImage reads the device only if the newest
 * capture has another one, and onFrameEnded drops what is older. The calls therefore have to come
 * in that order within a frame.
 */
#include "engine/graphics/FrameCapture.h"

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/graphics/DeviceTexture.h"

#include <cstring>

namespace {

// R5G6B5 pixels as B, G, R, A bytes, each channel shifted to the top of its byte (white reads F8FCF8).
void widenR5G6B5Row(const uint8_t* source, unsigned width, uint8_t* target)
{
    for (unsigned i = 0; i < width; ++i, source += 2, target += 4)
    {
        // The low byte comes first: the bytes E0 07 make 0x07E0, whose six green bits are all set
        // and give FC, with blue and red 0.
        const unsigned pixel = unsigned(source[0]) | unsigned(source[1]) << 8;
        target[0] = uint8_t((pixel & 0x1F) << 3);
        target[1] = uint8_t((pixel >> 5 & 0x3F) << 2);
        target[2] = uint8_t((pixel >> 11) << 3);
        target[3] = 0xFF;
    }
}

} // namespace

void cFrameCapture::onFrameEnded()
{
    m_armed = false;
    // Only a capture of the scene just ended survives, ready to be used through the next frame.
    std::erase_if(m_captures, [this](const std::unique_ptr<sCapture>& capture) { return capture->frame < m_frame; });
}

const sImage* cFrameCapture::getImage(const os::iRenderDevice& device, unsigned width, unsigned height)
{
    // The newest capture is last. The size asked for plays no part here, so the first call after a
    // scene fixes it.
    if (!m_captures.empty() && m_captures.back()->frame == m_frame)
        return &m_captures.back()->image;

    cTexelBuffer backBuffer;
    readBackBuffer(device, backBuffer);
    // Checked before copying, as the loop below would otherwise read past the rows of the back
    // buffer.
    if (width == 0 || height == 0 || width > backBuffer.getWidth() || height > backBuffer.getHeight())
        throw Debug::Exception("Can't create surface for texture saving");
    const eTextureLoadFormat format = backBuffer.getFormat();
    if (format != TEXTURE_LOAD_FORMAT_A8R8G8B8 && format != TEXTURE_LOAD_FORMAT_R5G6B5)
        throw Debug::Exception(getLocalizedText("error_bad_pixel_format"));

    // Each capture has its own heap block, so image pointers handed out earlier stay valid when
    // the vector grows or erases others.
    auto capture = std::make_unique<sCapture>();
    const size_t rowBytes = size_t(width) * 4;
    capture->pixels.resize(rowBytes * height);
    for (unsigned y = 0; y < height; ++y)
    {
        // Source rows advance by the buffer's pitch, target rows are packed at width * 4 bytes.
        const uint8_t* source = backBuffer.getData() + size_t(y) * backBuffer.getPitch();
        uint8_t* target = capture->pixels.data() + y * rowBytes;
        if (format == TEXTURE_LOAD_FORMAT_A8R8G8B8)
            std::memcpy(target, source, rowBytes);
        else
            widenR5G6B5Row(source, width, target);
    }
    // The image points into the capture's own pixels, so they must not be resized after this.
    capture->image = {IMAGE_FORMAT_A8R8G8B8, width, height, unsigned(capture->pixels.size()), capture->pixels.data()};
    // At scene 7 the erase below keeps a capture tagged 6 and drops one tagged 5; adding 1 to the
    // old tag avoids an unsigned wrap at scene 0.
    capture->frame = m_frame;
    // The image of the frame before stays until the end of this one; anything older has expired.
    std::erase_if(m_captures, [this](const std::unique_ptr<sCapture>& old) { return old->frame + 1 < m_frame; });
    m_captures.push_back(std::move(capture));
    return &m_captures.back()->image;
}
