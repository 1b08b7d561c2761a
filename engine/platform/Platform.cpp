/*
 * Brings the engine up, runs its frames and takes it down again. The constructor creates the
 * managers one after another, each step relying on what earlier ones left in place, and the
 * destructor releases them explicitly with a log line for nearly every step. In between, run
 * repeats a message pump and a tick: window events set the minimized, active and quit flags, and
 * tick, the drawing and the frame pacer act on them. Settings, window and graphics are shared by
 * many of the methods, so these work only after the constructor has reached them.
 */
#include "engine/platform/Platform.h"

#include "engine/base/Format.h"
#include "engine/base/Random.h"
#include "engine/base/iGraphics.h"
#include "engine/files/FontMetrics.h"
#include "engine/graphics/TextureResource.h"
#include "engine/os/CrashHandler.h"
#include "engine/os/MessageBox.h"
#include "engine/os/OpenUrl.h"
#include "engine/os/RenderDevice.h"
#include "engine/os/SoundLibraryMessages.h"
#include "engine/platform/Cursor.h"
#include "engine/platform/ErrorReporter.h"
#include "engine/platform/HardwareCheck.h"
#include "engine/platform/InstanceGuard.h"
#include "engine/platform/UserDataVersion.h"
#include "engine/platform/WindowIcon.h"
#include "engine/platform/iApplication.h"
#include "engine/ui/Control.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/Picture.h"

namespace {

// Carries the line end that the step texts, such as "Initializing timer...", leave out.
constexpr const char* kComplete = "  complete.\r\n";
// The picture the window shows as its icon.
constexpr const char* kWindowIcon = "pictures/icon.png";

void logStep(const RBS::String& text) { writeLogLine("game", eLogLevel::Notice, text); }

// Logs the step's line, deletes the object, and logs its end.
template <class T>
void release(const char* line, std::unique_ptr<T>& object)
{
    // Logged before the deletion, so a crash in the object's destructor leaves the step's name as
    // the last one in the log.
    logStep(line);
    object.reset();
    logStep(kComplete);
}

} // namespace

cPlatform::cPlatform(int argc, const char* const* argv, iApplication& application, cInstanceGuard* guard,
                     const sDataFolder& dataFolder)
    : m_application(application), m_guard(guard)
{
    Math::seedRandom();
    m_commandLine = std::make_unique<cCommandLine>(argc, argv);
    m_fileManager = std::make_unique<cFileManager>(dataFolder.name, "arf", dataFolder.parent);
    m_logManager = std::make_unique<cLogManager>();
    // Another copy may be running when this account's lock could not be taken: its log stays.
    m_logManager->getLog("game", !m_guard || m_guard->holdsOwnLock());
    logStep("File manager & log manager have been created.\r\n");
    // Early, while no other thread reads the environment.
    os::routeSoundLibraryMessages((m_fileManager->getUserFolder() + "openal.log").toUtf8());
    if (m_guard)
        for (const RBS::String& warning : m_guard->getWarnings())
            writeLogLine("game", eLogLevel::Warning, warning);

    logStep("Check user data version...");
    // The check can move the user folder's content aside and rescan the file index, so it runs
    // before the settings and the other managers below are created.
    if (const sUserDataSetAside setAside = checkUserDataVersion(); setAside.holdsStore)
        setSetAsideStore(setAside.folder);

    logStep("Initializing settings manager...");
    m_settings = std::make_unique<cSettings>();
    logStep(kComplete);
    // Set before the hardware checks, which can show message boxes of their own.
    if (readBoolSetting("Debug", "silent_message_boxes"))
        os::setMessageBoxesInteractive(false);

    logStep("Initializing string manager...");
    m_stringManager = std::make_unique<cStringManager>();
    logStep(kComplete);
    // What a crash report needs once the managers cannot be asked any more.
    os::setCrashReportContext(Debug::makeReportStem(getLocalizedText("window_title")).toUtf8(),
                              m_fileManager->getUserFolder().toUtf8());

    logStep("Initializing resource manager...");
    m_resourceManager = std::make_unique<cResourceManager>();
    m_resourceManager->registerExtension("pvr", RESOURCE_TYPE_TEXTURE);
    m_resourceManager->registerType<cFontMetrics>(RESOURCE_TYPE_FONT_METRICS);
    registerTextureResources(*m_resourceManager);
    logStep(kComplete);

    logStep("Initializing font manager...");
    m_fontManager = std::make_unique<cFontManager>();
    logStep(kComplete);

    logStep("Check DirectX version...");
    // Both checks need the settings or the localized texts, so they follow those managers. They
    // come before the window and the graphics, so a missing OpenGL library stops the start-up
    // early, and a weak machine has its effects setting lowered before cGraphics is constructed.
    checkDirectX();
    logStep("Check hardware requirements...");
    checkHardware();

    logStep("Create game window...");
    createWindow();
    logStep(kComplete);

    logStep("Initializing timer...");
    m_time = std::make_unique<cTime>();
    logStep(kComplete);

    logStep("Initializing graphics...");
    m_graphics = std::make_unique<cGraphics>(*m_window, true);
    logStep(kComplete);

    logStep("Initializing sound...");
    m_soundManager = std::make_unique<SoundManager>();
    logStep(kComplete);

    logStep("Initializing input...");
    // Needs both the window and the graphics: the window's id, and the renderer's size and
    // coordinate conversion.
    createInput();
    logStep(kComplete);

    logStep("Initializing keyboard layout...");
    m_keyboardLayout = std::make_unique<cKeyboardLayout>();
    logStep(kComplete);

    logStep("Initializing game preferences...");
    m_prefs = std::make_unique<cPrefs>(true);
    logStep(kComplete);

    logStep("Load default UI params...");
    UI::loadDefaultUiParams();
    logStep(kComplete);

    m_controlTree = std::make_unique<UI::cControlTree>();
    logStep("Initializing debug text...");
    m_debugText = std::make_unique<Debug::DebugText>();
    logStep(kComplete);
    logStep("Engine is created.\r\n");
    m_pacer.setPeriods(sFramePeriods::fromSettings(*m_settings));
}

