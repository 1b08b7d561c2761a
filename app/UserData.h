#pragma once

#include "engine/base/Singleton.h"
#include "engine/base/iUserData.h"
#include "game/world/Vocabulary.h"

#include <vector>

// One campaign of the current player.
struct sCampaignState
{
    int currentLevel = 1;
    bool locked = false;
    bool started = false;
};

// The current player's campaign and, per campaign, its current level and its locked and started
// flags, kept in the player's record of the user-data store ("campaign", "<campaign>_current_level",
// "<campaign>_campaign_locked", "<campaign>_campaign_started"); plus the run's campaign-completed
// flag, which no load, save or reset touches.
class UserData : public iUserData, public Singleton<UserData>
{
public:
    using Singleton<UserData>::getInstance;

    UserData();

    eCampaign getCampaign() const { return m_campaign; }
    void setCampaign(eCampaign campaign);
    // Of the current campaign; a level below 1 is taken as 1.
    unsigned getCurrentLevel() const override;
    void setCurrentLevel(int level);
    bool isCampaignStarted() const { return current().started; }
    void setCampaignStarted() { m_campaigns[m_campaign].started = true; }
    bool isCampaignCompleted() const { return m_campaignCompleted; }
    void setCampaignCompleted(bool completed) { m_campaignCompleted = completed; }

    unsigned getCurrentCampaign() const override { return unsigned(m_campaign); }
    // By eCampaign; a campaign outside the game's reads locked and is not changed.
    bool isCampaignLocked(unsigned campaign) const override;
    void setCampaignLocked(unsigned campaign, bool locked) override;

    // The normal campaign at level 1, the extra campaign locked, neither started.
    void reset();
    // Resets, then reads the current player's keys; a value that does not read keeps its reset value
    // (logged), a current level below 1 reads as 1 (logged).
    void load();
    // Writes the current player's keys; nothing while no player is current.
    void save() const;

private:
    const sCampaignState& current() const { return m_campaigns[m_campaign]; }

    eCampaign m_campaign = CAMPAIGN_NORMAL;
    std::vector<sCampaignState> m_campaigns;
    bool m_campaignCompleted = false;
};
