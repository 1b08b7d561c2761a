/*
 * Draws on real windows with the Direct3D 9 and the OpenGL device and reads the back buffer to
 * judge the result. sDeviceOnWindow pairs a window with its device, drawScene draws one frame
 * through many render states, and the parameterised test compares that frame between the two
 * devices pixel by pixel. Further tests take the Direct3D device through texture read-back, loss,
 * reset and full screen. The fallback tests check which device an automatic choice ends with; they
 * need an environment prepared outside the process, so they can't share a run.
 */
#include "engine/base/Exception.h"
#include "engine/os/Display.h"
#include "engine/os/GlLibrary.h"
#include "engine/os/RenderDevice.h"
#include "engine/os/Window.h"
#include "engine/os/windows/D3d9Library.h"
#include "engine/os/windows/Wmi.h"
#include "tests/common/PixelProjection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using os::eBlend;
using os::eDeviceKind;
using os::eFormat;
using test::pixelProjection;
using test::windowed;

// drawScene places everything by fixed coordinates inside 64 x 48, and pixelAt uses the width as
// its row length; a change here has to be carried into both.
constexpr unsigned kWidth = 64;
constexpr unsigned kHeight = 48;
// Channel steps the two devices' filtering and blending may differ by: a few of 256, or one step of a
// 5-bit channel (a window's Direct3D back buffer has the desktop's 8 bits, read back cut to 5).
constexpr int kTolerance = 3;
// One step of a 5-bit channel is 8 once widened to 8 bits, since readPixels shifts it left by 3.
constexpr int kTolerance16 = 8;

// A window made as the game makes it for that kind, and the device of that kind on it.
struct sDeviceOnWindow
{
    // Throws when no device of the kind can be made; the window, built first, is then destroyed
    // again. The fallback tests count on that exception.
    sDeviceOnWindow(eDeviceKind kind, const os::sPresentParameters& parameters)
        : window(std::make_unique<os::cWindow>("render test", parameters.width, parameters.height,
                                               os::isOpenGlFirst(kind))),
          device(os::createRenderDevice(*window, parameters, kind))
    {
        // Lets the tests give vertices in pixels. The projection fits this size only, so a test
        // that resets the device to another size and draws has to set it again.
        device->setProjection(pixelProjection(float(parameters.width), float(parameters.height)));
    }

    // The whole back buffer as 0xAARRGGBB values (R5G6B5 widened), rows top to bottom.
    std::vector<uint32_t> readPixels() const
    {
        // Asks the device and not the constructor's arguments, so the size and format are right
        // after a reset as well.
        const os::sPresentParameters& parameters = device->getParameters();
        const size_t count = size_t(parameters.width) * parameters.height;
        std::vector<uint8_t> bytes(count * os::getFormatSize(parameters.format));
        // ASSERT can't be used in a function that returns a value; after a failed read the test
        // goes on with zeros and is marked failed here.
        EXPECT_TRUE(device->readBackBuffer(0, 0, parameters.width, parameters.height, bytes.data()));
        std::vector<uint32_t> pixels(count);
        for (size_t i = 0; i < count; ++i)
        {
            if (parameters.format == eFormat::R5G6B5)
            {
                // The low byte comes first. 0xFFFF widens to 0xFFF8FCF8: red 31 << 19, green 63 <<
                // 10, blue 31 << 3. The low bits stay zero, so a full channel reads 0xF8 or 0xFC
                // and not 0xFF, which kTolerance16 has to cover.
                const uint32_t v = bytes[i * 2] | bytes[i * 2 + 1] << 8;
                pixels[i] = 0xFF000000u | ((v >> 11) << 19) | (((v >> 5) & 63) << 10) | ((v & 31) << 3);
            }
            else
                std::memcpy(&pixels[i], &bytes[i * 4], 4);
        }
        return pixels;
    }

    // Declared before the device, so it is made first and destroyed last: the device is built on
    // this window.
    std::unique_ptr<os::cWindow> window;
    std::unique_ptr<os::iRenderDevice> device;
};

