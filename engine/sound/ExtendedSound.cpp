/*
 * Plays one configured effect as a number of short-lived sounds and keeps track of each until it
 * ends. play asks admits first, then picks a file, places the sound and varies its pitch and gain;
 * only after a successful start does the sound enter m_instances, with optional entries in
 * m_gainFactors and m_ducks. Both ways out, the finished handler and stopAll, pass through forget,
 * which clears those optional entries, so the maps keep no key for a sound that has left the list.
 */
#include "engine/sound/ExtendedSound.h"

#include "engine/base/Delegate.h"
#include "engine/base/Time.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iIni.h"
#include "engine/sound/MusicPlayer.h"
#include "engine/sound/Sound.h"
#include "engine/sound/iSound.h"
#include "engine/sound/iSoundManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

using FinishedDelegate = MethodDelegate1<cExtendedSound, void, iSound*>;

// Infinity marks a missing position because 0 is a valid x; placeInstance tests for it with
// isfinite.
constexpr float kNoPosition = std::numeric_limits<float>::infinity();
// The longest delay whose milliseconds fit 32 bits.
constexpr float kMaxDelaySeconds = 4294967.0f;

// The key's number, or the fallback when the key is absent, empty or not a finite number.
float readNumber(const iIni& ini, const RBS::String& section, const char* key, float fallback)
{
    float value = fallback;
    fromString(value, ini.getValue(section, key));
    return std::isfinite(value) ? value : fallback;
}

std::vector<RBS::String> readVariants(const iIni& ini, const RBS::String& section)
{
    std::vector<RBS::String> variants;
    // Stops at the first missing number: with path1, path2 and path4 only two variants are found.
    for (unsigned number = 1;; ++number) {
        const RBS::String key = RBS::String::printf("path%u", number);
        if (!ini.hasValue(section, key))
            return variants;
        variants.push_back(ini.getValue(section, key));
    }
}

uint32_t toMilliseconds(float seconds)
{
    // Written so that NaN gives 0.
    const float clamped = seconds > 0.0f ? std::min(seconds, kMaxDelaySeconds) : 0.0f;
    // At the cap the float product rounds to 4294967040, which still fits; converting a float
    // beyond the range of uint32_t would be undefined.
    return uint32_t(clamped * 1000.0f);
}

} // namespace

// Percent keys are scaled here, so a volume of 80 becomes 0.8. The two pointers from shared are
// kept, so what they point to must outlive the effect.
cExtendedSound::cExtendedSound(const iIni& ini, const RBS::String& section, const sShared& shared)
    : m_variants(readVariants(ini, section)),
      m_volume(std::max(readNumber(ini, section, "volume", 1.0f) * 0.01f, 0.0f)),
      m_maxDistance(readNumber(ini, section, "radius", shared.defaultMaxDistance)),
      m_referenceDistance(readNumber(ini, section, "ref_distance", shared.defaultReferenceDistance)),
      m_position(kNoPosition, kNoPosition),
      m_probability(readNumber(ini, section, "probability", 100.0f) * 0.01f),
      m_maxInstances(toUnsigned(ini.getValue(section, "max_inst"), 4)),
      m_minDelay(toMilliseconds(readNumber(ini, section, "min_delay", 0.0f)))
      // A pitch of 0 or below would not play: the spread stays under 100 %.
      ,
      m_pitchSpread(std::clamp(readNumber(ini, section, "pitch_spread", 0.0f) * 0.01f, 0.0f, 0.5f)),
      m_gainSpreadDb(std::clamp(readNumber(ini, section, "gain_spread", 0.0f), 0.0f, 20.0f)),
      m_lastVariant(m_variants.size()),
      m_volumeSource(shared.volume),
      m_random(shared.random)
{
    fromString(m_position, ini.getValue(section, "position"));
    // Only x places a sound; a position without a finite x is none.
    if (!std::isfinite(m_position.x))
        m_position = Vector2(kNoPosition, kNoPosition);
    // Without this key m_ducksMusic stays false and the other three music keys are not read.
    if (ini.getValue(section, "muffle_volume").isEmpty())
        return;
    m_duckVolume = readNumber(ini, section, "muffle_volume", 100.0f) * 0.01f;
    m_duckTime = readNumber(ini, section, "muffle_time", 0.0f);
    m_holdTime = readNumber(ini, section, "restore_delay", 0.0f);
    m_restoreTime = readNumber(ini, section, "restore_time", 0.0f);
    m_ducksMusic = true;
}

cExtendedSound::~cExtendedSound() { stopAll(); }

