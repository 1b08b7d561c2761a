/*
 * Queues input events in a ring buffer until the game reads them, and sums up mouse movement
 * beside it. The window's side feeds push(), move(), turnWheel() and setButton(), which have no
 * effect until acquire() has succeeded, and that needs an active window. Deactivation empties the
 * queue and makes read() report InputLost until the device is acquired again.
 */
#include "engine/os/InputDevice.h"

#include <algorithm>
#include <limits>

namespace os {

namespace {

// Movement sums saturate instead of overflowing.
void accumulate(int& sum, int value)
{
    // The sum is taken in a wider type, as an int overflow would be undefined before it could be
    // clamped.
    const long long total = (long long)sum + value;
    sum = int(std::clamp<long long>(total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

bool cInputDevice::acquire()
{
    if (!m_windowActive)
        return false;
    if (!m_acquired)
    {
        m_acquired = true;
        m_lost = false;
        reset();
    }
    return true;
}

eInputResult cInputDevice::read(sInputRecord* records, std::size_t& count)
{
    if (!m_acquired)
    {
        count = 0;
        return m_lost ? eInputResult::InputLost : eInputResult::NotAcquired;
    }
    count = std::min(count, m_count);
    // m_first is the oldest record and the index wraps: with m_first 1023, two records come from
    // slots 1023 and 0.
    for (std::size_t i = 0; i < count && records; ++i)
        records[i] = m_buffer[(m_first + i) % kBufferSize];
    m_first = (m_first + count) % kBufferSize;
    m_count -= count;
    const bool overflow = m_overflow;
    m_overflow = false;
    return overflow ? eInputResult::BufferOverflow : eInputResult::Ok;
}

void cInputDevice::setWindowActive(bool active)
{
    m_windowActive = active;
    if (active || !m_acquired)
        return;
    m_acquired = false;
    m_lost = true;
    m_first = 0;
    m_count = 0;
    m_overflow = false;
    reset();
}

void cInputDevice::push(const sInputRecord& record)
{
    if (!m_acquired)
        return;
    if (m_count == kBufferSize)
    {
        // The new record is dropped and the queued ones stay; the next read() reports it once.
        m_overflow = true;
        return;
    }
    m_buffer[(m_first + m_count) % kBufferSize] = record;
    ++m_count;
}

eInputResult cMouseDevice::readMovement(sMovement& movement)
{
    if (!isAcquired())
    {
        // Reading 0 records yields the fitting error, NotAcquired or InputLost.
        std::size_t none = 0;
        return read(nullptr, none);
    }
    movement = m_movement;
    m_movement = {};
    return eInputResult::Ok;
}

void cMouseDevice::move(int dx, int dy)
{
    if (!isAcquired())
        return;
    pushAxis(kOffsetX, dx);
    pushAxis(kOffsetY, dy);
    accumulate(m_movement.x, dx);
    accumulate(m_movement.y, dy);
}

void cMouseDevice::turnWheel(int value)
{
    if (!isAcquired())
        return;
    pushAxis(kOffsetWheel, value);
    accumulate(m_movement.wheel, value);
}

void cMouseDevice::setButton(int button, bool pressed, const Point& cursor)
{
    if (button < 0 || button >= kButtonCount)
        return;
    push({kOffsetButton0 + uint32_t(button), pressed ? sInputRecord::kPressed : 0u, cursor});
}

void cMouseDevice::pushAxis(uint32_t offset, int value)
{
    // Negative movement is stored modulo 2^32: -1 becomes 0xFFFFFFFF.
    if (value != 0)
        push({offset, uint32_t(value)});
}

} // namespace os