struct sQuad
{
    // The left, top, right and bottom edges in pixels.
    float x0, y0, x1, y1;
    uint32_t color = 0xFFFFFFFF;
    // Values above 1 reach past the texture's edge and bring the addressing mode into play.
    float u1 = 1.0f; // texture coordinates from 0 to u1, v1
    float v1 = 1.0f;
};

// A quad through indices, or as a strip of two triangles.
void drawQuad(os::iRenderDevice& device, const sQuad& quad, bool strip = false)
{
    // Both buffers live only for this call. That matters to the reset test, where a live buffer
    // makes reset fail. A failed ASSERT leaves only this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE, here or around drawScene.
    const auto vertices = device.createVertexBuffer(4);
    ASSERT_TRUE(vertices);
    os::sVertex* v = vertices->lock();
    ASSERT_TRUE(v);
    // Top left, top right, bottom left, bottom right: the order a strip needs for its two
    // triangles to fill the quad.
    v[0] = {quad.x0, quad.y0, 0, quad.color, 0, 0};
    v[1] = {quad.x1, quad.y0, 0, quad.color, quad.u1, 0};
    v[2] = {quad.x0, quad.y1, 0, quad.color, 0, quad.v1};
    v[3] = {quad.x1, quad.y1, 0, quad.color, quad.u1, quad.v1};
    vertices->unlock();
    if (strip)
    {
        device.draw(*vertices, os::ePrimitive::TriangleStrip, 0, 2);
        return;
    }
    const auto indices = device.createIndexBuffer(6);
    ASSERT_TRUE(indices);
    // Both triangles turn the same way, and opposite to those of the strip. If one device dropped
    // triangles by the way they face, the two frames would differ.
    const uint16_t order[6] = {0, 2, 1, 1, 2, 3};
    std::memcpy(indices->lock(), order, sizeof(order));
    indices->unlock();
    device.drawIndexed(*vertices, *indices, 0, 4, 0, 2);
}

os::sRenderState blended(eBlend source, eBlend destination)
{
    // Starts from a fresh state, so an alpha test, filter or addressing mode set for an earlier
    // quad does not carry over.
    os::sRenderState state;
    state.alphaBlend = true;
    state.srcBlend = source;
    state.destBlend = destination;
    // The texel is multiplied by the vertex colour.
    state.modulateTexture = true;
    return state;
}

