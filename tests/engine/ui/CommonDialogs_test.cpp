/*
 * Drives the shared dialogs the way a player would: each is created under the fixture's root,
 * given call-counting delegates, opened, then clicked or sent keys. The counters tell which
 * answers fired and how often, while visibility and readiness tell where the dialog stands between
 * appearing and gone. A click only starts a disappearance, so tests call settle() before they
 * expect a box to be hidden. The credits tests fill the string table before creating the panel,
 * and the last test loads dialogs whose files lack a section.
 */
#include "engine/base/Exception.h"
#include "engine/ui/ConfirmPanel.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/CreditsPanel.h"
#include "engine/ui/MessagePanel.h"
#include "engine/ui/OptionsPanel.h"
#include "engine/ui/QuitConfirm.h"
#include "engine/ui/Text.h"
#include "tests/common/CallCounter.h"
#include "tests/common/DialogFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using test::CallCounter;

// Adds nothing to the fixture but a suite name. gtest builds a new fixture object for each test,
// so dialogs and string entries are set up afresh every time.
class CommonDialogs : public test::DialogFixture
{
};

// ---- message box ---------------------------------------------------------------------------------

TEST_F(CommonDialogs, AMessageShowsItsTextAsPassedAndTheDefaultCaptionAfterAnotherOne)
{
    // The table holds an entry under the very text passed below. A panel that looked its message
    // up would show "looked up" instead of "some_key".
    strings.strings["some_key"] = "looked up";
    auto* box = UI::createControl<MessagePanel>(root);
    EXPECT_EQ(box->getDefaultCaption(), "OK") << "the caption the ini gave the button";
    box->setMessage("first", "Later", nullptr);
    EXPECT_EQ(box->getButton()->getText(), "Later");
    // The first message overwrote the caption with "Later", so the panel must have kept the "OK"
    // from the ini apart from the button's current text.
    box->setMessageDefault("some_key", nullptr);
    EXPECT_EQ(box->getButton()->getText(), "OK");
    EXPECT_EQ(box->getTextControl()->getText(), "some_key") << "a literal, not a string-table key";
}

TEST_F(CommonDialogs, TheMessageButtonFiresTheCloseDelegatesOnceAndTheNextOpeningCarriesItsOwn)
{
    auto* box = UI::createControl<MessagePanel>(root);
    CallCounter first, second;
    box->setMessage("one", "OK", first.delegate());
    // Both setups come before the opening. The second replaces the text but adds its delegate to
    // the first one, unlike the yes/no box, where a new setup drops the old pair.
    box->setMessageDefault("two", second.delegate());
    open(*box);
    click(*box->getButton());
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1) << "delegates added twice before a close all fire";
    settle();
    EXPECT_FALSE(box->isVisibleInTree());
    EXPECT_TRUE(box->isFinished());

    // No delegate is given this time, so both counters staying at 1 shows that the first close
    // emptied the list. It also shows that a null delegate is accepted and the box still closes.
    box->setMessageDefault("three", nullptr);
    open(*box);
    click(*box->getButton());
    settle();
    EXPECT_EQ(first.calls, 1) << "nothing carried over to the next opening";
    EXPECT_EQ(second.calls, 1);
    EXPECT_FALSE(box->isVisibleInTree());
}

TEST_F(CommonDialogs, AMessageAskedToCloseWhileHiddenOrAppearingStaysSilentUntilItReallyCloses)
{
    auto* box = UI::createControl<MessagePanel>(root);
    CallCounter closed;
    box->setMessageDefault("text", closed.delegate());
    box->disappear(true);
    EXPECT_EQ(closed.calls, 0) << "hidden";
    box->appear(false);
    // The step has to be shorter than the appearance, or the box would be ready and the next
    // request would test an ordinary close.
    frame(50);
    box->disappear(true);
    EXPECT_EQ(closed.calls, 0) << "still appearing: the box stays open";
    settle();
    // Stops the test here if the box went away, since a click on a hidden button would say nothing
    // about the delegate.
    ASSERT_TRUE(box->isVisibleInTree());
    click(*box->getButton());
    EXPECT_EQ(closed.calls, 1) << "the delegate waited for the real close";
}

