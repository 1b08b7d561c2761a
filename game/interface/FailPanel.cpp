/*
 * Builds the lost level's panel entirely in its constructor: the two texts, the two buttons with
 * their click handlers, then the keys through load. Both handlers first tell the level loop how
 * the level ends and then let the panel disappear, with no question in between.
 */
#include "game/interface/FailPanel.h"

#include "engine/base/Format.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iUserData.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/Text.h"
#include "game/world/iLevelLoop.h"

namespace Game {

namespace {

const char* const kFailIni = "config/game/interface/panel_fail.ini";

using FailButtonDelegate = MethodDelegate1<FailPanel, void, UI::iButton*>;

} // namespace

// A build that throws leaves no child behind: the control's destructor hands the children made so far
// to the next deletion pass.
FailPanel::FailPanel(UI::cControl* parent) : cGamePanel(parent)
{
    const iIni& ini = *iResourceManager::getInstance()->getIni(kFailIni);
    m_levelText = UI::createControl<UI::cText>(this);
    m_messageText = UI::createControl<UI::cText>(this);
    m_restart = UI::iButton::create(this, ini, "BUTTON_RESTART");
    m_restart->clicked.add(new FailButtonDelegate(this, &FailPanel::onRestart));
    m_map = UI::iButton::create(this, ini, "BUTTON_MAP");
    m_map->clicked.add(new FailButtonDelegate(this, &FailPanel::onMap));
    // Called from the constructor, this runs FailPanel's own load even for a derived class. It
    // dereferences both texts, so they must exist by now.
    load(ini, "COMMON");
    requireTransitionCurves();
}

void FailPanel::load(const iIni& ini, const RBS::String& section)
{
    cGamePanel::load(ini, section);
    m_levelText->load(ini, "TEXT_LEVEL_NUM");
    m_messageText->load(ini, "TEXT_MESSAGE");
    // Comes after the text's own load so that the pattern filled with the current level's number
    // is what stays.
    m_levelText->setText(getLocalizedText(ini.getValue("TEXT_LEVEL_NUM", "string"), currentLevel()));
}

void FailPanel::onRestart(UI::iButton*)
{
    restartCurrentLevel();
    disappear(true);
}

void FailPanel::onMap(UI::iButton*)
{
    leaveLevelToMap();
    disappear(true);
}

} // namespace Game
