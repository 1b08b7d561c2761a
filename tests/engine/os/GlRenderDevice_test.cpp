/*
 * Draws, clears and reads back through a render device on an 8 x 8 window and compares the pixels
 * with exact values. The fixture makes a new window and device for each test, with a projection
 * that lets vertices be placed in pixels. Drawn or cleared colours land in the back buffer, and
 * readPixels fetches it at the size the device has at that moment, so it also works after a reset
 * to another size. A reset needs the dynamic vertex buffers gone first, which drawQuad ensures by
 * releasing its own on return.
 */
#include "engine/os/RenderDevice.h"
#include "engine/os/Window.h"
#include "tests/common/PixelProjection.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using os::eFormat;
using test::pixelProjection;
using test::windowed;

constexpr unsigned kSide = 8;

class GlRenderDevice : public testing::Test
{
protected:
    void SetUp() override
    {
        m_window = std::make_unique<os::cWindow>("device test", kSide, kSide, true);
        m_device = os::createRenderDevice(*m_window, windowed(kSide, kSide));
        // Set for the size of this back buffer: a test that resets the device to another size and
        // then draws vertices has to set it again.
        m_device->setProjection(pixelProjection(kSide, kSide));
    }

    // The whole back buffer as 0xAARRGGBB values, rows top to bottom.
    std::vector<uint32_t> readPixels() const
    {
        const os::sPresentParameters& parameters = m_device->getParameters();
        // One uint32_t a pixel fits a 32-bit back buffer; the R5G6B5 test therefore reads into an
        // array of its own.
        std::vector<uint32_t> pixels(parameters.width * parameters.height);
        // A refused read is reported but does not stop the test, and the vector keeps its full
        // size, so callers can still index it.
        EXPECT_TRUE(m_device->readBackBuffer(0, 0, parameters.width, parameters.height,
                                             reinterpret_cast<uint8_t*>(pixels.data())));
        return pixels;
    }

    // A textured quad over the pixels (x0, y0) to (x1, y1), texture coordinates 0 to 1.
    void drawQuad(float x0, float y0, float x1, float y1, uint32_t color = 0xFFFFFFFF)
    {
        const auto vertices = m_device->createVertexBuffer(4);
        const auto indices = m_device->createIndexBuffer(6);
        os::sVertex* v = vertices->lock();
        // Corners in the order top left, top right, bottom left, bottom right, which the indices
        // below count on.
        v[0] = {x0, y0, 0, color, 0, 0};
        v[1] = {x1, y0, 0, color, 1, 0};
        v[2] = {x0, y1, 0, color, 0, 1};
        v[3] = {x1, y1, 0, color, 1, 1};
        vertices->unlock();
        // Two triangles share the edge from corner 1 to corner 2. Both run counter-clockwise on
        // the screen (top left, bottom left, top right, then top right, bottom left, bottom
        // right), so culling would treat them alike.
        const uint16_t quad[6] = {0, 2, 1, 1, 2, 3};
        std::memcpy(indices->lock(), quad, sizeof(quad));
        indices->unlock();
        // Both buffers have to be unlocked by now, since a draw with a locked index buffer leaves
        // the target untouched.
        m_device->drawIndexed(*vertices, *indices, 0, 4, 0, 2);
    }

    // Declared before the device so that it is destroyed after it: members go in reverse order,
    // and the device was created on this window.
    std::unique_ptr<os::cWindow> m_window;
    std::unique_ptr<os::iRenderDevice> m_device;
};

// One format's texel bytes with the values expected from drawing them and from reading the
// texture. Drawn values have alpha 0xFF even where the texel's alpha is 0x80, because the quad is
// drawn unblended onto an opaque back buffer.
struct sFormatCase
{
    const char* name;
    eFormat format;
    std::vector<uint8_t> texels; // 2 x 1
    uint32_t drawn[2];           // as the back buffer reads them
    std::vector<uint8_t> read;   // as the texture reads them back, when not the texels
};