// The handler adds a delegate while the box is still going through its close. A panel that emptied
// its list after the calls would wipe out the newcomer too, and second.calls would stay 0.
TEST_F(CommonDialogs, ACloseHandlerThatOpensTheBoxAgainKeepsItsNewDelegate)
{
    auto* box = UI::createControl<MessagePanel>(root);
    CallCounter second;
    struct sReopen
    {
        MessagePanel* box;
        CallCounter* next;
        void onClose() { box->setMessageDefault("next", next->delegate()); }
    } reopen{box, &second};
    // The delegate keeps the address of reopen, a local of this test, so reopen has to live until
    // the last click that can fire it.
    box->setMessageDefault("first", new MethodDelegate0<sReopen, void>(&reopen, &sReopen::onClose));
    open(*box);
    click(*box->getButton());
    settle();
    open(*box);
    click(*box->getButton());
    EXPECT_EQ(second.calls, 1);
}

// ---- yes/no box ----------------------------------------------------------------------------------

TEST_F(CommonDialogs, TheSecondSetupOfTheYesNoBoxReplacesTheFirstPair)
{
    auto* box = UI::createControl<ConfirmPanel>(root);
    CallCounter yes1, no1, yes2, no2;
    box->setup("first", yes1.delegate(), no1.delegate());
    // Both pairs are set before the box is opened, so the three counters that must stay at 0
    // include the first yes, which would fire too if setups added up.
    box->setup("second", yes2.delegate(), no2.delegate());
    EXPECT_EQ(box->getMessage()->getText(), "second");
    open(*box);
    click(*box->getYesButton());
    EXPECT_EQ(yes2.calls, 1);
    EXPECT_EQ(yes1.calls + no1.calls + no2.calls, 0);
}

TEST_F(CommonDialogs, YesFiresOnlyTheYesDelegatesBeforeTheBoxStartsToDisappear)
{
    auto* box = UI::createControl<ConfirmPanel>(root);
    // Takes its reading inside the yes call. By the time click() returns the box is already
    // disappearing, so the state at the moment of the answer can't be checked from outside.
    struct sSeen
    {
        ConfirmPanel* box;
        bool readyAtYes = false;
        int yes = 0;
        void onYes()
        {
            ++yes;
            readyAtYes = box->isReady() && box->isEnabledInTree();
        }
    } seen{box};
    CallCounter no;
    box->setup("sure?", new MethodDelegate0<sSeen, void>(&seen, &sSeen::onYes), no.delegate());
    open(*box);
    click(*box->getYesButton());
    EXPECT_EQ(seen.yes, 1);
    EXPECT_TRUE(seen.readyAtYes) << "the disappearance starts after the answer";
    EXPECT_EQ(no.calls, 0);
    EXPECT_FALSE(box->isReady()) << "disappearing";
    settle();
    EXPECT_FALSE(box->isVisibleInTree());

    // Opened again without a setup: the no counter can reach 1 only if the pair outlived the first
    // close. The message box, by contrast, drops its delegates when it closes.
    open(*box);
    click(*box->getNoButton());
    EXPECT_EQ(no.calls, 1);
    EXPECT_EQ(seen.yes, 1) << "the answers stay until the next setup";
}

// ---- quit and web-link questions -----------------------------------------------------------------

struct sKeyConfirmCase
{
    const char* name;
    // Creates the dialog and ties the first counter to its accepting event and the second to its
    // declining one. The two dialogs name these events differently, so the difference stays in
    // here and the tests work through the common base.
    std::function<cKeyConfirmPanel*(UI::cControl*, CallCounter&, CallCounter&)> make;
};

const sKeyConfirmCase kKeyConfirms[] = {
    {"quit",
     [](UI::cControl* parent, CallCounter& accepted, CallCounter& declined) -> cKeyConfirmPanel* {
         auto* dialog = UI::createControl<cQuitConfirm>(parent);
         dialog->onYes.add(accepted.delegate());
         dialog->onNo.add(declined.delegate());
         return dialog;
     }},
    {"web link",
     [](UI::cControl* parent, CallCounter& accepted, CallCounter& declined) -> cKeyConfirmPanel* {
         auto* dialog = UI::createControl<cOpenUrlConfirm>(parent);
         dialog->onOk.add(accepted.delegate());
         dialog->onCancel.add(declined.delegate());
         return dialog;
     }},
};

