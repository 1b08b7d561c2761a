/*
 * Keeps one music set for each mode that has been loaded and decides which of them plays and how
 * loud. A mode change stops the old set and starts the new one, while the frame update turns the
 * user's volume and the running fades into one volume for the sets. That update also drives the
 * sets' own fades, so it has to run each frame for a smooth change to finish. Loading starts
 * nothing: a set plays once setMode changes to its mode.
 */
#include "engine/sound/MusicPlayer.h"

#include "engine/base/Time.h"
#include "engine/base/iPrefs.h"
#include "engine/base/iResourceManager.h"
#include "engine/sound/MusicSetFiles.h"
#include "engine/sound/PlayerVolume.h"

#include <algorithm>

namespace {

const char* const kMusicIni = "config/audio/music.ini";
const char* const kSections[cMusicPlayer::MODE_COUNT] = {"", "MENU", "CUTSCENE", "GAME"};

uint32_t systemTime()
{
    const iTime* time = iTime::getInstance();
    return time ? time->getSystemTime() : 0;
}

bool isSetMode(int mode) { return mode > cMusicPlayer::MODE_NONE && mode < cMusicPlayer::MODE_COUNT; }

} // namespace

cMusicPlayer::cMusicPlayer(uint32_t seed) : m_random(SoundVariation::makeRandomSource(seed)) {}

cMusicPlayer::~cMusicPlayer()
{
    // All sets are stopped before the first is deleted, so stop handlers fired by this loop still
    // find the other sets alive.
    m_fades.clear();
    for (std::unique_ptr<iMusicSet>& set : m_sets)
        if (set)
            set->stop(false);
    for (std::unique_ptr<iMusicSet>& set : m_sets)
        set.reset();
}

void cMusicPlayer::load(int mode)
{
    if (!isSetMode(mode))
        return;
    // The old set goes first and gives back its stream before the new one asks for its own.
    m_sets[size_t(mode)].reset();
    const iIni* ini = iResourceManager::getInstance()->getIni(kMusicIni);
    m_sets[size_t(mode)] = createMusicSetFiles(*ini, kSections[mode], m_random);
}

void cMusicPlayer::setMode(int mode, bool smooth)
{
    if (mode == m_mode)
        return;
    m_fades.clear();
    if (iMusicSet* current = getSet(m_mode))
        current->stop(smooth);
    if (iMusicSet* next = getSet(mode))
        next->play(smooth);
    // Changed last: a stop handler fired above still reads the old mode from getMode.
    m_mode = mode;
}

void cMusicPlayer::update()
{
    // Stepped before the volume is computed, so a fade acts in the same frame.
    m_fadeFactor = stepFades();
    const float volume = PlayerVolume::current(&iPrefs::getMusicVolume) * m_fadeFactor;
    // Sets of other modes are included because a set left by setMode moves its fade-out on only
    // inside setVolume.
    for (std::unique_ptr<iMusicSet>& set : m_sets)
        if (set)
            set->setVolume(volume);
}

void cMusicPlayer::nextTrack()
{
    if (iMusicSet* game = getSet(MODE_GAME))
        game->nextTrack();
}

cMusicPlayer::FadeHandle cMusicPlayer::addFade(float duckTime, float holdTime, float restoreTime, float target)
{
    m_fades.emplace_back(++m_lastFadeId, systemTime(), duckTime, holdTime, restoreTime, target);
    return m_lastFadeId;
}

void cMusicPlayer::releaseFade(FadeHandle handle)
{
    const auto found = std::find_if(m_fades.begin(), m_fades.end(), [handle](const sVolumeFade& fade) { return fade.id == handle; });
    if (found != m_fades.end())
        found->release(systemTime());
}

iMusicSet* cMusicPlayer::getSet(int mode) const
{
    return mode >= 0 && mode < MODE_COUNT ? m_sets[size_t(mode)].get() : nullptr;
}

float cMusicPlayer::stepFades()
{
    const uint32_t now = systemTime();
    float factor = 1.0f;
    for (sVolumeFade& fade : m_fades) {
        fade.step(now);
        // The strongest duck wins and fades do not multiply: values 0.3 and 0.6 give 0.3, not
        // 0.18.
        factor = std::min(factor, fade.value);
    }
    // Dropped only after its last value has counted; from then on its handle finds nothing in
    // releaseFade.
    std::erase_if(m_fades, [](const sVolumeFade& fade) { return fade.isDone(); });
    return std::max(factor, 0.0f);
}
