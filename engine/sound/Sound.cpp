/*
 * Keeps the properties of one 3D sound and passes them on to its OpenAL source. Setters store the
 * value first and send it only while there is a source, so the getters stay right after a detach.
 * With software attenuation on, the sound also listens to the manager's listener changes and folds
 * its own distance gain into AL_GAIN. Position, relative mode and the distance parameters all lead
 * to onDistanceChanged, which marks that gain stale and sends a new one.
 */
#include "engine/sound/Sound.h"

#include "engine/sound/DistanceAttenuation.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SourcePlayback.h"

#include <AL/al.h>

#include <cmath>

namespace {

constexpr SourcePlayback::sStates kStates{Sound::STATE_STOPPED, Sound::STATE_PAUSED, Sound::STATE_PLAYING};

float lengthOf(const Vector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

} // namespace

Sound::Sound(SoundManager* manager, uint32_t source) : m_manager(manager), m_source(source) {}

Sound::~Sound()
{
    // Set while onFinished is firing its list; this tells it that the object is gone.
    if (m_deletedFlag)
        *m_deletedFlag = true;
    if (m_manager)
    {
        // A delegate left in the manager's list would call into the deleted sound at the next
        // listener change.
        if (m_softwareAttenuation)
            m_manager->onListenerChanged.remove(new MethodDelegate0<Sound, void>(this, &Sound::onDistanceChanged));
        m_manager->deleteSource(m_source);
    }
}

bool Sound::play() { return SourcePlayback::play(m_manager, m_source, m_state, kStates); }

void Sound::pause() { SourcePlayback::pause(m_source, m_state, kStates); }

void Sound::resume() { SourcePlayback::resume(m_source, m_state, kStates); }

bool Sound::stop() { return SourcePlayback::stop(m_manager, m_source, m_state, kStates); }

void Sound::setVolume(float volume)
{
    if (volume == m_volume)
        return;
    m_volume = volume;
    applyGain();
}

void Sound::setGainRange(const Range<float>& range)
{
    // The limits are left to OpenAL: getVolume and getAttenuation give values not clamped to them.
    m_gainRange = range;
    sendFloat(AL_MIN_GAIN, range.min);
    sendFloat(AL_MAX_GAIN, range.max);
}

void Sound::setPitch(float pitch)
{
    m_pitch = pitch;
    sendFloat(AL_PITCH, pitch);
}

void Sound::setRolloffFactor(float factor) { setDistanceParameter(m_rolloffFactor, AL_ROLLOFF_FACTOR, factor); }

void Sound::setReferenceDistance(float distance)
{
    setDistanceParameter(m_referenceDistance, AL_REFERENCE_DISTANCE, distance);
}

void Sound::setMaxDistance(float distance) { setDistanceParameter(m_maxDistance, AL_MAX_DISTANCE, distance); }

void Sound::setPosition(const Vector3& position)
{
    if (position == m_position)
        return;
    m_position = position;
    sendVector(AL_POSITION, position);
    onDistanceChanged();
}

void Sound::setRelative(bool relative)
{
    if (relative == m_relative)
        return;
    m_relative = relative;
    if (m_source)
        alSourcei(m_source, AL_SOURCE_RELATIVE, relative ? AL_TRUE : AL_FALSE);
    onDistanceChanged();
}

void Sound::setDirection(const Vector3& direction)
{
    m_direction = direction;
    sendVector(AL_DIRECTION, direction);
}

void Sound::setConeInnerAngle(float angle)
{
    m_coneInnerAngle = angle;
    sendFloat(AL_CONE_INNER_ANGLE, angle);
}

void Sound::setConeOuterAngle(float angle)
{
    m_coneOuterAngle = angle;
    sendFloat(AL_CONE_OUTER_ANGLE, angle);
}

void Sound::setConeOuterGain(float gain)
{
    m_coneOuterGain = gain;
    sendFloat(AL_CONE_OUTER_GAIN, gain);
}

float Sound::getDuration() const { return m_manager ? m_manager->getDuration(m_source) : 0.0f; }

void Sound::setSoftwareAttenuation(bool enabled)
{
    // The subscription lives in the manager, so without one there is nothing to switch.
    if (enabled == m_softwareAttenuation || !m_manager)
        return;
    m_softwareAttenuation = enabled;
    // Distances may have changed while the attenuation was off, so the applyGain below must not
    // reuse the old value.
    m_attenuationDirty = true;
    if (enabled)
        m_manager->onListenerChanged.add(new MethodDelegate0<Sound, void>(this, &Sound::onDistanceChanged));
    else
    {
        // Back to 1, so that AL_GAIN carries the volume alone.
        m_attenuation = 1.0f;
        m_manager->onListenerChanged.remove(new MethodDelegate0<Sound, void>(this, &Sound::onDistanceChanged));
    }
    applyGain();
}

void Sound::onFinished()
{
    m_state = STATE_STOPPED;
    bool deleted = false;
    // A handler may delete this sound. The flag is a local variable because it must outlive the
    // object, and after a deletion no member may be touched.
    m_deletedFlag = &deleted;
    finishedList.fire(this);
    if (deleted)
        return;
    // Cleared before the local flag goes out of scope, or a later destructor would write through a
    // dangling pointer.
    m_deletedFlag = nullptr;
    // Read after the handlers, so one of them can still change auto-delete. The caller must not
    // use the sound after this call.
    if (m_autoDelete)
        delete this;
}

void Sound::detachFromManager()
{
    m_manager = nullptr;
    m_source = 0;
    // updateAttenuation uses the manager without a check; with this off, applyGain no longer gets
    // there. The last attenuation stays in use.
    m_softwareAttenuation = false;
}

void Sound::onDistanceChanged()
{
    m_attenuationDirty = true;
    applyGain();
}

void Sound::applyGain()
{
    // A change of volume alone reuses the stored attenuation: 0.5 with volume 0.8 sends 0.4.
    if (m_softwareAttenuation && m_attenuationDirty)
    {
        updateAttenuation();
        m_attenuationDirty = false;
    }
    sendFloat(AL_GAIN, m_attenuation * m_volume);
}

void Sound::updateAttenuation()
{
    // A relative position is already an offset from the listener. Position (3, 0, 4) is 5 away
    // when relative, but 3 away when absolute with the listener at (0, 0, 4).
    const float distance = lengthOf(m_relative ? m_position : m_position - m_manager->getListenerPosition());
    m_attenuation = computeDistanceAttenuation(distance, m_referenceDistance, m_maxDistance, m_rolloffFactor,
                                               m_manager->getDistanceModel(), m_manager->isDistanceClamped());
}

void Sound::setDistanceParameter(float& field, int parameter, float value)
{
    if (value == field)
        return;
    // Stored before onDistanceChanged, because the recomputation reads the fields.
    field = value;
    sendFloat(parameter, value);
    onDistanceChanged();
}

void Sound::sendFloat(int parameter, float value) const
{
    if (m_source)
        alSourcef(m_source, parameter, value);
}

void Sound::sendVector(int parameter, const Vector3& value) const
{
    if (m_source)
        alSource3f(m_source, parameter, value.x, value.y, value.z);
}
