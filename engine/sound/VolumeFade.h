#pragma once

#include <cstdint>

// The envelope by which a sound effect ducks the music: down to the target over the duck time,
// held there for the hold time, back to 1 over the restore time. Times run on the system clock.
struct sVolumeFade
{
    enum eState
    {
        STATE_DUCKING = 0,
        STATE_HOLDING = 1,
        STATE_RESTORING = 2,
        STATE_DONE = 3,
    };

    // Ducking from now, value 1.
    sVolumeFade(uint32_t id, uint32_t now, float duckTime, float holdTime, float restoreTime, float target);

    // Moves the value on to the time now (ms); may pass into the next state. A duck or restore
    // time of 0 or less ends its phase at its first step; a hold time of 0 or less holds until
    // the fade is released.
    void step(uint32_t now);
    // From now on the value comes back to 1 (restoring).
    void release(uint32_t now) { enter(STATE_RESTORING, now); }
    bool isDone() const { return state == STATE_DONE; }

    // The handle by which the fade is released; never reused.
    uint32_t id;
    int state = STATE_DUCKING;
    float value = 1.0f;
    float target;
    // When the current state began, system time in ms.
    uint32_t startTime;
    float duckTime;
    float holdTime;
    float restoreTime;

private:
    void enter(int newState, uint32_t now);
};
