/*
 * Feeds a music stream with file names from an ini section and runs the fades around play, pause
 * and stop. Control comes from two sides: the owner's calls change the state through enter, and
 * the stream calls nextFileName whenever it needs a file, possibly on the sound thread. The two
 * sides exchange requests through atomic flags, one for a restart and one for the end of the set.
 * Fades have no timer of their own; each setVolume call moves them by one frame's time.
 */
#include "engine/sound/MusicSetFiles.h"

#include "engine/base/Format.h"
#include "engine/base/Time.h"
#include "engine/base/iCurve.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/sound/Music.h"
#include "engine/sound/PlayerVolume.h"
#include "engine/sound/iSoundManager.h"

#include <utility>


namespace {

std::vector<RBS::String> readTracks(const iIni& ini, const RBS::String& section)
{
    std::vector<RBS::String> tracks;
    for (unsigned number = 1;; ++number) {
        const RBS::String key = RBS::String::printf("track_%u", number);
        // The first gap ends the list: with track_1, track_2 and track_4, only the first two are
        // read. An empty track_2 is no gap, so track_1 and track_3 would become indices 0 and 1.
        if (!ini.hasValue(section, key))
            break;
        // An empty name would end the stream: such a key is passed over.
        if (!ini.getValue(section, key).isEmpty())
            tracks.push_back(ini.getValue(section, key));
    }
    return tracks;
}

const iCurve* findFadeCurve(const RBS::String& curveSet)
{
    iResourceManager* resources = iResourceManager::getInstance();
    if (curveSet.isEmpty() || !resources)
        return nullptr;
    return resources->getCurve(curveSet, "smooth");
}

bool isFadingIn(int state)
{
    return state == cMusicSetFiles::STATE_FADING_IN || state == cMusicSetFiles::STATE_FADING_IN_AFTER_PAUSE;
}

bool isFadingOut(int state)
{
    return state == cMusicSetFiles::STATE_FADING_TO_PAUSE || state == cMusicSetFiles::STATE_FADING_TO_STOP;
}

} // namespace

cMusicSetFiles::cMusicSetFiles(const iIni& ini, const RBS::String& section, SoundVariation::RandomSource random)
    : m_tracks(readTracks(ini, section)), m_curve(findFadeCurve(ini.getValue(section, "smooth"))),
      m_random(std::move(random))
{
    fromString(m_looped, ini.getValue(section, "looped"));
    // Without a curve both limits stay 0, so a fade meets its end condition in the next setVolume.
    if (m_curve) {
        m_curveMin = m_curve->getMinPosition();
        m_curveMax = m_curve->getMaxPosition();
    }
    if (iSoundManager* sounds = iSoundManager::getInstance())
        m_music.reset(sounds->createMusic(new MethodDelegate0<cMusicSetFiles, RBS::String>(this, &cMusicSetFiles::nextFileName)));
}

cMusicSetFiles::~cMusicSetFiles()
{
    enter(STATE_STOPPED);
    // Members are destroyed in reverse order of declaration, which would take the random source
    // and the atomic flags before the stream. The stream's name source uses them, so the stream
    // has to go first.
    m_music.reset();
}

bool cMusicSetFiles::nextTrack()
{
    if (m_tracks.empty())
        return true;
    // Only a mark: the current track plays on, and nextIndex answers 0 when the stream next asks
    // for a file.
    m_restartRequested = true;
    return false;
}

void cMusicSetFiles::play(bool smooth)
{
    if (m_state == STATE_STOPPED)
        enter(smooth ? STATE_FADING_IN : STATE_PLAYING);
}

// A smooth stop leaves the stream running; setVolume stops it once the fade position is down at
// the curve's start.
void cMusicSetFiles::stop(bool smooth) { enter(smooth ? STATE_FADING_TO_STOP : STATE_STOPPED); }

void cMusicSetFiles::pause(bool smooth)
{
    if (m_state == STATE_FADING_IN || m_state == STATE_PLAYING)
        enter(smooth ? STATE_FADING_TO_PAUSE : STATE_PAUSED);
}

void cMusicSetFiles::resume(bool smooth)
{
    if (m_state != STATE_FADING_TO_PAUSE && m_state != STATE_PAUSED)
        return;
    enter(STATE_FADING_IN_AFTER_PAUSE);
    // With the position already at the end, the next setVolume finds the fade complete and enters
    // STATE_PLAYING.
    if (!smooth)
        m_fadePosition = m_curveMax;
}

