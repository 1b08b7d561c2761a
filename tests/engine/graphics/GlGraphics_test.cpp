/*
 * Tests the sprite renderer from its settings to the pixels on the screen. Sprites pass through
 * beginFrame, lockBuffers, drawSprite, unlockBuffers and endFrame, and the result is read from the
 * back buffer or from the events and counts the renderer reports. The fixture owns the settings,
 * the window and the renderer; settings take effect when start() builds the renderer or at a
 * requested reset, and textures can be made only after start() because they need its device.
 */
#include "engine/base/MathUtils.h"
#include "engine/base/Sprite.h"
#include "engine/base/iSettings.h"
#include "engine/base/iTexture.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/iTextureData.h"
#include "engine/os/Display.h"
#include "engine/os/Window.h"

#include "tests/common/FakeSettings.h"
#include "tests/common/ImageTexture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Colours are written as alpha, red, green, blue from the top byte down. The screen reads back
// with full alpha, so an untouched pixel equals kBlack and not 0.
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kWhite = 0xFFFFFFFF;

// The renderer's events in order, and the counts of the last rendered frame.
class cEventLog
{
public:
    explicit cEventLog(cGraphics& graphics) : m_graphics(graphics)
    {
        graphics.onDeviceLost.add(new MethodDelegate0<cEventLog, void>(this, &cEventLog::onLost));
        graphics.onDeviceRestored.add(new MethodDelegate0<cEventLog, void>(this, &cEventLog::onRestored));
        graphics.onFrameRendered.add(new MethodDelegate0<cEventLog, void>(this, &cEventLog::onRendered));
    }
    // The log must be destroyed before the renderer it refers to. Each remove() gets a new
    // delegate for the same object and method, so it has to match by what is called and not by
    // pointer; a subscription left behind would call into a dead log.
    ~cEventLog()
    {
        m_graphics.onDeviceLost.remove(new MethodDelegate0<cEventLog, void>(this, &cEventLog::onLost));
        m_graphics.onDeviceRestored.remove(new MethodDelegate0<cEventLog, void>(this, &cEventLog::onRestored));
        m_graphics.onFrameRendered.remove(new MethodDelegate0<cEventLog, void>(this, &cEventLog::onRendered));
    }

    std::vector<std::string> events;
    unsigned triangles = 0;
    unsigned batches = 0;

private:
    void onLost() { events.push_back("lost"); }
    void onRestored() { events.push_back("restored"); }
    void onRendered()
    {
        events.push_back("rendered");
        // Copied during the event and overwritten each time, not summed. A skipped frame raises no
        // event and leaves the numbers of the last rendered one.
        triangles = m_graphics.getFrameTriangles();
        batches = m_graphics.getFrameBatches();
    }

    cGraphics& m_graphics;
};

class GlGraphics : public testing::Test
{
protected:
    GlGraphics()
    {
        // The game size equals the window size used in start(), so without scaling one game unit
        // is one pixel and the tests can name pixels directly.
        m_settings.values = {{"Graphics/width", "32"}, {"Graphics/height", "24"}};
    }
    // The forced desktop mode is not part of the fixture and would carry over into the next test.
    // Clearing it here also covers tests that an ASSERT ended early.
    ~GlGraphics() override { os::setDesktopModeForTests(nullptr); }

    // To start again within a test, reset m_graphics and then m_window first. Assigning over a
    // live renderer would build the new one while the old one still exists, and a second renderer
    // throws.
    void start()
    {
        m_window = std::make_unique<os::cWindow>("graphics test", 32, 24, true);
        m_graphics = std::make_unique<cGraphics>(*m_window);
    }

    std::unique_ptr<test::ImageTexture> makeTexture(unsigned width, unsigned height, const std::vector<uint32_t>& argb)
    {
        // Takes width * height texels, row by row from the top.
        return std::make_unique<test::ImageTexture>(m_graphics->getDevice(), width, height, argb);
    }

    // A sprite of the whole texture with its top-left corner at (x, y).
    sSprite spriteAt(test::ImageTexture& texture, float x, float y, Matrix3& world)
    {
        sSprite sprite;
        sprite.texture = &texture;
        sprite.rect = Rect(Vector2(0, 0), texture.region.size);
        // The world matrix places the centre of the quad, hence the added half size: a 4 x 4
        // texture at (10, 5) gets the translation (12, 7).
        world.setTranslation(Vector2(x, y) + texture.region.size * 0.5f);
        // The sprite holds only pointers, so the matrix and the texture must outlive the draw, and
        // sprites at different places need a matrix each.
        sprite.world = &world;
        return sprite;
    }

