#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/String.h"
#include "engine/ui/GamePanel.h"

namespace UI {
class iButton;
}

namespace Game {

// A panel with one button that asks first (its ini: "PANEL", and the button's section with its
// "confirm" text key); yes runs the action the panel makes.
class ConfirmButtonPanel : public cGamePanel
{
public:
    ConfirmButtonPanel(UI::cControl* parent, const char* iniPath, const char* buttonSection)
        : cGamePanel(parent), m_iniPath(iniPath), m_buttonSection(buttonSection)
    {}

    // The panel and its button.
    void init() override;

    UI::iButton* getButton() const { return m_button; }

protected:
    // What a yes runs; the confirm box takes it.
    virtual iDelegate0<void>* makeConfirmedAction() = 0;

private:
    void onButtonClicked(UI::iButton* button);

    const char* m_iniPath;
    const char* m_buttonSection;
    UI::iButton* m_button = nullptr;
    RBS::String m_confirmKey;
};

} // namespace Game