void cMusicSetFiles::setVolume(float volume)
{
    // The exchange takes the mark and clears it in one step, so an end reported by the sound
    // thread is handled once.
    if (m_endReached.exchange(false)) {
        // The stream finishes what it has queued; only the state changes.
        m_state = STATE_STOPPED;
        stopList.fire();
    }
    m_volume = volume;
    const iTime* time = iTime::getInstance();
    const float step = time ? time->getAppDelta() : 0.0f;
    // Fading in walks the curve forwards, fading out walks it backwards. On a curve from 0 to 2
    // with frames of 0.5 s, a fade in reaches 0.5, 1, 1.5 and 2, and the fourth call enters
    // STATE_PLAYING.
    if (isFadingIn(m_state))
        m_fadePosition += step;
    else if (isFadingOut(m_state))
        m_fadePosition -= step;
    applyVolume();

    if (isFadingIn(m_state) && m_fadePosition >= m_curveMax)
        enter(STATE_PLAYING);
    else if (m_state == STATE_FADING_TO_PAUSE && m_fadePosition <= m_curveMin)
        enter(STATE_PAUSED);
    else if (m_state == STATE_FADING_TO_STOP && m_fadePosition <= m_curveMin)
        enter(STATE_STOPPED);
}

RBS::String cMusicSetFiles::nextFileName()
{
    const int index = nextIndex();
    if (index < 0) {
        // May run on the sound thread, so state and stop list are left to setVolume; the empty
        // name ends the stream.
        m_endReached = true;
        return RBS::String();
    }
    m_index = index;
    return m_tracks[size_t(index)];
}

int cMusicSetFiles::nextIndex()
{
    const int count = int(m_tracks.size());
    if (count == 0)
        return -1;
    // Tested before the random draw, so a restart requested before the first file gives track 0.
    // The exchange uses the request up.
    if (m_restartRequested.exchange(false))
        return 0;
    // The index survives a stop, so the draw happens for the first file alone. With three tracks
    // and a draw of 1, a looped set plays 1, 2, 0, 1; one that is not looped ends after 2.
    if (m_index < 0)
        return int(SoundVariation::pickTake(size_t(count), size_t(count), m_random()));
    if (m_index + 1 < count)
        return m_index + 1;
    return m_looped ? 0 : -1;
}

void cMusicSetFiles::enter(int state)
{
    m_state = state;
    switch (state) {
    case STATE_FADING_IN:
        m_fadePosition = m_curveMin;
        // The gain is set before the stream starts, so its first samples are not heard at an older
        // volume.
        applyVolume();
        if (m_music)
            m_music->play();
        break;
    case STATE_PLAYING:
        applyVolume();
        if (m_music)
            m_music->play();
        break;
    case STATE_FADING_TO_PAUSE:
    case STATE_FADING_TO_STOP:
        m_fadePosition = m_curveMax;
        applyVolume();
        break;
    case STATE_PAUSED:
        applyVolume();
        if (m_music)
            m_music->pause();
        break;
    case STATE_FADING_IN_AFTER_PAUSE:
        m_fadePosition = m_curveMin;
        applyVolume();
        if (m_music)
            m_music->resume();
        break;
    default:
        // An end the stream reported is settled by this stop.
        m_endReached = false;
        if (m_music)
            m_music->stop();
        // Fired last: a handler that calls play finds the state and the stream already stopped,
        // and nothing here undoes its start.
        stopList.fire();
        break;
    }
}

float cMusicSetFiles::fadeFactor() const
{
    if (!m_curve || !(isFadingIn(m_state) || isFadingOut(m_state)))
        return 1.0f;
    // The curve is in percent: 25 gives 0.25, and 120 is held at 1.
    return PlayerVolume::share(m_curve->getValue(m_fadePosition) * 0.01f);
}

void cMusicSetFiles::applyVolume()
{
    if (m_music)
        m_music->setVolume(m_volume * fadeFactor());
}

std::unique_ptr<iMusicSet> createMusicSetFiles(const iIni& ini, const RBS::String& section,
                                               SoundVariation::RandomSource random)
{
    return std::make_unique<cMusicSetFiles>(ini, section, std::move(random));
}