    // Draws one frame of the sprites.
    void drawFrame(const std::vector<sSprite>& sprites)
    {
        // The order is required: a sprite is accepted only inside a frame and after the lock.
        m_graphics->beginFrame();
        m_graphics->lockBuffers();
        for (const sSprite& sprite : sprites)
            m_graphics->drawSprite(sprite);
        m_graphics->unlockBuffers();
        m_graphics->endFrame();
    }

    // The back buffer, rows top to bottom.
    std::vector<uint32_t> readScreen()
    {
        // The size is that of the real screen, which is larger than the game size when the display
        // is scaled up.
        const Point size = m_graphics->getScreenSize();
        std::vector<uint32_t> pixels(size_t(size.x) * size.y);
        EXPECT_TRUE(m_graphics->getDevice().readBackBuffer(0, 0, size.x, size.y,
                                                           reinterpret_cast<uint8_t*>(pixels.data())));
        return pixels;
    }
    uint32_t pixelAt(const std::vector<uint32_t>& pixels, int x, int y) const
    {
        // Rows are as long as the current screen is wide, so the pixels must have been read at the
        // present screen size. There is no bounds check.
        return pixels[size_t(y) * m_graphics->getScreenWidth() + x];
    }

    test::FakeSettings m_settings;
    std::unique_ptr<os::cWindow> m_window;
    std::unique_ptr<cGraphics> m_graphics;
};

TEST_F(GlGraphics, ACheckerboardLandsOnExactlyItsPixels)
{
    start();
    ASSERT_FALSE(m_graphics->isScaled());
    std::vector<uint32_t> checker(16);
    // Row plus column decides the colour: texel 0 is blue, texel 1 red, and texel 4, the start of
    // the second row, red again.
    for (unsigned i = 0; i < 16; ++i)
        checker[i] = (i / 4 + i % 4) % 2 ? kRed : kBlue;
    const auto texture = makeTexture(4, 4, checker);
    Matrix3 world;
    drawFrame({spriteAt(*texture, 10, 5, world)});

    const std::vector<uint32_t> pixels = readScreen();
    // The loops take in two pixels more on each side than the 4 x 4 sprite covers, so a shifted or
    // spilling quad shows.
    for (int y = 3; y < 11; ++y)
        for (int x = 8; x < 16; ++x)
        {
            const bool inside = x >= 10 && x < 14 && y >= 5 && y < 9;
            const uint32_t expected = inside ? checker[(y - 5) * 4 + (x - 10)] : kBlack;
            EXPECT_EQ(pixelAt(pixels, x, y), expected) << x << ", " << y;
        }
}

struct sBlendCase
{
    const char* name;
    unsigned flags;
    uint32_t halfAlpha; // a green texel of alpha 128 over red
    uint32_t noAlpha;   // a green texel of alpha 0 over red
};

TEST_F(GlGraphics, EachBlendFlagMixesWithWhatLiesBelow)
{
    // Normal blending at alpha 128 keeps 127 of the red and adds 128 of green, giving 7F8000.
    // Additive keeps all the red, giving FF8000. Overlay about halves the red and adds no green.
    // Ignoring alpha writes the texel's colour even where its alpha is 0.
    const sBlendCase cases[] = {
        {"normal", 0, 0xFF7F8000, kRed},
        {"additive", UI::BLEND_ADDITIVE, 0xFFFF8000, kRed},
        {"overlay", UI::BLEND_OVERLAY, 0xFF800000, kRed},
        {"overlay wins over additive", UI::BLEND_OVERLAY | UI::BLEND_ADDITIVE, 0xFF800000, kRed},
        {"ignore alpha", UI::BLEND_IGNORE_ALPHA, kGreen, kGreen},
    };
    start();
    const auto background = makeTexture(1, 1, {kRed});
    const auto texture = makeTexture(2, 1, {0x8000FF00, 0x0000FF00});
    for (const sBlendCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        Matrix3 under;
        sSprite red = spriteAt(*background, 0, 0, under);
        red.rect = Rect(Vector2(0, 0), Vector2(4, 4));
        // spriteAt() centred the quad for a 1 x 1 texture; with the rectangle widened to 4 x 4 the
        // centre must move to (2, 2) for the quad to start at the origin.
        under.setTranslation(Vector2(2, 2));
        Matrix3 world;
        sSprite sprite = spriteAt(*texture, 1, 1, world);
        sprite.flags = test.flags;
        drawFrame({red, sprite});
        const std::vector<uint32_t> pixels = readScreen();
        EXPECT_EQ(pixelAt(pixels, 1, 1), test.halfAlpha);
        EXPECT_EQ(pixelAt(pixels, 2, 1), test.noAlpha);
        // The sprite covers columns 1 and 2, so this pixel shows that the background beside it is
        // untouched.
        EXPECT_EQ(pixelAt(pixels, 3, 1), kRed);
    }
}

