#pragma once

#include "engine/base/String.h"
#include "engine/base/Vector2.h"

#include <cstdint>
#include <map>
#include <vector>

class iIni;
class iSound;

// One named sound effect as a section of the sounds ini describes it (an absent or empty key keeps
// its default):
//   path1, path2, ...  variant files, one picked at random for each play
//   volume            percent (default 1, so a section without it plays at 1 %)
//   radius            maximum distance, world units (default: the player's listener offset)
//   ref_distance      reference distance (default: the player's default radius)
//   max_inst          most instances sounding at once (default 4)
//   position          the effect's own position, "x,y" (default none: it sounds at the listener)
//   probability       percent chance that a play sounds (default 100)
//   min_delay         least seconds between two starts (default 0)
//   muffle_volume     when set, the music is ducked to this percentage while an instance plays,
//   muffle_time, restore_delay, restore_time   over these seconds (default 0)
// Every play makes a new sound that deletes itself when it ends; the effect keeps the list of its
// instances and hears their ends through their finished lists. Main thread only.
//
// Hazards handled:
// - An effect that stops all or is destroyed leaves its instances' finished lists and releases
//   their music ducks: the instances end later, at the sound manager's next update, and must not
//   reach a forgotten list or a destroyed effect.
// - A play that fails (no source, no decoder, an empty format) deletes its sound at once, so no
//   instance that never ends holds a place of max_inst.
// - Numbers that are not finite fall back to their defaults, and min_delay is kept within 0 and
//   the longest delay that whole milliseconds can hold.
class cExtendedSound
{
public:
    // Reads the section. The volume source is the player's current effect volume, read at every
    // play and applyVolume.
    cExtendedSound(const iIni& ini, const RBS::String& section, float defaultMaxDistance,
                   float defaultReferenceDistance, const float* volumeSource);
    // Stops every instance.
    ~cExtendedSound();
    cExtendedSound(const cExtendedSound&) = delete;
    cExtendedSound& operator=(const cExtendedSound&) = delete;

    // Plays one instance at the world position (only its x counts: every sound lies on one line
    // below the listener); (+inf, +inf) plays it at the listener. Returns the length of the
    // played file in seconds, or 0 when the effect declined or failed to play.
    float play(const Vector2& position);
    float playAtOwnPosition() { return play(m_position); }
    // Stops every instance and forgets them; their ends follow at the sound manager's next update.
    void stopAll();
    void pauseAll();
    void resumeAll();
    // Every instance gets the effect's volume times the current effect volume.
    void applyVolume();
    // The handler each instance's finished list holds.
    void onInstanceFinished(iSound* sound);

    const std::vector<iSound*>& getInstances() const { return m_instances; }
    float getVolume() const { return m_volume; }

private:
    // Whether max_inst, min_delay and probability (one random draw) let a play through at the time
    // now (ms).
    bool admits(uint32_t now);
    // Leaves the instance's finished list and releases its music duck.
    void forget(iSound* sound);
    float instanceVolume() const { return m_volume * *m_volumeSource; }
    void placeInstance(iSound& sound, const Vector2& position) const;
    void duckMusic(iSound* sound);

    std::vector<RBS::String> m_variants;
    // Not owned: the instances delete themselves when they end.
    std::vector<iSound*> m_instances;
    // The music player's fade handles by instance.
    std::map<iSound*, uint32_t> m_ducks;
    float m_volume = 0.01f;
    float m_maxDistance;
    float m_referenceDistance;
    float m_rolloffFactor = 1.0f;
    Vector2 m_position;
    float m_probability = 1.0f;
    uint32_t m_maxInstances = 4;
    uint32_t m_minDelay = 0;
    uint32_t m_lastStart = 0;
    // The first start waits for no delay, however early in the run it comes.
    bool m_started = false;
    bool m_ducksMusic = false;
    float m_duckVolume = 1.0f;
    float m_duckTime = 0.0f;
    float m_holdTime = 0.0f;
    float m_restoreTime = 0.0f;
    const float* m_volumeSource;
};
