#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/DelegateList.h"
#include "engine/base/String.h"
#include "engine/ui/GamePanel.h"

class iIni;
namespace UI {
class cPicture;
class cText;
class iButton;
} // namespace UI

// A question asked before the program leaves the game: a text over a dimming picture with an
// accept and a decline button. A click on a button, Enter (accept) or Esc (decline) only fires the
// answer's event: the dialog stays open until a subscriber makes it disappear. The keys are heard
// only while the dialog is enabled, that is shown and not moving. Hidden, disabled and inactive
// after init. Its ini: the panel in "COMMON", the text in "TEXT", the picture in "FADE" and the
// two buttons in sections of the kind's own names.
class cKeyConfirmPanel : public cGamePanel
{
public:
    using AnswerEvent = DelegateList<iDelegate0<void>>;

    // The ini and the sections of the two buttons.
    struct sNames
    {
        const char* iniName;
        const char* acceptSection;
        const char* declineSection;
    };

    // Builds the buttons, the text and the picture, loads from "COMMON" and waits hidden.
    void init() override;
    // The panel from the section, the text from "TEXT" and the picture from "FADE".
    void load(const iIni& ini, const RBS::String& section) override;
    void onEnable() override;
    void onDisable() override;

    UI::iButton* getAcceptButton() const { return m_acceptButton; }
    UI::iButton* getDeclineButton() const { return m_declineButton; }
    UI::cText* getTextControl() const { return m_text; }
    UI::cPicture* getFade() const { return m_fade; }

protected:
    cKeyConfirmPanel(UI::cControl* parent, const sNames& names) : cGamePanel(parent), m_names(names) {}

    AnswerEvent m_accepted;
    AnswerEvent m_declined;

private:
    void accept() { m_accepted.fire(); }
    void decline() { m_declined.fire(); }
    void onAcceptClicked(UI::iButton*) { accept(); }
    void onDeclineClicked(UI::iButton*) { decline(); }

    sNames m_names;
    UI::iButton* m_acceptButton = nullptr;
    UI::iButton* m_declineButton = nullptr;
    UI::cText* m_text = nullptr;
    UI::cPicture* m_fade = nullptr;
};

// Asked before quitting: "config/common/quit_confirm.ini", "BUTTON_YES" and "BUTTON_NO".
class cQuitConfirm : public cKeyConfirmPanel
{
public:
    explicit cQuitConfirm(UI::cControl* parent);

    AnswerEvent& onYes = m_accepted;
    AnswerEvent& onNo = m_declined;
};

// Asked before a web page opens in the browser: "config/common/open_url_confirm.ini",
// "BUTTON_OK" and "BUTTON_CANCEL".
class cOpenUrlConfirm : public cKeyConfirmPanel
{
public:
    explicit cOpenUrlConfirm(UI::cControl* parent);

    AnswerEvent& onOk = m_accepted;
    AnswerEvent& onCancel = m_declined;
};