// Walks one dialog through hidden, appearing, ready and closed with the same two keys. The
// counters may move only in the ready stage, which keeps a key meant for the game from answering a
// question nobody can see yet.
TEST_F(CommonDialogs, EnterAndEscAnswerOnlyWhileTheQuestionIsShownAndReady)
{
    for (const sKeyConfirmCase& c : kKeyConfirms)
    {
        SCOPED_TRACE(c.name);
        CallCounter accepted, declined;
        cKeyConfirmPanel* dialog = c.make(root, accepted, declined);
        EXPECT_FALSE(dialog->isVisible() || dialog->isEnabled() || dialog->isActive()) << "waits switched off";
        tap(os::eScanCode::Return);
        tap(os::eScanCode::Escape);
        EXPECT_EQ(accepted.calls + declined.calls, 0) << "hidden";
        dialog->appear(false);
        // No frame has run since appear(), so the dialog is on its way in but not ready, and both
        // keys must be ignored.
        tap(os::eScanCode::Return);
        tap(os::eScanCode::Escape);
        EXPECT_EQ(accepted.calls + declined.calls, 0) << "appearing";
        settle();
        tap(os::eScanCode::Return);
        EXPECT_EQ(accepted.calls, 1);
        // Escape can still be answered after Return because an answer leaves the dialog open;
        // closing it is left to whoever receives the event.
        tap(os::eScanCode::Escape);
        EXPECT_EQ(declined.calls, 1);
        EXPECT_TRUE(dialog->isVisibleInTree() && dialog->isReady()) << "the answer alone closes nothing";
        close(*dialog);
        tap(os::eScanCode::Return);
        EXPECT_EQ(accepted.calls, 1) << "closed";
        // The dialog's delegates point at counters that are locals of this loop pass.
        // deleteControl() only schedules, so a frame follows to let the deletion happen before the
        // next case begins.
        UI::deleteControl(dialog);
        frame();
    }
}

TEST_F(CommonDialogs, TheAcceptButtonClickedTwiceAnswersTwice)
{
    for (const sKeyConfirmCase& c : kKeyConfirms)
    {
        SCOPED_TRACE(c.name);
        CallCounter accepted, declined;
        cKeyConfirmPanel* dialog = c.make(root, accepted, declined);
        open(*dialog);
        click(*dialog->getAcceptButton());
        // No settle() is needed between the clicks, as the first answer doesn't start a
        // disappearance. A receiver of these events must therefore cope with being called twice.
        click(*dialog->getAcceptButton());
        EXPECT_EQ(accepted.calls, 2);
        click(*dialog->getDeclineButton());
        EXPECT_EQ(declined.calls, 1);
        EXPECT_TRUE(dialog->isVisibleInTree());
        UI::deleteControl(dialog);
        frame();
    }
}

// ---- credits -------------------------------------------------------------------------------------

class Credits : public test::DialogFixture
{
protected:
    // Stores one text for each page suffix, so "01" becomes the key credits_page_01 with "text of
    // 01". The strings go in before the panel is created because the tests read the page count
    // straight after creation.
    cCreditsPanel* makeCredits(std::initializer_list<const char*> pages)
    {
        for (const char* page : pages)
            strings.strings[std::string("credits_page_") + page] = std::string("text of ") + page;
        return UI::createControl<cCreditsPanel>(root);
    }
    static std::string shown(const cCreditsPanel& credits) { return credits.getPageText()->getText().toUtf8(); }
};

TEST_F(Credits, PagesOneToThreeAreTurnedWithTheButtonsWhichHideAtTheEnds)
{
    cCreditsPanel* credits = makeCredits({"01", "02", "03"});
    EXPECT_EQ(credits->getPageCount(), 3u);
    open(*credits);
    EXPECT_EQ(shown(*credits), "text of 01");
    EXPECT_FALSE(credits->getPrevButton()->isVisible());
    EXPECT_TRUE(credits->getNextButton()->isVisible());
    click(*credits->getNextButton());
    EXPECT_EQ(shown(*credits), "text of 02");
    EXPECT_TRUE(credits->getPrevButton()->isVisible());
    click(*credits->getNextButton());
    EXPECT_EQ(shown(*credits), "text of 03");
    EXPECT_FALSE(credits->getNextButton()->isVisible());
    click(*credits->getPrevButton());
    EXPECT_EQ(credits->getPage(), 2u);

    click(*credits->getOkButton());
    // The OK button only notifies the application object, here the fixture's generalLoop. That is
    // why the test closes the panel itself on the next line.
    EXPECT_EQ(generalLoop.creditsClosed, 1) << "OK hands the closing to the application";
    // The panel is closed while on page 2, so finding page 1 after the reopening proves a reset
    // and not just an untouched start value.
    close(*credits);
    open(*credits);
    EXPECT_EQ(credits->getPage(), 1u) << "every showing starts on the first page";
}

