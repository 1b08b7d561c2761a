#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/DelegateList.h"
#include "engine/base/Singleton.h"
#include "game/world/Vocabulary.h"

#include <vector>

// The player's trophies as the game sees them (implementation: the application's trophy manager).
class iTrophyManager : public Singleton<iTrophyManager>
{
public:
    // The trophies' names, texts and pictures.
    static constexpr const char* kTrophiesIni = "config/trophy/trophies.ini";

    // Earns the trophy unless it is earned already.
    virtual void award(eTrophy trophy) = 0;
    // Counts actions towards the trophy; it is awarded when its count is reached.
    virtual void addProgress(eTrophy trophy, unsigned amount) = 0;
    // The actions counted towards the trophy so far.
    virtual unsigned getActionCount(eTrophy trophy) const = 0;
    // The trophies earned since the list was last cleared, in the order earned.
    virtual const std::vector<eTrophy>& getRecentTrophies() const = 0;
    virtual void clearRecentTrophies() = 0;

    // Fired with the trophy on its first award.
    DelegateList<iDelegate1<void, eTrophy>> onEarned;
};

// Earns the trophy when a trophy manager runs.
inline void awardTrophy(eTrophy trophy)
{
    if (iTrophyManager* trophies = iTrophyManager::getInstance())
        trophies->award(trophy);
}
