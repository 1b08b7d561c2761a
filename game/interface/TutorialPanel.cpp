/*
 * Fills a text window and tells its owner when it has gone. The init call creates the button and
 * text that setup then fills. A button press starts the disappearance, and onDisappeared fires
 * closed at its end; dismiss goes the same way with the list already empty.
 */
#include "game/interface/TutorialPanel.h"

#include "engine/base/iResourceManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/Text.h"

namespace Game {

void TutorialPanel::init()
{
    cGamePanel::init();
    m_ini = iResourceManager::getInstance()->getIni("config/game/interface/panel_tutorial.ini");
    m_button = UI::iButton::create(this, *m_ini, "BUTTON");
    m_button->clicked.add(
        new MethodDelegate1<TutorialPanel, void, UI::iButton*>(this, &TutorialPanel::onButtonClicked));
    m_text = UI::createControl<UI::cText>(this);
    load(*m_ini, "COMMON");
    requireTransitionCurves();
}

void TutorialPanel::setup(const Vector2& position, const RBS::String& text, bool withButton, iDelegate0<void>* onClosed)
{
    setBasePosition(position);
    m_text->load(*m_ini, withButton ? "TEXT_WITH_BUTTON" : "TEXT_WITHOUT_BUTTON");
    m_text->setText(text);
    if (withButton)
        m_button->show();
    else
        m_button->hide();
    closed.add(onClosed);
}

void TutorialPanel::dismiss()
{
    // Emptied first, since onDisappeared fires whatever the list still holds.
    closed.clear();
    finishAnimation();
    disappear(false);
}

void TutorialPanel::onButtonClicked(UI::iButton*)
{
    buttonPressed.fire();
    disappear(true);
}

void TutorialPanel::onDisappeared()
{
    closed.fire();
    // As setup adds its delegate without replacing earlier ones, a reused window would otherwise
    // call the previous one too.
    closed.clear();
}

} // namespace Game
