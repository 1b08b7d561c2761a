/*
 * Feeds SDL events through os::feedInputEvent and checks what reaches the keyboard device, the
 * mouse device, the cursor position and the character handler. feedInputEvent takes no device
 * argument: it finds the one living cInputDevices object, which handles events of its own window
 * only. The fixture gives that window focus and acquires both devices before each test. A test
 * then feeds events and reads the buffered records, which also empties the buffer for its next
 * step.
 */
#include "engine/os/SdlInputFeed.h"

#include "engine/os/InputDevices.h"
#include "engine/os/MouseButtonMapping.h"
#include "engine/os/ScanCode.h"
#include "tests/common/SdlEvents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using os::eInputResult;
using os::eScanCode;
using os::sInputRecord;

using namespace test::sdl;

// Takes all buffered records. The count goes in as the room available and comes back as the number
// read, so the vector is cut to that size.
std::vector<sInputRecord> readAll(os::cInputDevice& device)
{
    std::vector<sInputRecord> records(os::cInputDevice::kBufferSize);
    std::size_t count = records.size();
    device.read(records.data(), count);
    records.resize(count);
    return records;
}

// Replaces the system's answer about swapped mouse buttons, so that the left-handed cases do not
// depend on the machine's settings.
bool swapped(uint32_t) { return true; }

// The devices of window kEventWindow, active and acquired, with the typed characters collected.
class SdlInputFeed : public ::testing::Test
{
protected:
    SdlInputFeed()
    {
        // The handler is set in the constructor body, when m_chars, which is declared after
        // m_devices, already exists.
        m_devices.setCharHandler([this](int code) { m_chars.push_back(code); });
        // Focus has to come first: without it both acquire calls fail.
        os::feedInputEvent(focusEvent(true));
        EXPECT_TRUE(m_devices.getKeyboard().acquire());
        EXPECT_TRUE(m_devices.getMouse().acquire());
    }

    os::cInputDevices m_devices{kEventWindow};
    std::vector<int> m_chars;
};

TEST_F(SdlInputFeed, KeysBecomeScanCodeRecords)
{
    struct Case
    {
        SDL_Scancode scancode;
        eScanCode expected;
    };
    // Two SDL keys may share one code, as SDL_SCANCODE_NONUSHASH gives Backslash. A key without a
    // code is still recorded, with the offset Unknown.
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, eScanCode::Escape},
        {SDL_SCANCODE_A, eScanCode::A},
        {SDL_SCANCODE_Q, eScanCode::Q},
        {SDL_SCANCODE_0, eScanCode::Digit0},
        {SDL_SCANCODE_RETURN, eScanCode::Return},
        {SDL_SCANCODE_KP_ENTER, eScanCode::NumpadEnter},
        {SDL_SCANCODE_RCTRL, eScanCode::RightControl},
        {SDL_SCANCODE_RALT, eScanCode::RightAlt},
        {SDL_SCANCODE_F10, eScanCode::F10},
        {SDL_SCANCODE_F11, eScanCode::F11},
        {SDL_SCANCODE_KP_DIVIDE, eScanCode::NumpadDivide},
        {SDL_SCANCODE_KP_1, eScanCode::Numpad1},
        {SDL_SCANCODE_UP, eScanCode::Up},
        {SDL_SCANCODE_DELETE, eScanCode::Delete},
        {SDL_SCANCODE_NONUSHASH, eScanCode::Backslash},
        // Keys without a code of their own, and a scan code beyond SDL's.
        {SDL_SCANCODE_F20, eScanCode::Unknown},
        {SDL_SCANCODE_AUDIOPLAY, eScanCode::Unknown},
        {SDL_Scancode(SDL_NUM_SCANCODES + 5), eScanCode::Unknown},
    };
    for (const Case& c : cases)
    {
        // The key symbol is unknown on purpose: records follow the scan code, while control
        // characters follow the symbol, so m_chars stays empty to the end.
        os::feedInputEvent(keyEvent(c.scancode, SDLK_UNKNOWN, true));
        os::feedInputEvent(keyEvent(c.scancode, SDLK_UNKNOWN, false));
        const std::vector<sInputRecord> records = readAll(m_devices.getKeyboard());
        ASSERT_EQ(records.size(), 2u) << "SDL scan code " << int(c.scancode);
        EXPECT_EQ(records[0].offset, uint32_t(c.expected)) << "SDL scan code " << int(c.scancode);
        EXPECT_TRUE(records[0].isPressed());
        EXPECT_EQ(records[1].offset, uint32_t(c.expected));
        EXPECT_FALSE(records[1].isPressed());
    }
    EXPECT_TRUE(m_chars.empty());
}