// A frame that takes every state the sprite batch and the debug drawing set: each texture format,
// both filters, the three addressing modes, the four blends, the alpha test, untextured quads,
// strips, lines and points, a cleared rectangle.
void drawScene(os::iRenderDevice& device)
{
    // 4 x 4, a checker of colours with transparent holes and half-transparent texels.
    std::vector<uint32_t> checker(16);
    // The test for 5 comes first: texels 0, 5, 10 and 15 are transparent, although 15 divides by 3
    // too; 3, 6, 9 and 12 are half-transparent white. The largest product, 14 * 0x0F1F2F =
    // 0xD3B492, stays within 24 bits, so the alpha of the rest remains 0xFF.
    for (unsigned i = 0; i < 16; ++i)
        checker[i] = (i % 5 == 0) ? 0x00FF00FFu : (i % 3 == 0 ? 0x80FFFFFFu : 0xFF000000u | (i * 0x0F1F2F));
    const auto argb = device.createTexture(4, 4, eFormat::A8R8G8B8, reinterpret_cast<const uint8_t*>(checker.data()));
    // Opaque blue, half-transparent green, opaque red and transparent white, with the alpha in the
    // top four bits.
    const uint16_t argb4[4] = {0xF00F, 0x80F0, 0xFF00, 0x0FFF};
    const auto sixteen = device.createTexture(2, 2, eFormat::A4R4G4B4, reinterpret_cast<const uint8_t*>(argb4));
    const uint16_t rgb565[4] = {0xF800, 0x07E0, 0x001F, 0xFFFF};
    const auto rgb16 = device.createTexture(2, 2, eFormat::R5G6B5, reinterpret_cast<const uint8_t*>(rgb565));
    // Two rows of two 3-byte texels, 6 bytes each, with no padding between the rows.
    const uint8_t rgb24[12] = {0x10, 0x20, 0x80, 0x80, 0x20, 0x10, 0x40, 0x40, 0x40, 0x00, 0x60, 0x00};
    const auto rgb = device.createTexture(2, 2, eFormat::R8G8B8, rgb24);
    // The top bytes differ from texel to texel but are not alpha in this format; a device that
    // took them for it would read the texture wrongly.
    const uint32_t xrgb[4] = {0x00FFFFFF, 0x12808080, 0x34FF8000, 0x5600FF80};
    const auto opaque = device.createTexture(2, 2, eFormat::X8R8G8B8, reinterpret_cast<const uint8_t*>(xrgb));
    // Leaves before beginScene when a texture is missing, so no scene is left open.
    ASSERT_TRUE(argb && sixteen && rgb16 && rgb && opaque);

    // The whole frame first: clearRect's green would otherwise be wiped out.
    device.clear(0xFF203040);
    device.clearRect(2, 2, 10, 8, 0xFF00FF00);
    device.beginScene();

    os::sRenderState state = blended(eBlend::SrcAlpha, eBlend::InvSrcAlpha);
    state.alphaTest = true;
    device.setRenderState(state);
    device.setTexture(argb.get());
    drawQuad(device, {12, 2, 24, 14});
    state.filter = os::eFilter::Linear;
    // With coordinates up to 1.5 over 12 pixels, the texture ends after 8; the last 4 repeat its
    // edge texels.
    state.addressU = state.addressV = os::eAddress::Clamp;
    device.setRenderState(state);
    drawQuad(device, {26, 2, 38, 14, 0x80FF8040, 1.5f, 1.5f});

    // Drops the alpha test, the linear filter and the clamping of the quad before, and keeps the
    // same blend.
    state = blended(eBlend::SrcAlpha, eBlend::InvSrcAlpha);
    device.setRenderState(state);
    device.setTexture(sixteen.get());
    drawQuad(device, {40, 2, 52, 14, 0xFFFFFFFF, 2.0f, 2.0f});

    state.filter = os::eFilter::Linear;
    // Coordinates up to 2 show the texture once as it is and once turned round, in each direction.
    state.addressU = state.addressV = os::eAddress::Mirror;
    device.setRenderState(state);
    device.setTexture(rgb16.get());
    drawQuad(device, {2, 16, 18, 32, 0xFFFFFFFF, 2.0f, 2.0f});

    device.setRenderState(blended(eBlend::One, eBlend::One));
    device.setTexture(rgb.get());
    // The grey vertex colour halves each texel before it is added. A texel channel of 0x40 adds
    // 0x20, which turns the background 0x203040 into 0x405060.
    drawQuad(device, {20, 16, 36, 32, 0xFF808080});

    // Multiplies what is already there by the texel. The quad overlaps the added one from x 30 to
    // 36 and y 20 to 32, so the order of the two draws shows in the frame.
    device.setRenderState(blended(eBlend::DestColor, eBlend::Zero));
    device.setTexture(opaque.get());
    drawQuad(device, {30, 20, 46, 36});

    // Modulating without a texture draws the vertex colour.
    device.setRenderState(blended(eBlend::One, eBlend::Zero));
    // One and Zero replace what lies beneath, so this quad has one exact colour, which the frame
    // test checks at (55, 22).
    device.setTexture(nullptr);
    drawQuad(device, {48, 16, 62, 30, 0xFFC08020});

    // The state is still One and Zero: the blend ignores alpha, and the colour stored in
    // transparent texels is written as well.
    device.setTexture(argb.get());
    drawQuad(device, {38, 34, 62, 46, 0xFFFFFFFF, 1.0f, 1.0f}, true);

    // Ends and points lie at half pixels, away from the whole-pixel borders the quads use, so
    // rounding does not choose between two neighbouring pixels.
    const os::sColorVertex line[2] = {{2.5f, 40.5f, 0, 0xFFFF0000}, {36.5f, 40.5f, 0, 0xFFFF0000}};
    device.drawColored(os::ePrimitive::LineList, line, 1);
    const os::sColorVertex points[3] = {
        {6.5f, 44.5f, 0, 0xFF00FFFF}, {14.5f, 44.5f, 0, 0xFFFFFF00}, {22.5f, 44.5f, 0, 0xFFFFFFFF}};
    device.drawColored(os::ePrimitive::PointList, points, 3);
    device.endScene();
}

