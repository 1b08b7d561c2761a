/*
 * Takes the renderer from its settings to presented frames. readSettings derives mode, scaling and
 * projection, and preparePresentParameters turns the mode into device parameters; the constructor
 * and reset both use this pair, so start and reset choose alike. In a frame, beginFrame opens it,
 * sprites are added between lockBuffers and unlockBuffers, and endFrame draws them, fires
 * onFrameRendered and presents. m_deviceReady and m_inFrame gate these steps: a failed present
 * clears the first, and the next beginFrame tries to recover.
 */
#include "engine/graphics/Graphics.h"

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iSettings.h"
#include "engine/os/Window.h"

namespace {

void logStep(const RBS::String& line) { writeLogLine("game", eLogLevel::Notice, line); }

// Reads the setting into the value; a missing or empty one leaves it.
template <class T>
void readSetting(const char* section, const char* key, T& value)
{
    // Without a settings object the value keeps the default its caller gave it.
    if (const iSettings* settings = iSettings::getInstance())
        fromString(value, settings->get(section, key));
}

// Every frame starts from opaque black.
constexpr uint32_t kClearColor = 0xFF000000u;

} // namespace

// m_deviceReady is still false at the end; the first beginFrame asks the device for its state and
// sets it.
cGraphics::cGraphics(os::cWindow& window, bool fitWindowToDesktop) : m_window(window), m_fitWindow(fitWindowToDesktop)
{
    // The frame size and the desktop mode must be known before readSettings, which passes both to
    // chooseMode.
    m_frameSize = os::getWindowFrameSize(window);
    logStep("  init Direct3D");
    logStep("  check desktop mode");
    m_desktop = os::getDesktopMode();
    logStep("  read graphics parameters");
    readSettings();
    logStep("  prepare Direct3D presentation parameters");
    const os::sPresentParameters parameters = preparePresentParameters();
    logStep("  read device caps");
    logStep("  create device");
    try
    {
        m_device = os::createRenderDevice(window, parameters, m_deviceKind);
    }
    catch (const Debug::Exception& error)
    {
        // The device's own message goes to the log only; the caller gets a localized text naming
        // the required graphics interface.
        writeLogLine("game", eLogLevel::Error, "  " + error.getMessage());
        throw Debug::Exception(getLocalizedText("error_cannot_create_d3d")
                                   .replace("#device#", os::requiredGraphicsInterface(m_deviceKind)));
    }
    const os::sDeviceInfo& device = m_device->getInfo();
    // The shift by 20 turns bytes into megabytes: 536870912 becomes 512.
    logStep(RBS::String::printf("  graphics device: %s, %s, %llu MB", device.api.c_str(), device.adapter.c_str(),
                                static_cast<unsigned long long>(device.videoMemory >> 20)));
    logStep("  initializing texture creator");
    m_textureCreator = std::make_unique<cTextureCreator>(*m_device, device.powerOfTwoTextures);
    logStep("  initializing texture saver");
    m_textureSaver = std::make_unique<cTextureSaver>();
    logStep("  prepare buffers");
    m_sprites.createBuffers(*m_device, m_spriteCapacity);
    logStep("  init common material");
    logStep("  init common matrices");
    logStep("  setup standard render states");
    m_device->setRenderState(os::sRenderState());
    logStep("  prepare side fillers");
    m_sideFillers.prepare(*m_device, m_mode, m_scaling);
}

cGraphics::~cGraphics()
{
    logStep("  release texture creator");
    // The helpers that work on the device let go of it before the device itself is destroyed.
    m_textureCreator.reset();
    logStep("  release texture saver");
    m_textureSaver.reset();
    logStep("  release side fillers");
    m_sideFillers.release();
    logStep("  release buffers");
    m_sprites.releaseBuffers();
    m_capture.release();
    logStep("  release standard states block");
    logStep("  release device");
    m_device.reset();
    logStep("  release Direct3D");
    // Graphics/fullscreen is not written back: a mode the desktop forced is not the user's choice,
    // and the user's own toggle stores itself.
}

