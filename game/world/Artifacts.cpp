/*
 * Works out from the level number how far the search for each artifact has come, then keeps the
 * counts current through events. The constructor fills three parallel lists indexed by eArtifact
 * and subscribes; the getters check the index before reading them.
 */
#include "game/world/Artifacts.h"

#include "engine/base/EnumRegistry.h"
#include "engine/base/Format.h"
#include "engine/base/iIni.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iUserData.h"
#include "game/world/EventManager.h"

#include <algorithm>

namespace Game {

namespace {

// The unsigned comparison rejects negative values too, since -1 turns into a huge number.
bool isArtifact(eArtifact artifact) { return unsigned(artifact) < unsigned(ARTIFACT_COUNT); }

} // namespace

Artifacts::Artifacts() : m_inLevel(ARTIFACT_COUNT, false), m_collected(ARTIFACT_COUNT, 0), m_total(ARTIFACT_COUNT, 1)
{
    // Loading comes first because it overwrites the counts that the listener raises. Outside the
    // normal campaign the initial values stand: not in the level, 0 of 1 collected.
    load();
    EventManager::getInstance()->subscribe(EVENT_ARTIFACT_COLLECTED, EventManager::kAnyKey,
                                           makeEventListener(this, &Artifacts::onArtifactCollected));
}

Artifacts::~Artifacts()
{
    if (EventManager* bus = EventManager::getInstance())
        bus->unsubscribe(EVENT_ARTIFACT_COLLECTED, EventManager::kAnyKey,
                         makeEventListener(this, &Artifacts::onArtifactCollected));
}

void Artifacts::load()
{
    const iIni& ini = *iResourceManager::getInstance()->getIni("config/game/artifacts.ini");
    if (currentCampaign() != CAMPAIGN_NORMAL)
        return;
    const unsigned level = currentLevel();
    for (size_t index = 0; index < m_inLevel.size(); ++index)
    {
        const RBS::String section = EnumRegistry<eArtifact>::get().toName(eArtifact(index)).toUpper();
        std::vector<unsigned> appearLevels;
        split(ini.getValue(section, "appear_levels"), ",", appearLevels);
        const unsigned lastLevel = toUnsigned(ini.getValue(section, "last_level"), 0);
        // With "appear_levels" of 3,5,8, a "last_level" of 8 and level 5, the artifact is active,
        // 1 piece counts as collected (level 3) and the total is 3. The first entry has to be the
        // lowest, as front() is taken for the start.
        m_inLevel[index] = !appearLevels.empty() && appearLevels.front() <= level && level <= lastLevel;
        m_collected[index] = int32_t(std::count_if(appearLevels.begin(), appearLevels.end(),
                                                   [level](unsigned appear) { return appear < level; }));
        m_total[index] = int32_t(appearLevels.size());
    }
}

bool Artifacts::isActive(eArtifact artifact) const { return isArtifact(artifact) && m_inLevel[size_t(artifact)]; }

int32_t Artifacts::getCollected(eArtifact artifact) const
{
    return isArtifact(artifact) ? m_collected[size_t(artifact)] : 0;
}

int32_t Artifacts::getTotal(eArtifact artifact) const { return isArtifact(artifact) ? m_total[size_t(artifact)] : 0; }

void Artifacts::onArtifactCollected(eEvent, const RBS::String& key, const ParamList& params)
{
    // Starts out of range, so a text that sets no value is refused below.
    eArtifact artifact = ARTIFACT_COUNT;
    fromString(artifact, params.get("artifact"));
    if (!isArtifact(artifact))
    {
        writeLogLine("game", eLogLevel::Warning,
                     RBS::format("A collected artifact \"%1%\" (from \"%2%\") is none of the artifacts; ignored",
                                 params.get("artifact"), key));
        return;
    }
    ++m_collected[size_t(artifact)];
}

} // namespace Game
