/*
 * Feeds made-up SDL events to an input and checks what its listeners hear. Events go through feed
 * into the keyboard and mouse devices and wait there; an update of the input reads them and calls
 * the listeners, which write into one sHeard record. A test compares what take returns, and take
 * empties the record for the next step. The devices accept events only after a focus event
 * followed by an update, which the fixture does before it adds its listeners. Codes below 256 are
 * key presses, the same plus 256 key releases, and 512 and up mouse buttons.
 */
#include "engine/input/Input.h"

#include "engine/base/iPlatform.h"
#include "engine/os/SdlInputFeed.h"
#include "tests/common/FakePlatform.h"
#include "tests/common/RecordingLogManager.h"
#include "tests/common/SdlEvents.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kWindow = test::sdl::kEventWindow;
// The code of the T key: letters start at 40 for A, and T is 19 places later.
constexpr int kT = 59;

using namespace test::sdl;

// Listeners hear of these events at the next update, not here.
void feed(std::initializer_list<SDL_Event> events)
{
    for (const SDL_Event& event : events)
        os::feedInputEvent(event);
}

bool swapped(uint32_t) { return true; }

// What the listeners heard, in order.
struct sHeard
{
    // Filled by the sCodeListener objects, one per code, while the any-control listener fills
    // anyCodes. Keeping them apart shows which events reach only one of the two.
    std::vector<int> codes;
    std::vector<int> anyCodes;
    std::vector<std::pair<eMouseAxis, int>> axes;
    std::vector<float> zooms;
    std::vector<int> chars;

    void onAnyControl(eControl code) { anyCodes.push_back(int(code)); }
    void onAxis(eMouseAxis axis, int value) { axes.emplace_back(axis, value); }
    void onZoom(float zoom) { zooms.push_back(zoom); }
    void onChar(int code) { chars.push_back(code); }
};

// A listener of one control code.
struct sCodeListener
{
    sHeard* heard;
    int code;
    void onControl() { heard->codes.push_back(code); }
};

// An input on window kWindow with a platform, whose devices were acquired by a first update, and
// listeners on every code. A pixel is half a game unit (the window SDL does not know lies at the
// desktop's origin).
class Input : public ::testing::Test
{
protected:
    // The logs and the platform are members declared earlier, so they exist before the input is
    // made. The update after the focus event runs before any listener is added, so nothing from
    // this set-up lands in m_heard.
    Input()
    {
        m_input = std::make_unique<cInput>(kWindow, 801, 601, [](const Point& p) { return Vector2(p) * 0.5f; });
        os::feedInputEvent(focusEvent(true));
        m_input->update();
        listenToEveryCode();
    }

    void listenToEveryCode()
    {
        for (int code = 0; code < iInput::kControlCount; ++code)
        {
            m_codeListeners.push_back({&m_heard, code});
            // The delegate keeps a pointer to the element just added. A deque leaves its elements
            // in place on push_back, which a growing vector would not do.
            m_input->addControlListener(eControl(code), new MethodDelegate0<sCodeListener, void>(&m_codeListeners.back(), &sCodeListener::onControl));
        }
        m_input->addAnyControlListener(new MethodDelegate1<sHeard, void, eControl>(&m_heard, &sHeard::onAnyControl));
        m_input->addMouseAxisListener(new MethodDelegate2<sHeard, void, eMouseAxis, int>(&m_heard, &sHeard::onAxis));
        m_input->addZoomListener(new MethodDelegate1<sHeard, void, float>(&m_heard, &sHeard::onZoom));
        m_input->addCharListener(charListener());
    }

    // Makes a new delegate on each call. Two of them are equal since they name the same object and
    // method, so the result serves both to add the listener and to remove it.
    iInput::CharListener* charListener() { return new MethodDelegate1<sHeard, void, int>(&m_heard, &sHeard::onChar); }

    // One frame: the events, then the update.
    void frame(std::initializer_list<SDL_Event> events)
    {
        feed(events);
        m_input->update();
    }

    // What was heard since the last call.
    sHeard take() { return std::exchange(m_heard, sHeard()); }

