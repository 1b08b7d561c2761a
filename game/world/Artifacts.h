#pragma once

#include "engine/base/Singleton.h"
#include "engine/base/String.h"
#include "game/world/ParamList.h"
#include "game/world/Vocabulary.h"

#include <cstdint>
#include <vector>

namespace Game {

// The three artifacts of the normal campaign, found in pieces over a series of levels: for each,
// whether it belongs to the current level, how many pieces count as found and how many exist. The
// counts come from the level number (every piece of an earlier level counts as found there) and
// grow by one on each artifact_collected (any key). Reads config/game/artifacts.ini. Main thread only.
class Artifacts : public Singleton<Artifacts>
{
public:
    // Throws the resource manager's not-loaded error without artifacts.ini, in either campaign.
    Artifacts();
    ~Artifacts() override;

    // The artifact's slot shows in this level: from its first listed level to its "last_level".
    // Never for an artifact without "appear_levels".
    bool isActive(eArtifact artifact) const;
    int32_t getCollected(eArtifact artifact) const;
    int32_t getTotal(eArtifact artifact) const;

private:
    void load();
    void onArtifactCollected(eEvent event, const RBS::String& key, const ParamList& params);

    std::vector<bool> m_inLevel;
    std::vector<int32_t> m_collected;
    std::vector<int32_t> m_total;
};

} // namespace Game