TEST_F(SdlInputFeed, TypesTextAndTheControlCharactersThatSdlSendsNoTextFor)
{
    // Characters arrive in the order of the events: text gives a and b, the Backspace press and
    // its repeat give 8 twice, its release gives nothing, Tab gives 9, both Enter keys give 13 and
    // Escape gives 27. The last text holds UTF-8 sequences of two, three and four bytes, and each
    // one comes out as a single code point.
    os::feedInputEvent(textEvent("ab"));
    os::feedInputEvent(keyEvent(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, true));
    os::feedInputEvent(keyEvent(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, true, true));
    os::feedInputEvent(keyEvent(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, false));
    os::feedInputEvent(keyEvent(SDL_SCANCODE_TAB, SDLK_TAB, true));
    os::feedInputEvent(keyEvent(SDL_SCANCODE_RETURN, SDLK_RETURN, true));
    os::feedInputEvent(keyEvent(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, true));
    os::feedInputEvent(keyEvent(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, true));
    os::feedInputEvent(keyEvent(SDL_SCANCODE_A, SDLK_a, true));
    os::feedInputEvent(textEvent("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"));
    EXPECT_EQ(m_chars, (std::vector<int>{'a', 'b', 8, 8, 9, 13, 13, 27, 0xE9, 0x20AC, 0x1F600}))
        << "a held Backspace repeats; a letter's character comes with its text event only";

    const std::vector<sInputRecord> records = readAll(m_devices.getKeyboard());
    // Backspace gives a press and a release, and Tab, Return, keypad Enter, Escape and A give one
    // press each: 2 + 5 = 7. Text events add no records.
    ASSERT_EQ(records.size(), 7u) << "a repeat is no new key record";
    EXPECT_EQ(records[0].offset, uint32_t(eScanCode::Backspace));
    EXPECT_TRUE(records[0].isPressed());
    EXPECT_EQ(records[1].offset, uint32_t(eScanCode::Backspace));
    EXPECT_FALSE(records[1].isPressed());
}

TEST_F(SdlInputFeed, MouseButtonsBecomePhysicalButtonRecords)
{
    struct Case
    {
        uint8_t sdlButton;
        bool swappedButtons;
        uint32_t expectedOffset;
    };
    // The offsets do not follow SDL's numbering: SDL counts the middle button as 2 and the right
    // one as 3, while here the right button is 13 and the middle one 14.
    const Case cases[] = {
        {SDL_BUTTON_LEFT, false, 12},
        {SDL_BUTTON_RIGHT, false, 13},
        {SDL_BUTTON_MIDDLE, false, 14},
        {SDL_BUTTON_X1, false, 15},
        {SDL_BUTTON_X2, false, 16},
        // A left-handed mouse: the logical left button is the physical right one. The middle button
        // is never swapped.
        {SDL_BUTTON_LEFT, true, 13},
        {SDL_BUTTON_RIGHT, true, 12},
        {SDL_BUTTON_MIDDLE, true, 14},
    };
    for (const Case& c : cases)
    {
        // The query is set for each case, so a swapped case leaves nothing behind. The unswapped
        // cases use the real query and expect it to report no swap.
        m_devices.setSwapQuery(c.swappedButtons ? &swapped : &os::areMouseButtonsSwapped);
        os::feedInputEvent(buttonEvent(c.sdlButton, true));
        os::feedInputEvent(buttonEvent(c.sdlButton, false));
        const std::vector<sInputRecord> records = readAll(m_devices.getMouse());
        ASSERT_EQ(records.size(), 2u) << "button " << int(c.sdlButton) << " swapped " << c.swappedButtons;
        EXPECT_EQ(records[0].offset, c.expectedOffset) << "button " << int(c.sdlButton) << " swapped " << c.swappedButtons;
        EXPECT_TRUE(records[0].isPressed());
        EXPECT_EQ(records[1].offset, c.expectedOffset);
        EXPECT_FALSE(records[1].isPressed());
    }
    // SDL's buttons run from 1 to 5, so these two lie below and above the range.
    os::feedInputEvent(buttonEvent(0, true));
    os::feedInputEvent(buttonEvent(200, true));
    EXPECT_TRUE(readAll(m_devices.getMouse()).empty()) << "no such buttons";
}

TEST_F(SdlInputFeed, MotionMovesTheCursorAndTheAxes)
{
    Point cursor;
    EXPECT_FALSE(m_devices.getCursorPosition(cursor)) << "not seen yet";
    // The cursor takes the last absolute point, while the axes add up the relative steps: 3 + 4 =
    // 7 and -2 + 0 = -2.
    os::feedInputEvent(motionEvent(10, 20, 3, -2));
    os::feedInputEvent(motionEvent(14, 20, 4, 0));
    ASSERT_TRUE(m_devices.getCursorPosition(cursor));
    EXPECT_EQ(cursor, Point(14, 20));
    os::cMouseDevice::sMovement movement;
    ASSERT_EQ(m_devices.getMouse().readMovement(movement), eInputResult::Ok);
    EXPECT_EQ(movement.x, 7);
    EXPECT_EQ(movement.y, -2);
    // The second motion has no Y step and so gives no Y record. Reading the movement first does
    // not use up the buffered records.
    EXPECT_EQ(readAll(m_devices.getMouse()).size(), 3u) << "X, Y, X";
}

