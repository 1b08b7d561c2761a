#include "engine/sound/Music.h"

#include "engine/sound/SoundManager.h"

#include <AL/al.h>

Music::Music(SoundManager* manager, uint32_t source) : m_manager(manager), m_source(source)
{
    alSourcei(m_source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(m_source, AL_POSITION, 0.0f, 0.0f, 0.0f);
}

Music::~Music()
{
    if (m_manager)
        m_manager->deleteSource(m_source);
}

bool Music::play()
{
    if (m_state == STATE_PAUSED || m_state == STATE_PLAYING)
        return true;
    if (!m_manager || !m_manager->playSource(m_source, m_state == STATE_STOPPED))
        return false;
    m_state = STATE_PLAYING;
    return true;
}

void Music::pause()
{
    if (m_state != STATE_PLAYING)
        return;
    if (m_source)
        alSourcePause(m_source);
    m_state = STATE_PAUSED;
}

void Music::resume()
{
    if (m_state != STATE_PAUSED)
        return;
    if (m_source)
        alSourcePlay(m_source);
    m_state = STATE_PLAYING;
}

bool Music::stop()
{
    if (!m_manager || !m_manager->stopSource(m_source))
        return false;
    m_state = STATE_STOPPED;
    return true;
}

void Music::setVolume(float volume)
{
    m_volume = volume;
    if (m_source)
        alSourcef(m_source, AL_GAIN, volume);
}

void Music::nextTrack()
{
    if (m_manager)
        m_manager->switchStream(m_source);
}

void Music::detachFromManager()
{
    m_manager = nullptr;
    m_source = 0;
}