// Bytes are in memory order, lowest first: 0x30, 0x20, 0x10, 0xFF is the value 0xFF102030. For
// 0x8410 the 5-bit channels are 16, widened to 128 + 4 = 0x84, and the 6-bit green is 32, widened
// to 128 + 2 = 0x82, hence 0xFF848284.
const sFormatCase kFormatCases[] = {
    {"A8R8G8B8", eFormat::A8R8G8B8, {0x30, 0x20, 0x10, 0xFF, 0xCC, 0xBB, 0xAA, 0x80}, {0xFF102030, 0xFFAABBCC}, {}},
    // The unused byte reads back as 0xFF.
    {"X8R8G8B8", eFormat::X8R8G8B8, {0x30, 0x20, 0x10, 0x00, 0xCC, 0xBB, 0xAA, 0x00}, {0xFF102030, 0xFFAABBCC},
     {0x30, 0x20, 0x10, 0xFF, 0xCC, 0xBB, 0xAA, 0xFF}},
    // 0xF84C and 0x1F3A: 4-bit channels widen by repeating them.
    {"A4R4G4B4", eFormat::A4R4G4B4, {0x4C, 0xF8, 0x3A, 0x1F}, {0xFF8844CC, 0xFFFF33AA}, {}},
    // 0xF800 pure red, 0x07E0 pure green, 0x001F pure blue; 0x8410 each channel's top bit.
    {"R5G6B5", eFormat::R5G6B5, {0x00, 0xF8, 0x10, 0x84}, {0xFFFF0000, 0xFF848284}, {}},
    {"R8G8B8", eFormat::R8G8B8, {0x30, 0x20, 0x10, 0xCC, 0xBB, 0xAA}, {0xFF102030, 0xFFAABBCC}, {}},
};

TEST_F(GlRenderDevice, TexturesKeepAndDrawTheirTexelsInEveryFormat)
{
    for (const sFormatCase& test : kFormatCases)
    {
        SCOPED_TRACE(test.name);
        const auto texture = m_device->createTexture(2, 1, test.format, test.texels.data());
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->getWidth(), 2u);
        EXPECT_EQ(texture->getHeight(), 1u);
        EXPECT_EQ(texture->getFormat(), test.format);
        // As large as the upload: the texture is read back in its own format, three bytes a texel
        // for R8G8B8.
        std::vector<uint8_t> readBack(test.texels.size());
        texture->read(readBack.data());
        EXPECT_EQ(readBack, test.read.empty() ? test.texels : test.read);

        // Unblended, point-filtered: each texel covers exactly its pixel.
        os::sRenderState state;
        // The quad's vertices are white, so modulating by them leaves the texel's colour as it is.
        state.modulateTexture = true;
        m_device->setRenderState(state);
        m_device->setTexture(texture.get());
        // Wipes the previous format's quad, which could otherwise pass for this one's.
        m_device->clear(0xFF000000);
        drawQuad(0, 0, 2, 1);
        const std::vector<uint32_t> pixels = readPixels();
        EXPECT_EQ(pixels[0], test.drawn[0]);
        EXPECT_EQ(pixels[1], test.drawn[1]);
        // The neighbours to the right of and below the quad show that it did not spill over its 2
        // x 1 pixels.
        EXPECT_EQ(pixels[2], 0xFF000000u);
        EXPECT_EQ(pixels[kSide], 0xFF000000u);
    }
}

TEST_F(GlRenderDevice, TexturesThatCannotBeMadeAreNull)
{
    const uint8_t texel[4] = {};
    EXPECT_FALSE(m_device->createTexture(0, 1, eFormat::A8R8G8B8, texel));
    EXPECT_FALSE(m_device->createTexture(1, 0, eFormat::A8R8G8B8, texel));
    EXPECT_FALSE(m_device->createTexture(1, 1, eFormat::A8R8G8B8, nullptr));
    // A width of 1,048,576 with data for a single texel: the refusal must come before the data is
    // read.
    EXPECT_FALSE(m_device->createTexture(1u << 20, 1, eFormat::A8R8G8B8, texel));
}

// Each quad gets a vertex colour of its own (green, blue, white) against a red texture, so the
// pixel tells which of the two sources was used.
TEST_F(GlRenderDevice, TheVertexColourAloneDrawsWithoutATextureOrModulation)
{
    const uint8_t red[4] = {0x00, 0x00, 0xFF, 0xFF};
    const auto texture = m_device->createTexture(1, 1, eFormat::A8R8G8B8, red);
    m_device->setTexture(texture.get());
    drawQuad(0, 0, 1, 1, 0xFF00FF00); // modulation off
    os::sRenderState modulate;
    modulate.modulateTexture = true;
    m_device->setRenderState(modulate);
    m_device->setTexture(nullptr);
    drawQuad(1, 0, 2, 1, 0xFF0000FF); // no texture
    m_device->setTexture(texture.get());
    // White times the red texel gives red, which shows that the texture takes part again once both
    // it and modulation are set.
    drawQuad(2, 0, 3, 1, 0xFFFFFFFF);
    const std::vector<uint32_t> pixels = readPixels();
    EXPECT_EQ(pixels[0], 0xFF00FF00u);
    EXPECT_EQ(pixels[1], 0xFF0000FFu);
    EXPECT_EQ(pixels[2], 0xFFFF0000u);
}