TEST_F(SdlInputFeed, AButtonEventPlacesTheCursorAndItsRecordAtItsPoint)
{
    os::feedInputEvent(motionEvent(10, 20, 10, 20));
    // The press moves the cursor from (10, 20) to (30, 25) but adds no axis records, so the
    // button's record is the third.
    os::feedInputEvent(buttonEventAt(SDL_BUTTON_LEFT, true, 30, 25));
    Point cursor;
    ASSERT_TRUE(m_devices.getCursorPosition(cursor));
    EXPECT_EQ(cursor, Point(30, 25)) << "SDL may send no motion before a press";
    const std::vector<sInputRecord> records = readAll(m_devices.getMouse());
    ASSERT_EQ(records.size(), 3u) << "X, Y, the button";
    EXPECT_EQ(records[2].cursor, Point(30, 25));
}

TEST_F(SdlInputFeed, WheelNotchesAreWorth120)
{
    struct Case
    {
        float notches;
        bool flipped;
        int expected;
    };
    // One notch is 120, so half a notch is 60, and a flipped wheel changes the sign. Values that
    // are not finite, or too large for an int such as 1e30 * 120, count as no movement.
    const Case cases[] = {
        {1.0f, false, 120},
        {-2.0f, false, -240},
        {1.0f, true, -120},
        {0.5f, false, 60},
        {0.0f, false, 0},
        {std::numeric_limits<float>::quiet_NaN(), false, 0},
        {std::numeric_limits<float>::infinity(), false, 0},
        {1e30f, false, 0},
    };
    for (const Case& c : cases)
    {
        os::feedInputEvent(wheelEvent(c.notches, c.flipped));
        os::cMouseDevice::sMovement movement;
        // Reading also resets the movement. If it did not, the second case would see 120 - 240 =
        // -120 in place of -240.
        ASSERT_EQ(m_devices.getMouse().readMovement(movement), eInputResult::Ok);
        EXPECT_EQ(movement.wheel, c.expected) << c.notches << " flipped " << c.flipped;
    }
}

TEST_F(SdlInputFeed, FocusDecidesWhetherTheDevicesCanBeAcquired)
{
    os::feedInputEvent(focusEvent(false, kEventWindow + 1));
    EXPECT_TRUE(m_devices.getKeyboard().isAcquired()) << "another window's focus is not ours";
    // Losing focus releases both devices at once, and acquire fails until focus is back.
    os::feedInputEvent(focusEvent(false));
    EXPECT_FALSE(m_devices.getKeyboard().isAcquired());
    EXPECT_FALSE(m_devices.getMouse().isAcquired());
    EXPECT_FALSE(m_devices.getKeyboard().acquire());
    os::feedInputEvent(focusEvent(true));
    EXPECT_TRUE(m_devices.getKeyboard().acquire());
    EXPECT_TRUE(m_devices.getMouse().acquire());
}

TEST_F(SdlInputFeed, IgnoresOtherWindowsEvents)
{
    const uint32_t other = kEventWindow + 1;
    os::feedInputEvent(keyEvent(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, true, false, other));
    os::feedInputEvent(textEvent("x", other));
    os::feedInputEvent(buttonEvent(SDL_BUTTON_LEFT, true, other));
    // A motion in another window must not place the cursor either, so its position stays unknown
    // below.
    os::feedInputEvent(motionEvent(1, 2, 3, 4, other));
    EXPECT_TRUE(readAll(m_devices.getKeyboard()).empty());
    EXPECT_TRUE(readAll(m_devices.getMouse()).empty());
    EXPECT_TRUE(m_chars.empty());
    Point cursor;
    EXPECT_FALSE(m_devices.getCursorPosition(cursor));
}

TEST(SdlInputFeedWithoutDevices, DoesNothing)
{
    // With no cInputDevices object alive, events are dropped without an error.
    os::feedInputEvent(keyEvent(SDL_SCANCODE_A, SDLK_a, true));
    os::feedInputEvent(textEvent("a"));
    os::cInputDevices devices(kEventWindow);
    // No focus event has been fed for this window, unlike in the fixture above.
    EXPECT_FALSE(devices.getKeyboard().acquire()) << "a window SDL does not know has no focus";
    // The limit holds while devices is alive; once it is destroyed another set can be made, as the
    // fixture does for each test.
    EXPECT_THROW(os::cInputDevices second(kEventWindow), Debug::Exception) << "one set of devices at a time";
}

} // namespace
