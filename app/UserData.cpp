/*
 * Holds the chosen campaign and a vector of campaign states indexed by eCampaign, and moves both
 * between memory and the current player's store. Loading starts from the defaults of reset and
 * lays the stored values over them; saving writes every campaign, not just the chosen one. Level
 * and started calls act on the campaign chosen at that moment, so setCampaign has to come first
 * when both change.
 */
#include "app/UserData.h"

#include "app/ProgressStore.h"
#include "engine/base/EnumRegistry.h"
#include "engine/base/Format.h"
#include "engine/base/iPrefs.h"

#include <algorithm>

namespace {

const char* const kCampaignKey = "campaign";
const char* const kCurrentLevelKey = "%1%_current_level";
const char* const kLockedKey = "%1%_campaign_locked";
const char* const kStartedKey = "%1%_campaign_started";

RBS::String campaignKey(const char* pattern, eCampaign campaign) { return RBS::format(pattern, toString(campaign)); }

eCampaign readCampaign(const iPrefs& store)
{
    const RBS::String name = Progress::readText(store, kCampaignKey);
    // An empty text means the normal campaign without a warning; only a name that is not found is
    // logged.
    if (name.isEmpty())
        return CAMPAIGN_NORMAL;
    // CAMPAIGN_COUNT is passed as the result for an unknown name, since no real campaign has that
    // value.
    const eCampaign campaign = EnumRegistry<eCampaign>::get().find(name, CAMPAIGN_COUNT);
    if (campaign != CAMPAIGN_COUNT)
        return campaign;
    Progress::warn(store, kCampaignKey, name, "the normal campaign stays");
    return CAMPAIGN_NORMAL;
}

int readCurrentLevel(const iPrefs& store, eCampaign campaign)
{
    const RBS::String key = campaignKey(kCurrentLevelKey, campaign);
    unsigned level = 1;
    // The level is unsigned, so this catches exactly 0: a stored 0 is logged and becomes 1, a
    // stored 7 passes unchanged.
    if (Progress::read(store, key, level) && level < 1)
    {
        Progress::warn(store, key, toString(level), "level 1 is taken");
        level = 1;
    }
    return Progress::toSaturatedInt(level);
}

} // namespace

// The vector gets its size first, because reset only fills elements that exist.
UserData::UserData() : m_campaigns(CAMPAIGN_COUNT) { reset(); }

void UserData::setCampaign(eCampaign campaign)
{
    // An outside value is ignored, which keeps m_campaign a valid index; current() and the setters
    // use it without a check.
    if (campaign >= CAMPAIGN_NORMAL && campaign < CAMPAIGN_COUNT)
        m_campaign = campaign;
}

// The clamp has to precede the cast, as a negative int would turn into a huge unsigned level.
unsigned UserData::getCurrentLevel() const { return unsigned(std::max(current().currentLevel, 1)); }

void UserData::setCurrentLevel(int level) { m_campaigns[m_campaign].currentLevel = std::max(level, 1); }

bool UserData::isCampaignLocked(unsigned campaign) const
{
    // The size test comes first, so an outside number answers locked before the vector is indexed.
    return campaign >= m_campaigns.size() || m_campaigns[campaign].locked;
}

void UserData::setCampaignLocked(unsigned campaign, bool locked)
{
    if (campaign < m_campaigns.size())
        m_campaigns[campaign].locked = locked;
}

void UserData::reset()
{
    m_campaign = CAMPAIGN_NORMAL;
    // The values are level, locked, started: the extra campaign gets {1, true, false}, the others
    // {1, false, false}.
    for (size_t campaign = 0; campaign < m_campaigns.size(); ++campaign)
        m_campaigns[campaign] = sCampaignState{1, campaign == CAMPAIGN_EXTRA, false};
}

void UserData::load()
{
    // Done before the store is looked up, so without a current player the defaults remain instead
    // of the former player's values.
    reset();
    const iPrefs* store = Progress::playerStore();
    if (!store)
        return;
    m_campaign = readCampaign(*store);
    for (int index = 0; index < CAMPAIGN_COUNT; ++index)
    {
        const eCampaign campaign = eCampaign(index);
        sCampaignState& state = m_campaigns[size_t(index)];
        state.currentLevel = readCurrentLevel(*store, campaign);
        // A key that does not read leaves the reset value, so the extra campaign stays locked
        // until the store says otherwise.
        Progress::read(*store, campaignKey(kLockedKey, campaign), state.locked);
        Progress::read(*store, campaignKey(kStartedKey, campaign), state.started);
    }
}

void UserData::save() const
{
    iPrefs* store = Progress::playerStore();
    if (!store)
        return;
    // Written as a name because readCampaign looks it up by name.
    Progress::write(*store, kCampaignKey, toString(m_campaign));
    for (int index = 0; index < CAMPAIGN_COUNT; ++index)
    {
        const eCampaign campaign = eCampaign(index);
        const sCampaignState& state = m_campaigns[size_t(index)];
        Progress::write(*store, campaignKey(kCurrentLevelKey, campaign), toString(unsigned(state.currentLevel)));
        Progress::write(*store, campaignKey(kLockedKey, campaign), toString(state.locked));
        Progress::write(*store, campaignKey(kStartedKey, campaign), toString(state.started));
    }
}