TEST_F(GlRenderDevice, TheBackBufferReadsTopDown)
{
    m_device->clear(0xFF000000);
    m_device->clearRect(0, 0, kSide, 1, 0xFFFF0000);
    // The right and bottom edges are exclusive: this fills columns 2 and 3 of rows 5 and 6. Being
    // off centre, it would show up elsewhere if the rows came back bottom to top.
    m_device->clearRect(2, 5, 4, 7, 0xFF0000FF);
    // Pieces outside the back buffer are cut off.
    m_device->clearRect(-3, kSide - 1, kSide + 3, kSide + 3, 0xFF00FF00);
    const std::vector<uint32_t> pixels = readPixels();
    for (unsigned y = 0; y < kSide; ++y)
        for (unsigned x = 0; x < kSide; ++x)
        {
            uint32_t expected = 0xFF000000;
            if (y == 0)
                expected = 0xFFFF0000;
            else if (y == kSide - 1)
                expected = 0xFF00FF00;
            else if (x >= 2 && x < 4 && y >= 5 && y < 7)
                expected = 0xFF0000FF;
            EXPECT_EQ(pixels[y * kSide + x], expected) << x << ", " << y;
        }

    // A partial read packs its rows tightly, so the 2 x 2 pixels fill these four values without
    // gaps.
    uint32_t part[4] = {};
    ASSERT_TRUE(m_device->readBackBuffer(2, 5, 2, 2, reinterpret_cast<uint8_t*>(part)));
    for (uint32_t pixel : part)
        EXPECT_EQ(pixel, 0xFF0000FFu);
}

TEST_F(GlRenderDevice, ReadsOutsideTheBackBufferAreRefused)
{
    std::vector<uint8_t> pixels(4 * kSide * kSide);
    EXPECT_FALSE(m_device->readBackBuffer(0, 0, kSide + 1, 1, pixels.data()));
    EXPECT_FALSE(m_device->readBackBuffer(0, kSide, 1, 1, pixels.data()));
    EXPECT_FALSE(m_device->readBackBuffer(0, 0, 0, 1, pixels.data()));
    EXPECT_FALSE(m_device->readBackBuffer(0, 0, 1, 1, nullptr));
    // In 32 bits 1 + 0xFFFFFFFF wraps to 0, so a bounds check that simply adds x and width would
    // let this read through.
    EXPECT_FALSE(m_device->readBackBuffer(1, 1, 0xFFFFFFFFu, 1, pixels.data()));
}

TEST_F(GlRenderDevice, ASixteenBitBackBufferReadsItsOwnPixels)
{
    ASSERT_TRUE(m_device->reset(windowed(2, 1, eFormat::R5G6B5)));
    m_device->clear(0xFFFF0000);
    m_device->clearRect(1, 0, 2, 1, 0xFF00FF00);
    // Pixels come in the back buffer's own format, two bytes each: full red is 31 << 11 = 0xF800
    // and full green is 63 << 5 = 0x07E0.
    uint16_t pixels[2] = {};
    ASSERT_TRUE(m_device->readBackBuffer(0, 0, 2, 1, reinterpret_cast<uint8_t*>(pixels)));
    EXPECT_EQ(pixels[0], 0xF800);
    EXPECT_EQ(pixels[1], 0x07E0);
}

TEST_F(GlRenderDevice, ColoredLinesAndPointsDrawFromMemory)
{
    m_device->clear(0xFF000000);
    // The half pixel puts the line through the centres of row 6; on the border between two rows,
    // rounding would decide which one it fills.
    const os::sColorVertex line[2] = {{0.0f, 6.5f, 0, 0xFF00FF00}, {float(kSide), 6.5f, 0, 0xFF00FF00}};
    m_device->drawColored(os::ePrimitive::LineList, line, 1);
    // Points are 3 pixels wide.
    const os::sColorVertex point = {2.5f, 2.5f, 0, 0xFFFF0000};
    m_device->drawColored(os::ePrimitive::PointList, &point, 1);
    // A null vertex pointer has to be ignored, leaving the pixels drawn so far as they are.
    m_device->drawColored(os::ePrimitive::PointList, nullptr, 1);
    const std::vector<uint32_t> pixels = readPixels();
    for (unsigned x = 0; x < kSide; ++x)
        EXPECT_EQ(pixels[6 * kSide + x], 0xFF00FF00u) << x;
    for (unsigned y = 1; y <= 3; ++y)
        for (unsigned x = 1; x <= 3; ++x)
            EXPECT_EQ(pixels[y * kSide + x], 0xFFFF0000u) << x << ", " << y;
    // Centred on 2.5, the point spans 1 to 4, which is pixels 1 to 3; (0, 0) and (4, 4) lie just
    // past its corners.
    EXPECT_EQ(pixels[0], 0xFF000000u);
    EXPECT_EQ(pixels[4 * kSide + 4], 0xFF000000u);
}

