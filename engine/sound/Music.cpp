/*
 * Holds one streaming OpenAL source, hands its play, pause, resume and stop to the SourcePlayback
 * helpers together with its own state, and asks the manager for stream switches and for deletion
 * of the source.
 */
#include "engine/sound/Music.h"

#include "engine/sound/SoundManager.h"
#include "engine/sound/SourcePlayback.h"

#include <AL/al.h>

namespace {

constexpr SourcePlayback::sStates kStates{Music::STATE_STOPPED, Music::STATE_PAUSED, Music::STATE_PLAYING};

} // namespace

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

bool Music::play() { return SourcePlayback::play(m_manager, m_source, m_state, kStates); }

void Music::pause() { SourcePlayback::pause(m_source, m_state, kStates); }

void Music::resume() { SourcePlayback::resume(m_source, m_state, kStates); }

bool Music::stop() { return SourcePlayback::stop(m_manager, m_source, m_state, kStates); }

void Music::setVolume(float volume)
{
    // The players set it at every frame: OpenAL hears only a change.
    if (volume == m_volume)
        return;
    m_volume = volume;
    // The volume is kept even without a source, so getVolume still answers after a detach.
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
    // A null manager stops the destructor and nextTrack from calling it; source 0 does the same
    // for the gain call in setVolume.
    m_manager = nullptr;
    m_source = 0;
}