    test::RecordingLogManager m_logs;
    test::FakePlatform m_platform; // only its deactivation list is used
    std::deque<sCodeListener> m_codeListeners;
    sHeard m_heard;
    // Declared last, so it is destroyed first, while the platform list it listens to and the
    // objects its delegates point at still exist.
    std::unique_ptr<cInput> m_input;
};

TEST_F(Input, KeysFireTheirCodeOnPressAndTheCodePlus256OnRelease)
{
    struct Case
    {
        SDL_Scancode key;
        int code;
    };
    // Digits start at 30 with 0, letters at 40, function keys at 18. Keys with the same meaning
    // share a code, such as Return and keypad Enter with 2, or slash and keypad divide with 74.
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, 1},
        {SDL_SCANCODE_KP_ENTER, 2},
        {SDL_SCANCODE_RETURN, 2},
        {SDL_SCANCODE_BACKSPACE, 3},
        {SDL_SCANCODE_DELETE, 4},
        {SDL_SCANCODE_PAGEDOWN, 11},
        {SDL_SCANCODE_RCTRL, 15},
        {SDL_SCANCODE_LALT, 16},
        {SDL_SCANCODE_RSHIFT, 17},
        {SDL_SCANCODE_F1, 18},
        {SDL_SCANCODE_F10, 27},
        {SDL_SCANCODE_F11, 28},
        {SDL_SCANCODE_F12, 29},
        {SDL_SCANCODE_0, 30},
        {SDL_SCANCODE_1, 31},
        {SDL_SCANCODE_9, 39},
        {SDL_SCANCODE_A, 40},
        {SDL_SCANCODE_Q, 56},
        {SDL_SCANCODE_T, kT},
        {SDL_SCANCODE_Z, 65},
        {SDL_SCANCODE_KP_PLUS, 66},
        {SDL_SCANCODE_MINUS, 67},
        {SDL_SCANCODE_KP_MULTIPLY, 68},
        {SDL_SCANCODE_SLASH, 74},
        {SDL_SCANCODE_KP_DIVIDE, 74},
        {SDL_SCANCODE_BACKSLASH, 75},
        {SDL_SCANCODE_KP_COMMA, 76},
        {SDL_SCANCODE_KP_PERIOD, 77},
        {SDL_SCANCODE_SPACE, 78},
        // Keys without a name report 0 and 256.
        {SDL_SCANCODE_KP_1, 0},
        {SDL_SCANCODE_KP_MINUS, 0},
        {SDL_SCANCODE_CAPSLOCK, 0},
        {SDL_SCANCODE_LGUI, 0},
        {SDL_SCANCODE_PAUSE, 0},
        {SDL_SCANCODE_F20, 0},
    };
    for (const Case& c : cases)
    {
        // Press and release arrive in the same frame, and both must be heard in that order: for A,
        // 40 and then 296.
        frame({keyEvent(c.key, SDLK_UNKNOWN, true), keyEvent(c.key, SDLK_UNKNOWN, false)});
        const sHeard heard = take();
        const std::vector<int> expected{c.code, c.code + 256};
        EXPECT_EQ(heard.codes, expected) << "SDL scan code " << int(c.key);
        EXPECT_EQ(heard.anyCodes, expected) << "SDL scan code " << int(c.key);
    }
}

TEST_F(Input, AKeyListenerSeesTheStateBeforeItsRecord)
{
    struct sProbe
    {
        iInput* input;
        std::vector<bool> seen;
        void look() { seen.push_back(input->isControlDown(eControl(kT))); }
    } probe{m_input.get(), {}};
    m_input->addControlListener(eControl(kT), new MethodDelegate0<sProbe, void>(&probe, &sProbe::look));
    m_input->addControlListener(releaseOf(eControl(kT)), new MethodDelegate0<sProbe, void>(&probe, &sProbe::look));

    // The listener runs before the held state changes, so it sees false on the press; after the
    // update the key counts as down. On the release it still sees true.
    frame({keyEvent(SDL_SCANCODE_T, SDLK_UNKNOWN, true)});
    EXPECT_EQ(probe.seen, std::vector<bool>{false});
    EXPECT_TRUE(m_input->isControlDown(eControl(kT)));
    frame({keyEvent(SDL_SCANCODE_T, SDLK_UNKNOWN, false)});
    EXPECT_EQ(probe.seen, (std::vector<bool>{false, true}));
    EXPECT_FALSE(m_input->isControlDown(eControl(kT)));
    EXPECT_FALSE(m_input->isControlDown(eControl::MouseLeftDown)) << "only key codes are held";
    EXPECT_FALSE(m_input->isControlDown(eControl(-1)));
}

