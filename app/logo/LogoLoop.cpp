/*
 * Plays the splash pictures one at a time. Loading creates a screen for each picture found and
 * starts the first; after that update steps the screens and moves m_current on when the current
 * one is done. Listeners added while the loop is enabled pass a skip to the current screen. The
 * loop finishes when m_current reaches the number of screens, or on the first update when
 * m_showLogo is off.
 */
#include "app/logo/LogoLoop.h"

#include "app/logo/LogoScreen.h"
#include "engine/base/Format.h"
#include "engine/base/iFileManager.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iSettings.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/Fade.h"

#include <array>

namespace Logo {

namespace {

// The codes that skip a picture.
constexpr std::array kSkipCodes = {eControl::MouseLeftDown, eControl::MouseRightDown, eControl::Esc, eControl::Space,
                                   eControl::Enter};

// The first of the picture's files that exists, or an empty name.
RBS::String findSplashPicture(unsigned number)
{
    iFileManager& files = *iFileManager::getInstance();
    // The order is the preference: with both a PNG and a JPEG of one number, the PNG is taken.
    for (const char* extension : {"png", "jpg", "pvr"})
    {
        RBS::String name = RBS::format("branding/splash%1%.%2%", number, RBS::String(extension));
        if (files.exists(name))
            return name;
    }
    return {};
}

} // namespace

LoadList Loop::getResources()
{
    LoadList group;
    group.addFolder("branding", true);
    return group;
}

void Loop::init()
{
    // Read before load, which uses the flag to decide on starting the first screen and clears it
    // when there is no picture.
    m_showLogo = readBoolSetting("Game", "show_logo", true);
    load(*iResourceManager::getInstance()->getIni("config/logo.ini"), RBS::String());
    Fade::setValue(255.0f);
    enable();
    activate();
}

void Loop::load(const iIni& ini, const RBS::String& section)
{
    UI::cControl::load(ini, section);
    for (unsigned number = 1;; ++number)
    {
        const RBS::String picture = findSplashPicture(number);
        if (picture.isEmpty())
            break;
        auto* screen = UI::createControl<Screen>(this);
        m_screens.push_back(screen);
        // The screens share this section and its ini's times; only the picture and the layers
        // depend on the number.
        screen->load(ini, "PICTURE");
        screen->setPicture(picture);
        const RBS::String layers = RBS::format("config/logo/splash%1%.ini", number);
        if (iFileManager::getInstance()->exists(layers))
            screen->loadLayers(*iResourceManager::getInstance()->getIni(layers));
    }
    // Keeps startScreen(0) from indexing an empty vector.
    if (m_screens.empty())
        m_showLogo = false;
    if (m_showLogo)
        startScreen(0);
}

void Loop::update()
{
    if (!m_showLogo)
    {
        setFinished(true);
        return;
    }
    UI::cControl::update();
    if (m_current >= m_screens.size())
    {
        setFinished(true);
        return;
    }
    // The index moves only when the screen is done. With two screens, 0 becomes 1 and starts the
    // second; later 1 becomes 2, starts nothing, and the next update finishes the loop.
    if (m_screens[m_current]->getState() == Screen::STATE_DONE && ++m_current < m_screens.size())
        startScreen(m_current);
}

void Loop::startScreen(unsigned index)
{
    show();
    // Screen::load left the screen inactive, so it is activated here; its own first step shows it.
    m_screens[index]->activate();
    m_screens[index]->start();
}

void Loop::onSkip()
{
    // After the last screen m_current equals the size until the loop is finished, and a key may
    // still arrive then.
    if (m_current < m_screens.size() && m_screens[m_current]->isBreakable())
        m_screens[m_current]->skip();
}

void Loop::onEnable()
{
    for (eControl code : kSkipCodes)
        addKeyListener(code, new MethodDelegate0<Loop, void>(this, &Loop::onSkip));
}

void Loop::onDisable()
{
    // Walks the same array as onEnable, so that each code added there is also removed.
    for (eControl code : kSkipCodes)
        removeKeyListener(code, new MethodDelegate0<Loop, void>(this, &Loop::onSkip));
}

} // namespace Logo
