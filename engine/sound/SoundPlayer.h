#pragma once

#include "engine/base/Singleton.h"
#include "engine/base/String.h"
#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "engine/sound/SoundVariation.h"

#include <map>
#include <memory>
#include <utility>

class cExtendedSound;

// The one entry point for sound effects: plays the named effects of the sounds ini, optionally at
// a world position, gives them the current effect volume and places the listener over the world.
//
// Stereo scheme ("config/audio/stereo_scheme.ini", section STEREO_SCHEME): default_radius (400),
// every effect's default reference distance; listener_offset (500), the listener's height above
// the line the sounds lie on; default_max_distance (1400), every effect's default maximum distance.
// The world's horizontal axis is OpenAL's x axis and every sound lies on y = 0, z = 0, so only the
// horizontal distance to a sound varies, and no sound is nearer than the listener offset: a
// maximum distance not beyond it would silence the effect everywhere. Main thread only.
class cSoundPlayer : public Singleton<cSoundPlayer>
{
public:
    // Reads the stereo scheme and sets the sound manager's distance model to linear, clamped.
    cSoundPlayer();
    // Stops and deletes every effect.
    ~cSoundPlayer() override;

    // An effect for every section of the ini, in its order; a name already loaded keeps its effect.
    void loadSounds(const RBS::String& iniName);
    // One instance of the effect at its own position, or at the given one. 0 and nothing played
    // while muted, inactive or quitting, at a sound volume of 0, or for an unknown name; otherwise
    // the length of the played file in seconds (0 when the effect declined).
    float play(const RBS::String& name);
    float playAt(const RBS::String& name, const Vector2& position);
    void stop(const RBS::String& name);
    void stopAll();
    void pauseAll();
    void resumeAll();
    // Once per frame: a changed effect volume reaches every playing instance, and the listener
    // moves over the point (x, listener offset, 0) when that changed.
    void update(const Vector2& listenerPoint);

    // Null for an unknown name.
    cExtendedSound* getEffect(const RBS::String& name) const;
    float getVolume() const { return m_volume; }
    float getListenerOffset() const { return m_listenerOffset; }
    // The source of the effects' random draws (takes, pitch, gain, probability); tests give their
    // own before loading.
    void setRandomSource(SoundVariation::RandomSource source) { m_random = std::move(source); }

private:
    // The effect of the name when a play may start now (the volume refreshed first), else null.
    cExtendedSound* findPlayable(const RBS::String& name);
    // Takes the effect volume now; every playing instance gets it when it changed.
    void refreshVolume();

    std::map<RBS::String, std::unique_ptr<cExtendedSound>> m_effects;
    float m_defaultRadius = 400.0f;
    // -1 until the first refresh applies the real one. The effects read it through a pointer.
    float m_volume = -1.0f;
    Vector3 m_listenerPosition;
    float m_listenerOffset = 500.0f;
    float m_defaultMaxDistance = 1400.0f;
    SoundVariation::RandomSource m_random = SoundVariation::makeRandomSource();
};
