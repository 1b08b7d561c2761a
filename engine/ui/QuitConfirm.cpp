/*
 * Asks a yes-or-no question and passes the answer on as an event. init builds the controls, loads
 * them and leaves the dialog waiting; clicks and keys then meet in accept and decline. The key
 * listeners live from onEnable to onDisable. The two concrete dialogs differ in their ini, their
 * button sections and the public names of the events.
 */
#include "engine/ui/QuitConfirm.h"

#include "engine/base/iIni.h"
#include "engine/base/iInput.h"
#include "engine/base/iResourceManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlLayout.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"

namespace {

using ButtonDelegate = MethodDelegate1<cKeyConfirmPanel, void, UI::iButton*>;
using KeyDelegate = MethodDelegate0<cKeyConfirmPanel, void>;

} // namespace

void cKeyConfirmPanel::init()
{
    cGamePanel::init();
    const iIni& ini = *iResourceManager::getInstance()->getIni(m_names.iniName);
    m_acceptButton = UI::iButton::create(this, ini, m_names.acceptSection);
    m_declineButton = UI::iButton::create(this, ini, m_names.declineSection);
    m_text = UI::createControl<UI::cText>(this);
    m_fade = UI::createControl<UI::cPicture>(this);
    m_acceptButton->clicked.add(new ButtonDelegate(this, &cKeyConfirmPanel::onAcceptClicked));
    m_declineButton->clicked.add(new ButtonDelegate(this, &cKeyConfirmPanel::onDeclineClicked));
    // Has to follow the creation of the text and the picture, because load dereferences both.
    load(ini, "COMMON");
    hide();
    disable();
    deactivate();
}

void cKeyConfirmPanel::load(const iIni& ini, const RBS::String& section)
{
    UI::requireSection(ini, section);
    cGamePanel::load(ini, section);
    UI::loadFromSection(*m_text, ini, "TEXT");
    UI::loadFromSection(*m_fade, ini, "FADE");
}

void cKeyConfirmPanel::onEnable()
{
    cGamePanel::onEnable();
    addKeyListener(eControl::Enter, new KeyDelegate(this, &cKeyConfirmPanel::accept));
    addKeyListener(eControl::Esc, new KeyDelegate(this, &cKeyConfirmPanel::decline));
}

void cKeyConfirmPanel::onDisable()
{
    // A new delegate with the same object and method identifies the one added in onEnable, so the
    // two lists must stay in step.
    removeKeyListener(eControl::Enter, new KeyDelegate(this, &cKeyConfirmPanel::accept));
    removeKeyListener(eControl::Esc, new KeyDelegate(this, &cKeyConfirmPanel::decline));
    cGamePanel::onDisable();
}

// The names are kept as plain pointers; string literals live as long as the program.
cQuitConfirm::cQuitConfirm(UI::cControl* parent)
    : cKeyConfirmPanel(parent, {"config/common/quit_confirm.ini", "BUTTON_YES", "BUTTON_NO"})
{}

cOpenUrlConfirm::cOpenUrlConfirm(UI::cControl* parent)
    : cKeyConfirmPanel(parent, {"config/common/open_url_confirm.ini", "BUTTON_OK", "BUTTON_CANCEL"})
{}
