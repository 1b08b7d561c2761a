#pragma once

#include "engine/sound/iMusic.h"

#include <cstdint>

class SoundManager;

// A stream source for music and ambient loops: listener-relative at the listener, so never
// attenuated or panned. Main thread only.
class Music : public iMusic
{
public:
    // The numbers differ from Sound's.
    enum eState
    {
        STATE_STOPPED = 0,
        STATE_PLAYING = 1,
        STATE_PAUSED = 2,
        STATE_NEW = 3,
    };

    Music(SoundManager* manager, uint32_t source);
    // Deletes the source through the manager; touches nothing once the manager is gone.
    ~Music() override;
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;

    bool play() override;
    void pause() override;
    void resume() override;
    bool stop() override;
    void setVolume(float volume) override;
    float getVolume() const override { return m_volume; }
    // The stream moves on to the next file of the name source at once.
    virtual void nextTrack();

    // The manager's finished step: state stopped.
    void onFinished() { m_state = STATE_STOPPED; }
    // The manager is going: the music touches OpenAL and the manager no more.
    void detachFromManager();
    int getState() const { return m_state; }
    uint32_t getSource() const { return m_source; }

private:
    SoundManager* m_manager;
    uint32_t m_source;
    int m_state = STATE_NEW;
    float m_volume = 1.0f;
};
