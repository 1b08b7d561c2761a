/*
 * Pushes events into an input device and a mouse and checks what later reads return. Events count
 * once the window is active and the device has been acquired, in that order; deactivating the
 * window takes the device away together with what it held. A read hands out the oldest records
 * first, removes them, and reports through its result whether the device was usable or had
 * overflowed. The mouse also sums up its movement, which is read separately from its records.
 */
#include "engine/os/InputDevice.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using os::eInputResult;
using os::sInputRecord;

sInputRecord key(uint32_t scanCode, bool pressed) { return {scanCode, pressed ? sInputRecord::kPressed : 0u}; }

// Reads everything waiting; the result of the read goes to `result`.
std::vector<sInputRecord> readAll(os::cInputDevice& device, eInputResult& result)
{
    // As many as the device can hold, so a single read empties it.
    std::vector<sInputRecord> records(os::cInputDevice::kBufferSize);
    // Goes in as the room available and comes out as the number of records delivered. The tests
    // rely on it being 0 when the device is not acquired, as the vector is then cut to nothing.
    std::size_t count = records.size();
    result = device.read(records.data(), count);
    records.resize(count);
    return records;
}

std::vector<uint32_t> offsetsOf(const std::vector<sInputRecord>& records)
{
    std::vector<uint32_t> offsets;
    for (const sInputRecord& record : records)
        offsets.push_back(record.offset);
    return offsets;
}

os::cInputDevice acquiredDevice()
{
    os::cInputDevice device;
    device.setWindowActive(true);
    // An ASSERT would not compile here, since it returns without a value from a function that has
    // to return a device.
    EXPECT_TRUE(device.acquire());
    return device;
}

TEST(InputDevice, IsAcquiredOnlyWhileTheWindowIsActiveAndBuffersOnlyThen)
{
    os::cInputDevice device;
    eInputResult result;
    EXPECT_TRUE(readAll(device, result).empty());
    EXPECT_EQ(result, eInputResult::NotAcquired);
    EXPECT_FALSE(device.acquire()) << "an inactive window cannot take the device";

    device.setWindowActive(true);
    // Pushed while the window is active but the device not acquired, so it is dropped; the count
    // of 2 further down proves it.
    device.push(key(0x1E, true));
    EXPECT_TRUE(readAll(device, result).empty());
    EXPECT_EQ(result, eInputResult::NotAcquired) << "activation alone does not acquire";

    ASSERT_TRUE(device.acquire());
    EXPECT_TRUE(device.acquire()) << "acquiring again is harmless";
    device.push(key(0x1E, true));
    device.push(key(0x1E, false));
    const std::vector<sInputRecord> records = readAll(device, result);
    EXPECT_EQ(result, eInputResult::Ok);
    ASSERT_EQ(records.size(), 2u) << "the record pushed before the acquisition is not there";
    EXPECT_TRUE(records[0].isPressed());
    EXPECT_FALSE(records[1].isPressed());
    EXPECT_TRUE(readAll(device, result).empty()) << "a read takes the records";
}

TEST(InputDevice, DeactivationTakesTheDeviceAndItsRecordsAway)
{
    os::cInputDevice device = acquiredDevice();
    // Record 1 is lost with the deactivation and record 2 arrives while the device is away, so
    // neither may turn up after the device is acquired again.
    device.push(key(0x01, true));
    device.setWindowActive(false);
    device.push(key(0x02, true));
    eInputResult result;
    EXPECT_TRUE(readAll(device, result).empty());
    // InputLost, unlike NotAcquired, says that the device had been acquired and was then taken
    // away.
    EXPECT_EQ(result, eInputResult::InputLost);
    EXPECT_FALSE(device.acquire());

    device.setWindowActive(true);
    ASSERT_TRUE(device.acquire());
    device.push(key(0x03, true));
    const std::vector<sInputRecord> records = readAll(device, result);
    EXPECT_EQ(result, eInputResult::Ok);
    EXPECT_EQ(offsetsOf(records), std::vector<uint32_t>{0x03});
}

TEST(InputDevice, KeepsTheOldestRecordsWhenItsBufferIsFullAndReportsTheOverflowOnce)
{
    os::cInputDevice device = acquiredDevice();
    // Six more than fit, so the last six pushes find the buffer full.
    const std::size_t pushed = os::cInputDevice::kBufferSize + 6;
    for (std::size_t i = 0; i < pushed; ++i)
        device.push(key(uint32_t(i % 256), true));

    eInputResult result;
    const std::vector<sInputRecord> records = readAll(device, result);
    // An overflow is not a failed read: the records that did fit are delivered along with this
    // result.
    EXPECT_EQ(result, eInputResult::BufferOverflow);
    ASSERT_EQ(records.size(), os::cInputDevice::kBufferSize);
    // Had the oldest records made room for new ones, the first offset here would be 6 instead of
    // 0.
    for (std::size_t i = 0; i < records.size(); ++i)
        ASSERT_EQ(records[i].offset, i % 256) << i;

    device.push(key(0x10, true));
    EXPECT_EQ(offsetsOf(readAll(device, result)), std::vector<uint32_t>{0x10});
    EXPECT_EQ(result, eInputResult::Ok) << "the overflow was told with the read that found it";
}

