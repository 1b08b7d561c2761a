#pragma once

#include "engine/base/iGraphics.h"
#include "engine/graphics/DebugPrimitives.h"
#include "engine/graphics/DisplayScaling.h"
#include "engine/graphics/FrameCapture.h"
#include "engine/graphics/SideFillers.h"
#include "engine/graphics/SpriteBatch.h"
#include "engine/graphics/TextureCreator.h"
#include "engine/graphics/TextureSaver.h"
#include "engine/os/Display.h"
#include "engine/os/RenderDevice.h"

#include <memory>

namespace os {
class cWindow;
}

// The renderer: owns the render device on the game window, chooses the mode (full screen or a
// window, the game area against the back buffer) from the settings, scales and centres the game
// area, and draws each frame's sprites in batches. The device is reset at a requested reset (the
// settings are read again) or after it was lost; onDeviceLost and onDeviceRestored bracket every
// reset. Everything runs on the main thread.
class cGraphics final : public iGraphics
{
public:
    // Reads the settings and makes the device on the window (made for OpenGL); each step is logged
    // to "game". Throws Debug::Exception when the device cannot be made or a window cannot show
    // on the desktop's colour depth.
    // With fitWindowToDesktop (the game's own window) a window follows the desktop and keeps the
    // size the player gives it (sModeRequest::fitWindow); else it has the game size.
    explicit cGraphics(os::cWindow& window, bool fitWindowToDesktop = false);
    // Releases the device; the settings are left as they are.
    ~cGraphics() override;

    unsigned getWidth() const override { return m_mode.gameWidth; }
    unsigned getHeight() const override { return m_mode.gameHeight; }
    Point getSize() const override { return Point(int(m_mode.gameWidth), int(m_mode.gameHeight)); }
    unsigned getScreenWidth() const override { return m_mode.screenWidth; }
    unsigned getScreenHeight() const override { return m_mode.screenHeight; }
    Point getScreenSize() const override { return Point(int(m_mode.screenWidth), int(m_mode.screenHeight)); }
    bool isFullscreen() const override { return m_mode.fullscreen; }
    bool canShowWindowed() const override;
    bool isScaled() const override { return m_scaling.scaled; }
    float getScale() const override { return m_scaling.scale; }
    Vector2 getOffset() const override { return m_scaling.offset; }
    Point screenToGame(Point screen) const override;
    Point gameToScreen(Vector2 game) const override;
    void requestReset() override { m_resetRequested = true; }
    // The player resized the window to that client size: a window's new size is stored as the
    // player's own (Graphics window_width and window_height, in the user's config.ini, taken at the
    // next start too), logged to "game", and the back buffer follows at the next frame. Full screen, a window that
    // does not follow the desktop, or the size the back buffer has already, changes nothing.
    void onWindowResized(Point clientSize);

    static constexpr const char* kWindowWidthKey = "window_width";
    static constexpr const char* kWindowHeightKey = "window_height";

    void beginFrame() override;
    void endFrame() override;
    void lockBuffers() override;
    void unlockBuffers() override;
    void drawSprite(const sSprite& sprite) override;

    int getWireframeMode() const override { return m_wireframeMode; }
    // Modes other than 0, 1 and 2 turn it off.
    void setWireframeMode(int mode) override;
    void skipNextPresent() override { m_skipNextPresent = true; }
    void addDebugPoint(Vector2 point, unsigned argb) override { m_debugPrimitives.addPoint(point, argb); }
    void addDebugLine(Vector2 from, Vector2 to, unsigned argb) override { m_debugPrimitives.addLine(from, to, argb); }
    void captureNextFrame() override;
    const sImage* getCapturedImage() override;

    // The device, for the makers of textures and for tests.
    os::iRenderDevice& getDevice() { return *m_device; }
    bool isDeviceReady() const { return m_deviceReady; }
    // The frame being drawn, complete in onFrameRendered: triangles drawn (both wireframe passes
    // counted) and batches of the last buffer fill.
    unsigned getFrameTriangles() const { return m_frameTriangles; }
    unsigned getFrameBatches() const { return m_sprites.getBatchCount(); }
    // Sprites the buffers hold before they are drawn and filled again.
    unsigned getSpriteCapacity() const { return m_sprites.getCapacity(); }

private:
    // Reads the settings, then chooses the mode and its scaling and projection.
    void readSettings();
    os::sPresentParameters preparePresentParameters() const;
    void reset();
    // Clears the back buffer and begins the scene, once per frame.
    void beginScene();
    void flushBatches();
    // The buffers are full in mid-frame: draw what they hold and lock them again.
    void flushFullBuffers();
    // This frame is drawn for capture with game units as back-buffer pixels.
    bool isCapturingUnscaled() const { return m_capture.isArmed() && !m_scaling.downscaled; }

    os::cWindow& m_window;
    const bool m_fitWindow;
    Point m_frameSize;
    os::sDisplayMode m_desktop;
    std::unique_ptr<os::iRenderDevice> m_device;

    // Settings.
    sModeRequest m_request;
    bool m_colorBits32 = true;
    bool m_vsync = false;
    unsigned m_spriteCapacity = 1024;
    os::eDeviceKind m_deviceKind = os::eDeviceKind::Automatic;
    int m_wireframeMode = 0;

    sMode m_mode;
    sScaling m_scaling;
    os::sMatrix4 m_gameProjection;
    Rect m_cullRect;

    bool m_deviceReady = false;
    bool m_inFrame = false;
    bool m_sceneBegun = false;
    bool m_resetRequested = false;
    bool m_skipNextPresent = false;

    cSpriteBatch m_sprites;
    unsigned m_frameTriangles = 0;

    std::unique_ptr<cTextureCreator> m_textureCreator;
    std::unique_ptr<cTextureSaver> m_textureSaver;
    cSideFillers m_sideFillers;
    cDebugPrimitives m_debugPrimitives;
    cFrameCapture m_capture;
};