cPlatform::~cPlatform()
{
    release("Release debug text...", m_debugText);
    // The controls go while sound, graphics and input still exist. The tree also goes before the
    // system cursor, which the cursor control was given by reference.
    m_controlTree.reset();
    m_systemCursor.reset();
    release("Release game preferences...", m_prefs);
    release("Release keyboard layout...", m_keyboardLayout);
    release("Release input...", m_input);
    release("Release sound...", m_soundManager);
    release("Release graphics...", m_graphics);
    release("Release timer...", m_time);
    // The window goes in its place in the order, without a line of its own.
    m_window.reset();
    release("Release font manager...", m_fontManager);
    release("Release resource manager...", m_resourceManager);
    release("Release string manager...", m_stringManager);
    release("Release settings manager...", m_settings);
    release("Release file manager...", m_fileManager);
    release("Release command line data...", m_commandLine);
    // Last, because each release above still writes its closing line to the log.
    m_logManager.reset();
}

void cPlatform::createWindow()
{
    unsigned width = 800;
    unsigned height = 600;
    fromString(width, m_settings->get("Graphics", "width"));
    fromString(height, m_settings->get("Graphics", "height"));
    // Made for the device the renderer tries first.
    const os::eDeviceKind device = os::parseDeviceKind(m_settings->get("Graphics", "device").toUtf8());
    m_window =
        std::make_unique<os::cWindow>(getLocalizedText("window_title"), width, height, os::isOpenGlFirst(device));
    loadWindowIcon(*m_window, kWindowIcon);
}

void cPlatform::createInput()
{
    // The renderer exists by now: mouse positions reach the game in its units.
    const cGraphics& graphics = *m_graphics;
    // The callback keeps a reference to the graphics object, so the input must be released before
    // it, as the destructor does. Replacing m_graphics during the run would leave that reference
    // dangling.
    m_input =
        std::make_unique<cInput>(m_window->getId(), graphics.getWidth(), graphics.getHeight(),
                                 [&graphics](const Point& desktop) { return Vector2(graphics.screenToGame(desktop)); });
}

void cPlatform::createCursor(UI::cControl* parent)
{
    logStep("Creating cursor...");
    // Made on the first call and used again by later ones, so a new cursor control gets the same
    // system cursor.
    if (!m_systemCursor)
        m_systemCursor = std::make_unique<os::cSystemCursor>(*m_window);
    m_cursor = UI::createControl<cCursor>(parent, *m_systemCursor);
    // Clears m_cursor when the control is deinitialised; otherwise the next MouseMoved event would
    // call into a control that is gone.
    m_cursor->deinitialised.add(new MethodDelegate0<cPlatform, void>(this, &cPlatform::forgetCursor));
    logStep(kComplete);
}

