/*
 * Turns the ambient ini into one table of files per campaign and keeps at most one looping stream
 * for the chosen file. load fills the tables, the test file and the curve. playForLevel and
 * playTestSound both stop the old stream and then go through playFile, which makes the new one.
 * After that update has to run every frame, since it alone sets the volume and moves the curve on.
 */
#include "engine/sound/AmbientPlayer.h"

#include "engine/base/Delegate.h"
#include "engine/base/Time.h"
#include "engine/base/iCampaigns.h"
#include "engine/base/iCurve.h"
#include "engine/base/iIni.h"
#include "engine/base/iPrefs.h"
#include "engine/base/iResourceManager.h"
#include "engine/sound/Music.h"
#include "engine/sound/PlayerVolume.h"
#include "engine/sound/iSoundManager.h"

#include <algorithm>

namespace {

// Entry 0 empty, then each level's file or, without one, the file of the level before it.
std::vector<RBS::String> readLevelFiles(const iIni& ini, const RBS::String& campaignName, unsigned levelCount)
{
    // With files a for level 1, none for level 2 and b for level 3 the result is "", a, a, b. A
    // missing first level copies the empty entry 0, so that level is silent.
    std::vector<RBS::String> files(1);
    for (unsigned level = 1; level <= levelCount; ++level) {
        const RBS::String file = cAmbientPlayer::getOwnLevelFile(ini, campaignName, level);
        files.push_back(file.isEmpty() ? files.back() : file);
    }
    return files;
}

const iCurve* findVolumeCurve(const iIni& ini)
{
    const RBS::String& file = ini.getValue("VOLUME_CURVE", "file");
    const RBS::String& name = ini.getValue("VOLUME_CURVE", "name");
    if (file.isEmpty() || name.isEmpty())
        return nullptr;
    return iResourceManager::getInstance()->getCurve(file, name);
}

} // namespace

cAmbientPlayer::cAmbientPlayer() = default;

RBS::String cAmbientPlayer::getOwnLevelFile(const iIni& ini, const RBS::String& campaignName, unsigned level)
{
    return ini.getValue("LEVELS_" + campaignName.toUpper(), RBS::String::printf("level_%02u", level));
}

cAmbientPlayer::~cAmbientPlayer() { stop(); }

void cAmbientPlayer::load(const RBS::String& iniName)
{
    const iIni* ini = iResourceManager::getInstance()->getIni(iniName);
    m_levelFiles.clear();
    if (const iCampaigns* campaigns = iCampaigns::getInstance())
        for (unsigned campaign = 0; campaign < campaigns->getCampaignCount(); ++campaign)
            m_levelFiles.push_back(
                readLevelFiles(*ini, campaigns->getCampaignName(campaign), campaigns->getLevelCount(campaign)));
    m_testFile = ini->getValue("COMMON", "test_sound");
    m_curve = findVolumeCurve(*ini);
}

void cAmbientPlayer::playForLevel(unsigned campaign, unsigned level)
{
    stop();
    if (campaign >= m_levelFiles.size())
        return;
    const std::vector<RBS::String>& files = m_levelFiles[campaign];
    // Each table holds at least entry 0, so size() - 1 cannot wrap. With 3 levels the size is 4,
    // and level 7 takes entry 3.
    playFile(files[std::min<size_t>(level, files.size() - 1)]);
}

void cAmbientPlayer::playTestSound()
{
    stop();
    playFile(m_testFile);
}

void cAmbientPlayer::stop()
{
    // The stream has to go first: its name source reads m_currentFile on the sound thread, and
    // clearing the string under it would be a data race.
    m_stream.reset();
    m_currentFile.clear();
}

void cAmbientPlayer::update()
{
    if (!m_stream)
        return;
    float volume = PlayerVolume::current(&iPrefs::getAmbientVolume);
    if (m_curve) {
        volume *= PlayerVolume::share(m_curve->getValue(m_curvePosition) * 0.01f);
        const iTime* time = iTime::getInstance();
        m_curvePosition += time ? time->getRealDelta() : 0.0f;
        const float length = m_curve->getMaxPosition();
        // Subtracting the length rather than going back to 0 keeps the overshoot: at a length of
        // 10, position 10.02 goes on at 0.02, so the loop does not drift.
        if (m_curvePosition >= length)
            m_curvePosition -= length;
    }
    m_stream->setVolume(volume);
}

void cAmbientPlayer::playFile(const RBS::String& file)
{
    // Set before the stream exists, so the name source has the file as soon as it is asked.
    m_currentFile = file;
    iSoundManager* sounds = iSoundManager::getInstance();
    if (file.isEmpty() || !sounds)
        return;
    m_stream.reset(sounds->createMusic(new MethodDelegate0<cAmbientPlayer, RBS::String>(this, &cAmbientPlayer::currentFileName)));
    if (!m_stream)
        return;
    // The volume step comes first, so the stream never starts at full volume.
    m_curvePosition = 0.0f;
    update();
    m_stream->play();
}