void cGraphics::readSettings()
{
    // Starts from the defaults, so that a key removed since the last read does not keep its old
    // value through a reset.
    m_request = sModeRequest();
    m_request.fitWindow = m_fitWindow;
    readSetting("Graphics", "width", m_request.configuredSize.x);
    readSetting("Graphics", "height", m_request.configuredSize.y);
    readSetting("Graphics", kWindowWidthKey, m_request.windowSize.x);
    readSetting("Graphics", kWindowHeightKey, m_request.windowSize.y);
    unsigned colorBits = 32;
    readSetting("Graphics", "colorbit", colorBits);
    // Any value other than 16 counts as 32 bits.
    m_colorBits32 = colorBits != 16;
    m_vsync = false;
    readSetting("Graphics", "v_sync", m_vsync);
    readSetting("Graphics", "fullscreen", m_request.fullscreen);
    readSetting("Graphics", "widescreen", m_request.widescreen);
    readSetting("Graphics", "max_aspect_ratio", m_request.maxAspectRatio);
    m_spriteCapacity = 1024;
    readSetting("Graphics", "reserve_sprite_count", m_spriteCapacity);
    RBS::String deviceKind;
    readSetting("Graphics", "device", deviceKind);
    m_deviceKind = os::parseDeviceKind(deviceKind.toUtf8());
    bool debugFeatures = false;
    readSetting("Debug", "enable_debug_features", debugFeatures);
    bool debugGraphics = false;
    if (debugFeatures)
    {
        // The current mode is the default, so one set while running outlives a reset unless the
        // setting names another.
        int wireframe = m_wireframeMode;
        readSetting("Debug", "wireframe", wireframe);
        setWireframeMode(wireframe);
        readSetting("Debug", "draw_debug_graphics", debugGraphics);
    }
    // Set on every read, so debug drawing goes off again at a reset once its settings are off.
    m_debugPrimitives.setEnabled(debugGraphics);
    m_sideFillers.readSettings();

    // Everything below is derived from m_mode, so it has to be chosen first.
    m_mode = chooseMode(m_request, Point(int(m_desktop.width), int(m_desktop.height)), m_frameSize,
                        os::getMaximizedArea());
    m_cullRect = makeCullRect(m_mode.gameWidth, m_mode.gameHeight);
    m_scaling = computeScaling(m_mode);
    // The squeeze is applied after the projection and so about the centre of the screen: with a
    // factor of 0.75 the edges at -1 and 1 move to -0.75 and 0.75, leaving equal bars.
    m_gameProjection = makeOrthoProjection(float(m_mode.gameWidth), float(m_mode.gameHeight)) * m_scaling.squeeze;
    m_sprites.setCullRect(m_cullRect);
}

os::sPresentParameters cGraphics::preparePresentParameters() const
{
    os::sPresentParameters parameters;
    parameters.width = m_mode.screenWidth;
    parameters.height = m_mode.screenHeight;
    parameters.fullscreen = m_mode.fullscreen;
    if (m_mode.fullscreen)
    {
        parameters.format = m_colorBits32 ? os::eFormat::X8R8G8B8 : os::eFormat::R5G6B5;
        parameters.waitForRetrace = m_vsync;
    }
    else
    {
        // A window takes the desktop's colour depth, not the colorbit setting. This can throw from
        // a reset as well, if the desktop's depth was lowered meanwhile.
        if (m_desktop.bitsPerPixel < 16)
            throw Debug::Exception(getLocalizedText("error_256_color_mode"));
        parameters.format = m_desktop.bitsPerPixel == 16 ? os::eFormat::R5G6B5 : os::eFormat::X8R8G8B8;
        // A window presents as the desktop does: on the retrace.
        parameters.waitForRetrace = true;
    }
    return parameters;
}

bool cGraphics::canShowWindowed() const
{
    // Asks about the current game size, which widescreen may have made wider than the configured
    // one.
    return ::canShowWindowed(getSize(), m_frameSize, os::getMaximizedArea());
}

Point cGraphics::screenToGame(Point screen) const
{
    const Point client = os::screenToClient(m_window, screen);
    if (!m_scaling.scaled)
        return client;
    // Undoes gameToScreen: with scale 1.8 and offset (240, 0), client (420, 90) gives game (100,
    // 50).
    return Point((Vector2(client) - m_scaling.offset) / m_scaling.scale);
}

// The result is in back-buffer pixels; the window's position on the desktop is not added.
Point cGraphics::gameToScreen(Vector2 game) const
{
    if (!m_scaling.scaled)
        return Point(game);
    return Point(game * m_scaling.scale + m_scaling.offset);
}

void cGraphics::onWindowResized(Point clientSize)
{
    // A report of the size already in use stops here, so it causes neither a write nor another
    // reset.
    if (m_mode.fullscreen || !m_fitWindow || clientSize.x < 1 || clientSize.y < 1 ||
        (unsigned(clientSize.x) == m_mode.screenWidth && unsigned(clientSize.y) == m_mode.screenHeight))
        return;
    iSettings* settings = iSettings::getInstance();
    // Stored before the reset is requested, because reset reads the settings again and
    // chooseWindowSize takes the new size from there.
    settings->set("Graphics", kWindowWidthKey, toString(clientSize.x));
    settings->set("Graphics", kWindowHeightKey, toString(clientSize.y));
    writeLogLine(
        "game", eLogLevel::Notice,
        RBS::String::printf("The window was sized to %d x %d; kept for the next start.", clientSize.x, clientSize.y));
    requestReset();
}

void cGraphics::setWireframeMode(int mode)
{
    m_wireframeMode = mode >= 0 && mode <= 2 ? mode : 0;
    m_sprites.setHalfAlpha(m_wireframeMode != 0);
}

void cGraphics::beginFrame()
{
    if (m_inFrame)
        return;
    // Done before the frame opens, so a reset never falls between beginFrame and endFrame.
    if (m_resetRequested)
        reset();
    if (!m_deviceReady)
    {
        switch (m_device->testCooperativeLevel())
        {
        case os::eDeviceState::Ready: m_deviceReady = true; break;
        // If the reset fails, m_deviceReady stays false, this frame is skipped and the next
        // beginFrame tries again. A device that is still lost is only waited for.
        case os::eDeviceState::NotReset: reset(); break;
        case os::eDeviceState::Lost: break;
        }
    }
    if (!m_deviceReady)
    {
        // Nothing is drawn this time: what was queued for it must not pile up.
        m_debugPrimitives.clear();
        return;
    }
    m_inFrame = true;
    m_sceneBegun = false;
}

