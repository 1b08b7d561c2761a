#pragma once

// A renderer on an offscreen window with the services it uses in memory, for the tests that draw:
// files, settings, string table, logs, and a resource manager that loads textures.

#include "engine/base/Sprite.h"
#include "engine/base/iTexture.h"
#include "engine/files/ResourceManager.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/TextureResource.h"
#include "engine/os/Display.h"
#include "engine/os/Window.h"
#include "tests/common/FakeSettings.h"
#include "tests/common/FakeStringManager.h"
#include "tests/engine/graphics/DecodeSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace test {

constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kWhite = 0xFFFFFFFF;

class RendererFixture : public testing::Test
{
protected:
    // A window of 32 x 24 game units unless the test sets other settings before start.
    RendererFixture() { settings.values = {{"Graphics/width", "32"}, {"Graphics/height", "24"}}; }
    ~RendererFixture() override
    {
        // The renderer lets go of its textures while the resource manager still exists; the
        // textures go before the window their context draws into.
        graphics.reset();
        resources.reset();
        window.reset();
        os::setDesktopModeForTests(nullptr);
    }

    // Full screen on a desktop of this size (before start).
    void useFullscreenDesktop(unsigned width, unsigned height)
    {
        m_desktop = {width, height, 60, 32};
        os::setDesktopModeForTests(&m_desktop);
        settings.values["Graphics/fullscreen"] = "1";
    }

    // The resource manager with textures registered (it reads config/texture.description now),
    // the window and the renderer.
    void start()
    {
        resources = std::make_unique<cResourceManager>();
        registerTextureResources(*resources);
        window = std::make_unique<os::cWindow>("renderer test", 32, 24, true);
        graphics = std::make_unique<cGraphics>(*window);
    }

    // A sprite of the texture's whole logical frame with its top-left corner at (x, y).
    static sSprite spriteOf(iTexture& texture, float x, float y, Matrix3& world)
    {
        const sTextureRegion& region = texture.getRegion();
        sSprite sprite;
        sprite.texture = &texture;
        sprite.rect = Rect(Vector2(0, 0), region.logicalSize);
        world.setTranslation(Vector2(x, y) + region.logicalSize * 0.5f);
        sprite.world = &world;
        return sprite;
    }

    void drawFrame(const std::vector<sSprite>& sprites)
    {
        graphics->beginFrame();
        graphics->lockBuffers();
        for (const sSprite& sprite : sprites)
            graphics->drawSprite(sprite);
        graphics->unlockBuffers();
        graphics->endFrame();
    }

    // The back buffer as 0xAARRGGBB values, rows top to bottom.
    std::vector<uint32_t> readScreen()
    {
        const Point size = graphics->getScreenSize();
        std::vector<uint32_t> pixels(size_t(size.x) * size.y);
        EXPECT_TRUE(graphics->getDevice().readBackBuffer(0, 0, size.x, size.y,
                                                         reinterpret_cast<uint8_t*>(pixels.data())));
        return pixels;
    }
    uint32_t pixelAt(const std::vector<uint32_t>& pixels, int x, int y) const
    {
        return pixels[size_t(y) * graphics->getScreenWidth() + size_t(x)];
    }

    FakeFileManager files;
    FakeSettings settings;
    FakeStringManager strings;
    test::RecordingLogManager logs;
    std::unique_ptr<cResourceManager> resources;
    std::unique_ptr<os::cWindow> window;
    std::unique_ptr<cGraphics> graphics;

private:
    os::sDisplayMode m_desktop;
};

} // namespace test
