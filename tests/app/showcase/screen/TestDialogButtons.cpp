/*
 * Connects four buttons of an ini layout to the general loop's dialogs and shows in one text how
 * the message box and the yes/no box ended. A click reaches its handler through a delegate added
 * in init. For the two boxes the handler gives the loop further delegates, and these lead back to
 * showAnswer. The options and quit handlers pass no delegate, so those dialogs leave the text as
 * it was.
 */
#include "tests/app/showcase/screen/TestDialogButtons.h"

#include "app/GeneralLoop.h"
#include "engine/base/Delegate.h"
#include "engine/base/Format.h"
#include "engine/base/iResourceManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlLayout.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kDialogsLayout = "config/test_dialogs.ini";

using DialogButtonClick = MethodDelegate1<cTestDialogButtons, void, UI::iButton*>;
using Handler = MethodDelegate0<cTestDialogButtons, void>;

} // namespace

void cTestDialogButtons::init()
{
    const UI::cControlLayout layout(this, *iResourceManager::getInstance()->getIni(kDialogsLayout));
    layout.getButton("OPTIONS_BUTTON")->clicked.add(new DialogButtonClick(this, &cTestDialogButtons::onOptions));
    layout.getButton("QUIT_BUTTON")->clicked.add(new DialogButtonClick(this, &cTestDialogButtons::onQuit));
    layout.getButton("MESSAGE_BUTTON")->clicked.add(new DialogButtonClick(this, &cTestDialogButtons::onMessage));
    layout.getButton("CONFIRM_BUTTON")->clicked.add(new DialogButtonClick(this, &cTestDialogButtons::onConfirm));
    // showAnswer writes through this pointer, so it has to be set before either box can report
    // back.
    m_answer = layout.getText("ANSWER");
    show();
    enable();
    activate();
}

void cTestDialogButtons::onOptions(UI::iButton*) { m_loop.openOptions(); }

void cTestDialogButtons::onQuit(UI::iButton*) { m_loop.openQuitConfirm(); }

void cTestDialogButtons::onMessage(UI::iButton*)
{
    m_loop.showMessage(getLocalizedText("test_screen_message_text"),
                       new Handler(this, &cTestDialogButtons::onMessageClosed));
}

void cTestDialogButtons::onConfirm(UI::iButton*)
{
    // The order of the two delegates matters: the first reports yes, the second no.
    m_loop.showConfirm(getLocalizedText("test_screen_confirm_text"), new Handler(this, &cTestDialogButtons::onYes),
                       new Handler(this, &cTestDialogButtons::onNo));
}

void cTestDialogButtons::onMessageClosed() { showAnswer("test_screen_message_closed"); }

void cTestDialogButtons::onYes() { showAnswer("test_screen_answer_yes"); }

void cTestDialogButtons::onNo() { showAnswer("test_screen_answer_no"); }

void cTestDialogButtons::showAnswer(const char* key) { m_answer->setTextByKey(key); }