float cExtendedSound::play(const Vector2& position)
{
    const iTime* time = iTime::getInstance();
    const uint32_t now = time ? time->getSystemTime() : 0;
    if (!admits(now))
        return 0.0f;
    // Noted before the sound is made, so a play that fails further down still makes the next one
    // wait for min_delay.
    m_lastStart = now;
    m_started = true;
    iSoundManager* sounds = iSoundManager::getInstance();
    if (m_variants.empty() || !sounds)
        return 0.0f;
    // Owned here until it plays: a sound that fails to start is deleted at once.
    std::unique_ptr<iSound> sound(sounds->loadSound(pickVariant()));
    if (!sound)
        return 0.0f;
    placeInstance(*sound, position);
    // Drawn even when the spread is 0, as is the gain draw, so the number of draws taken from the
    // shared source does not depend on the spreads.
    const float pitchDraw = draw();
    if (m_pitchSpread > 0.0f)
        sound->setPitch(SoundVariation::spreadPitch(m_pitchSpread, pitchDraw));
    const float gainFactor = SoundVariation::spreadGain(m_gainSpreadDb, draw());
    // Added before the start, so that an end right after it is not missed.
    sound->finishedList.add(new FinishedDelegate(this, &cExtendedSound::onInstanceFinished));
    sound->setVolume(m_volume * gainFactor * *m_volumeSource);
    if (!sound->play())
        return 0.0f;
    // Released only once play has succeeded, so every earlier return deletes the sound. From here
    // on it deletes itself, and m_instances merely points to it.
    iSound* instance = sound.release();
    instance->setAutoDelete(true);
    m_instances.push_back(instance);
    // Only factors other than 1 are stored; instanceVolume takes a missing entry as 1.
    if (gainFactor != 1.0f)
        m_gainFactors[instance] = gainFactor;
    duckMusic(instance);
    return instance->getDuration();
}

void cExtendedSound::stopAll()
{
    std::vector<iSound*> instances;
    // Swapping leaves m_instances empty at once and lets the loop walk a local list that nothing
    // set off by stop can change.
    instances.swap(m_instances);
    for (iSound* sound : instances) {
        forget(sound);
        sound->stop();
    }
}

void cExtendedSound::pauseAll()
{
    for (iSound* sound : m_instances)
        sound->pause();
}

void cExtendedSound::resumeAll()
{
    for (iSound* sound : m_instances)
        sound->resume();
}

void cExtendedSound::applyVolume()
{
    for (iSound* sound : m_instances)
        sound->setVolume(instanceVolume(sound));
}

void cExtendedSound::onInstanceFinished(iSound* sound)
{
    forget(sound);
    std::erase(m_instances, sound);
}

bool cExtendedSound::admits(uint32_t now)
{
    // The unsigned difference stays right when the millisecond clock wraps: a last start at
    // 4294967290 and now at 10 give 16. A play refused here uses up no random draw.
    if (m_instances.size() >= m_maxInstances || (m_started && now - m_lastStart < m_minDelay))
        return false;
    return draw() <= m_probability;
}

const RBS::String& cExtendedSound::pickVariant()
{
    // Needs at least one variant, which play checks before it calls.
    m_lastVariant = SoundVariation::pickTake(m_variants.size(), m_lastVariant, draw());
    return m_variants[m_lastVariant];
}

float cExtendedSound::instanceVolume(iSound* sound) const
{
    const auto factor = m_gainFactors.find(sound);
    // With m_volume 0.8, a factor of 0.5 and an effect volume of 0.5 the result is 0.2. The effect
    // volume is read through the pointer, so applyVolume picks up its present value.
    return m_volume * (factor == m_gainFactors.end() ? 1.0f : factor->second) * *m_volumeSource;
}

void cExtendedSound::forget(iSound* sound)
{
    // An equal delegate is built to name the entry, since no pointer to the one added in play is
    // kept.
    sound->finishedList.remove(new FinishedDelegate(this, &cExtendedSound::onInstanceFinished));
    m_gainFactors.erase(sound);
    const auto duck = m_ducks.find(sound);
    if (duck == m_ducks.end())
        return;
    if (cMusicPlayer* music = cMusicPlayer::getInstance())
        music->releaseFade(duck->second);
    m_ducks.erase(duck);
}

void cExtendedSound::placeInstance(iSound& sound, const Vector2& position) const
{
    if (!std::isfinite(position.x)) {
        sound.setRelative(true);
        return;
    }
    sound.setRelative(false);
    sound.setPosition(Vector3(position.x, 0.0f, 0.0f));
    sound.setReferenceDistance(m_referenceDistance);
    sound.setMaxDistance(m_maxDistance);
    sound.setRolloffFactor(m_rolloffFactor);
}

void cExtendedSound::duckMusic(iSound* sound)
{
    cMusicPlayer* music = m_ducksMusic ? cMusicPlayer::getInstance() : nullptr;
    if (!music)
        return;
    // With muffle_time 0.5, restore_delay 2, restore_time 1 and muffle_volume 30 the arguments are
    // 0.5, 2, 1 and 0.3. A stored handle lets forget release the fade when its instance ends.
    const cMusicPlayer::FadeHandle handle = music->addFade(m_duckTime, m_holdTime, m_restoreTime, m_duckVolume);
    // Without a hold time the music stays ducked until the music player's next change of mode.
    if (m_holdTime > 0.0f)
        m_ducks[sound] = handle;
}
