#include "engine/ui/EditBox.h"

#include "engine/ui/Text.h"
#include "tests/common/ButtonFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using UI::cEditBox;

// The events of the boxes it listens to, in order: "enter", "escape" and "focus"/"unfocus" (the
// state right after the change).
struct sJournal
{
    std::vector<std::string> events;
    void onEnter(cEditBox*) { events.push_back("enter"); }
    void onEscape(cEditBox*) { events.push_back("escape"); }
    void onFocus(cEditBox* box) { events.push_back(box->isFocused() ? "focus" : "unfocus"); }
    void listenTo(cEditBox& box)
    {
        using Delegate = MethodDelegate1<sJournal, void, cEditBox*>;
        box.onEnter.add(new Delegate(this, &sJournal::onEnter));
        box.onEscape.add(new Delegate(this, &sJournal::onEscape));
        box.onFocusChanged.add(new Delegate(this, &sJournal::onFocus));
    }
};

// Boxes of the font "test" (10 units a character, "w" 20, "i" 2.5, printable ASCII only) with a
// caret "|", centred at (200, 100) and taking clicks on 200 x 40 unless the keys say otherwise.
class EditBox : public test::ButtonFixture
{
protected:
    static constexpr float kX = 200;
    static constexpr float kY = 100;

    // The boxes go before the journal that hears them.
    ~EditBox() override { deleteControls(); }

    cEditBox* makeBox(const std::string& keys)
    {
        auto* box = loadControl<cEditBox>("font = test\ncursor = |\nposition = 200, 100\nsize = 200, 40\n"
                                          "picture_normal = face_normal.png\npicture_active = face_pressed.png\n" +
                                          keys);
        frame();
        return box;
    }
    // A box that takes letters, digits and spaces up to 1000 units, focused by a click.
    cEditBox* makeFocusedBox(const std::string& keys = "")
    {
        cEditBox* box = makeBox("max_text_size = 1000\nadd_letters = 1\nadd_digits = 1\nadd_space = 1\n" + keys);
        clickAt(Vector2(kX, kY));
        return box;
    }
    void type(const std::string& text)
    {
        driver.type(text);
        frame();
    }
    static std::string shown(cEditBox& box) { return box.getTextControl()->getText().toUtf8(); }

    sJournal journal;
};

TEST_F(EditBox, TypingKeepsOnlyTheCharactersTheFilterTheLimitAndTheFontAllow)
{
    struct sCase
    {
        const char* keys;
        const char* typed;
        const char* expected;
    };
    const sCase cases[] = {
        {"add_letters = 1\n", "abc", ""},
        {"max_text_size = 1000\navailable_symbols = ABC\nadd_letters = 1\n", "aAbBD", "AB"},
        {"max_text_size = 1000\nadd_letters = 1\n", "a b1!", "ab"},
        {"max_text_size = 1000\nadd_digits = 1\nadd_space = 1\n", "a 1!", " 1"},
        {"max_text_size = 1000\nadd_punctuation = 1\n", "!a,", "!,"},
        // A letter of the character classes that the font has no glyph for.
        {"max_text_size = 1000\nadd_letters = 1\n", "\xE9z", "z"},
        // The third character would make the width reach the limit: it goes again.
        {"max_text_size = 30\nadd_letters = 1\n", "abcd", "ab"},
        {"max_text_size = 31\nadd_letters = 1\n", "abcd", "abc"},
        {"max_text_size = 60\ntext_scale = 2, 2\nadd_letters = 1\n", "abcd", "ab"},
    };
    for (const sCase& c : cases)
    {
        cEditBox* box = makeBox(c.keys);
        clickAt(Vector2(kX, kY));
        ASSERT_TRUE(box->isFocused());
        type(c.typed);
        EXPECT_EQ(box->getText().toUtf8(), c.expected) << c.keys;
        EXPECT_EQ(shown(*box), c.expected) << c.keys;
        EXPECT_EQ(box->getCaret(), int(std::string(c.expected).size())) << c.keys;
        UI::deleteControl(box);
        frame();
    }
}

TEST_F(EditBox, TypesAtTheCaretAndTheEditingKeysStopAtTheEnds)
{
    cEditBox* box = makeFocusedBox("available_symbols = ABC\n");
    type("BC");
    tap(os::eScanCode::Left);
    tap(os::eScanCode::Left);
    tap(os::eScanCode::Left);
    EXPECT_EQ(box->getCaret(), 0) << "Left at 0 stays";
    type("\b");
    EXPECT_EQ(box->getText().toUtf8(), "BC") << "Backspace at 0 does nothing";
    type("aA");
    EXPECT_EQ(box->getText().toUtf8(), "ABC");
    EXPECT_EQ(box->getCaret(), 1);

    tap(os::eScanCode::Delete);
    EXPECT_EQ(box->getText().toUtf8(), "AC");
    tap(os::eScanCode::Right);
    tap(os::eScanCode::Right);
    EXPECT_EQ(box->getCaret(), 2) << "Right at the end stays";
    tap(os::eScanCode::Delete);
    EXPECT_EQ(box->getText().toUtf8(), "AC") << "Del at the end does nothing";
    type("\b");
    EXPECT_EQ(box->getText().toUtf8(), "A");
    EXPECT_EQ(shown(*box), "A");

    box->setText("CAB");
    EXPECT_EQ(box->getCaret(), 3) << "setText moves the caret to the end";
}

