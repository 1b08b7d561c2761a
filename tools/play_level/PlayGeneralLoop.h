#pragma once

#include "engine/base/iGeneralLoop.h"
#include "engine/ui/Control.h"

#include <cstdint>

class ConfirmPanel;
class MessagePanel;
class cWindowManager;

// The application's root for a headless play, in place of the general loop: the real window
// manager and message and question boxes, each modal window closed as if its button were pressed
// once it has been ready (shown and still) on top for kCloseDelay of application time. Nothing is
// saved or loaded, the run is no beta, and the dialogs of the menus (credits, options, the quit
// question) are never opened.
class PlayGeneralLoop : public UI::cControl, public iGeneralLoop
{
public:
    static constexpr uint32_t kCloseDelay = 500; // milliseconds

    explicit PlayGeneralLoop(UI::cControl* parent) : UI::cControl(parent) {}

    // The window manager from "config/common/window_manager.ini", then the message and question
    // boxes, whose inis are among the common resources.
    void init() override;
    // The children, then the top window closed once its time is up.
    void update() override;
    void deinit() override;

    bool isQuitting() const override { return m_quitting; }
    int getCurrentLoop() const override { return kGameLoop; }
    void openCredits() override {}
    void closeCredits() override {}
    // Stack depth, not hidden when covered, appear sound: as the general loop opens windows.
    void openWindow(cGamePanel* panel) override;
    void closeWindow(cGamePanel* panel) override;
    void openQuitConfirm() override {}
    void showConfirm(const RBS::String& text, iDelegate0<void>* onYes, iDelegate0<void>* onNo) override;
    void showMessage(const RBS::String& text, const RBS::String& caption, iDelegate0<void>* onClose) override;
    void showMessage(const RBS::String& text, iDelegate0<void>* onClose) override;
    void openOptions() override {}
    void saveProgress() override {}
    void loadProgress() override {}
    void resetProgress() override {}
    bool isBeta() const override { return false; }
    WindowEvent& getFirstWindowOpenedEvent() override;
    WindowEvent& getAllWindowsClosedEvent() override;
    WindowEvent& getWindowsChangedEvent() override;
    void closeAllWindows() override;
    // Whether the second campaign's extras button file exists, as the general loop tells.
    bool hasExtras() const override;

    cWindowManager& getWindowManager() const { return *m_windowManager; }

private:
    // The top window's close once it has stayed ready for kCloseDelay.
    void closeReadyWindow();

    cWindowManager* m_windowManager = nullptr;
    ConfirmPanel* m_confirm = nullptr;
    MessagePanel* m_message = nullptr;
    // The top window seen ready, and since when (application milliseconds); only compared.
    const cGamePanel* m_readyWindow = nullptr;
    uint32_t m_readySince = 0;
    bool m_quitting = false;
};