TEST_F(GlGraphics, TheFilteringFlagBlendsNeighbouringTexels)
{
    start();
    const auto texture = makeTexture(2, 1, {kBlack, kWhite});
    for (const unsigned flags : {0u, unsigned(UI::BLEND_USE_FILTERING)})
    {
        Matrix3 world;
        world.setScale(Vector2(8, 4));
        // The third row of the matrix holds the translation. The 2 x 1 rectangle scaled by 8 and 4
        // is 16 x 4, centred on (8, 8).
        world.m[2][0] = 8;
        world.m[2][1] = 8;
        sSprite sprite;
        sprite.texture = texture.get();
        sprite.rect = Rect(Vector2(0, 0), Vector2(2, 1));
        sprite.world = &world;
        sprite.flags = flags;
        sprite.addressU = sprite.addressV = UI::TEXTURE_ADDRESS_CLAMP;
        drawFrame({sprite});
        // The quad spans x 0..16; the texel centres fall on x 4 and 12.
        const std::vector<uint32_t> pixels = readScreen();
        // The two texels meet at x 8. Pixel 8 has its centre at 8.5, so without filtering it is
        // plainly white and pixel 7 black, while filtering gives it a mix of both.
        const uint32_t middle = pixelAt(pixels, 8, 8);
        if (flags)
        {
            EXPECT_NE(middle, kBlack);
            EXPECT_NE(middle, kWhite);
        }
        else
        {
            EXPECT_EQ(pixelAt(pixels, 7, 8), kBlack);
            EXPECT_EQ(middle, kWhite);
        }
    }
}

struct sAddressCase
{
    const char* name;
    int addressU;
    // The expected colours of the four pixels from x 3 on, left to right.
    uint32_t row[4];
};

TEST_F(GlGraphics, EachAddressModeReadsPastTheTextureEdgeItsOwnWay)
{
    // A rectangle twice the texture's width, with V wrapping so the quad keeps its full size.
    const sAddressCase cases[] = {
        {"wrap", UI::TEXTURE_ADDRESS_WRAP, {kRed, kGreen, kRed, kGreen}},
        {"clamp", UI::TEXTURE_ADDRESS_CLAMP, {kRed, kGreen, kGreen, kGreen}},
        {"mirror", UI::TEXTURE_ADDRESS_MIRROR, {kRed, kGreen, kGreen, kRed}},
    };
    start();
    const auto texture = makeTexture(2, 1, {kRed, kGreen});
    for (const sAddressCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        Matrix3 world;
        sSprite sprite = spriteAt(*texture, 3, 2, world);
        sprite.rect = Rect(Vector2(0, 0), Vector2(4, 1));
        // The rectangle is now 4 wide, so the centre moves to 3 + 4 / 2 = 5 to keep the left edge
        // at x 3.
        world.setTranslation(Vector2(5, 2.5f));
        sprite.addressU = test.addressU;
        sprite.addressV = UI::TEXTURE_ADDRESS_WRAP;
        drawFrame({sprite});
        const std::vector<uint32_t> pixels = readScreen();
        // Pixels 2 and 3 lie past the texture's edge: wrapping starts over with red and green,
        // clamping repeats the green, mirroring runs back through green to red.
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(pixelAt(pixels, 3 + x, 2), test.row[x]) << x;
    }
}

