/*
 * Turns buffered keyboard and mouse events into calls of the registered listeners, once per
 * update. Typed characters are queued by a handler until then; key and button records are read
 * from the devices, translated to control codes and fired in order, and mouse movement goes out as
 * axis values or zoom. A deactivation just sets a flag, which the end of the next update acts on.
 * Listeners run inside update and may call flush, which empties the character queue and the device
 * buffers.
 */
#include "engine/input/Input.h"

#include "engine/base/iLogManager.h"
#include "engine/base/iPlatform.h"
#include "engine/input/KeyTable.h"

#include <limits>
#include <utility>

namespace {

using DeactivateDelegate = MethodDelegate0<cInput, void>;

void logStep(const char* text) { writeLogLine("game", eLogLevel::Notice, text); }

bool isControl(eControl code) { return int(code) >= 0 && int(code) < iInput::kControlCount; }
bool isKey(eControl code) { return int(code) >= 0 && int(code) < iInput::kKeyCount; }

bool failedForAcquisition(os::eInputResult result)
{
    return result == os::eInputResult::NotAcquired || result == os::eInputResult::InputLost;
}

// Mouse state offsets of the left, right and middle buttons.
constexpr uint32_t kFirstButton = os::cMouseDevice::kOffsetButton0;
// The three button offsets follow one another, so an offset minus kFirstButton is the button's
// index.
constexpr uint32_t kLastButton = kFirstButton + 2;

constexpr float kFarAway = -1000000.0f;

} // namespace

cInput::cInput(uint32_t windowId, unsigned gameWidth, unsigned gameHeight, ScreenToGame screenToGame)
    : m_devices(windowId), m_screenToGame(std::move(screenToGame))
{
    for (const sKeyInfo& key : getKeyTable())
    {
        // Two scan codes may lead to the same key code. Scan codes without an entry keep 0, the
        // code shared by all unnamed keys.
        m_keyMap[uint8_t(key.scanCode)] = uint8_t(key.code);
        if (key.otherScanCode != os::eScanCode::Unknown)
            m_keyMap[uint8_t(key.otherScanCode)] = uint8_t(key.code);
    }
    logStep("  prepare key names");
    for (const sKeyInfo& key : getKeyTable())
        m_keyNames[int(key.code)] = key.name;
    logStep("  create DirectInput device");
    logStep("  init keyboard");
    m_devices.setCharHandler([this](int code) { queueChar(code); });
    logStep("  init mouse");
    logStep("  set mouse params");
    m_mousePosition = Vector2(float(gameWidth / 2), float(gameHeight / 2));
    logStep("  release DirectInput device");
    if (iPlatform* platform = iPlatform::getInstance())
        platform->onDeactivated.add(new DeactivateDelegate(this, &cInput::onDeactivate));
}

cInput::~cInput()
{
    // A new delegate of the same object and method serves as the probe that finds the one added by
    // the constructor. Without this the platform would go on calling a destroyed object.
    if (iPlatform* platform = iPlatform::getInstance())
        platform->onDeactivated.remove(new DeactivateDelegate(this, &cInput::onDeactivate));
    logStep("  release keyboard");
    logStep("  release mouse");
}

void cInput::update()
{
    // Drops what was buffered while input is disabled, so the steps below do not deliver it late.
    if (!m_inputEnabled)
        flush();
    dispatchChars();
    readKeyboard();
    if (m_mouseEnabled)
    {
        readMouseButtons();
        readMouseAxes();
    }
    // Comes last, so releases still in the buffer are heard as normal ones and only buttons that
    // remain held are cancelled.
    if (m_releaseRequested)
        cancelHeldButtons();
}

void cInput::queueChar(int code)
{
    if (m_charCount < kCharQueueSize)
        m_chars[m_charCount++] = code;
}

void cInput::dispatchChars()
{
    // A listener that flushes ends the loop.
    if (!m_charListeners.isEmpty())
        for (std::size_t i = 0; i < m_charCount; ++i)
            m_charListeners.fire(m_chars[i]);
    m_charCount = 0;
}

void cInput::readKeyboard()
{
    os::cInputDevice& keyboard = m_devices.getKeyboard();
    std::size_t count = m_records.size();
    // count goes in as the room in m_records and comes back as the number of records. A lost
    // device is acquired again here and read at the next update.
    if (failedForAcquisition(keyboard.read(m_records.data(), count)))
    {
        keyboard.acquire();
        return;
    }
    for (std::size_t i = 0; i < count; ++i)
    {
        const os::sInputRecord& record = m_records[i];
        const int key = record.offset < kKeyCount ? m_keyMap[record.offset] : 0;
        const bool pressed = record.isPressed();
        // A release is the key code moved up by Released: key 5 fires 5 when pressed and Released
        // + 5 when let go.
        const eControl code = eControl(pressed ? key : key + int(eControl::Released));
        m_controlListeners[int(code)].fire();
        m_anyControlListeners.fire(code);
        // Set only now: the listeners still see the state before this record.
        m_keyDown[key] = pressed;
    }
}

