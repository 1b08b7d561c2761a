#pragma once

// What the stage switch reads and changes of the player's progress beyond iUserData and iCampaigns
// (implementation: the general loop over its managers).
class iStageProgress
{
public:
    virtual ~iStageProgress() = default;

    virtual void setCurrentCampaign(unsigned campaign) = 0;
    // The current level of the current campaign.
    virtual void setCurrentLevel(unsigned level) = 0;
    // The current campaign's started flag.
    virtual bool isCampaignStarted() const = 0;
    virtual void setCampaignStarted() = 0;
    // The transient flag that a campaign has just been completed.
    virtual void setCampaignCompleted() = 0;
    // Cut-scene numbers, -1 for none.
    virtual int getNewGameScene() const = 0;
    virtual int getSceneBeforeLevel(unsigned level) const = 0;
    virtual int getSceneAfterLevel(unsigned level) const = 0;
    // Writes the progress into the user-data store and the store to its file.
    virtual void saveProgress() = 0;
};
