#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/Singleton.h"
#include "engine/base/String.h"
#include "engine/base/Vector3.h"

class Sound;
class Music;

// The sound system (implementation: SoundManager).
class iSoundManager : public Singleton<iSoundManager>
{
public:
    // Supplies a file name when a sound plays, and the next file whenever a stream ends.
    using NameSource = iDelegate0<RBS::String>;

    // A sound whose files come from the name source, which it owns (deleted at once when no sound
    // could be made). Null when no source could be made. The caller owns the sound.
    virtual Sound* createSound(NameSource* nameSource) = 0;
    // A sound of the file; nothing is read until it plays. Null when no source could be made.
    virtual Sound* loadSound(const RBS::String& fileName) = 0;
    // A music stream whose files come from the name source (owned as by createSound).
    virtual Music* createMusic(NameSource* nameSource) = 0;
    virtual void setListenerPosition(const Vector3& position) = 0;
    virtual Vector3 getListenerPosition() const = 0;
    virtual void setListenerOrientation(const Vector3& at, const Vector3& up) = 0;
    virtual Vector3 getListenerAt() const = 0;
    virtual Vector3 getListenerUp() const = 0;
    virtual void setMasterVolume(float volume) = 0;
    virtual float getMasterVolume() const = 0;
    // 1 linear, 2 inverse, 3 exponent, any other none.
    virtual void setDistanceModel(int model, bool clamped) = 0;
    virtual int getDistanceModel() const = 0;
    virtual bool isDistanceClamped() const = 0;
};
