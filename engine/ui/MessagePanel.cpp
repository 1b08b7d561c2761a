/*
 * Shows a message with one button and calls the close handlers given with it once the panel is
 * asked to disappear, before the transition starts. The button's click goes through disappear as
 * well, so the handlers run the same way for a click and a direct call.
 */
#include "engine/ui/MessagePanel.h"

#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlLayout.h"
#include "engine/ui/Text.h"

#include <utility>

namespace {

constexpr const char* kIniName = "config/common/panel_message.ini";

} // namespace

MessagePanel::MessagePanel(UI::cControl* parent) : cGamePanel(parent), m_onClose(std::make_unique<CloseEvent>()) {}

MessagePanel::~MessagePanel() = default;

void MessagePanel::init()
{
    cGamePanel::init();
    const iIni& ini = *iResourceManager::getInstance()->getIni(kIniName);
    m_button = UI::iButton::create(this, ini, "BUTTON");
    m_button->clicked.add(new MethodDelegate1<MessagePanel, void, UI::iButton*>(this, &MessagePanel::onButtonClicked));
    // Taken before a setMessage can replace the caption.
    m_defaultCaption = m_button->getText();
    m_text = UI::createControl<UI::cText>(this);
    // Comes after m_text is created, because load writes into it.
    load(ini, "COMMON");
}

void MessagePanel::load(const iIni& ini, const RBS::String&)
{
    UI::requireSection(ini, "COMMON");
    cGamePanel::load(ini, "COMMON");
    UI::loadFromSection(*m_text, ini, "TEXT");
}

void MessagePanel::disappear(bool withSound)
{
    if (!canDisappear())
        return;
    // The list is swapped for an empty one before it fires, so its handlers serve one close only,
    // and a handler that calls setMessage adds to the list of the next close.
    const std::unique_ptr<CloseEvent> firing = std::exchange(m_onClose, std::make_unique<CloseEvent>());
    firing->fire();
    cGamePanel::disappear(withSound);
}

void MessagePanel::setMessage(const RBS::String& text, const RBS::String& caption, iDelegate0<void>* onClose)
{
    m_text->setText(text);
    m_button->setText(caption);
    // Handlers add up: two messages set before one close leave both handlers to fire.
    m_onClose->add(onClose);
}

void MessagePanel::setMessageDefault(const RBS::String& text, iDelegate0<void>* onClose)
{
    setMessage(text, m_defaultCaption, onClose);
}

void MessagePanel::onButtonClicked(UI::iButton*) { disappear(true); }