void cGraphics::lockBuffers()
{
    if (m_deviceReady && m_inFrame)
        m_sprites.lock();
}

void cGraphics::unlockBuffers()
{
    if (m_inFrame)
        m_sprites.unlock();
}

void cGraphics::drawSprite(const sSprite& sprite)
{
    if (m_sprites.add(sprite) == cSpriteBatch::eAddResult::Full)
    {
        flushFullBuffers();
        // The sprite that met full buffers was not taken, so it is added again once they have been
        // drawn and locked anew.
        m_sprites.add(sprite);
    }
}

void cGraphics::flushFullBuffers()
{
    // The buffers are unlocked for drawing, and the scene may not have begun yet, as a flush can
    // come well before endFrame.
    m_sprites.unlock();
    beginScene();
    flushBatches();
    m_sprites.lock();
}

void cGraphics::beginScene()
{
    // Without this guard, endFrame would clear away the sprites that an earlier flush of the same
    // frame had drawn.
    if (m_sceneBegun)
        return;
    m_sceneBegun = true;
    m_device->clear(kClearColor);
    m_device->beginScene();
}

void cGraphics::flushBatches()
{
    // One game unit becomes one pixel from the top-left corner, the very part getCapturedImage
    // reads: an 800 x 600 game area on a 1920 x 1080 screen is captured at 800 x 600, not
    // enlarged.
    if (isCapturingUnscaled())
        m_device->setProjection(makeOrthoProjection(float(m_mode.screenWidth), float(m_mode.screenHeight)));
    else
        m_device->setProjection(m_gameProjection);
    // Mode 2 draws wireframe alone; mode 1 draws the sprites filled and then the same batch again
    // as wireframe on top.
    m_frameTriangles += m_sprites.draw(*m_device, m_scaling.scaled, m_wireframeMode == 2);
    if (m_wireframeMode == 1)
        m_frameTriangles += m_sprites.draw(*m_device, m_scaling.scaled, true);
}

void cGraphics::endFrame()
{
    if (!m_inFrame || !m_deviceReady)
        return;
    m_sprites.unlock();
    // A frame that never filled its buffers, even one without sprites, is cleared here.
    beginScene();
    flushBatches();
    m_debugPrimitives.draw(*m_device);
    // The bars belong to the centred, scaled layout, which an unscaled capture does not use.
    if (!isCapturingUnscaled())
        m_sideFillers.draw(*m_device, m_gameProjection);
    m_device->endScene();
    // The scene number advances before the handlers run, so an image they ask for shows this
    // frame. Expiry waits until they are done, and the read-back comes before present, after which
    // the back buffer's content is not guaranteed.
    m_capture.onSceneEnded();
    onFrameRendered.fire();
    m_capture.onFrameEnded();
    // Skips a single present; the next frame is shown again.
    if (m_skipNextPresent)
        m_skipNextPresent = false;
    else if (!m_device->present())
        m_deviceReady = false;
    m_inFrame = false;
    m_frameTriangles = 0;
}

void cGraphics::reset()
{
    m_deviceReady = false;
    // Listeners hear of the loss before anything is released. A failed attempt returns without
    // onDeviceRestored, so onDeviceLost can fire several times before it.
    onDeviceLost.fire();
    m_sideFillers.releaseBuffer();
    m_sprites.releaseBuffers();
    iResourceManager* resources = iResourceManager::getInstance();
    if (resources)
        resources->releaseDeviceResources();
    m_desktop = os::getDesktopMode();
    readSettings();
    // On failure m_resetRequested keeps its value, so a requested reset is tried again at the next
    // beginFrame.
    if (!m_device->reset(preparePresentParameters()))
        return;
    // The state set at construction is set again, as a reset device does not keep it.
    m_device->setRenderState(os::sRenderState());
    if (resources)
        resources->restoreDeviceResources();
    // Created anew after readSettings, so a changed reserve_sprite_count takes effect here.
    m_sprites.createBuffers(*m_device, m_spriteCapacity);
    m_sideFillers.prepare(*m_device, m_mode, m_scaling);
    m_resetRequested = false;
    m_deviceReady = true;
    onDeviceRestored.fire();
}

void cGraphics::captureNextFrame()
{
    m_capture.arm();
    // The capture frame is laid out for reading back, so it is kept off the screen.
    skipNextPresent();
}

const sImage* cGraphics::getCapturedImage()
{
    // A game area larger than the back buffer would make getImage throw, so the scaled picture is
    // taken at screen size instead.
    const bool wholeScreen = m_scaling.downscaled;
    return m_capture.getImage(*m_device, wholeScreen ? m_mode.screenWidth : m_mode.gameWidth,
                              wholeScreen ? m_mode.screenHeight : m_mode.gameHeight);
}
