#pragma once

#include "engine/sound/iSound.h"

#include <cstdint>

class SoundManager;

// One OpenAL source with its 3D properties, made by the sound manager; main thread only.
// Stereo files are not attenuated by OpenAL: for them the sound computes its distance gain itself
// from the manager's listener and distance model.
class Sound : public iSound
{
public:
    enum eState
    {
        STATE_NEW = 0,
        STATE_PAUSED = 1,
        STATE_PLAYING = 2,
        STATE_STOPPED = 3,
    };

    // Sends nothing to OpenAL.
    Sound(SoundManager* manager, uint32_t source);
    // Deletes the source through the manager; touches nothing once the manager is gone.
    ~Sound() override;
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    bool play() override;
    void pause() override;
    void resume() override;
    bool stop() override;
    void setVolume(float volume) override;
    float getVolume() const override { return m_volume; }
    void setGainLimits(float minGain, float maxGain) override { setGainRange(Range<float>(minGain, maxGain)); }
    void setGainRange(const Range<float>& range) override;
    Range<float> getGainRange() const override { return m_gainRange; }
    float getMinGain() const override { return m_gainRange.min; }
    float getMaxGain() const override { return m_gainRange.max; }
    void setPitch(float pitch) override;
    float getPitch() const override { return m_pitch; }
    void setLooped(bool looped) override { m_looped = looped; }
    bool isLooped() const override { return m_looped; }
    void setAutoDelete(bool autoDelete) override { m_autoDelete = autoDelete; }
    bool isAutoDelete() const override { return m_autoDelete; }
    void setRolloffFactor(float factor) override;
    float getRolloffFactor() const override { return m_rolloffFactor; }
    void setReferenceDistance(float distance) override;
    float getReferenceDistance() const override { return m_referenceDistance; }
    void setMaxDistance(float distance) override;
    float getMaxDistance() const override { return m_maxDistance; }
    void setPosition(const Vector3& position) override;
    Vector3 getPosition() const override { return m_position; }
    void setRelative(bool relative) override;
    bool isRelative() const override { return m_relative; }
    void setDirection(const Vector3& direction) override;
    Vector3 getDirection() const override { return m_direction; }
    void setConeInnerAngle(float angle) override;
    float getConeInnerAngle() const override { return m_coneInnerAngle; }
    void setConeOuterAngle(float angle) override;
    float getConeOuterAngle() const override { return m_coneOuterAngle; }
    void setConeOuterGain(float gain) override;
    float getConeOuterGain() const override { return m_coneOuterGain; }
    float getDuration() const override;
    int getState() const override { return m_state; }

    // Called by the manager's play: on for a stereo file, off for a mono one.
    void setSoftwareAttenuation(bool enabled);
    // The manager's finished step: state stopped, the finished list fired, then the sound deleted
    // when auto-delete is set.
    void onFinished();
    // The manager is going: the sound keeps its values and touches OpenAL and the manager no more.
    void detachFromManager();
    uint32_t getSource() const { return m_source; }
    float getAttenuation() const { return m_attenuation; }

private:
    // A change that moves the sound against the listener, or the listener or distance model moved.
    void onDistanceChanged();
    // AL_GAIN = attenuation x volume, the attenuation recomputed first when it is dirty.
    void applyGain();
    void updateAttenuation();
    // Rolloff, reference or maximum distance: a new value is kept, sent and moves the attenuation.
    void setDistanceParameter(float& field, int parameter, float value);
    void sendFloat(int parameter, float value) const;
    void sendVector(int parameter, const Vector3& value) const;

    SoundManager* m_manager;
    uint32_t m_source;
    float m_volume = 1.0f;
    Range<float> m_gainRange{0.0f, 1.0f};
    float m_pitch = 1.0f;
    bool m_looped = false;
    bool m_autoDelete = true;
    float m_rolloffFactor = 1.0f;
    float m_referenceDistance = 1.0f;
    float m_maxDistance = 3.4e38f;
    Vector3 m_position{};
    bool m_relative = false;
    Vector3 m_direction{};
    float m_coneInnerAngle = 360.0f;
    float m_coneOuterAngle = 360.0f;
    float m_coneOuterGain = 0.0f;
    int m_state = STATE_NEW;
    bool m_softwareAttenuation = false;
    bool m_attenuationDirty = true;
    float m_attenuation = 1.0f;
    // Set by the destructor when a finished handler deletes the sound while it fires.
    bool* m_deletedFlag = nullptr;
};
