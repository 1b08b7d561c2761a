#pragma once

#include "engine/base/String.h"
#include "engine/sound/SoundVariation.h"
#include "engine/sound/iMusicSet.h"

#include <atomic>
#include <memory>
#include <vector>

class iCurve;
class iIni;
class Music;

// A music set of the track files of one music ini section:
//   smooth   the curve set holding the fade curve, the one named "smooth" in it
//   looped   after the last track start again with the first (default 1); otherwise the set ends
//   track_1, track_2, ...   read upwards until the first number the section lacks
// The first track is drawn from the random source the set is given (the music player's own, never
// the game's: playing music moves no number of a level's random sequence).
// The stream asks the set for its next file: the first time on the main thread when it starts,
// afterwards on the sound thread at each track's end. The set's end found there is only marked;
// the main thread stops the set at its next volume step.
class cMusicSetFiles : public iMusicSet
{
public:
    enum eState
    {
        STATE_FADING_IN = 0,
        STATE_PLAYING = 1,
        STATE_FADING_TO_PAUSE = 2,
        STATE_PAUSED = 3,
        STATE_FADING_IN_AFTER_PAUSE = 4,
        STATE_FADING_TO_STOP = 5,
        STATE_STOPPED = 6,
    };

    // A set without a fade curve fades at once. The curve set must be loaded when named.
    cMusicSetFiles(const iIni& ini, const RBS::String& section, SoundVariation::RandomSource random);
    // Stops the set (its stop list fires) and deletes the stream.
    ~cMusicSetFiles() override;
    cMusicSetFiles(const cMusicSetFiles&) = delete;
    cMusicSetFiles& operator=(const cMusicSetFiles&) = delete;

    bool nextTrack() override;
    void play(bool smooth) override;
    void setVolume(float volume) override;
    void stop(bool smooth) override;
    void pause(bool smooth) override;
    void resume(bool smooth) override;

    int getState() const { return m_state; }
    const std::vector<RBS::String>& getTracks() const { return m_tracks; }
    // Null when no OpenAL source could be made.
    Music* getMusic() const { return m_music.get(); }

private:
    // The stream's name source.
    RBS::String nextFileName();
    // The track after the current one, or -1 when the set ends.
    int nextIndex();
    void enter(int state);
    // The fade curve's share at the fade position in the fading states, else 1.
    float fadeFactor() const;
    void applyVolume();

    std::vector<RBS::String> m_tracks;
    std::unique_ptr<Music> m_music;
    // Written by the name source only.
    int m_index = -1;
    int m_state = STATE_STOPPED;
    const iCurve* m_curve = nullptr;
    float m_curveMin = 0.0f;
    float m_curveMax = 0.0f;
    float m_fadePosition = 0.0f;
    float m_volume = 0.0f;
    bool m_looped = true;
    SoundVariation::RandomSource m_random;
    std::atomic<bool> m_restartRequested{false};
    // Set by the name source when the set has ended.
    std::atomic<bool> m_endReached{false};
};

// The set of the section, as the music player makes it, its first track drawn from `random`.
std::unique_ptr<iMusicSet> createMusicSetFiles(const iIni& ini, const RBS::String& section,
                                               SoundVariation::RandomSource random);
