#pragma once

#include "engine/base/Singleton.h"
#include "engine/sound/SoundVariation.h"
#include "engine/sound/VolumeFade.h"
#include "engine/sound/iMusicSet.h"

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// Plays one music set at a time, chosen by the mode, cross-fading between sets when the mode
// changes; follows the user's music volume and lets sound effects duck the music for a while.
// The sets come from the sections MENU, CUTSCENE and GAME of "config/audio/music.ini".
// Main thread only.
class cMusicPlayer : public Singleton<cMusicPlayer>
{
public:
    enum eMode
    {
        MODE_NONE = 0,
        MODE_MENU = 1,
        MODE_CUTSCENE = 2,
        MODE_GAME = 3,
        MODE_COUNT = 4,
    };

    // Names a fade for releaseFade; a handle is never given twice, so an old one releases nothing.
    using FadeHandle = uint32_t;

    // The sets draw their first tracks from a generator seeded with `seed`: a new seed each start, so
    // each start of the program begins the game's music on a track of its own.
    explicit cMusicPlayer(uint32_t seed = SoundVariation::startSeed());
    // Drops the fades, stops every set at once and deletes them.
    ~cMusicPlayer() override;

    // Makes the set of a mode (1 to 3) anew from its section of the music ini; other modes are ignored.
    void load(int mode);
    // On a change of mode: every fade is dropped, the old mode's set stops and the new one's plays.
    void setMode(int mode, bool smooth);
    int getMode() const { return m_mode; }
    // Once per frame: the fades move on, and every set gets the music volume times the fade factor
    // (0 while muted, inactive or quitting).
    void update();
    // The game set's next track is its first one.
    void nextTrack();
    // Ducks the music to the target over the duck time, holds it for the hold time (until released
    // when 0 or less) and brings it back over the restore time; times in seconds.
    FadeHandle addFade(float duckTime, float holdTime, float restoreTime, float target);
    // The fade starts coming back at once; an unknown or finished handle does nothing.
    void releaseFade(FadeHandle handle);

    // The smallest value among the fades and 1, as the last update computed it.
    float getFadeFactor() const { return m_fadeFactor; }
    // Null when the mode has no set.
    iMusicSet* getSet(int mode) const;
    // The source the sets draw their first track from, a generator of the player's own; tests give
    // theirs before loading.
    void setRandomSource(SoundVariation::RandomSource source) { m_random = std::move(source); }

private:
    // Steps every fade, drops those that are done, and returns the fade factor.
    float stepFades();

    int m_mode = MODE_NONE;
    std::array<std::unique_ptr<iMusicSet>, MODE_COUNT> m_sets;
    std::vector<sVolumeFade> m_fades;
    uint32_t m_lastFadeId = 0;
    float m_fadeFactor = 1.0f;
    SoundVariation::RandomSource m_random;
};
