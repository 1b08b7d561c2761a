#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/DelegateList.h"
#include "engine/base/String.h"
#include "engine/ui/GamePanel.h"

class iIni;
namespace UI {
class cText;
class iButton;
} // namespace UI

// A modal yes/no box owned once by the application and reused: each question hands over its text
// and one delegate per answer. A click on an answer fires that answer's delegates, then the panel
// disappears with its sound. The ini "config/common/panel_confirm.ini": the panel in "COMMON", the
// text in "MESSAGE", the buttons in "BUTTON_YES" and "BUTTON_NO".
class ConfirmPanel : public cGamePanel
{
public:
    using AnswerEvent = DelegateList<iDelegate0<void>>;

    AnswerEvent onYes;
    AnswerEvent onNo;

    explicit ConfirmPanel(UI::cControl* parent) : cGamePanel(parent) {}

    // Builds the text and the buttons, loads, then subscribes to the buttons.
    void init() override;
    // The panel from "COMMON" and the text from "MESSAGE", whatever the section asked for.
    void load(const iIni& ini, const RBS::String& section) override;

    // The literal text; each answer's delegates are replaced by the one given (owned from now on,
    // null leaves none).
    void setup(const RBS::String& text, iDelegate0<void>* yes, iDelegate0<void>* no);

    UI::cText* getMessage() const { return m_message; }
    UI::iButton* getYesButton() const { return m_yesButton; }
    UI::iButton* getNoButton() const { return m_noButton; }

private:
    void onYesClicked(UI::iButton*);
    void onNoClicked(UI::iButton*);

    UI::cText* m_message = nullptr;
    UI::iButton* m_yesButton = nullptr;
    UI::iButton* m_noButton = nullptr;
};
