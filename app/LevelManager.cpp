#include "app/LevelManager.h"

#include "engine/base/EnumRegistry.h"
#include "engine/base/iFileManager.h"
#include "engine/platform/ContentPath.h"

namespace {

const char* const kLevelFile = "levels/%02d/level.xml";

unsigned countLevels(iFileManager& files, unsigned campaign)
{
    unsigned count = 0;
    while (files.exists(contentPathByIndex(kLevelFile, campaign, count + 1)))
        ++count;
    return count;
}

} // namespace

LevelManager::LevelManager()
{
    if (iFileManager* files = iFileManager::getInstance())
        for (unsigned campaign = 0; campaign < m_levelCounts.size(); ++campaign)
            m_levelCounts[campaign] = countLevels(*files, campaign);
}

unsigned LevelManager::getCampaignCount() const { return CAMPAIGN_COUNT; }

RBS::String LevelManager::getCampaignName(unsigned campaign) const
{
    return EnumRegistry<eCampaign>::get().toName(eCampaign(campaign));
}

unsigned LevelManager::getLevelCount(unsigned campaign) const
{
    return campaign < m_levelCounts.size() ? m_levelCounts[campaign] : 0;
}
