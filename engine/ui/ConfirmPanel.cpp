/*
 * Runs a reusable yes/no question: init builds the controls and wires both buttons once, setup
 * swaps in the text and answer delegates, and a click fires the matching event and closes the
 * panel. The button subscriptions stay for good, so only onYes and onNo change between questions.
 */
#include "engine/ui/ConfirmPanel.h"

#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlLayout.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kIniName = "config/common/panel_confirm.ini";

using ButtonDelegate = MethodDelegate1<ConfirmPanel, void, UI::iButton*>;

} // namespace

void ConfirmPanel::init()
{
    cGamePanel::init();
    // Created before load, which dereferences it.
    m_message = UI::createControl<UI::cText>(this);
    const iIni& ini = *iResourceManager::getInstance()->getIni(kIniName);
    m_yesButton = UI::iButton::create(this, ini, "BUTTON_YES");
    m_noButton = UI::iButton::create(this, ini, "BUTTON_NO");
    load(ini, "COMMON");
    // Here rather than in load, so that a second load does not answer twice.
    m_yesButton->clicked.add(new ButtonDelegate(this, &ConfirmPanel::onYesClicked));
    m_noButton->clicked.add(new ButtonDelegate(this, &ConfirmPanel::onNoClicked));
}

void ConfirmPanel::load(const iIni& ini, const RBS::String&)
{
    UI::requireSection(ini, "COMMON");
    cGamePanel::load(ini, "COMMON");
    UI::loadFromSection(*m_message, ini, "MESSAGE");
}

void ConfirmPanel::setup(const RBS::String& text, iDelegate0<void>* yes, iDelegate0<void>* no)
{
    m_message->setText(text);
    // Clearing first keeps an earlier question's delegate from firing on this answer.
    onYes.clear();
    onYes.add(yes);
    onNo.clear();
    onNo.add(no);
}

void ConfirmPanel::onYesClicked(UI::iButton*)
{
    // The answer's delegates run before the panel starts to disappear.
    onYes.fire();
    disappear(true);
}

void ConfirmPanel::onNoClicked(UI::iButton*)
{
    onNo.fire();
    disappear(true);
}