int channelDifference(uint32_t a, uint32_t b)
{
    // The largest of the four channel differences, alpha included: 0xFF00FF00 against 0xFF00FC00
    // gives 3.
    int largest = 0;
    for (int shift = 0; shift < 32; shift += 8)
        largest = std::max(largest, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return largest;
}

// Holds only for a frame kWidth pixels wide, and doesn't check x and y.
uint32_t pixelAt(const std::vector<uint32_t>& pixels, unsigned x, unsigned y) { return pixels[y * kWidth + x]; }

struct sFrameCase
{
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    eFormat format;
};

class WindowsRenderDevice : public testing::TestWithParam<sFrameCase>
{
};

TEST_P(WindowsRenderDevice, BothDevicesDrawTheSameFrame)
{
    std::vector<uint32_t> frames[2];
    const eDeviceKind kinds[2] = {eDeviceKind::Direct3d9, eDeviceKind::OpenGl};
    const char* names[2] = {"Direct3D 9", "OpenGL 3.3"};
    for (int i = 0; i < 2; ++i)
    {
        // Lives for one round of the loop: the first window and device are gone before the second
        // pair is made.
        sDeviceOnWindow drawing(kinds[i], windowed(kWidth, kHeight, GetParam().format));
        // Makes sure two different devices are compared; a device standing in for the other would
        // match itself and prove nothing.
        ASSERT_EQ(drawing.device->getInfo().api, names[i]);
        ASSERT_NO_FATAL_FAILURE(drawScene(*drawing.device));
        frames[i] = drawing.readPixels();
    }
    const std::vector<uint32_t>& direct3d = frames[0];
    // The frame drew: the cleared rectangle, the background, the untextured quad where they stand.
    const int exact = GetParam().format == eFormat::R5G6B5 ? kTolerance16 : 0;
    // Two frames that both stayed blank would also be alike, so three known colours are checked
    // first. Only the Direct3D frame needs this, as the comparison below ties the OpenGL frame to
    // it. With 32 bits the colours must be exact.
    EXPECT_LE(channelDifference(pixelAt(direct3d, 5, 5), 0xFF00FF00), exact);
    EXPECT_LE(channelDifference(pixelAt(direct3d, 1, 1), 0xFF203040), exact);
    EXPECT_LE(channelDifference(pixelAt(direct3d, 55, 22), 0xFFC08020), exact);
    const int tolerance = GetParam().format == eFormat::R5G6B5 ? kTolerance16 : kTolerance;
    unsigned differing = 0;
    int largest = 0;
    for (unsigned y = 0; y < kHeight; ++y)
        for (unsigned x = 0; x < kWidth; ++x)
        {
            const int difference = channelDifference(pixelAt(frames[0], x, y), pixelAt(frames[1], x, y));
            largest = std::max(largest, difference);
            if (difference > tolerance)
            {
                ++differing;
                // Each differing pixel is reported with its place and both colours; the pattern
                // tells a shifted edge from a wrong blend.
                ADD_FAILURE() << "(" << x << ", " << y << "): Direct3D 9 " << std::hex << pixelAt(frames[0], x, y)
                              << ", OpenGL " << pixelAt(frames[1], x, y);
            }
        }
    EXPECT_EQ(differing, 0u);
    std::printf("%s: largest channel difference %d\n", GetParam().name, largest);
}

// The last argument names the runs, so one format can be picked by a filter ending in /R5G6B5.
INSTANTIATE_TEST_SUITE_P(BackBuffers, WindowsRenderDevice,
                         testing::Values(sFrameCase{"X8R8G8B8", eFormat::X8R8G8B8},
                                         sFrameCase{"R5G6B5", eFormat::R5G6B5}),
                         [](const testing::TestParamInfo<sFrameCase>& frame) { return std::string(frame.param.name); });

struct sTexelCase
{
    const char* name;
    eFormat format;
    std::vector<uint8_t> texels; // 2 x 1
    // Equal to texels except for X8R8G8B8, whose unused fourth byte comes back as 0xFF.
    std::vector<uint8_t> readBack;
};

TEST(WindowsDirect3dDevice, TexturesReadBackAsWritten)
{
    const sTexelCase cases[] = {
        {"A8R8G8B8", eFormat::A8R8G8B8, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"X8R8G8B8 reads 0xFF unused", eFormat::X8R8G8B8, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 0xFF, 5, 6, 7, 0xFF}},
        {"A4R4G4B4", eFormat::A4R4G4B4, {0x21, 0x43, 0xBA, 0xDC}, {0x21, 0x43, 0xBA, 0xDC}},
        {"R5G6B5", eFormat::R5G6B5, {0x1F, 0xF8, 0xE0, 0x07}, {0x1F, 0xF8, 0xE0, 0x07}},
        {"R8G8B8", eFormat::R8G8B8, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}},
    };
    // Called before the window is made, as in the other tests that use it.
    os::useOffscreenVideo();
    sDeviceOnWindow drawing(eDeviceKind::Direct3d9, windowed(8, 8));
    for (const sTexelCase& c : cases)
    {
        const auto texture = drawing.device->createTexture(2, 1, c.format, c.texels.data());
        ASSERT_TRUE(texture) << c.name;
        EXPECT_EQ(texture->getWidth(), 2u);
        EXPECT_EQ(texture->getFormat(), c.format);
        // read() is given no size, so the buffer must already hold the whole texture: 2 x 1 texels
        // of 2, 3 or 4 bytes, with no row padding.
        std::vector<uint8_t> read(c.readBack.size());
        texture->read(read.data());
        EXPECT_EQ(read, c.readBack) << c.name;
    }
    const uint8_t texel[4] = {};
    EXPECT_FALSE(drawing.device->createTexture(0, 1, eFormat::A8R8G8B8, texel));
    // 1 << 20 is 1048576 texels wide, while texel holds one. The size has to be refused before any
    // texels are read, and the refusal is a null pointer, not an exception.
    EXPECT_FALSE(drawing.device->createTexture(1 << 20, 1, eFormat::A8R8G8B8, texel));
}

