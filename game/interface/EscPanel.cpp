/*
 * Builds the pause panel's controls from one ini and turns clicks into level actions. init creates
 * every control before load fills the title, description and fade, while the buttons read their
 * own sections as they are made. Restart, menu and map go through confirm, which hands a second
 * method to the question as its yes answer; resume and options act at once. appear and onHide
 * share m_soundsPaused, so the panel resumes only a pause it made itself.
 */
#include "game/interface/EscPanel.h"

#include "engine/base/Format.h"
#include "engine/base/iGeneralLoop.h"
#include "engine/base/iResourceManager.h"
#include "engine/sound/SoundPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "game/world/iLevelLoop.h"

namespace Game {

namespace {

const char* const kEscIni = "config/game/interface/panel_esc.ini";

using ButtonHandler = void (EscPanel::*)(UI::iButton*);

// The button of that section under the panel, its click going to the handler.
UI::iButton* createButton(EscPanel& panel, const iIni& ini, const char* section, ButtonHandler handler)
{
    UI::iButton* button = UI::iButton::create(&panel, ini, section);
    button->clicked.add(new MethodDelegate1<EscPanel, void, UI::iButton*>(&panel, handler));
    return button;
}

// The yes/no question of the key's text; yes calls the panel's method, no only closes the question.
void confirm(EscPanel& panel, const char* key, void (EscPanel::*onYes)())
{
    // Without a general loop no question can be shown and the click does nothing; the action never
    // runs unasked. The null is the no answer, which needs no call.
    if (iGeneralLoop* loop = iGeneralLoop::getInstance())
        loop->showConfirm(getLocalizedText(key), new MethodDelegate0<EscPanel, void>(&panel, onYes), nullptr);
}

} // namespace

void EscPanel::init()
{
    cGamePanel::init();
    const iIni& ini = *iResourceManager::getInstance()->getIni(kEscIni);
    m_title = UI::createControl<UI::cText>(this);
    m_description = UI::createControl<UI::cText>(this);
    m_fade = UI::createControl<UI::cPicture>(this);
    m_resume = createButton(*this, ini, "BUTTON_RESUME", &EscPanel::onResume);
    m_restart = createButton(*this, ini, "BUTTON_RESTART", &EscPanel::onRestart);
    m_options = createButton(*this, ini, "BUTTON_OPTIONS", &EscPanel::onOptions);
    m_menu = createButton(*this, ini, "BUTTON_MENU", &EscPanel::onMenu);
    m_map = createButton(*this, ini, "BUTTON_MAP", &EscPanel::onMap);
    // load dereferences the title, description and fade, so it must come after their creation.
    load(ini, "COMMON");
    requireTransitionCurves();
}

void EscPanel::load(const iIni& ini, const RBS::String& section)
{
    cGamePanel::load(ini, section);
    m_title->load(ini, "TITLE");
    m_description->load(ini, "DESCRIPTION");
    m_fade->load(ini, "FADE");
}

void EscPanel::appear(bool withSound)
{
    // Only an appear that will be taken pauses: an ignored one would never be resumed.
    if (!isVisibleInTree() && isReady() && !m_soundsPaused)
        if (cSoundPlayer* sounds = cSoundPlayer::getInstance())
        {
            sounds->pauseAll();
            // Set only when a player was there to pause. A further appear before onHide then skips
            // pauseAll, keeping one pause to one resume.
            m_soundsPaused = true;
        }
    cGamePanel::appear(withSound);
}

void EscPanel::onHide()
{
    if (m_soundsPaused)
    {
        // Cleared first, so a second onHide finds nothing left to resume.
        m_soundsPaused = false;
        if (cSoundPlayer* sounds = cSoundPlayer::getInstance())
            sounds->resumeAll();
    }
    cGamePanel::onHide();
}

void EscPanel::onResume(UI::iButton*) { disappear(true); }

void EscPanel::onRestart(UI::iButton*) { confirm(*this, "confirm_restart", &EscPanel::restartLevel); }

void EscPanel::onOptions(UI::iButton*)
{
    if (iGeneralLoop* loop = iGeneralLoop::getInstance())
        loop->openOptions();
}

void EscPanel::onMenu(UI::iButton*) { confirm(*this, "confirm_exit_to_menu", &EscPanel::exitToMenu); }

void EscPanel::onMap(UI::iButton*) { confirm(*this, "confirm_exit_to_map", &EscPanel::exitToMap); }

void EscPanel::restartLevel() { restartCurrentLevel(); }

void EscPanel::exitToMenu() { leaveLevelToMenu(); }

void EscPanel::exitToMap() { leaveLevelToMap(); }

} // namespace Game
