#pragma once

#include "engine/base/iPlatform.h"
#include "engine/files/CommandLine.h"
#include "engine/files/FileManager.h"
#include "engine/files/FontManager.h"
#include "engine/files/LogManager.h"
#include "engine/files/Prefs.h"
#include "engine/files/ResourceManager.h"
#include "engine/files/Settings.h"
#include "engine/files/StringManager.h"
#include "engine/graphics/Graphics.h"
#include "engine/input/Input.h"
#include "engine/input/KeyboardLayout.h"
#include "engine/os/SystemCursor.h"
#include "engine/os/SystemTime.h"
#include "engine/os/Window.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DebugText.h"
#include "engine/platform/FramePacer.h"
#include "engine/sound/SoundManager.h"
#include "engine/ui/ControlTree.h"

#include <memory>

class iApplication;
class cCursor;
class cInstanceGuard;

// The application shell: it owns the engine's managers, created in a fixed, logged order by the
// constructor and released in reverse by the destructor, and the window with the paced main loop.
class cPlatform : public iPlatform
{
public:
    // The engine start-up on the data folder (findDataFolder); every step is logged to "game". The
    // command line is main's. The application hears the window's close requests; the guard, when
    // given, is asked every frame whether a later copy wants this window forward. A Debug::Exception
    // of a step passes on.
    cPlatform(int argc, const char* const* argv, iApplication& application, cInstanceGuard* guard,
              const sDataFolder& dataFolder);
    // The shut-down: every manager released in reverse order, each step logged.
    ~cPlatform() override;

    // The main loop: message pump, one frame, then the rest of the frame period slept, until quit.
    void run();

    void quit() override { m_quitRequested = true; }
    bool isActive() const override { return m_active; }
    // Only http and https addresses are opened.
    void openUrl(const RBS::String& address) override;
    // The cursor's mouse-move hook is called until the cursor is deinitialised.
    void createCursor(UI::cControl* parent) override;
    bool hasCommandLineOption(const RBS::String& name) const override;
    RBS::String getCommandLineValue(const RBS::String& name) const override;
    void enableBackgroundThrottling() override { m_throttling = true; }
    void disableBackgroundThrottling() override { m_throttling = false; }

private:
    // The window with the string table's "window_title" and the size of section "Graphics".
    void createWindow();
    // Handles every waiting event; false once the program is to quit (the frame is then not run).
    bool pumpMessages();
    void handleWindowEvent(os::eWindowEvent event);
    // Flips Graphics/fullscreen and has the renderer apply it at the next frame; nothing when the
    // game cannot show in a window.
    void toggleFullscreen();
    // The input of the window, in the renderer's game units.
    void createInput();
    // One frame: clock, frame delegates, input, sound, the control tree's update, the debug text, and
    // the drawing unless the window is minimized or an inactive full-screen window.
    void tick();
    void forgetCursor() { m_cursor = nullptr; }

    iApplication& m_application;
    cInstanceGuard* m_guard;
    // Declared in start-up order, the log manager first: a failed start-up releases what it made in
    // reverse, and the log goes last.
    std::unique_ptr<cLogManager> m_logManager;
    std::unique_ptr<cCommandLine> m_commandLine;
    std::unique_ptr<cFileManager> m_fileManager;
    std::unique_ptr<cSettings> m_settings;
    std::unique_ptr<cStringManager> m_stringManager;
    std::unique_ptr<cResourceManager> m_resourceManager;
    std::unique_ptr<cFontManager> m_fontManager;
    std::unique_ptr<os::cWindow> m_window;
    // Made with the cursor, released before the window.
    std::unique_ptr<os::cSystemCursor> m_systemCursor;
    // A control of the tree, not owned; null once it is deinitialised.
    cCursor* m_cursor = nullptr;
    std::unique_ptr<cTime> m_time;
    std::unique_ptr<cGraphics> m_graphics;
    std::unique_ptr<SoundManager> m_soundManager;
    std::unique_ptr<cInput> m_input;
    std::unique_ptr<cKeyboardLayout> m_keyboardLayout;
    std::unique_ptr<cPrefs> m_prefs;
    // The application's controls live in it.
    std::unique_ptr<UI::cControlTree> m_controlTree;
    // Made last and released first.
    std::unique_ptr<Debug::DebugText> m_debugText;
    cFramePacer m_pacer;
    bool m_minimized = false;
    bool m_active = true;
    bool m_throttling = true;
    bool m_quitRequested = false;
};
