#pragma once

#include "engine/base/String.h"
#include "engine/base/Vector2.h"
#include "engine/sound/SoundVariation.h"

#include <cstdint>
#include <map>
#include <vector>

class iIni;
class iSound;

// One named sound effect as a section of the sounds ini describes it (an absent or empty key keeps
// its default):
//   path1, path2, ...  variant files, one picked at random for each play, never the one played last
//   volume            percent (default 1, so a section without it plays at 1 %)
//   radius            maximum distance, world units (default: the player's default maximum distance)
//   ref_distance      reference distance (default: the player's default radius)
//   max_inst          most instances sounding at once (default 4)
//   position          the effect's own position, "x,y" (default none: it sounds at the listener)
//   probability       percent chance that a play sounds (default 100)
//   min_delay         least seconds between two starts (default 0)
//   muffle_volume     when set, the music is ducked to this percentage while an instance plays,
//   muffle_time, restore_delay, restore_time   over these seconds (default 0)
//   pitch_spread      percent: each play's pitch lies this much around 1 at most (default 0)
//   gain_spread       decibels: each play's gain lies this much around the volume at most (default 0)
// The random draws (probability, take, pitch, gain) come from the player's own random source.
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
    // What the player shares with its effects: the distances of a section without its own, its
    // current effect volume (read at every play and applyVolume) and its random source.
    struct sShared
    {
        float defaultMaxDistance = 0.0f;
        float defaultReferenceDistance = 0.0f;
        const float* volume = nullptr;
        const SoundVariation::RandomSource* random = nullptr;
    };

    // Reads the section.
    cExtendedSound(const iIni& ini, const RBS::String& section, const sShared& shared);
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
    float getMaxDistance() const { return m_maxDistance; }
    float getReferenceDistance() const { return m_referenceDistance; }

private:
    // Whether max_inst, min_delay and probability (one random draw) let a play through at the time
    // now (ms).
    bool admits(uint32_t now);
    // Leaves the instance's finished list and releases its music duck.
    void forget(iSound* sound);
    float instanceVolume(iSound* sound) const;
    float draw() const { return (*m_random)(); }
    // The variant of this play: never the one before when there are others.
    const RBS::String& pickVariant();
    void placeInstance(iSound& sound, const Vector2& position) const;
    void duckMusic(iSound* sound);

    std::vector<RBS::String> m_variants;
    // Not owned: the instances delete themselves when they end.
    std::vector<iSound*> m_instances;
    // The music player's fade handles by instance.
    std::map<iSound*, uint32_t> m_ducks;
    // Each instance's gain factor of its play (gain_spread).
    std::map<iSound*, float> m_gainFactors;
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
    float m_pitchSpread = 0.0f;
    float m_gainSpreadDb = 0.0f;
    // The index of the variant played last; none (the count) before the first play.
    size_t m_lastVariant;
    const float* m_volumeSource;
    const SoundVariation::RandomSource* m_random;
};
