#pragma once

#include "engine/base/DelegateList.h"
#include "engine/base/Range.h"
#include "engine/base/Vector3.h"

// A playing sound with its 3D properties.
class iSound
{
public:
    using FinishedHandler = iDelegate1<void, iSound*>;

    // Fired with the sound once its source has ended, whether it ran out or was stopped.
    DelegateList<FinishedHandler> finishedList;

    // Starts a new or stopped sound; true without effect when it is paused or playing.
    virtual bool play() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual bool stop() = 0;
    virtual void setVolume(float volume) = 0;
    virtual float getVolume() const = 0;
    virtual void setGainLimits(float minGain, float maxGain) = 0;
    virtual void setGainRange(const Range<float>& range) = 0;
    virtual Range<float> getGainRange() const = 0;
    virtual float getMinGain() const = 0;
    virtual float getMaxGain() const = 0;
    virtual void setPitch(float pitch) = 0;
    virtual float getPitch() const = 0;
    virtual void setLooped(bool looped) = 0;
    virtual bool isLooped() const = 0;
    virtual void setAutoDelete(bool autoDelete) = 0;
    virtual bool isAutoDelete() const = 0;
    virtual void setRolloffFactor(float factor) = 0;
    virtual float getRolloffFactor() const = 0;
    virtual void setReferenceDistance(float distance) = 0;
    virtual float getReferenceDistance() const = 0;
    virtual void setMaxDistance(float distance) = 0;
    virtual float getMaxDistance() const = 0;
    virtual void setPosition(const Vector3& position) = 0;
    virtual Vector3 getPosition() const = 0;
    virtual void setRelative(bool relative) = 0;
    virtual bool isRelative() const = 0;
    virtual void setDirection(const Vector3& direction) = 0;
    virtual Vector3 getDirection() const = 0;
    virtual void setConeInnerAngle(float angle) = 0;
    virtual float getConeInnerAngle() const = 0;
    virtual void setConeOuterAngle(float angle) = 0;
    virtual float getConeOuterAngle() const = 0;
    virtual void setConeOuterGain(float gain) = 0;
    virtual float getConeOuterGain() const = 0;
    // The file's length in seconds; 0 before a sound given by a name source was played.
    virtual float getDuration() const = 0;
    // 0 new, 1 paused, 2 playing, 3 stopped.
    virtual int getState() const = 0;
    virtual ~iSound() = default;
};