TEST_F(Input, NamesTheKeyCodesOnly)
{
    struct Case
    {
        int code;
        const char* name;
    };
    // Releases have no name, as 257 for Esc shows, nor do mouse codes, 0 or values outside the
    // range.
    const Case cases[] = {
        {1, "Esc"}, {2, "Enter"}, {11, "PgDown"}, {15, "Ctrl"}, {18, "F1"}, {27, "F10"}, {28, "F11"}, {29, "F12"},
        {30, "0"}, {39, "9"}, {40, "A"}, {65, "Z"}, {66, "+"}, {73, "'"}, {75, "\\"}, {78, " "},
        {0, ""}, {79, ""}, {255, ""}, {256, ""}, {257, ""}, {300, ""}, {512, ""}, {520, ""}, {521, ""}, {-1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_input->getControlName(eControl(c.code)), c.name) << c.code;
}

TEST_F(Input, MouseButtonsFireTheirDownAndUpCodesButNotTheAnyControlList)
{
    // The down codes are 512, 513 and 514 for left, right and middle, the up codes three higher.
    // The X1 button has no code, so eight events give six.
    frame({buttonEvent(SDL_BUTTON_LEFT, true), buttonEvent(SDL_BUTTON_LEFT, false), buttonEvent(SDL_BUTTON_RIGHT, true),
           buttonEvent(SDL_BUTTON_MIDDLE, true), buttonEvent(SDL_BUTTON_X1, true), buttonEvent(SDL_BUTTON_RIGHT, false),
           buttonEvent(SDL_BUTTON_MIDDLE, false), buttonEvent(SDL_BUTTON_X1, false)});
    const sHeard heard = take();
    EXPECT_EQ(heard.codes, (std::vector<int>{512, 515, 513, 514, 516, 517}));
    EXPECT_TRUE(heard.anyCodes.empty());
}

TEST_F(Input, SwappedButtonsReportTheLogicalButtons)
{
    os::cInputDevices& devices = *os::cInputDevices::getInstance();
    // Buttons set directly on the device are physical ones and go through this query: index 1, the
    // physical right, comes out as left, 512, and index 0 as right, 513. The middle button stays
    // 514.
    devices.setSwapQuery(&swapped);
    // The physical right button, then the physical left and the middle one.
    devices.getMouse().setButton(1, true, Point());
    devices.getMouse().setButton(1, false, Point());
    devices.getMouse().setButton(0, true, Point());
    devices.getMouse().setButton(2, true, Point());
    m_input->update();
    EXPECT_EQ(take().codes, (std::vector<int>{512, 515, 513, 514}));

    // The logical right button is still held from above, so its release gives 516. Swapping SDL's
    // events as well would turn it into a release of the left button, which is already up.
    frame({buttonEvent(SDL_BUTTON_RIGHT, false), buttonEvent(SDL_BUTTON_LEFT, true), buttonEvent(SDL_BUTTON_LEFT, false)});
    EXPECT_EQ(take().codes, (std::vector<int>{516, 512, 515})) << "SDL's buttons are the logical ones already";
}

TEST_F(Input, ARepeatedPressOfAButtonCountsOnceButOfAKeyTwice)
{
    // The keyboard is read before the mouse in an update, so 40 comes ahead of 512 although the
    // button was fed first. A second press of a held button changes nothing and is dropped.
    frame({buttonEvent(SDL_BUTTON_LEFT, true), buttonEvent(SDL_BUTTON_LEFT, true),
           keyEvent(SDL_SCANCODE_A, SDLK_UNKNOWN, true), keyEvent(SDL_SCANCODE_A, SDLK_UNKNOWN, true)});
    EXPECT_EQ(take().codes, (std::vector<int>{40, 40, 512}));
    frame({buttonEvent(SDL_BUTTON_LEFT, false), buttonEvent(SDL_BUTTON_LEFT, false)});
    EXPECT_EQ(take().codes, (std::vector<int>{515}));
}

TEST_F(Input, ADeactivationCancelsTheHeldButtonsWithoutUpCodesAndForgetsHeldKeys)
{
    frame({buttonEvent(SDL_BUTTON_LEFT, true), buttonEvent(SDL_BUTTON_MIDDLE, true), buttonEvent(SDL_BUTTON_MIDDLE, false),
           keyEvent(SDL_SCANCODE_LCTRL, SDLK_UNKNOWN, true)});
    EXPECT_EQ(take().codes, (std::vector<int>{15, 512, 514, 517}));
    ASSERT_TRUE(m_input->isControlDown(eControl::Ctrl));

    // The window loses the focus; the button and the key are released over another window.
    feed({focusEvent(false)});
    // This is the signal the input listens to. Left is still held and gives the cancel code 518
    // instead of 515; middle was released before and gives nothing.
    m_platform.onDeactivated.fire();
    frame({buttonEvent(SDL_BUTTON_LEFT, false), keyEvent(SDL_SCANCODE_LCTRL, SDLK_UNKNOWN, false)});
    EXPECT_EQ(take().codes, std::vector<int>{518});
    EXPECT_FALSE(m_input->isControlDown(eControl::Ctrl));

    m_input->update();
    EXPECT_TRUE(take().codes.empty()) << "cancelled once";

    // Back again: the first update acquires the devices, and what comes then counts.
    frame({focusEvent(true), buttonEvent(SDL_BUTTON_LEFT, true)});
    EXPECT_TRUE(take().codes.empty()) << "the devices were not acquired yet";
    // The press above was lost, so the left button is not held and its release is silent. The
    // press after it counts.
    frame({buttonEvent(SDL_BUTTON_LEFT, false), buttonEvent(SDL_BUTTON_LEFT, true)});
    EXPECT_EQ(take().codes, std::vector<int>{512}) << "a release of a button not held fires nothing";
}

TEST_F(Input, TheWheelGivesStepsOf120OrZoomsOf1200WhileCtrlIsHeld)
{
    // One wheel step is 120 units. 0.5 is 60 units, no whole step, and still fires a 0. The events
    // come in separate frames to give one value each.
    frame({wheelEvent(0.5f)});
    frame({wheelEvent(1.0f)});
    frame({wheelEvent(-2.0f)});
    sHeard heard = take();
    using Axis = std::pair<eMouseAxis, int>;
    EXPECT_EQ(heard.axes, (std::vector<Axis>{{eMouseAxis::Wheel, 0}, {eMouseAxis::Wheel, 1}, {eMouseAxis::Wheel, -2}}));
    EXPECT_TRUE(heard.zooms.empty());

    // Ctrl stays down over the next frames. The same units are now divided by 1200 and keep their
    // fraction: 60 / 1200 = 0.05 and -120 / 1200 = -0.1.
    frame({keyEvent(SDL_SCANCODE_RCTRL, SDLK_UNKNOWN, true)});
    frame({wheelEvent(0.5f)});
    frame({wheelEvent(-1.0f)});
    heard = take();
    EXPECT_TRUE(heard.axes.empty());
    EXPECT_EQ(heard.zooms, (std::vector<float>{0.05f, -0.1f}));
}

TEST_F(Input, MotionFiresTheAxesAndMovesTheMouseInGameUnits)
{
    // The start is the size halved, not passed through the converter, which would make it 200,
    // 150.
    EXPECT_EQ(m_input->getMousePosition(), Vector2(400, 300)) << "the middle of 801 x 601 in whole units";
    // Relative motion adds up over the frame, 5 + 4 = 9 and -3 + 0 = -3, while the position comes
    // from the last event alone: 104 * 0.5 = 52, 40 * 0.5 = 20.
    frame({motionEvent(100, 40, 5, -3), motionEvent(104, 40, 4, 0)});
    using Axis = std::pair<eMouseAxis, int>;
    EXPECT_EQ(take().axes, (std::vector<Axis>{{eMouseAxis::X, 9}, {eMouseAxis::Y, -3}}));
    EXPECT_EQ(m_input->getMousePosition(), Vector2(52, 20));
}

TEST_F(Input, AButtonCodeIsHeardWithTheMouseWhereItsEventHappened)
{
    struct sProbe
    {
        iInput* input;
        std::vector<Vector2> seen;
        void look() { seen.push_back(input->getMousePosition()); }
    } probe{m_input.get(), {}};
    for (const eControl code : {eControl::MouseLeftDown, eControl::MouseLeftUp})
        m_input->addControlListener(code, new MethodDelegate0<sProbe, void>(&probe, &sProbe::look));

    // One frame: onto a point and pressed there, on to another and released, then further.
    frame({motionEvent(100, 40, 100, 40), buttonEventAt(SDL_BUTTON_LEFT, true, 100, 40), motionEvent(300, 80, 200, 40),
           buttonEventAt(SDL_BUTTON_LEFT, false, 300, 80), motionEvent(310, 90, 10, 10)});
    // Each button event carries its own place, halved to game units: the press at 100, 40 gives
    // 50, 20, the release at 300, 80 gives 150, 40. Neither call sees the last motion.
    EXPECT_EQ(probe.seen, (std::vector<Vector2>{Vector2(50, 20), Vector2(150, 40)}));
    EXPECT_EQ(m_input->getMousePosition(), Vector2(155, 45)) << "the latest place once the frame's events are heard";
    EXPECT_EQ(take().codes, (std::vector<int>{512, 515}));
}

TEST_F(Input, TypedCharactersReachTheCharListenerOncePerFrame)
{
    // Backspace, Tab, Return and Escape add 8, 9, 13 and 27 on the press, in their place among the
    // typed text: 8 stands between b and c. The release of Backspace adds nothing.
    feed({textEvent("ab"), keyEvent(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, true),
          keyEvent(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, false), textEvent("c"),
          keyEvent(SDL_SCANCODE_TAB, SDLK_TAB, true), keyEvent(SDL_SCANCODE_RETURN, SDLK_RETURN, true),
          keyEvent(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, true)});
    EXPECT_TRUE(m_heard.chars.empty()) << "not before the update";
    m_input->update();
    EXPECT_EQ(take().chars, (std::vector<int>{'a', 'b', 8, 'c', 9, 13, 27}));
    EXPECT_TRUE(m_input->hasCharListeners());

    // Characters typed while nobody listens are gone by the time someone does.
    m_input->removeCharListener(charListener());
    EXPECT_FALSE(m_input->hasCharListeners());
    // The x is dropped in this frame because no listener is there; it must not show up with the y.
    frame({textEvent("x")});
    m_input->addCharListener(charListener());
    frame({textEvent("y")});
    EXPECT_EQ(take().chars, std::vector<int>{'y'});
}

TEST_F(Input, KeepsAtMostOneCharListener)
{
    // A listener whose deletion is seen.
    struct cCountedListener : public iDelegate1<void, int>
    {
        explicit cCountedListener(int& deleted) : m_deleted(deleted) {}
        ~cCountedListener() override { ++m_deleted; }
        void invoke(int) override {}
        // Equal only to itself, so a new one used for removal matches nothing.
        bool isEqual(const iDelegate1<void, int>& other) const override { return &other == this; }
        int& m_deleted;
    };
    int deleted = 0;
    auto* first = new cCountedListener(deleted);
    m_input->addCharListener(first);
    EXPECT_EQ(deleted, 0);
    m_input->addCharListener(new cCountedListener(deleted));
    EXPECT_EQ(deleted, 1) << "the second deletes the first";
    m_input->addCharListener(charListener());
    EXPECT_EQ(deleted, 2);
    // Removing one that is not there leaves the one that is: a text field giving up the focus
    // never silences the field that has just taken it.
    m_input->removeCharListener(new cCountedListener(deleted));
    EXPECT_EQ(deleted, 3) << "the probe";
    EXPECT_TRUE(m_input->hasCharListeners());
    m_input->removeCharListener(charListener());
    EXPECT_FALSE(m_input->hasCharListeners());
    m_input->addCharListener(nullptr);
    EXPECT_FALSE(m_input->hasCharListeners());
}

TEST_F(Input, DropsCharactersBeyondTheQueueAndRecordsBeyondTheBuffer)
{
    // The queue keeps the first kCharQueueSize characters and drops the later ones, so the last
    // one heard is kCharQueueSize - 1.
    for (std::size_t i = 0; i < cInput::kCharQueueSize + 10; ++i)
        m_input->queueChar(int(i));
    // 1030 key records: the last six are lost.
    for (std::size_t i = 0; i < (os::cInputDevice::kBufferSize + 6) / 2; ++i)
        feed({keyEvent(SDL_SCANCODE_A, SDLK_UNKNOWN, true), keyEvent(SDL_SCANCODE_A, SDLK_UNKNOWN, false)});
    m_input->update();
    const sHeard heard = take();
    ASSERT_EQ(heard.chars.size(), cInput::kCharQueueSize);
    EXPECT_EQ(heard.chars.back(), int(cInput::kCharQueueSize) - 1);
    ASSERT_EQ(heard.codes.size(), os::cInputDevice::kBufferSize);
    // The buffer holds 1024 records, which is 512 whole pairs of press and release, so the last
    // one kept is a release.
    EXPECT_EQ(heard.codes.back(), 40 + 256);

    frame({keyEvent(SDL_SCANCODE_B, SDLK_UNKNOWN, true)});
    EXPECT_EQ(take().codes, std::vector<int>{41}) << "after the overflow, as usual";
}

TEST_F(Input, WhileDisabledDropsEverythingButTheAxesAndHidesTheMouse)
{
    frame({motionEvent(10, 10, 1, 1)});
    take();
    m_input->disableInput();
    EXPECT_FALSE(m_input->isMouseEnabled());
    EXPECT_EQ(m_input->getMousePosition(), Vector2(-1000000, -1000000));
    // Key, text and button records are dropped, not kept for later. The motion of 10, 0 fires X
    // alone, since a mouse axis without movement is silent.
    frame({keyEvent(SDL_SCANCODE_A, SDLK_UNKNOWN, true), textEvent("a"), buttonEvent(SDL_BUTTON_LEFT, true),
           motionEvent(20, 10, 10, 0)});
    sHeard heard = take();
    EXPECT_TRUE(heard.codes.empty());
    EXPECT_TRUE(heard.chars.empty());
    using Axis = std::pair<eMouseAxis, int>;
    EXPECT_EQ(heard.axes, (std::vector<Axis>{{eMouseAxis::X, 10}}));

    m_input->enableInput();
    EXPECT_EQ(m_input->getMousePosition(), Vector2(10, 5)) << "the position kept moving";
    // The press was swallowed, but its release comes after enabling and is reported: 40 + 256 =
    // 296.
    frame({keyEvent(SDL_SCANCODE_A, SDLK_UNKNOWN, false)});
    EXPECT_EQ(take().codes, std::vector<int>{296});
}

TEST_F(Input, WhileTheMouseIsDisabledItsButtonsAndAxesWait)
{
    m_input->disableMouse();
    EXPECT_FALSE(m_input->isMouseEnabled());
    // The mouse records stay unread while the key passes. The update after enableMouse delivers
    // them without any new event.
    frame({buttonEvent(SDL_BUTTON_LEFT, true), motionEvent(10, 10, 1, 1),
           keyEvent(SDL_SCANCODE_A, SDLK_UNKNOWN, true)});
    sHeard heard = take();
    EXPECT_EQ(heard.codes, std::vector<int>{40});
    EXPECT_TRUE(heard.axes.empty());
    EXPECT_EQ(m_input->getMousePosition(), Vector2(400, 300));

    m_input->enableMouse();
    EXPECT_TRUE(m_input->isMouseEnabled());
    m_input->update();
    heard = take();
    EXPECT_EQ(heard.codes, std::vector<int>{512});
    EXPECT_EQ(heard.axes.size(), 2u);
}

TEST_F(Input, FlushDropsWhatWaitsButKeepsHeldStates)
{
    frame({keyEvent(SDL_SCANCODE_A, SDLK_UNKNOWN, true)});
    take();
    feed({keyEvent(SDL_SCANCODE_A, SDLK_UNKNOWN, false), buttonEvent(SDL_BUTTON_LEFT, true), textEvent("z")});
    // The flushed release does not reach the held state, so A still counts as down afterwards.
    m_input->flush();
    m_input->update();
    const sHeard heard = take();
    EXPECT_TRUE(heard.codes.empty());
    EXPECT_TRUE(heard.chars.empty());
    EXPECT_TRUE(m_input->isControlDown(eControl::A));
}

TEST_F(Input, ListenersAreRemovedByAnEqualProbeAndCodesOutsideTheRangeAreRefused)
{
    sHeard heard;
    sCodeListener esc{&heard, 1};
    using Listener = MethodDelegate0<sCodeListener, void>;
    // Equal listeners may be added twice, and both fire. One removal takes away one of them, so
    // the next press adds a single 1.
    m_input->addControlListener(eControl::Esc, new Listener(&esc, &sCodeListener::onControl));
    m_input->addControlListener(eControl::Esc, new Listener(&esc, &sCodeListener::onControl));
    frame({keyEvent(SDL_SCANCODE_ESCAPE, SDLK_UNKNOWN, true)});
    EXPECT_EQ(heard.codes, (std::vector<int>{1, 1}));

    m_input->removeControlListener(eControl::Esc, new Listener(&esc, &sCodeListener::onControl));
    frame({keyEvent(SDL_SCANCODE_ESCAPE, SDLK_UNKNOWN, false), keyEvent(SDL_SCANCODE_ESCAPE, SDLK_UNKNOWN, true)});
    EXPECT_EQ(heard.codes, (std::vector<int>{1, 1, 1}));

    // Clears the list of this code only. The release has its own list, so 257 is still heard.
    m_input->clearControlListeners(eControl::Esc);
    take();
    frame({keyEvent(SDL_SCANCODE_ESCAPE, SDLK_UNKNOWN, false), keyEvent(SDL_SCANCODE_ESCAPE, SDLK_UNKNOWN, true)});
    EXPECT_EQ(take().codes, std::vector<int>{257}) << "the fixture's own Esc listener went too";

    // Refused delegates and probes are deleted (the leak checker would see them).
    m_input->addControlListener(eControl(iInput::kControlCount), new Listener(&esc, &sCodeListener::onControl));
    m_input->addControlListener(eControl(-1), new Listener(&esc, &sCodeListener::onControl));
    m_input->removeControlListener(eControl(9999), new Listener(&esc, &sCodeListener::onControl));
    m_input->clearControlListeners(eControl(-5));
    m_input->addControlListener(eControl::Esc, nullptr);
}

TEST_F(Input, TheCursorFlagIsKeptForTheCursor)
{
    EXPECT_FALSE(m_input->isCursorActive());
    m_input->setCursorActive(true);
    EXPECT_TRUE(m_input->isCursorActive());
    m_input->update();
    EXPECT_TRUE(m_input->isCursorActive()) << "only the cursor resets it";
}

TEST(InputLifetime, LogsItsStepsListensToDeactivationsAndIsSingle)
{
    test::RecordingLogManager logs;
    test::FakePlatform platform;
    {
        cInput input(kWindow, 800, 600, [](const Point& p) { return Vector2(p); });
        EXPECT_EQ(platform.onDeactivated.size(), 1u);
        EXPECT_EQ(iInput::getInstance(), &input);
        try
        {
            cInput second(kWindow, 800, 600, [](const Point& p) { return Vector2(p); });
            ADD_FAILURE() << "a second input was made";
        }
        catch (const Debug::Exception& e)
        {
            EXPECT_EQ(e.getMessage(), "Object already exists.");
        }
    }
    EXPECT_EQ(platform.onDeactivated.size(), 0u);
    EXPECT_EQ(iInput::getInstance(), nullptr);
    // Each step stands here once, so the refused second input must log no notice of its own.
    const std::vector<std::string> expected{
        "NOTICE   prepare key names", "NOTICE   create DirectInput device",
        "NOTICE   init keyboard",     "NOTICE   init mouse",
        "NOTICE   set mouse params",  "NOTICE   release DirectInput device",
        "NOTICE   release keyboard",  "NOTICE   release mouse",
    };
    // Lines of other levels are left out of the comparison; rfind with position 0 tests the start
    // of the line.
    std::vector<std::string> notices;
    for (const std::string& line : logs.texts("game"))
        if (line.rfind("NOTICE ", 0) == 0)
            notices.push_back(line);
    EXPECT_EQ(notices, expected);
    for (const auto& [level, text] : logs.linesOutside("game"))
        EXPECT_NE(level, eLogLevel::Notice) << text;
}

} // namespace