// The lost device's round: lost while the test says so, a reset refused while a dynamic buffer
// lives and while the device fails it, then drawing again with the textures it had.
TEST(WindowsDirect3dDevice, ALostDeviceIsResetOnceItsBuffersAreReleased)
{
    os::useOffscreenVideo();
    sDeviceOnWindow drawing(eDeviceKind::Direct3d9, windowed(kWidth, kHeight));
    os::iRenderDevice& device = *drawing.device;
    const uint32_t red = 0xFFFF0000;
    const auto texture = device.createTexture(1, 1, eFormat::A8R8G8B8, reinterpret_cast<const uint8_t*>(&red));
    ASSERT_TRUE(texture);
    // Kept alive on purpose through the first reset below, which has to fail because of it.
    auto buffer = device.createVertexBuffer(16);
    ASSERT_TRUE(buffer);

    // One answer of Lost, then one reset that fails. The calls below use these up in order, so an
    // extra testCooperativeLevel or reset in between would shift the expected results.
    device.simulateDeviceLost(1, 1);
    EXPECT_FALSE(device.present());
    EXPECT_FALSE(device.createVertexBuffer(4));
    EXPECT_EQ(device.testCooperativeLevel(), os::eDeviceState::Lost);
    EXPECT_EQ(device.testCooperativeLevel(), os::eDeviceState::NotReset);
    // Refused for the live buffer; the simulated failure is still to come.
    EXPECT_FALSE(device.reset(windowed(32, 24)));
    buffer.reset();
    // The buffer is gone, and this attempt uses up the one simulated failure, so the next one
    // succeeds.
    EXPECT_FALSE(device.reset(windowed(32, 24)));
    ASSERT_TRUE(device.reset(windowed(32, 24)));
    EXPECT_EQ(device.testCooperativeLevel(), os::eDeviceState::Ready);
    EXPECT_EQ(device.getParameters().width, 32u);

    // A real reset again, with a buffer drawn from and released just before.
    device.setProjection(pixelProjection(32, 24));
    device.clear(0xFF000000);
    device.beginScene();
    device.setRenderState(blended(eBlend::One, eBlend::Zero));
    // Made before the loss and not made again: the texture has to survive the resets.
    device.setTexture(texture.get());
    ASSERT_NO_FATAL_FAILURE(drawQuad(device, {0, 0, 32, 24}));
    device.endScene();
    // Works only because drawQuad released its buffers when it returned.
    ASSERT_TRUE(device.reset(windowed(kWidth, kHeight)));
    device.setProjection(pixelProjection(kWidth, kHeight));
    device.clear(0xFF000000);
    device.beginScene();
    // Neither the render state nor the texture is set again after the reset, so the device has to
    // bring both back itself for this quad to come out red.
    ASSERT_NO_FATAL_FAILURE(drawQuad(device, {0, 0, float(kWidth), float(kHeight)}));
    device.endScene();
    const std::vector<uint32_t> pixels = drawing.readPixels();
    // The frame was cleared to black, so a pixel the quad missed, or a lost texture, lowers the
    // count.
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), red), std::ptrdiff_t(pixels.size()));
    EXPECT_TRUE(device.present());
}

