/*
 * Keeps an earned flag, an action counter and an optional target for each trophy, in a vector
 * indexed by trophy id. Targets are read once at construction, while flags and counters come in
 * through load and go out through save. Counting runs through addProgress, which hands over to
 * award when the target is reached. In award the flag is set, listeners are told and the hero
 * trophy is checked.
 */
#include "app/TrophyManager.h"

#include "app/ProgressStore.h"
#include "app/ResourceHold.h"
#include "engine/base/Format.h"
#include "engine/base/iIni.h"
#include "engine/base/iPrefs.h"

#include <algorithm>

namespace {

const char* const kTrophyFile = "config/trophy/trophies.ini";
const char* const kEarnedKey = "trophy_%1%_earned";
const char* const kDoneKey = "trophy_%1%_done";
// Trophies 0 up to this one earn just_a_hero.
const eTrophy kLastHeroTrophy = TROPHY_UNHARRIED_WINNER;

RBS::String trophyKey(const char* pattern, eTrophy trophy) { return RBS::format(pattern, toString(trophy)); }

} // namespace

TrophyManager::TrophyManager() : m_trophies(TROPHY_COUNT)
{
    const ResourceHold hold(kTrophyFile);
    for (int id = 0; id < TROPHY_COUNT; ++id)
    {
        const RBS::String section = "TROPHY_" + toString(eTrophy(id)).toUpper();
        fromString(m_trophies[size_t(id)].actionsNeeded, hold.ini().getValue(section, "actions_need"));
    }
    reset();
}

void TrophyManager::award(eTrophy trophy)
{
    sTrophy& entry = m_trophies.at(size_t(trophy));
    // Also ends the recursion below: awarding just_a_hero finds all hero trophies still earned and
    // calls award once more, which returns here.
    if (entry.earned)
        return;
    entry.earned = true;
    m_recent.push_back(trophy);
    onEarned.fire(trophy);
    if (isHeroEarned())
        award(TROPHY_JUST_A_HERO);
}

bool TrophyManager::isHeroEarned() const
{
    // The end of the range is exclusive, hence the + 1 to include the last hero trophy.
    return std::all_of(m_trophies.begin(), m_trophies.begin() + kLastHeroTrophy + 1,
                       [](const sTrophy& entry) { return entry.earned; });
}

void TrophyManager::addProgress(eTrophy trophy, unsigned amount)
{
    sTrophy& entry = m_trophies.at(size_t(trophy));
    // Compares with the room left, because the sum itself would wrap. At UINT_MAX - 2 an amount of
    // 5 exceeds the room of 2, so the counter stops at UINT_MAX.
    entry.actions = amount > UINT_MAX - entry.actions ? UINT_MAX : entry.actions + amount;
    // Without the hasTarget test a counter stopped at UINT_MAX would equal kNoTarget and earn an
    // uncounted trophy.
    if (!entry.earned && entry.hasTarget() && entry.actions >= entry.actionsNeeded)
        award(trophy);
}

// The counter stays, so a counted trophy already at its target is awarded again by the next
// addProgress, even with amount 0.
void TrophyManager::revoke(eTrophy trophy) { m_trophies.at(size_t(trophy)).earned = false; }

void TrophyManager::reset()
{
    for (sTrophy& entry : m_trophies)
    {
        entry.earned = false;
        entry.actions = 0;
    }
}

void TrophyManager::load()
{
    reset();
    const iPrefs* store = Progress::playerStore();
    if (!store)
        return;
    for (int id = 0; id < TROPHY_COUNT; ++id)
    {
        sTrophy& entry = m_trophies[size_t(id)];
        // Fields are filled directly rather than through award, so loading fires no onEarned and
        // adds nothing to the recent list.
        Progress::read(*store, trophyKey(kEarnedKey, eTrophy(id)), entry.earned);
        Progress::read(*store, trophyKey(kDoneKey, eTrophy(id)), entry.actions);
    }
}

void TrophyManager::save() const
{
    iPrefs* store = Progress::playerStore();
    if (!store)
        return;
    for (int id = 0; id < TROPHY_COUNT; ++id)
    {
        const sTrophy& entry = m_trophies[size_t(id)];
        Progress::write(*store, trophyKey(kEarnedKey, eTrophy(id)), toString(entry.earned));
        if (entry.hasTarget())
            Progress::write(*store, trophyKey(kDoneKey, eTrophy(id)), toString(entry.actions));
    }
}
