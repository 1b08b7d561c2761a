/*
 * Stands in for the application's root control and drives its windows without a user. Messages and
 * questions are filled in and opened through the window manager, and each update closes the top
 * window once it has stayed ready long enough. init must run first, since the other methods use
 * the window manager and boxes it creates.
 */
#include "tools/play_level/PlayGeneralLoop.h"

#include "engine/base/Time.h"
#include "engine/base/iFileManager.h"
#include "engine/base/iResourceManager.h"
#include "engine/ui/ConfirmPanel.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/GamePanel.h"
#include "engine/ui/MessagePanel.h"
#include "engine/ui/WindowManager.h"

void PlayGeneralLoop::init()
{
    UI::cControl::init();
    m_windowManager = UI::createControl<cWindowManager>(this);
    m_windowManager->load(*iResourceManager::getInstance()->getIni("config/common/window_manager.ini"), "COMMON");
    m_confirm = UI::createControl<ConfirmPanel>(this);
    m_message = UI::createControl<MessagePanel>(this);
    show();
    enable();
    activate();
}

void PlayGeneralLoop::update()
{
    UI::cControl::update();
    // Runs after the children's update, so it judges the windows by their state in this frame.
    closeReadyWindow();
}

void PlayGeneralLoop::deinit()
{
    // Set before the base deinit, so that whatever it runs already sees isQuitting() as true.
    m_quitting = true;
    UI::cControl::deinit();
}

void PlayGeneralLoop::closeReadyWindow()
{
    const cGamePanel* top = m_windowManager->getTopWindow();
    const uint32_t now = iTime::getInstance()->getFrameTime();
    // A top window that stops being ready or visible loses its waiting time and starts again from
    // zero.
    if (!top || !top->isReady() || !top->isVisibleInTree())
    {
        m_readyWindow = nullptr;
        return;
    }
    // Another window on top restarts the wait, so each gets its own full delay.
    if (top != m_readyWindow)
    {
        m_readyWindow = top;
        m_readySince = now;
    }
    // Ready since 1200, a window stays at 1699 (499 passed) and closes at 1700.
    if (now - m_readySince < kCloseDelay)
        return;
    // Forgotten before the close, so the same window, if still on top next frame, waits the whole
    // delay again.
    m_readyWindow = nullptr;
    m_windowManager->closeWindow(m_windowManager->getTopWindow());
}

void PlayGeneralLoop::openWindow(cGamePanel* panel) { m_windowManager->openWindow(panel, true, false, true); }

void PlayGeneralLoop::closeWindow(cGamePanel* panel) { m_windowManager->closeWindow(panel); }

void PlayGeneralLoop::showConfirm(const RBS::String& text, iDelegate0<void>* onYes, iDelegate0<void>* onNo)
{
    // There is a single question box, so a new question replaces the text and handlers of the one
    // before.
    m_confirm->setup(text, onYes, onNo);
    openWindow(m_confirm);
}

void PlayGeneralLoop::showMessage(const RBS::String& text, const RBS::String& caption, iDelegate0<void>* onClose)
{
    m_message->setMessage(text, caption, onClose);
    openWindow(m_message);
}

void PlayGeneralLoop::showMessage(const RBS::String& text, iDelegate0<void>* onClose)
{
    m_message->setMessageDefault(text, onClose);
    openWindow(m_message);
}

iGeneralLoop::WindowEvent& PlayGeneralLoop::getFirstWindowOpenedEvent() { return m_windowManager->onFirstWindowOpened; }

iGeneralLoop::WindowEvent& PlayGeneralLoop::getAllWindowsClosedEvent() { return m_windowManager->onAllWindowsClosed; }

iGeneralLoop::WindowEvent& PlayGeneralLoop::getWindowsChangedEvent() { return m_windowManager->onWindowsChanged; }

void PlayGeneralLoop::closeAllWindows() { m_windowManager->closeAllWindows(); }

bool PlayGeneralLoop::hasExtras() const
{
    return iFileManager::getInstance()->exists("ce/config/menu/button_extras.ini");
}
