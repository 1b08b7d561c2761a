/*
 * Answers which cut-scene belongs to a level from two tables that load fills out of an ini
 * section. The tables are sized by the campaign that is current during load, while the lookups
 * check the campaign again at each call, so changing it hides the numbers without erasing them.
 * Levels count from 1 and table entries from 0.
 */
#include "app/SceneManager.h"

#include "app/ResourceHold.h"
#include "engine/base/Format.h"
#include "engine/base/iCampaigns.h"
#include "engine/base/iIni.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iUserData.h"
#include "game/world/Vocabulary.h"

#include <climits>

namespace {

const char* const kSceneFile = "cutscenes/cutscenes.ini";
const char* const kSection = "LEVEL_CUTSCENES";

// The scene number of the key; -1 when absent, empty or not a number (logged).
int readScene(const iIni& ini, const RBS::String& key)
{
    const RBS::String& text = ini.getValue(kSection, key);
    if (text.isEmpty())
        return -1;
    RBS::ValueReader reader(text);
    unsigned scene = 0;
    // The upper bound keeps the conversion from giving a negative number; 4294967295 could
    // otherwise pass for -1, no scene.
    if (reader.read(scene) && scene <= unsigned(INT_MAX))
        return int(scene);
    writeLogLine("game", eLogLevel::Warning,
                 RBS::format("SceneManager - \"%1%\" [%2%] %3%: \"%4%\" is no scene number, no scene plays",
                             RBS::String(kSceneFile), RBS::String(kSection), key, text));
    return -1;
}

} // namespace

SceneManager::SceneManager() { load(); }

void SceneManager::load()
{
    // Has to outlive the reference taken from it below; the ini is unloaded when load returns.
    const ResourceHold hold(kSceneFile);
    const iIni& ini = hold.ini();
    const iCampaigns* campaigns = iCampaigns::getInstance();
    // Without campaigns the count is 0, the tables are empty and every level lookup gives -1.
    const unsigned count = campaigns ? campaigns->getLevelCount(currentCampaign()) : 0;
    m_newGameScene = readScene(ini, "new_game");
    m_beforeLevel.assign(count, -1);
    m_afterLevel.assign(count, -1);
    for (unsigned level = 1; level <= count; ++level)
    {
        // Level 3 reads "03_before" into entry 2.
        m_beforeLevel[level - 1] = readScene(ini, RBS::format("%02d_before", level));
        m_afterLevel[level - 1] = readScene(ini, RBS::format("%02d_after", level));
    }
}

int SceneManager::getNewGameScene() const { return currentCampaign() == CAMPAIGN_NORMAL ? m_newGameScene : -1; }

int SceneManager::getSceneBeforeLevel(int level) const { return sceneOf(m_beforeLevel, level); }

int SceneManager::getSceneAfterLevel(int level) const { return sceneOf(m_afterLevel, level); }

int SceneManager::sceneOf(const std::vector<int>& scenes, int level) const
{
    // Testing for levels below 1 first keeps negative numbers away from the unsigned conversion.
    if (currentCampaign() != CAMPAIGN_NORMAL || level < 1 || size_t(level) > scenes.size())
        return -1;
    return scenes[size_t(level) - 1];
}
