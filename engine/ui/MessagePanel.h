#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/DelegateList.h"
#include "engine/base/String.h"
#include "engine/ui/GamePanel.h"

#include <memory>

namespace UI {
class cText;
class iButton;
} // namespace UI

// A modal box of a text and one button, owned once by the application and reused: each opening
// hands over its text, the button's caption and the delegates to tell when it closes. A click on
// the button makes it disappear with its sound. The ini "config/common/panel_message.ini": the
// panel in "COMMON", the text in "TEXT", the button in "BUTTON".
class MessagePanel : public cGamePanel
{
public:
    using CloseEvent = DelegateList<iDelegate0<void>>;

    explicit MessagePanel(UI::cControl* parent);
    ~MessagePanel() override;

    // Builds the button (its caption as loaded is the default caption) and the text, then loads.
    void init() override;
    // The panel from "COMMON" and the text from "TEXT", whatever the section asked for.
    void load(const iIni& ini, const RBS::String& section) override;
    // When the disappear is taken: the close delegates fire once and are dropped, then the
    // panel disappears. A request the panel ignores (hidden, or still moving) fires nothing and
    // keeps them for the real close.
    void disappear(bool withSound) override;

    // The literal text and caption; the delegate (owned from now on, null ignored) joins those of
    // this opening.
    void setMessage(const RBS::String& text, const RBS::String& caption, iDelegate0<void>* onClose);
    // setMessage with the caption the ini gave the button.
    void setMessageDefault(const RBS::String& text, iDelegate0<void>* onClose);

    UI::cText* getTextControl() const { return m_text; }
    UI::iButton* getButton() const { return m_button; }
    const RBS::String& getDefaultCaption() const { return m_defaultCaption; }

private:
    void onButtonClicked(UI::iButton*);

    // Replaced by a fresh event before it fires, so that a handler that opens the box again keeps
    // the delegates it hands over.
    std::unique_ptr<CloseEvent> m_onClose;
    UI::cText* m_text = nullptr;
    UI::iButton* m_button = nullptr;
    RBS::String m_defaultCaption;
};