TEST_F(EditBox, EnterAndEscFireOnceAndGiveUpTheFocusUnlessItIsKept)
{
    struct sCase
    {
        os::eScanCode key;
        const char* keys;
        std::vector<std::string> expected;
    };
    const sCase cases[] = {
        {os::eScanCode::Return, "", {"enter", "unfocus"}},
        {os::eScanCode::Escape, "", {"escape", "unfocus"}},
        {os::eScanCode::Return, "always_in_focus = 1\n", {"enter"}},
        {os::eScanCode::Escape, "always_in_focus = 1\n", {"escape"}},
    };
    for (const sCase& c : cases)
    {
        cEditBox* box = makeFocusedBox(c.keys);
        journal.events.clear();
        journal.listenTo(*box);
        tap(c.key);
        EXPECT_EQ(journal.events, c.expected) << c.keys;
        // Unfocused, the key does nothing.
        box->unfocus();
        journal.events.clear();
        tap(c.key);
        EXPECT_TRUE(journal.events.empty()) << c.keys;
        UI::deleteControl(box);
        frame();
    }
}

TEST_F(EditBox, ClicksHidingAndDisablingMoveTheFocus)
{
    cEditBox* box = makeBox("max_text_size = 1000\n");
    journal.listenTo(*box);
    EXPECT_FALSE(box->isFocused());
    EXPECT_EQ(box->getPictureName(), "face_normal.png");
    clickAt(Vector2(kX + 99, kY + 20));
    EXPECT_TRUE(box->isFocused()) << "edges included";
    EXPECT_EQ(box->getPictureName(), "face_pressed.png");
    EXPECT_TRUE(driver.input().hasCharListeners());
    clickAt(Vector2(kX, kY));
    EXPECT_EQ(journal.events, (std::vector<std::string>{"focus", "unfocus", "focus"})) << "a click on the focused box";

    journal.events.clear();
    clickAt(Vector2(kX + 101, kY));
    EXPECT_EQ(journal.events, std::vector<std::string>{"unfocus"});
    EXPECT_EQ(box->getPictureName(), "face_normal.png");
    EXPECT_FALSE(driver.input().hasCharListeners());
    clickAt(Vector2(kX + 150, kY));
    EXPECT_EQ(journal.events, std::vector<std::string>{"unfocus"}) << "no second event";

    box->focus();
    box->hide();
    EXPECT_FALSE(box->isFocused()) << "hiding";
    box->show();
    box->focus();
    box->disable();
    EXPECT_FALSE(box->isFocused()) << "disabling";
    EXPECT_FALSE(driver.input().hasCharListeners());
}

TEST_F(EditBox, APressCountsWhereItHappenedInTheFrameOfItsMove)
{
    cEditBox* box = makeBox("max_text_size = 1000\n");
    const Vector2 away(600, 600);
    moveTo(away);
    // Onto the box, a click and away again, all in one frame.
    driver.moveMouse(Vector2(kX, kY));
    driver.pressButton(0);
    driver.releaseButton(0);
    driver.moveMouse(away);
    frame();
    EXPECT_TRUE(box->isFocused());
    EXPECT_TRUE(driver.input().hasCharListeners());

    // Resting on the box, then off it and pressed in one frame.
    moveTo(Vector2(kX, kY));
    driver.moveMouse(away);
    driver.pressButton(0);
    driver.releaseButton(0);
    frame();
    EXPECT_FALSE(box->isFocused());
}

TEST_F(EditBox, AClickPolygonReplacesTheRectangle)
{
    // A triangle right of the box's centre, outside its 200 x 40 rectangle.
    cEditBox* box = makeBox("v1 = 110, -10\nv2 = 150, -10\nv3 = 130, 30\n");
    clickAt(Vector2(kX + 130, kY));
    EXPECT_TRUE(box->isFocused());
    clickAt(Vector2(kX, kY));
    EXPECT_FALSE(box->isFocused());
}

TEST_F(EditBox, FocusTakenWhileDisabledListensOnceEnabled)
{
    cEditBox* box = makeBox("max_text_size = 1000\nadd_letters = 1\n");
    journal.listenTo(*box);
    box->disable();
    box->focus();
    EXPECT_TRUE(journal.events.empty()) << "no event while disabled";
    EXPECT_FALSE(driver.input().hasCharListeners());
    box->enable();
    EXPECT_EQ(journal.events, std::vector<std::string>{"focus"});
    type("ok");
    EXPECT_EQ(box->getText().toUtf8(), "ok");
}