TEST_F(GlRenderDevice, DrawsOutsideTheBuffersOrFromLockedBuffersDrawNothing)
{
    m_device->clear(0xFF000000);
    const auto vertices = m_device->createVertexBuffer(4);
    const auto indices = m_device->createIndexBuffer(6);
    os::sVertex* v = vertices->lock();
    // The remainder gives the column and the integer division the row: (0, 0), (8, 0), (0, 8), (8,
    // 8), an order that also works as a triangle strip.
    for (int i = 0; i < 4; ++i)
        v[i] = {float(i % 2) * kSide, float(i / 2) * kSide, 0, 0xFFFFFFFF, 0, 0};
    vertices->unlock();
    const uint16_t quad[6] = {0, 2, 1, 1, 2, 3};
    std::memcpy(indices->lock(), quad, sizeof(quad));
    indices->unlock();

    // Each call asks for too much: three triangles need 9 of 6 indices, four vertices from vertex
    // 1 end past the fourth, index 0xFFFFFFFF plus 6 wraps round to 5, and a strip of three
    // triangles needs 5 of 4 vertices.
    m_device->drawIndexed(*vertices, *indices, 0, 4, 0, 3);
    m_device->drawIndexed(*vertices, *indices, 1, 4, 0, 2);
    m_device->drawIndexed(*vertices, *indices, 0, 4, 0xFFFFFFFFu, 2);
    m_device->draw(*vertices, os::ePrimitive::TriangleStrip, 0, 3);
    ASSERT_TRUE(indices->lock());
    m_device->drawIndexed(*vertices, *indices, 0, 4, 0, 2);
    indices->unlock();
    EXPECT_EQ(readPixels(), std::vector<uint32_t>(kSide * kSide, 0xFF000000));

    // The same vertices within bounds fill the whole target, so the black result above came from
    // the refusals and not from bad vertices.
    m_device->draw(*vertices, os::ePrimitive::TriangleStrip, 0, 2);
    EXPECT_EQ(readPixels(), std::vector<uint32_t>(kSide * kSide, 0xFFFFFFFF));
}

TEST_F(GlRenderDevice, ALostDeviceDrawsNothingUntilItIsReset)
{
    m_device->clear(0xFF0000FF);
    // As traced below, the device answers Lost twice before NotReset, and then one reset fails.
    // The reset tried while it is still Lost fails as well, without using up that one failure.
    m_device->simulateDeviceLost(2, 1);
    EXPECT_FALSE(m_device->present());
    m_device->clear(0xFFFF0000);
    // The back buffer can still be read while the device is lost; it shows the blue from before,
    // so the red clear was dropped.
    EXPECT_EQ(readPixels()[0], 0xFF0000FFu);

    EXPECT_EQ(m_device->testCooperativeLevel(), os::eDeviceState::Lost);
    EXPECT_FALSE(m_device->reset(windowed(4, 2)));
    EXPECT_EQ(m_device->testCooperativeLevel(), os::eDeviceState::Lost);
    EXPECT_EQ(m_device->testCooperativeLevel(), os::eDeviceState::NotReset);
    // One reset fails as asked, then one fails while a dynamic buffer still exists.
    EXPECT_FALSE(m_device->reset(windowed(4, 2)));
    auto buffer = m_device->createVertexBuffer(4);
    EXPECT_FALSE(m_device->reset(windowed(4, 2)));
    // A failed reset leaves the device in NotReset, from where it can be tried again once the
    // buffer is gone.
    EXPECT_EQ(m_device->testCooperativeLevel(), os::eDeviceState::NotReset);
    buffer.reset();
    ASSERT_TRUE(m_device->reset(windowed(4, 2)));

    EXPECT_EQ(m_device->testCooperativeLevel(), os::eDeviceState::Ready);
    EXPECT_EQ(m_device->getParameters().width, 4u);
    EXPECT_EQ(m_device->getParameters().height, 2u);
    m_device->clear(0xFF00FF00);
    EXPECT_TRUE(m_device->present());
    EXPECT_EQ(readPixels(), std::vector<uint32_t>(8, 0xFF00FF00));
}

TEST_F(GlRenderDevice, TexturesSurviveAReset)
{
    const uint8_t red[4] = {0x00, 0x00, 0xFF, 0xFF};
    const auto texture = m_device->createTexture(1, 1, eFormat::A8R8G8B8, red);
    m_device->simulateDeviceLost();
    ASSERT_TRUE(m_device->reset(windowed(2, 2)));
    // The fixture's projection was made for 8 x 8 pixels, and the quad has to cover the new 2 x 2
    // ones.
    m_device->setProjection(pixelProjection(2, 2));
    os::sRenderState state;
    state.modulateTexture = true;
    m_device->setRenderState(state);
    m_device->setTexture(texture.get());
    drawQuad(0, 0, 2, 2);
    EXPECT_EQ(readPixels(), std::vector<uint32_t>(4, 0xFFFF0000));
}

} // namespace
