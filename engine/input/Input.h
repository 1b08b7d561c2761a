#pragma once

#include "engine/base/DelegateList.h"
#include "engine/base/Point.h"
#include "engine/base/iInput.h"
#include "engine/os/InputDevices.h"

#include <array>
#include <cstdint>
#include <functional>

// The keyboard and the mouse of the game window as control codes, axes, typed characters, held
// keys and the mouse position (iInput). The devices buffer their events between two frames; update
// hands them to the listeners once per frame.
class cInput : public iInput
{
public:
    // Converts a desktop point into game units: the renderer's conversion.
    using ScreenToGame = std::function<Vector2(const Point&)>;

    static constexpr std::size_t kCharQueueSize = 1024;
    // The wheel's value of one axis step and of one zoom unit.
    static constexpr int kWheelStep = 120;
    static constexpr int kZoomStep = 1200;

    // The input of the window with that id (os::cWindow::getId); the start-up is logged to "game".
    // The mouse starts in the middle of the game area of gameWidth x gameHeight.
    cInput(uint32_t windowId, unsigned gameWidth, unsigned gameHeight, ScreenToGame screenToGame);
    ~cInput() override;

    // Once per frame: typed characters, keys, mouse buttons, then mouse axes and position, then the
    // buttons cancelled by a deactivation, each to their listeners. While a button's code is heard,
    // the mouse position is the one of its event; after the axes, the latest one.
    void update();
    // Queues a typed character for the next update; beyond kCharQueueSize waiting ones it is dropped.
    void queueChar(int code);
    // The window became inactive: the next update cancels the held buttons and forgets held keys.
    void onDeactivate() { m_releaseRequested = true; }

    void addControlListener(eControl code, ControlListener* delegate) override;
    void removeControlListener(eControl code, ControlListener* probe) override;
    void clearControlListeners(eControl code) override;
    void addAnyControlListener(AnyControlListener* delegate) override { m_anyControlListeners.add(delegate); }
    void removeAnyControlListener(AnyControlListener* probe) override { m_anyControlListeners.remove(probe); }
    void addMouseAxisListener(MouseAxisListener* delegate) override { m_axisListeners.add(delegate); }
    void removeMouseAxisListener(MouseAxisListener* probe) override { m_axisListeners.remove(probe); }
    void addCharListener(CharListener* delegate) override;
    void removeCharListener(CharListener* probe) override;
    void addZoomListener(ZoomListener* delegate) override { m_zoomListeners.add(delegate); }
    void removeZoomListener(ZoomListener* probe) override { m_zoomListeners.remove(probe); }
    void flush() override;
    bool isControlDown(eControl code) const override;
    RBS::String getControlName(eControl code) const override;
    bool hasCharListeners() const override { return !m_charListeners.isEmpty(); }
    Vector2 getMousePosition() const override;
    void setCursorActive(bool active) override { m_cursorActive = active; }
    bool isCursorActive() const override { return m_cursorActive; }
    void enableInput() override { m_inputEnabled = true; }
    void disableInput() override { m_inputEnabled = false; }
    void disableMouse() override { m_mouseEnabled = false; }
    void enableMouse() override { m_mouseEnabled = true; }
    bool isMouseEnabled() const override { return m_inputEnabled && m_mouseEnabled; }

private:
    void dispatchChars();
    void readKeyboard();
    void readMouseButtons();
    void readMouseAxes();
    void cancelHeldButtons();

    os::cInputDevices m_devices;
    ScreenToGame m_screenToGame;
    // Records of one device read.
    std::array<os::sInputRecord, os::cInputDevice::kBufferSize> m_records;
    std::array<int, kCharQueueSize> m_chars;
    std::size_t m_charCount = 0;
    // Scan code to key code.
    std::array<uint8_t, kKeyCount> m_keyMap{};
    std::array<RBS::String, kKeyCount> m_keyNames;
    std::array<DelegateList<ControlListener>, kControlCount> m_controlListeners;
    DelegateList<AnyControlListener> m_anyControlListeners;
    DelegateList<MouseAxisListener> m_axisListeners;
    DelegateList<CharListener> m_charListeners;
    DelegateList<ZoomListener> m_zoomListeners;
    std::array<bool, kKeyCount> m_keyDown{};
    // Left, right, middle: the logical buttons.
    std::array<bool, 3> m_buttonDown{};
    Vector2 m_mousePosition;
    bool m_cursorActive = false;
    bool m_inputEnabled = true;
    bool m_mouseEnabled = true;
    bool m_releaseRequested = false;
};
