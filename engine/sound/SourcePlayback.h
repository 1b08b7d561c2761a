#pragma once

#include <cstdint>

class SoundManager;

// The play, pause, resume and stop steps that Sound and Music both take on their source. The two
// number their states differently, so each step is given the caller's values.
namespace SourcePlayback {

struct sStates
{
    int stopped;
    int paused;
    int playing;
};

// Starts a new or stopped source through the manager; true without effect when it is paused or
// playing. False, the state unchanged, when there is no manager or the manager could not start it.
bool play(SoundManager* manager, uint32_t source, int& state, const sStates& states);
// A playing source pauses; any other state stays.
void pause(uint32_t source, int& state, const sStates& states);
// A paused source plays on; any other state stays.
void resume(uint32_t source, int& state, const sStates& states);
// Stopped when the manager stopped the source; false, the state unchanged, otherwise.
bool stop(SoundManager* manager, uint32_t source, int& state, const sStates& states);

} // namespace SourcePlayback
