/*
 * Checks that texels survive the way between memory and a render device, in both directions. An
 * image is converted to a texel buffer, made into a device texture and read back; the back buffer
 * is cleared to known colours and read the same way. The fixture supplies a window and a device
 * with a 3 x 2 back buffer.
 */
#include "engine/graphics/DeviceTexture.h"
#include "engine/graphics/Image.h"
#include "engine/os/Window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Sets the size and format alone; the other parameters stay as sPresentParameters leaves them.
os::sPresentParameters backBuffer(unsigned width, unsigned height, os::eFormat format)
{
    os::sPresentParameters parameters;
    parameters.width = width;
    parameters.height = height;
    parameters.format = format;
    return parameters;
}

class GlDeviceTexture : public testing::Test
{
protected:
    GlDeviceTexture()
        : m_window("texture test", 4, 4, true), m_device(os::createRenderDevice(m_window, backBuffer(3, 2, os::eFormat::X8R8G8B8)))
    {
    }

    // Members are built in this order and destroyed in reverse, so the window exists before the
    // device made from it and outlasts it.
    os::cWindow m_window;
    std::unique_ptr<os::iRenderDevice> m_device;
};

TEST_F(GlDeviceTexture, TexelsOfEveryFormatReachTheDeviceAndReadBackUnchanged)
{
    // Opaque and half-transparent colours whose low bits the 16-bit formats drop.
    uint32_t argb[6] = {0xFF123456, 0x80FEDCBA, 0xFF000000, 0x00FFFFFF, 0xC0808080, 0xFF0F0F0F};
    sImage image;
    image.width = 3;
    image.height = 2;
    image.size = sizeof(argb);
    // The image points straight at the local array, so argb has to stay alive while the image is
    // read.
    image.pixels = reinterpret_cast<uint8_t*>(argb);
    const struct
    {
        eTextureLoadFormat format;
        os::eFormat deviceFormat;
    } cases[] = {
        {TEXTURE_LOAD_FORMAT_A8R8G8B8, os::eFormat::A8R8G8B8},
        {TEXTURE_LOAD_FORMAT_A4R4G4B4, os::eFormat::A4R4G4B4},
        {TEXTURE_LOAD_FORMAT_R8G8B8, os::eFormat::R8G8B8},
        {TEXTURE_LOAD_FORMAT_R5G6B5, os::eFormat::R5G6B5},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(int(test.format));
        cTexelBuffer texels;
        texels.convert(image, test.format);
        const auto texture = createDeviceTexture(*m_device, texels);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->getFormat(), test.deviceFormat);
        EXPECT_EQ(texture->getWidth(), 3u);
        EXPECT_EQ(texture->getHeight(), 2u);

        cTexelBuffer readBack;
        readDeviceTexture(*texture, readBack);
        EXPECT_EQ(readBack.getFormat(), test.format);
        // The comparison is with the converted texels, not with argb, because the 16-bit formats
        // already lose bits in convert(). Equal sizes are asserted first so that memcmp stays
        // inside both buffers.
        ASSERT_EQ(readBack.getByteSize(), texels.getByteSize());
        EXPECT_EQ(std::memcmp(readBack.getData(), texels.getData(), texels.getByteSize()), 0);
    }
}

TEST_F(GlDeviceTexture, NoTextureComesFromAnEmptyBuffer)
{
    const cTexelBuffer empty;
    EXPECT_FALSE(createDeviceTexture(*m_device, empty));
    EXPECT_FALSE(getDeviceFormat(TEXTURE_LOAD_FORMAT_AUTO));
}

TEST_F(GlDeviceTexture, TheBackBufferReadsTopDownInItsOwnFormat)
{
    m_device->clear(0xFF000000);
    // Only the top row turns red; a picture read bottom-up would have red in the last three
    // texels.
    m_device->clearRect(0, 0, 3, 1, 0xFFFF0000);
    cTexelBuffer texels;
    readBackBuffer(*m_device, texels);
    EXPECT_EQ(texels.getFormat(), TEXTURE_LOAD_FORMAT_A8R8G8B8);
    // 3 x 2 texels of four bytes, with no padding between rows.
    ASSERT_EQ(texels.getByteSize(), 24u);
    std::vector<uint32_t> pixels(6);
    std::memcpy(pixels.data(), texels.getData(), 24);
    EXPECT_EQ(pixels, (std::vector<uint32_t>{0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFF000000, 0xFF000000, 0xFF000000}));

    // The device changes size and format in place, and the same texel buffer is filled again, so
    // it must take on the new format and shrink to 4 bytes.
    ASSERT_TRUE(m_device->reset(backBuffer(1, 2, os::eFormat::R5G6B5)));
    m_device->clear(0xFF0000FF);
    m_device->clearRect(0, 1, 1, 2, 0xFF00FF00);
    readBackBuffer(*m_device, texels);
    EXPECT_EQ(texels.getFormat(), TEXTURE_LOAD_FORMAT_R5G6B5);
    uint16_t shorts[2] = {};
    ASSERT_EQ(texels.getByteSize(), sizeof(shorts));
    std::memcpy(shorts, texels.getData(), sizeof(shorts));
    // In R5G6B5 blue fills the low five bits, 0x001F, and green the six above them, 0x07E0. The
    // blue row is the upper one and comes first.
    EXPECT_EQ(shorts[0], 0x001F);
    EXPECT_EQ(shorts[1], 0x07E0);
}

} // namespace