void cInput::readMouseButtons()
{
    os::cMouseDevice& mouse = m_devices.getMouse();
    std::size_t count = m_records.size();
    if (failedForAcquisition(mouse.read(m_records.data(), count)))
    {
        mouse.acquire();
        return;
    }
    for (std::size_t i = 0; i < count; ++i)
    {
        const os::sInputRecord& record = m_records[i];
        if (record.offset < kFirstButton || record.offset > kLastButton)
            continue;
        int button = int(record.offset - kFirstButton);
        // Swapped buttons trade index 0 and 1; the middle one, index 2, stays.
        if (button < 2 && m_devices.areButtonsSwapped())
            button = 1 - button;
        const bool pressed = record.isPressed();
        // A repeated press (its release was lost) counts once.
        if (pressed == m_buttonDown[button])
            continue;
        m_buttonDown[button] = pressed;
        // Tested where it happened: a move in the same frame may have gone on since.
        m_mousePosition = m_screenToGame(m_devices.clientToDesktop(record.cursor));
        // Relies on the down codes, and likewise the up codes, following one another as left,
        // right, middle.
        const int down = int(eControl::MouseLeftDown) + button;
        const int up = int(eControl::MouseLeftUp) + button;
        m_controlListeners[pressed ? down : up].fire();
    }
}

void cInput::readMouseAxes()
{
    os::cMouseDevice& mouse = m_devices.getMouse();
    os::cMouseDevice::sMovement movement;
    const os::eInputResult result = mouse.readMovement(movement);
    if (result == os::eInputResult::NotAcquired)
        mouse.acquire();
    // Without a good reading the last position stays and no axis is fired.
    if (result != os::eInputResult::Ok)
        return;
    Point cursor;
    if (m_devices.getCursorPosition(cursor))
        m_mousePosition = m_screenToGame(cursor);
    if (movement.x != 0)
        m_axisListeners.fire(eMouseAxis::X, movement.x);
    if (movement.y != 0)
        m_axisListeners.fire(eMouseAxis::Y, movement.y);
    if (movement.wheel != 0)
    {
        // With Ctrl held the wheel zooms: 120 gives 0.1. Otherwise it counts whole steps by
        // integer division: 240 gives 2.
        if (m_keyDown[int(eControl::Ctrl)])
            m_zoomListeners.fire(float(movement.wheel) / float(kZoomStep));
        else
            m_axisListeners.fire(eMouseAxis::Wheel, movement.wheel / kWheelStep);
    }
}

void cInput::cancelHeldButtons()
{
    for (int button = 0; button < int(m_buttonDown.size()); ++button)
    {
        if (!m_buttonDown[button])
            continue;
        // Fires a cancel code instead of a release, so listeners can tell an interrupted press
        // from a finished one. A release that arrives later matches the cleared state and is
        // skipped by readMouseButtons.
        m_controlListeners[int(eControl::MouseLeftCancel) + button].fire();
        m_buttonDown[button] = false;
    }
    // The releases of keys held at the deactivation went to another window: nothing is held now.
    m_keyDown.fill(false);
    m_releaseRequested = false;
}

void cInput::addControlListener(eControl code, ControlListener* delegate)
{
    // The delegate is handed over in either case, so one with a code out of range is deleted here.
    if (isControl(code))
        m_controlListeners[int(code)].add(delegate);
    else
        delete delegate;
}

void cInput::removeControlListener(eControl code, ControlListener* probe)
{
    if (isControl(code))
        m_controlListeners[int(code)].remove(probe);
    else
        delete probe;
}

void cInput::clearControlListeners(eControl code)
{
    if (isControl(code))
        m_controlListeners[int(code)].clear();
}

void cInput::addCharListener(CharListener* delegate)
{
    // Typed characters go to one listener at a time: a new one replaces the last.
    m_charListeners.clear();
    m_charListeners.add(delegate);
}

void cInput::removeCharListener(CharListener* probe)
{
    // Only the equal one: the list holds the field that asked last, which may not be the prober.
    m_charListeners.remove(probe);
}

void cInput::flush()
{
    // Also ends a running dispatchChars loop, which compares with this count at each turn.
    m_charCount = 0;
    std::size_t all = std::numeric_limits<std::size_t>::max();
    m_devices.getKeyboard().read(nullptr, all);
    // Set again because the keyboard read has overwritten it with its own count.
    all = std::numeric_limits<std::size_t>::max();
    m_devices.getMouse().read(nullptr, all);
}

bool cInput::isControlDown(eControl code) const { return isKey(code) && m_keyDown[int(code)]; }

RBS::String cInput::getControlName(eControl code) const
{
    return isKey(code) ? m_keyNames[int(code)] : RBS::String();
}

Vector2 cInput::getMousePosition() const
{
    // While input is disabled the mouse is reported far outside the game area, so nothing there
    // appears to be under it; the real position is kept for later.
    return m_inputEnabled ? m_mousePosition : Vector2(kFarAway, kFarAway);
}
