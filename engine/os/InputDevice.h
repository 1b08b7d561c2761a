#pragma once

#include "engine/base/Point.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace os {

// One buffered event of a device.
struct sInputRecord
{
    constexpr sInputRecord() = default;
    constexpr sInputRecord(uint32_t offset_, uint32_t data_, const Point& cursor_ = Point())
        : offset(offset_), data(data_), cursor(cursor_)
    {}

    // Keyboard: the scan code (ScanCode.h). Mouse: the object's byte offset in the mouse state
    // (cMouseDevice).
    uint32_t offset = 0;
    // Keys and buttons: bit 7 set for a press, clear for a release. Axes: the signed movement.
    uint32_t data = 0;
    // Mouse buttons: where the cursor was at the event, in the window's client pixels.
    Point cursor;

    static constexpr uint32_t kPressed = 0x80;

    bool isPressed() const { return (data & kPressed) != 0; }
};

enum class eInputResult
{
    Ok,
    // Events were dropped since the last read because the buffer was full; the rest were read.
    BufferOverflow,
    // The device must be acquired first.
    NotAcquired,
    // The window lost the focus and with it the device; its buffered events are gone.
    InputLost,
};

// A device that buffers the events of the game window while it is acquired. Only an active window
// can acquire it; deactivation takes it away. Events that come while it is not acquired, or when its
// buffer is full, are dropped.
class cInputDevice
{
public:
    static constexpr std::size_t kBufferSize = 1024;

    virtual ~cInputDevice() = default;

    // False while the window is inactive.
    bool acquire();
    bool isAcquired() const { return m_acquired; }

    // Takes up to `count` of the oldest records, in order, into `records` (a null `records` throws
    // them away) and sets `count` to how many were taken: 0 when the device is not acquired.
    eInputResult read(sInputRecord* records, std::size_t& count);

    // The window's side.
    void setWindowActive(bool active);
    void push(const sInputRecord& record);

protected:
    // Called when the device is taken away or acquired again: derived state starts afresh.
    virtual void reset() {}

private:
    std::array<sInputRecord, kBufferSize> m_buffer{};
    std::size_t m_first = 0;
    std::size_t m_count = 0;
    bool m_overflow = false;
    bool m_windowActive = false;
    bool m_acquired = false;
    bool m_lost = false;
};

// The mouse: buffered records for its axes and buttons, and the movement since the last state read.
class cMouseDevice : public cInputDevice
{
public:
    // Offsets of the mouse state's objects, the offsets of their records.
    static constexpr uint32_t kOffsetX = 0;
    static constexpr uint32_t kOffsetY = 4;
    static constexpr uint32_t kOffsetWheel = 8;
    // Buttons 0 (left), 1 (right), 2 (middle) and further ones follow this offset.
    static constexpr uint32_t kOffsetButton0 = 12;
    static constexpr int kButtonCount = 8;
    // The wheel's value of one notch.
    static constexpr int kWheelNotch = 120;

    struct sMovement
    {
        int x = 0;
        int y = 0;
        int wheel = 0;
    };

    // The movement gathered since the last successful read (or since the device was acquired).
    eInputResult readMovement(sMovement& movement);

    // The window's side; ignored while not acquired. Button numbers outside 0..kButtonCount-1 are.
    // A button's record keeps the cursor's client position at its event.
    void move(int dx, int dy);
    void turnWheel(int value);
    void setButton(int button, bool pressed, const Point& cursor);

private:
    void reset() override { m_movement = {}; }
    void pushAxis(uint32_t offset, int value);

    sMovement m_movement;
};

} // namespace os