TEST(InputDevice, ReadsAFewAtATimeAndDrainsIntoNoBuffer)
{
    os::cInputDevice device = acquiredDevice();
    for (uint32_t code = 1; code <= 5; ++code)
        device.push(key(code, true));

    sInputRecord records[2];
    std::size_t count = 2;
    EXPECT_EQ(device.read(records, count), eInputResult::Ok);
    ASSERT_EQ(count, 2u);
    EXPECT_EQ(records[0].offset, 1u);
    EXPECT_EQ(records[1].offset, 2u);

    // Set again because the read before wrote its own count into it. With a null buffer the
    // records are removed without being copied, so of 1 to 5, with 1 and 2 already read, record 3
    // goes and 4 and 5 stay.
    count = 1;
    EXPECT_EQ(device.read(nullptr, count), eInputResult::Ok);
    EXPECT_EQ(count, 1u) << "record 3 thrown away";

    eInputResult result;
    EXPECT_EQ(offsetsOf(readAll(device, result)), (std::vector<uint32_t>{4, 5}));
}

TEST(MouseDevice, BuffersAxesAndButtonsAtTheirOffsetsAndGathersTheMovement)
{
    os::cMouseDevice mouse;
    mouse.setWindowActive(true);
    // Moved before the device is acquired, so these 5 and 7 must not show in the totals read
    // later.
    mouse.move(5, 7);
    os::cMouseDevice::sMovement movement;
    EXPECT_EQ(mouse.readMovement(movement), eInputResult::NotAcquired);
    ASSERT_TRUE(mouse.acquire());

    mouse.move(3, 0);
    mouse.move(-1, 4);
    mouse.turnWheel(120);
    mouse.setButton(0, true, Point(30, 40));
    mouse.setButton(2, false, Point(31, 41));
    mouse.setButton(7, true, Point());
    // Buttons run from 0 to 7; 8 and -1 fall outside and must leave no record.
    mouse.setButton(8, true, Point());
    mouse.setButton(-1, true, Point());
    mouse.turnWheel(0);

    eInputResult result;
    const std::vector<sInputRecord> records = readAll(mouse, result);
    // An axis gets a record when it moved: x is at 0, y at 4, the wheel at 8, and button n at 12 +
    // n. The move (3, 0) gives one record, (-1, 4) gives two, and buttons 0, 2 and 7 give 12, 14
    // and 19.
    EXPECT_EQ(offsetsOf(records), (std::vector<uint32_t>{0, 0, 4, 8, 12, 14, 19})) << "no record for no movement";
    EXPECT_EQ(int(records[1].data), -1);
    EXPECT_TRUE(records[4].isPressed());
    EXPECT_FALSE(records[5].isPressed());
    EXPECT_EQ(records[4].cursor, Point(30, 40)) << "a button's record keeps the cursor of its event";
    EXPECT_EQ(records[5].cursor, Point(31, 41));

    // Reading the records did not touch the totals: x is 3 - 1 = 2 and y is 0 + 4 = 4.
    ASSERT_EQ(mouse.readMovement(movement), eInputResult::Ok);
    EXPECT_EQ(movement.x, 2);
    EXPECT_EQ(movement.y, 4);
    EXPECT_EQ(movement.wheel, 120);
    ASSERT_EQ(mouse.readMovement(movement), eInputResult::Ok);
    EXPECT_EQ(movement.x, 0) << "a read takes the movement";
    EXPECT_EQ(movement.wheel, 0);
}

TEST(MouseDevice, LosesItsMovementWithTheFocusAndSaturatesHugeOnes)
{
    os::cMouseDevice mouse;
    mouse.setWindowActive(true);
    ASSERT_TRUE(mouse.acquire());
    mouse.move(INT_MAX, INT_MIN);
    // The second move would overflow an int in both directions; the sums have to stop at the
    // limits, since signed overflow is undefined in C++.
    mouse.move(INT_MAX, INT_MIN);
    os::cMouseDevice::sMovement movement;
    ASSERT_EQ(mouse.readMovement(movement), eInputResult::Ok);
    EXPECT_EQ(movement.x, INT_MAX);
    EXPECT_EQ(movement.y, INT_MIN);

    mouse.move(10, 10);
    mouse.setWindowActive(false);
    EXPECT_EQ(mouse.readMovement(movement), eInputResult::InputLost);
    mouse.setWindowActive(true);
    ASSERT_TRUE(mouse.acquire());
    ASSERT_EQ(mouse.readMovement(movement), eInputResult::Ok);
    EXPECT_EQ(movement.x, 0) << "movement from before the loss is gone";
}

} // namespace