void cPlatform::openUrl(const RBS::String& address) { os::openUrl(address.toUtf8()); }

bool cPlatform::hasCommandLineOption(const RBS::String& name) const { return m_commandLine->hasOption(name); }

RBS::String cPlatform::getCommandLineValue(const RBS::String& name) const { return m_commandLine->getOption(name); }

void cPlatform::run()
{
    for (;;)
    {
        m_pacer.beginFrame();
        if (!pumpMessages())
        {
            // Leaving here skips both tick and endFrame, so the priority is put back before the
            // return.
            m_pacer.restoreNormalPriority();
            return;
        }
        tick();
        // The flags are read after the tick, so the pacer sees the state this frame ended with,
        // changes from its window events included.
        m_pacer.endFrame({m_minimized, m_active, m_throttling, m_graphics->isDeviceReady()});
    }
}

bool cPlatform::pumpMessages()
{
    // The guard is optional; requests are polled once per frame, before the window's own events
    // are handled.
    if (m_guard && m_guard->takeRaiseRequests())
        m_window->bringToFront();
    // Typing into a text field brings the input language's layout back.
    if (m_input->hasCharListeners())
        m_keyboardLayout->activate();
    os::eWindowEvent event;
    // The quit flag is tested before polling, so events queued behind a close request are left
    // unhandled. A quit called during a tick likewise ends the loop at the next pump, without
    // another frame.
    while (!m_quitRequested && m_window->pollEvent(event))
        handleWindowEvent(event);
    return !m_quitRequested;
}

void cPlatform::handleWindowEvent(os::eWindowEvent event)
{
    switch (event)
    {
    case os::eWindowEvent::CloseRequest:
        m_application.onCloseRequest();
        // Closing the window ends the run whatever the application did.
        quit();
        break;
    case os::eWindowEvent::Minimized:
        m_minimized = true;
        break;
    case os::eWindowEvent::Restored:
        // Restoring does not make the window active: if it was deactivated before, m_active stays
        // false until an Activated event arrives after this one.
        m_minimized = false;
        break;
    case os::eWindowEvent::Activated:
        // Activation while minimized is ignored.
        if (!m_minimized)
        {
            m_active = true;
            onActivated.fire();
        }
        break;
    case os::eWindowEvent::Deactivated:
        // Unlike activation, this applies to a minimized window too.
        m_active = false;
        onDeactivated.fire();
        break;
    case os::eWindowEvent::ToggleFullscreen:
        toggleFullscreen();
        break;
    case os::eWindowEvent::MouseMoved:
        if (m_cursor)
            m_cursor->onMouseMove();
        break;
    case os::eWindowEvent::Resized:
        m_graphics->onWindowResized(m_window->getClientSize());
        break;
    }
}

void cPlatform::toggleFullscreen()
{
    if (!m_graphics->canShowWindowed())
        return;
    bool fullscreen = true;
    // The stored setting is what gets flipped, not the renderer's present state, so two toggles
    // before a reset cancel each other out.
    fromString(fullscreen, m_settings->get("Graphics", "fullscreen"));
    m_settings->set("Graphics", "fullscreen", toString(!fullscreen));
    m_graphics->requestReset();
}

void cPlatform::tick()
{
    // The clock goes first, so the frame delegates, input, sound and controls below all run after
    // it has moved on to this frame.
    m_time->update();
    onFrame.fire();
    m_input->update();
    m_soundManager->update();
    const auto update = [](UI::cControl* control) { control->update(); };
    UI::updateAll(update);
    m_debugText->update(update);
    // Only drawing is skipped from here on: time, sound and controls have already been updated, so
    // the game goes on while minimized. The frame statistics keep the values of the last drawn
    // frame.
    if (m_minimized)
        return;
    // A full-screen game draws nothing while it is in the background.
    if (m_graphics->isFullscreen() && !m_active)
        return;
    m_graphics->beginFrame();
    m_graphics->lockBuffers();
    UI::drawAll([](UI::cControl* control) {
        // Each control's transform is brought up to date right before it draws, after all updates
        // of the frame have had their chance to move it.
        control->updateTransform();
        control->draw();
    });
    m_graphics->unlockBuffers();
    m_graphics->endFrame();
    // Set after the debug text's own update, so the figures that update finds are those of the
    // previously drawn frame.
    m_debugText->setFrameStatistics(m_graphics->getFrameTriangles(), m_graphics->getFrameBatches());
}
