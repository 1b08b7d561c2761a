#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/DelegateList.h"
#include "engine/ui/GamePanel.h"

class iIni;

namespace UI {
class cText;
class iButton;
} // namespace UI

namespace Game {

// The text window of a tutorial step or a contextual hint (config/game/interface/panel_tutorial.ini:
// "COMMON" the panel, "BUTTON" its button, "TEXT_WITH_BUTTON" and "TEXT_WITHOUT_BUTTON" the text's
// two layouts). Its owner sets it up, brings it with appear and takes it down early with
// finishAnimation and disappear; the button makes it disappear with sound. Once it has
// disappeared, the closed delegates are called once and let go.
class TutorialPanel : public cGamePanel
{
public:
    using Signal = DelegateList<iDelegate0<void>>;

    explicit TutorialPanel(UI::cControl* parent) : cGamePanel(parent) {}

    // The panel, its button and its text.
    void init() override;
    // The base position (taken on the next appear), the text in the layout for the button's
    // presence, the button shown or hidden; onClosed (owned) joins the closed signal. The text is
    // final: looked up and formatted by the caller.
    void setup(const Vector2& position, const RBS::String& text, bool withButton, iDelegate0<void>* onClosed);
    // The closed signal emptied unheard, then the window taken down without sound (a running appear
    // ends first): for an owner that goes while its window may still show.
    void dismiss();
    // Fires closed, then empties it.
    void onDisappeared() override;

    UI::cText* getText() const { return m_text; }
    UI::iButton* getButton() const { return m_button; }

    // The button was pressed (before the window starts to disappear).
    Signal buttonPressed;
    // The window has disappeared; emptied after each firing.
    Signal closed;

private:
    void onButtonClicked(UI::iButton* button);

    const iIni* m_ini = nullptr;
    UI::iButton* m_button = nullptr;
    UI::cText* m_text = nullptr;
};

} // namespace Game