// Full screen and back: the exclusive screen takes the desktop's size, the window its own again.
TEST(WindowsDirect3dDevice, FullScreenAndBackKeepsDrawing)
{
    sDeviceOnWindow drawing(eDeviceKind::Direct3d9, windowed(kWidth, kHeight));
    const os::sDisplayMode desktop = os::getDesktopMode();
    // The desktop must be larger than the window, or going back to the window's size below would
    // prove little.
    ASSERT_GT(desktop.width, kWidth);
    os::iRenderDevice& device = *drawing.device;
    os::sPresentParameters fullscreen = windowed(desktop.width, desktop.height);
    fullscreen.fullscreen = true;
    ASSERT_TRUE(device.reset(fullscreen));
    device.clear(0xFF102030);
    EXPECT_TRUE(device.present());
    // Cleared again because the back buffer's content can't be relied on after a present.
    device.clear(0xFF102030);
    uint32_t corner = 0;
    // Reading the last pixel at the bottom right shows that the back buffer really has the
    // desktop's size.
    ASSERT_TRUE(
        device.readBackBuffer(desktop.width - 1, desktop.height - 1, 1, 1, reinterpret_cast<uint8_t*>(&corner)));
    EXPECT_EQ(corner, 0xFF102030);
    ASSERT_TRUE(device.reset(windowed(kWidth, kHeight)));
    // The window itself has to shrink back, not only the back buffer.
    EXPECT_EQ(drawing.window->getClientSize(), Point(kWidth, kHeight));
    device.clear(0xFF405060);
    const std::vector<uint32_t> pixels = drawing.readPixels();
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0xFF405060u), std::ptrdiff_t(pixels.size()));
    EXPECT_TRUE(device.present());
}