TEST_F(GlGraphics, AClampedSpriteIsTrimmedToItsStoredPixelsWhereTheWholeRectangleWouldBe)
{
    start();
    const auto texture = makeTexture(2, 1, {kRed, kGreen});
    Matrix3 world;
    sSprite sprite = spriteAt(*texture, 3, 2, world);
    // Two columns more on each side than the image has.
    sprite.rect = Rect(Vector2(-2, 0), Vector2(4, 1));
    // The rectangle is 6 wide and centred on 6, so it would span x 3 to 9. Stored columns 0 and 1
    // then fall on pixels 5 and 6, and the rest stays black instead of repeating the edge colours.
    world.setTranslation(Vector2(6, 2.5f));
    sprite.addressU = sprite.addressV = UI::TEXTURE_ADDRESS_CLAMP;
    drawFrame({sprite});
    const std::vector<uint32_t> pixels = readScreen();
    const uint32_t row[6] = {kBlack, kBlack, kRed, kGreen, kBlack, kBlack};
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(pixelAt(pixels, 3 + x, 2), row[x]) << x;

    // Wholly outside its stored pixels: nothing.
    sprite.rect = Rect(Vector2(3, 0), Vector2(5, 1));
    drawFrame({sprite});
    EXPECT_EQ(readScreen(), std::vector<uint32_t>(32 * 24, kBlack));
}

TEST_F(GlGraphics, RotationTurnsTheQuadAboutItsCentre)
{
    start();
    const auto texture = makeTexture(2, 1, {kRed, kGreen});
    Matrix3 world;
    world.rotate(Math::halfPi);
    // Turned, the 2 x 1 quad is 1 wide and 2 high. The centre (10.5, 10) makes it cover pixels
    // (10, 9) and (10, 10) exactly.
    world.m[2][0] = 10.5f;
    world.m[2][1] = 10.0f;
    sSprite sprite;
    sprite.texture = texture.get();
    sprite.rect = Rect(Vector2(0, 0), Vector2(2, 1));
    sprite.world = &world;
    drawFrame({sprite});
    std::vector<uint32_t> pixels = readScreen();
    // The left texel turns to the top.
    EXPECT_EQ(pixelAt(pixels, 10, 9), kRed);
    EXPECT_EQ(pixelAt(pixels, 10, 10), kGreen);
    EXPECT_EQ(pixelAt(pixels, 9, 9), kBlack);
    EXPECT_EQ(pixelAt(pixels, 11, 10), kBlack);
    EXPECT_EQ(pixelAt(pixels, 10, 11), kBlack);

    // Stored a quarter turn clockwise in the image: a 1 x 2 column shows as a 2 x 1 row.
    const auto column = makeTexture(1, 2, {kBlue, kGreen});
    // The region is given the size as shown, 2 x 1, although the image is stored as 1 x 2. With
    // the rotated flag the renderer has to turn the texture coordinates, which brings the upper
    // texel, blue, to the left.
    column->region.size = column->region.logicalSize = Vector2(2, 1);
    column->region.rotated = true;
    Matrix3 place;
    sSprite stored;
    stored.texture = column.get();
    stored.rect = Rect(Vector2(0, 0), Vector2(2, 1));
    place.setTranslation(Vector2(5, 3.5f));
    stored.world = &place;
    drawFrame({stored});
    pixels = readScreen();
    EXPECT_EQ(pixelAt(pixels, 4, 3), kBlue);
    EXPECT_EQ(pixelAt(pixels, 5, 3), kGreen);
}

TEST_F(GlGraphics, MoreSpritesThanTheBuffersHoldAreAllDrawnInOrder)
{
    // Room for 4 sprites while 11 are drawn forces the buffers to be refilled within one frame.
    m_settings.values["Graphics/reserve_sprite_count"] = "4";
    start();
    ASSERT_EQ(m_graphics->getSpriteCapacity(), 4u);
    const auto red = makeTexture(1, 1, {kRed});
    const auto green = makeTexture(1, 1, {kGreen});
    // Sized in full at once, because the sprites keep pointers to these matrices and a growing
    // vector would move them.
    std::vector<Matrix3> worlds(11);
    std::vector<sSprite> sprites;
    // The sprites stand on odd columns 1 to 19 with a gap between them; numbers 0, 3, 6 and 9 are
    // green.
    for (int i = 0; i < 10; ++i)
        sprites.push_back(spriteAt(i % 3 ? *red : *green, float(2 * i + 1), 3, worlds[i]));
    // The last one covers the first: the order holds across refills.
    sprites.push_back(spriteAt(*red, 1, 3, worlds[10]));
    cEventLog log(*m_graphics);
    drawFrame(sprites);
    // 11 sprites of two triangles each: the count runs over the whole frame, not just the last
    // refill.
    EXPECT_EQ(log.triangles, 22u);
    const std::vector<uint32_t> pixels = readScreen();
    // Column 1 is red although sprite 0 is green, because the eleventh sprite is drawn over it.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(pixelAt(pixels, 2 * i + 1, 3), i == 0 || i % 3 ? kRed : kGreen) << i;
    EXPECT_EQ(pixelAt(pixels, 2, 3), kBlack);
}

