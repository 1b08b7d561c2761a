#pragma once

// A background stream that always sounds at the listener.
class iMusic
{
public:
    // Starts a new or stopped music; true without effect when it is paused or playing.
    virtual bool play() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual bool stop() = 0;
    virtual void setVolume(float volume) = 0;
    virtual float getVolume() const = 0;
    virtual ~iMusic() = default;
};