// Run alone, with Direct3D 9's library kept from loading (WINEDLLOVERRIDES=d3d9=d).
TEST(WindowsRenderFallback, OpenGlDrawsWithoutDirect3d)
{
    os::useOffscreenVideo();
    sDeviceOnWindow drawing(eDeviceKind::Automatic, windowed(8, 8));
    EXPECT_EQ(drawing.device->getInfo().api, "OpenGL 3.3");
    drawing.device->clear(0xFF336699);
    EXPECT_EQ(drawing.readPixels()[0], 0xFF336699u);
    // The hardware check names the video controller WMI knows.
    EXPECT_FALSE(os::queryD3d9Adapter());
    // One property is asked for, so it is element 0 of each object. The list is checked for being
    // empty before front() is used.
    const std::vector<os::WmiObject> controllers = os::queryWmi(L"Win32_VideoController", {L"Name"});
    ASSERT_FALSE(controllers.empty());
    EXPECT_EQ(os::queryGraphicsAdapterName(), controllers.front()[0]);
}

// Run alone, in a fresh process: the OpenGL device asked for takes the video memory from WMI and makes
// no Direct3D device for it; the hardware check's Direct3D figures are read apart.
TEST(WindowsRenderFallback, OpenGlAskedForLeavesDirect3dAlone)
{
    os::useOffscreenVideo();
    sDeviceOnWindow drawing(eDeviceKind::OpenGl, windowed(8, 8));
    const std::vector<os::WmiObject> controllers = os::queryWmi(L"Win32_VideoController", {L"AdapterRAM"});
    ASSERT_FALSE(controllers.empty());
    // WMI hands the figure over as text, so the number is turned into text for the comparison.
    EXPECT_EQ(std::to_string(drawing.device->getInfo().videoMemory), controllers.front()[0]);
    // Asked only after the device's own figure has been checked, so that figure can't come from
    // this query.
    const std::optional<os::sD3d9Adapter>& adapter = os::queryD3d9Adapter();
    ASSERT_TRUE(adapter);
    // Printed and not compared, as the two sources need not agree.
    std::printf("OpenGL device %llu bytes (WMI), Direct3D 9 %llu bytes\n",
                static_cast<unsigned long long>(drawing.device->getInfo().videoMemory),
                static_cast<unsigned long long>(adapter->videoMemory));
}

// Run alone, with OpenGL held below 3.3 (MESA_GL_VERSION_OVERRIDE=3.0).
TEST(WindowsRenderFallback, Direct3dDrawsWhereOpenGlIsTooOld)
{
    os::useOffscreenVideo();
    sDeviceOnWindow drawing(eDeviceKind::Automatic, windowed(8, 8));
    EXPECT_EQ(drawing.device->getInfo().api, "Direct3D 9");
    EXPECT_FALSE(drawing.device->getInfo().adapter.empty());
    EXPECT_GT(drawing.device->getInfo().videoMemory, 0u);
    // Falling back belongs to the automatic choice; a device asked for by its kind throws when it
    // can't be made.
    EXPECT_THROW(sDeviceOnWindow(eDeviceKind::OpenGl, windowed(8, 8)), Debug::Exception);
}

// Run alone, with both kept away: the message names each and what to update.
TEST(WindowsRenderFallback, WithoutEitherTheMessageNamesWhatToUpdate)
{
    os::useOffscreenVideo();
    try
    {
        sDeviceOnWindow drawing(eDeviceKind::Automatic, windowed(8, 8));
        // Reached only if a device was made after all; the message says which.
        FAIL() << "made " << drawing.device->getInfo().api;
    }
    catch (const Debug::Exception& error)
    {
        const std::string message = error.getMessage().toUtf8();
        // The automatic choice has to report both attempts, each under its device's name, not just
        // the last one to fail.
        EXPECT_NE(message.find("Direct3D 9: "), std::string::npos) << message;
        EXPECT_NE(message.find("OpenGL 3.3: "), std::string::npos) << message;
        EXPECT_NE(message.find("Update the graphics card's driver"), std::string::npos) << message;
    }
}

} // namespace