TEST_F(GlGraphics, TheSpriteCapacityStaysWithinWhat16BitIndicesAddress)
{
    // Too large a setting is cut to kMaxSprites, 0 is raised to 1, and an empty one falls back to
    // 1024.
    for (const auto& [setting, capacity] :
         {std::pair{"100000", cSpriteBatch::kMaxSprites}, std::pair{"0", 1u}, std::pair{"", 1024u}})
    {
        SCOPED_TRACE(setting);
        m_settings.values["Graphics/reserve_sprite_count"] = setting;
        m_graphics.reset();
        m_window.reset();
        start();
        EXPECT_EQ(m_graphics->getSpriteCapacity(), capacity);
    }
    // Each sprite takes four vertices, so 16384 sprites use the indices 0 to 65535, all that 16
    // bits can hold.
    EXPECT_EQ(cSpriteBatch::kMaxSprites * 4, 65536u);
}

TEST_F(GlGraphics, BatchesBreakOnlyWhereTheKeyChangesAndInvisibleSpritesWriteNothing)
{
    start();
    const auto texture = makeTexture(1, 1, {kRed});
    cEventLog log(*m_graphics);
    Matrix3 worlds[4];
    sSprite first = spriteAt(*texture, 1, 1, worlds[0]);
    sSprite second = spriteAt(*texture, 3, 1, worlds[1]);
    sSprite additive = spriteAt(*texture, 5, 1, worlds[2]);
    additive.flags = UI::BLEND_ADDITIVE;
    sSprite again = spriteAt(*texture, 7, 1, worlds[3]);
    // The transparent, empty and outside sprites carry a blend flag the visible ones lack, so if
    // one of them broke a batch without being drawn, the batch count would give it away.
    sSprite transparent = first;
    transparent.color.a = 0.0f;
    transparent.flags = UI::BLEND_OVERLAY;
    sSprite empty = first;
    empty.rect = Rect(Vector2(2, 2), Vector2(2, 2));
    empty.flags = UI::BLEND_OVERLAY;
    sSprite untextured = first;
    untextured.texture = nullptr;
    Matrix3 away;
    sSprite outside = spriteAt(*texture, 40, 1, away);
    outside.flags = UI::BLEND_OVERLAY;

    // Four sprites are visible, hence 8 triangles. First and second share a batch across the
    // skipped ones, additive needs its own, and again opens a third: it has the key of the first
    // batch but may not be moved ahead of additive.
    drawFrame({first, transparent, empty, untextured, outside, second, additive, again});
    EXPECT_EQ(log.batches, 3u);
    EXPECT_EQ(log.triangles, 8u);

    // In this mode the same two sprites still make one batch but count 8 triangles instead of 4.
    m_graphics->setWireframeMode(1);
    drawFrame({first, second});
    EXPECT_EQ(log.batches, 1u);
    EXPECT_EQ(log.triangles, 8u);
    // A value that is not a known mode selects 0 rather than keeping the mode set before.
    m_graphics->setWireframeMode(7);
    EXPECT_EQ(m_graphics->getWireframeMode(), 0);
}

TEST_F(GlGraphics, SpritesTouchingTheCullRectangleAreDrawnAndThoseBeyondItAreNot)
{
    start();
    const auto texture = makeTexture(1, 1, {kRed});
    cEventLog log(*m_graphics);
    // The cull rectangle runs from 0.1 to 31.9 across.
    Matrix3 worlds[3];
    // The sprites are 1 wide. This one ends at 0.1, right on the edge, and is drawn; the next ends
    // at 0.05, and the last begins at 31.95, past 31.9.
    sSprite touching = spriteAt(*texture, -0.9f, 5, worlds[0]);
    sSprite justOutside = spriteAt(*texture, -0.95f, 7, worlds[1]);
    sSprite farRight = spriteAt(*texture, 31.95f, 9, worlds[2]);
    drawFrame({touching, justOutside, farRight});
    EXPECT_EQ(log.triangles, 2u);
}

