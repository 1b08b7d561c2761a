/*
 * Keeps the named effects in one map and sends every play, stop and pause through it. A play first
 * brings the cached volume up to date and then looks the name up, so a volume of zero or an
 * unknown name ends it before an effect is touched. The effects hold pointers to the player's
 * volume and random source, which ties their lifetime to this object. The per-frame update repeats
 * the volume check and moves the listener.
 */
#include "engine/sound/SoundPlayer.h"

#include "engine/base/Format.h"
#include "engine/base/iIni.h"
#include "engine/base/iPrefs.h"
#include "engine/base/iResourceManager.h"
#include "engine/sound/ExtendedSound.h"
#include "engine/sound/PlayerVolume.h"
#include "engine/sound/iSoundManager.h"

#include <limits>
#include <list>

namespace {

const char* const kStereoScheme = "config/audio/stereo_scheme.ini";
const char* const kStereoSection = "STEREO_SCHEME";
constexpr int kLinearDistance = 1;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

} // namespace

// An infinite position equals no finite one, so the first update always passes the listener on.
cSoundPlayer::cSoundPlayer() : m_listenerPosition(kInfinity, kInfinity, kInfinity)
{
    const iIni* scheme = iResourceManager::getInstance()->getIni(kStereoScheme);
    fromString(m_defaultRadius, scheme->getValue(kStereoSection, "default_radius"));
    fromString(m_listenerOffset, scheme->getValue(kStereoSection, "listener_offset"));
    fromString(m_defaultMaxDistance, scheme->getValue(kStereoSection, "default_max_distance"));
    if (iSoundManager* sounds = iSoundManager::getInstance())
        sounds->setDistanceModel(kLinearDistance, true);
}

cSoundPlayer::~cSoundPlayer()
{
    stopAll();
    // The effects must go here: m_random is declared after m_effects and would otherwise be
    // destroyed first, leaving them with a dangling pointer.
    m_effects.clear();
}

void cSoundPlayer::loadSounds(const RBS::String& iniName)
{
    const iIni* ini = iResourceManager::getInstance()->getIni(iniName);
    std::list<RBS::String> sections;
    ini->getSections(sections);
    // The addresses of m_volume and m_random are shared, not their values, so a later volume
    // change needs no new effects.
    const cExtendedSound::sShared shared{m_defaultMaxDistance, m_defaultRadius, &m_volume, &m_random};
    for (const RBS::String& section : sections)
        if (!m_effects.contains(section))
            m_effects.emplace(section, std::make_unique<cExtendedSound>(*ini, section, shared));
}

float cSoundPlayer::play(const RBS::String& name)
{
    cExtendedSound* effect = findPlayable(name);
    return effect ? effect->playAtOwnPosition() : 0.0f;
}

float cSoundPlayer::playAt(const RBS::String& name, const Vector2& position)
{
    cExtendedSound* effect = findPlayable(name);
    return effect ? effect->play(position) : 0.0f;
}

void cSoundPlayer::stop(const RBS::String& name)
{
    if (cExtendedSound* effect = getEffect(name))
        effect->stopAll();
}

void cSoundPlayer::stopAll()
{
    for (auto& [name, effect] : m_effects)
        effect->stopAll();
}

void cSoundPlayer::pauseAll()
{
    for (auto& [name, effect] : m_effects)
        effect->pauseAll();
}

void cSoundPlayer::resumeAll()
{
    for (auto& [name, effect] : m_effects)
        effect->resumeAll();
}

void cSoundPlayer::update(const Vector2& listenerPoint)
{
    refreshVolume();
    // Only x is taken from the point. With an offset of 500, a sound 1200 to the side is 1300
    // away, still within a maximum distance of 1400.
    const Vector3 position(listenerPoint.x, m_listenerOffset, 0.0f);
    if (position == m_listenerPosition)
        return;
    m_listenerPosition = position;
    if (iSoundManager* sounds = iSoundManager::getInstance()) {
        sounds->setListenerPosition(position);
        // Facing +y with +z up puts the listener's right side at +x, so a sound with a larger x is
        // heard on the right.
        sounds->setListenerOrientation(Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f));
    }
}

cExtendedSound* cSoundPlayer::getEffect(const RBS::String& name) const
{
    const auto found = m_effects.find(name);
    return found == m_effects.end() ? nullptr : found->second.get();
}

cExtendedSound* cSoundPlayer::findPlayable(const RBS::String& name)
{
    // Before the first update the volume is still unset: a play refreshes it first.
    refreshVolume();
    return m_volume > 0.0f ? getEffect(name) : nullptr;
}

void cSoundPlayer::refreshVolume()
{
    const float volume = PlayerVolume::current(&iPrefs::getSoundVolume);
    // The initial -1 differs from any real volume, so the first call gets past this test.
    if (volume == m_volume)
        return;
    // Stored before the loop, because the effects read the new value through their pointer.
    m_volume = volume;
    for (auto& [name, effect] : m_effects)
        effect->applyVolume();
}