TEST_F(EditBox, AlwaysInFocusTakesTheFocusAtLoadAndKeepsItAgainstClicksElsewhere)
{
    cEditBox* box = makeBox("always_in_focus = 1\nmax_text_size = 1000\nadd_letters = 1\n");
    EXPECT_TRUE(box->isFocused());
    clickAt(Vector2(600, 600));
    EXPECT_TRUE(box->isFocused());
    type("x");
    EXPECT_EQ(box->getText().toUtf8(), "x");
}

// One click moves the focus from A to B whichever box hears the press first: B must keep the
// typed characters, also when A gives up its char listener after B has taken it.
TEST_F(EditBox, OneClickMovesTheTypingFromOneBoxToTheOther)
{
    for (const bool bHearsFirst : {false, true})
    {
        cEditBox* a = makeBox("max_text_size = 1000\nadd_letters = 1\n");
        auto* b = loadControl<cEditBox>("font = test\nposition = 200, 300\nsize = 200, 40\n"
                                        "max_text_size = 1000\nadd_letters = 1\n");
        if (bHearsFirst)
        {
            // A subscribes again, after B.
            a->disable();
            a->enable();
        }
        clickAt(Vector2(kX, kY));
        type("a");
        clickAt(Vector2(kX, 300));
        EXPECT_FALSE(a->isFocused());
        EXPECT_TRUE(b->isFocused());
        type("b");
        EXPECT_EQ(a->getText().toUtf8(), "a") << bHearsFirst;
        EXPECT_EQ(b->getText().toUtf8(), "b") << bHearsFirst;
        UI::deleteControl(a);
        UI::deleteControl(b);
        frame();
    }
}

TEST_F(EditBox, TheCaretBlinksOnTheApplicationClock)
{
    cEditBox* box = makeBox("cursor_speed = 0.5\nmax_text_size = 1000\n");
    box->focus();
    // Frames of 20 ms for 4 s: the lengths of the runs of frames with the caret shown, then hidden.
    std::vector<int> runs;
    bool shown = false;
    for (int i = 0; i < 200; ++i)
    {
        frame(20);
        if (i == 0)
        {
            EXPECT_TRUE(box->getCursorControl()->isVisible()) << "shown at the first frame";
        }
        if (runs.empty() || box->getCursorControl()->isVisible() != shown)
        {
            shown = box->getCursorControl()->isVisible();
            runs.push_back(0);
        }
        ++runs.back();
    }
    ASSERT_GE(runs.size(), 8u);
    EXPECT_TRUE(box->isFocused());
    runs.pop_back(); // cut off by the end of the loop
    for (const int run : runs)
        EXPECT_NEAR(run, 25, 1) << "0.5 s on, 0.5 s off, to a frame";

    // A caret move shows the caret at once and starts the phase again.
    tap(os::eScanCode::Left);
    EXPECT_TRUE(box->getCursorControl()->isVisible());
    box->unfocus();
    frame(125);
    EXPECT_FALSE(box->getCursorControl()->isVisible()) << "no caret without the focus";
}

TEST_F(EditBox, TheCaretStandsAfterTheTextLeftOfItByAlignment)
{
    struct sCase
    {
        const char* keys;
        float x;
    };
    // Ten characters of 10 units, the caret after three, the text's origin at (15, 5).
    const sCase cases[] = {
        {"align_hor = center\n", 15 + 30 - 50},
        {"align_hor = left\n", 15 + 30},
        {"align_hor = right\n", 15 + 30 - 100},
        {"align_hor = center\ntext_scale = 2, 2\n", 15 + 60 - 100},
    };
    for (const sCase& c : cases)
    {
        cEditBox* box = makeFocusedBox(std::string("text_offset = 15, 5\navailable_symbols = ABCDEFGHIJ\n") + c.keys);
        type("ABCDEFGHIJ");
        for (int i = 0; i < 7; ++i)
            tap(os::eScanCode::Left);
        ASSERT_EQ(box->getCaret(), 3);
        EXPECT_EQ(box->getCursorControl()->getPosition(), Vector2(c.x, 5)) << c.keys;
        UI::deleteControl(box);
        frame();
    }
}

TEST_F(EditBox, TheTextKeyIsShownButIsNoContent)
{
    cEditBox* box = makeFocusedBox("text = Name\ntext_color = 255, 0, 0\ntext_alpha = 384\n");
    EXPECT_EQ(shown(*box), "Name");
    EXPECT_TRUE(box->getText().isEmpty());
    EXPECT_EQ(box->getTextControl()->getColor(), Color(1, 0, 0, 128.0f / 255.0f)) << "the low byte of the alpha";
    EXPECT_EQ(box->getCursorControl()->getColor(), box->getTextControl()->getColor()) << "no cursor_color";
    type("x");
    EXPECT_EQ(shown(*box), "x");
    EXPECT_EQ(box->getText().toUtf8(), "x");
}

TEST_F(EditBox, CursorColorColoursTheCaret)
{
    cEditBox* box = makeBox("text_color = 255, 0, 0\ncursor_color = 0, 0, 255\n");
    EXPECT_EQ(box->getCursorControl()->getColor(), Color(0, 0, 1, 1));
    EXPECT_EQ(box->getTextControl()->getColor(), Color(1, 0, 0, 1));
}

} // namespace