TEST_F(GlGraphics, CallsOutsideTheirFrameStateAreIgnored)
{
    start();
    const auto texture = makeTexture(1, 1, {kRed});
    cEventLog log(*m_graphics);
    Matrix3 world;
    const sSprite sprite = spriteAt(*texture, 1, 1, world);
    // Outside a frame.
    m_graphics->lockBuffers();
    m_graphics->drawSprite(sprite);
    m_graphics->unlockBuffers();
    m_graphics->endFrame();
    // None of the four calls may start or finish a frame, so not a single event is raised.
    EXPECT_TRUE(log.events.empty());
    // Drawing before the lock, locking twice, and an end without unlocking.
    m_graphics->beginFrame();
    m_graphics->drawSprite(sprite);
    m_graphics->lockBuffers();
    m_graphics->lockBuffers();
    m_graphics->drawSprite(sprite);
    // Ending while still locked has to complete the frame by itself: the sprite drawn after the
    // lock reaches the screen.
    m_graphics->endFrame();
    EXPECT_EQ(log.events, std::vector<std::string>{"rendered"});
    // One sprite's worth: the one offered before the lock was dropped, and the second lock did no
    // harm.
    EXPECT_EQ(log.triangles, 2u);
    EXPECT_EQ(readScreen()[32 + 1], kRed);
}

TEST_F(GlGraphics, ALostDeviceSkipsFramesUntilItIsResetThenDrawsAgain)
{
    start();
    const auto texture = makeTexture(1, 1, {kGreen});
    cEventLog log(*m_graphics);
    Matrix3 world;
    const sSprite sprite = spriteAt(*texture, 4, 4, world);
    drawFrame({sprite});

    // Lost while presenting; one more check finds it still lost, and the first reset fails.
    m_graphics->getDevice().simulateDeviceLost(1, 1);
    // The loss comes at the present, after the drawing, so this frame still counts as rendered.
    drawFrame({sprite});
    EXPECT_FALSE(m_graphics->isDeviceReady());
    drawFrame({sprite});
    // The frame in between only found the device still lost; it drew nothing and raised no event.
    EXPECT_EQ(log.events, (std::vector<std::string>{"rendered", "rendered"}));
    drawFrame({sprite});
    // This frame tried the reset, which raises "lost"; as the reset failed, no "restored" follows
    // and nothing is drawn.
    EXPECT_EQ(log.events, (std::vector<std::string>{"rendered", "rendered", "lost"}));
    EXPECT_FALSE(m_graphics->isDeviceReady());

    // The next frame resets, restores and draws.
    const auto blue = makeTexture(1, 1, {kBlue});
    Matrix3 other;
    drawFrame({sprite, spriteAt(*blue, 6, 4, other)});
    // The second attempt raises "lost" again, so listeners must bear two of them with no
    // "restored" in between.
    EXPECT_EQ(log.events, (std::vector<std::string>{"rendered", "rendered", "lost", "lost", "restored", "rendered"}));
    EXPECT_TRUE(m_graphics->isDeviceReady());
    const std::vector<uint32_t> pixels = readScreen();
    EXPECT_EQ(pixelAt(pixels, 4, 4), kGreen);
    EXPECT_EQ(pixelAt(pixels, 6, 4), kBlue);
}

