#pragma once

#include "engine/ui/Control.h"

class cGeneralLoop;
namespace UI {
class cText;
class iButton;
} // namespace UI

// The test screen's buttons that open the common dialogs through the general loop (options, quit
// question, message box, yes/no box), from "config/test_dialogs.ini", and a text that tells the
// last answer of the two boxes.
class cTestDialogButtons : public UI::cControl
{
public:
    cTestDialogButtons(UI::cControl* parent, cGeneralLoop& loop) : UI::cControl(parent), m_loop(loop) {}

    // Builds the layout under itself and switches itself on. A bad layout throws.
    void init() override;

private:
    void onOptions(UI::iButton*);
    void onQuit(UI::iButton*);
    void onMessage(UI::iButton*);
    void onConfirm(UI::iButton*);
    void onMessageClosed();
    void onYes();
    void onNo();
    void showAnswer(const char* key);

    cGeneralLoop& m_loop;
    UI::cText* m_answer = nullptr;
};
