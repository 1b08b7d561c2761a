/*
 * Checks the caller's state, acts on the source and writes the new state back through the
 * reference. Starting and stopping go through the manager and can fail, while pausing and resuming
 * call OpenAL directly.
 */
#include "engine/sound/SourcePlayback.h"

#include "engine/sound/SoundManager.h"

#include <AL/al.h>

namespace SourcePlayback {

bool play(SoundManager* manager, uint32_t source, int& state, const sStates& states)
{
    if (state == states.paused || state == states.playing)
        return true;
    // The last argument tells the manager whether this is a restart of a stopped source or a first
    // start.
    if (!manager || !manager->playSource(source, state == states.stopped))
        return false;
    state = states.playing;
    return true;
}

void pause(uint32_t source, int& state, const sStates& states)
{
    if (state != states.playing)
        return;
    // Without a source the state still changes, so a later resume matches it.
    if (source)
        alSourcePause(source);
    state = states.paused;
}

void resume(uint32_t source, int& state, const sStates& states)
{
    if (state != states.paused)
        return;
    if (source)
        alSourcePlay(source);
    state = states.playing;
}

bool stop(SoundManager* manager, uint32_t source, int& state, const sStates& states)
{
    if (!manager || !manager->stopSource(source))
        return false;
    state = states.stopped;
    return true;
}

} // namespace SourcePlayback