TEST_F(GlGraphics, ARequestedResetReadsTheSettingsAgainAtTheNextFrame)
{
    const os::sDisplayMode desktop{64, 48, 60, 24};
    os::setDesktopModeForTests(&desktop);
    start();
    EXPECT_FALSE(m_graphics->isFullscreen());
    EXPECT_TRUE(m_graphics->canShowWindowed());
    {
        cEventLog log(*m_graphics);
        m_settings.values["Graphics/fullscreen"] = "1";
        m_settings.values["Graphics/widescreen"] = "0";
        m_graphics->requestReset();
        // The request alone changes nothing; the reset waits for the next frame to begin.
        EXPECT_TRUE(log.events.empty());
        const auto texture = makeTexture(1, 1, {kRed});
        Matrix3 world;
        drawFrame({spriteAt(*texture, 0, 0, world)});
        EXPECT_EQ(log.events, (std::vector<std::string>{"lost", "restored", "rendered"}));
    }

    // 32 x 24 on 64 x 48: twice the size, no bars; every batch filtered.
    EXPECT_TRUE(m_graphics->isFullscreen());
    EXPECT_EQ(m_graphics->getScreenSize(), Point(64, 48));
    EXPECT_EQ(m_graphics->getSize(), Point(32, 24));
    EXPECT_TRUE(m_graphics->isScaled());
    // 64 / 32 and 48 / 24 both give 2, so the 1 x 1 sprite fills pixels 0 and 1 in each direction.
    EXPECT_FLOAT_EQ(m_graphics->getScale(), 2.0f);
    const std::vector<uint32_t> pixels = readScreen();
    EXPECT_EQ(pixelAt(pixels, 0, 0), kRed);
    EXPECT_EQ(pixelAt(pixels, 1, 1), kRed);
    EXPECT_EQ(pixelAt(pixels, 2, 2), kBlack);

}

TEST_F(GlGraphics, AFullScreenModeTheDesktopForcesIsNotWrittenToTheSettings)
{
    // 32 x 24 does not fit a 30 x 20 desktop as a window.
    const os::sDisplayMode desktop{30, 20, 60, 24};
    os::setDesktopModeForTests(&desktop);
    start();
    EXPECT_TRUE(m_graphics->isFullscreen());
    // The renderer is destroyed before the check so that anything it writes on its way out is seen
    // too.
    m_graphics.reset();
    // count() is used because values[...] would itself create the key.
    EXPECT_EQ(m_settings.values.count("Graphics/fullscreen"), 0u);
}

TEST_F(GlGraphics, PointsConvertBetweenTheDesktopAndTheGameArea)
{
    // 32 x 24 on 80 x 48 without widening: scale 2, bars of 8 pixels left and right.
    const os::sDisplayMode desktop{80, 48, 60, 24};
    os::setDesktopModeForTests(&desktop);
    m_settings.values["Graphics/fullscreen"] = "1";
    m_settings.values["Graphics/widescreen"] = "0";
    start();
    EXPECT_EQ(m_graphics->getOffset(), Vector2(8, 0));
    // 10.7 * 2 + 8 = 29.4 and 5.2 * 2 = 10.4, both cut to whole pixels.
    EXPECT_EQ(m_graphics->gameToScreen(Vector2(10.7f, 5.2f)), Point(29, 10));
    // Converting the desktop's zero point gives minus the position of the client area, so
    // subtracting it yields that corner in desktop coordinates.
    const Point origin = Point(0, 0) - os::screenToClient(*m_window, Point(0, 0));
    // The way back takes off the bar and the scale: (29 - 8) / 2 = 10.5 becomes 10, and 11 / 2 =
    // 5.5 becomes 5.
    EXPECT_EQ(m_graphics->screenToGame(Point(origin.x + 29, origin.y + 11)), Point(10, 5));
    EXPECT_EQ(m_graphics->screenToGame(Point(origin.x + 8, origin.y)), Point(0, 0));

    m_settings.values["Graphics/fullscreen"] = "0";
    m_graphics->requestReset();
    // An empty frame is enough to carry out the requested reset.
    m_graphics->beginFrame();
    m_graphics->endFrame();
    ASSERT_FALSE(m_graphics->isFullscreen());
    EXPECT_EQ(m_graphics->gameToScreen(Vector2(10.7f, 5.2f)), Point(10, 5));
    // Worked out afresh, since the window may stand elsewhere once it has left full screen.
    const Point windowOrigin = Point(0, 0) - os::screenToClient(*m_window, Point(0, 0));
    EXPECT_EQ(m_graphics->screenToGame(Point(windowOrigin.x + 3, windowOrigin.y + 4)), Point(3, 4));
}

TEST_F(GlGraphics, ASecondRendererIsRefused)
{
    start();
    EXPECT_THROW(cGraphics second(*m_window), Debug::Exception);
    // The failed attempt must leave the first renderer registered as the instance.
    EXPECT_EQ(iGraphics::getInstance(), m_graphics.get());
}

} // namespace
