#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/DelegateList.h"

// A set of background tracks played one after another through one stream, faded in and out.
class iMusicSet
{
public:
    // Fired on the main thread when the set has stopped.
    DelegateList<iDelegate0<void>> stopList;

    virtual ~iMusicSet() = default;
    // The next track asked for is the first one; the track playing is not interrupted. True when
    // the set has no tracks.
    virtual bool nextTrack() = 0;
    virtual void play(bool smooth) = 0;
    // The per-frame step: the fade moves on by the application time step and the stream gets the
    // volume times the fade.
    virtual void setVolume(float volume) = 0;
    virtual void stop(bool smooth) = 0;
    virtual void pause(bool smooth) = 0;
    virtual void resume(bool smooth) = 0;
};