TEST_F(Credits, AGapEndsTheCountAndPagesOutsideItAreHeldToItsEnds)
{
    // Page 03 is missing, so counting stops at 2 and page 04 can't be reached. Requests outside
    // the range are held to its ends: 0 becomes 1 and 9 becomes 2, even though the panel hasn't
    // been opened.
    cCreditsPanel* credits = makeCredits({"01", "02", "04"});
    EXPECT_EQ(credits->getPageCount(), 2u);
    credits->setPage(0);
    EXPECT_EQ(credits->getPage(), 1u);
    credits->setPage(9);
    EXPECT_EQ(credits->getPage(), 2u);
    EXPECT_EQ(shown(*credits), "text of 02");
    EXPECT_FALSE(credits->getNextButton()->isVisible());
}

TEST_F(Credits, WithoutPagesAStrictStringTableShowsAnEmptyPageAndNoPageButtons)
{
    // Switched on before the panel exists, so whatever it looks up while being created already
    // meets the strict table.
    strings.strict = true;
    cCreditsPanel* credits = makeCredits({});
    EXPECT_EQ(credits->getPageCount(), 0u);
    ASSERT_NO_THROW(open(*credits));
    EXPECT_EQ(shown(*credits), "");
    EXPECT_FALSE(credits->getPrevButton()->isVisible());
    EXPECT_FALSE(credits->getNextButton()->isVisible());
    EXPECT_TRUE(credits->getOkButton()->isVisible());
    // With a count of 0 there is no valid page to be held to, so turning the page must neither
    // throw nor change the empty text.
    ASSERT_NO_THROW(credits->nextPage());
    EXPECT_EQ(shown(*credits), "");
}

// ---- damaged dialog files ------------------------------------------------------------------------

TEST_F(CommonDialogs, ADialogFileWithoutASectionItUsesIsAnErrorNamingTheFileAndSection)
{
    struct sCase
    {
        const char* file;
        const char* section;
        std::function<void(UI::cControl*)> make;
    };
    // Each row names a file, a section its dialog reads and the call that creates that dialog. Two
    // rows may share a file, as every missing section has to be reported by its own name.
    const sCase cases[] = {
        {"panel_message.ini", "TEXT", [](UI::cControl* p) { UI::createControl<MessagePanel>(p); }},
        {"panel_message.ini", "BUTTON", [](UI::cControl* p) { UI::createControl<MessagePanel>(p); }},
        {"panel_confirm.ini", "COMMON", [](UI::cControl* p) { UI::createControl<ConfirmPanel>(p); }},
        {"quit_confirm.ini", "FADE", [](UI::cControl* p) { UI::createControl<cQuitConfirm>(p); }},
        {"open_url_confirm.ini", "BUTTON_CANCEL", [](UI::cControl* p) { UI::createControl<cOpenUrlConfirm>(p); }},
        {"credits.ini", "TEXT_PAGE_TEXT", [](UI::cControl* p) { UI::createControl<cCreditsPanel>(p); }},
        {"options.ini", "TRACKBAR_AMBIENT_VOLUME", [](UI::cControl* p) { UI::createControl<cOptionsPanel>(p); }},
        {"options.ini", "BUTTON_CREDITS", [](UI::cControl* p) { UI::createControl<cOptionsPanel>(p); }},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.file) + " without " + c.section);
        putDialogs(c.section);
        try
        {
            c.make(root);
            // Reached only if creation succeeded. ADD_FAILURE records the failure without leaving
            // the loop, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        }
        catch (const Debug::Exception& e)
        {
            const std::string message = e.getMessage().toUtf8();
            // The message is searched for the path and the section rather than compared whole,
            // which leaves its wording free to change.
            EXPECT_NE(message.find(std::string("config/common/") + c.file), std::string::npos) << message;
            EXPECT_NE(message.find(c.section), std::string::npos) << message;
        }
    }
}

} // namespace
