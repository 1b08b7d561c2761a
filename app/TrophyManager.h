#pragma once

#include "engine/base/Singleton.h"
#include "game/world/iTrophyManager.h"

#include <climits>
#include <vector>

// One trophy of the current player.
struct sTrophy
{
    // The target of a trophy without "actions_need", which counting never earns.
    static constexpr unsigned kNoTarget = UINT_MAX;

    bool hasTarget() const { return actionsNeeded != kNoTarget; }

    bool earned = false;
    unsigned actions = 0;
    unsigned actionsNeeded = kNoTarget;
};

// The current player's 36 trophies: earned flags and action counters, kept in the player's record
// of the user-data store ("trophy_<name>_earned", "trophy_<name>_done"). The action targets come from
// "actions_need" of the sections TROPHY_<NAME> of "config/trophy/trophies.ini". Once trophies 0..33
// are all earned, just_a_hero is awarded too.
class TrophyManager : public iTrophyManager, public Singleton<TrophyManager>
{
public:
    using Singleton<TrophyManager>::getInstance;

    // Reads the targets (the resource manager throws when the ini is missing).
    TrophyManager();

    // The first award sets the flag, appends the trophy to the recent list and fires onEarned.
    void award(eTrophy trophy) override;
    // Adds to the counter (which stops at UINT_MAX) and awards the trophy once it reaches its target.
    void addProgress(eTrophy trophy, unsigned amount) override;
    // Clears the earned flag only.
    void revoke(eTrophy trophy);
    bool isEarned(eTrophy trophy) const { return m_trophies.at(size_t(trophy)).earned; }
    unsigned getActionCount(eTrophy trophy) const override { return m_trophies.at(size_t(trophy)).actions; }
    // Whether counting earns the trophy (its section has "actions_need").
    bool isCounted(eTrophy trophy) const { return m_trophies.at(size_t(trophy)).hasTarget(); }
    const std::vector<eTrophy>& getRecentTrophies() const override { return m_recent; }
    void clearRecentTrophies() override { m_recent.clear(); }

    // Nothing earned or counted (targets and the recent list stay).
    void reset();
    // Resets, then reads the current player's keys.
    void load();
    // Writes them ("_done" only for trophies with a target); nothing while no player is current.
    void save() const;

private:
    bool isHeroEarned() const;

    std::vector<sTrophy> m_trophies;
    std::vector<eTrophy> m_recent;
};
