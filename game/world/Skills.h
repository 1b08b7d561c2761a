#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/Singleton.h"
#include "engine/base/String.h"
#include "game/world/ParamList.h"
#include "game/world/Vocabulary.h"

#include <cstdint>
#include <vector>

namespace Game {

// The level's four magic skills: each charges over time, is fired from the skill panel when ready,
// then speeds up what it stands for while its effect runs. Firing one skill costs the others part
// of their charge. Reads config/game/skills.ini; hears skill_collected and skill_charger_collected
// (any key); fires skill_activated. Time advances only through update. Main thread only.
class Skills : public Singleton<Skills>
{
public:
    enum eState : int32_t
    {
        STATE_LOCKED = 0,   // not available in this level yet
        STATE_DISABLED = 1, // available but unusable in this level; final
        STATE_CHARGING = 2,
        STATE_READY = 3,
        STATE_ACTIVE = 4,
    };

    struct sSkill
    {
        eState state = STATE_LOCKED;
        float charge = 0.0f;     // seconds gathered
        float chargeTime = 1.0f; // seconds needed
        float effectLeft = 0.0f; // seconds
        float effectTime = 1.0f; // seconds
        bool infinite = false;
        bool chargerBoosted = false;
        float chargerBoost = 2.0f;
        RBS::String chargedSound;
        RBS::String sound;

        // Each acts only from the states named and returns whether it did.
        bool unlock();         // locked: ready and full, silently
        bool disable();        // any but locked: disabled and empty
        bool start();          // ready: active, its sound plays
        bool finishCharging(); // charging: ready and full, the boost ends, the charged sound plays
        // Ready falls back to charging; then a charging skill keeps charge × factor.
        void backOff(float factor);
        // A charging skill charges at chargerBoost times the rate until it is ready.
        void startChargerBoost();
        void update(float step);
    };

    // Loads the skills; each starts charging when its "start_level" is reached in the normal
    // campaign and always in the extra one, else it stays locked. Throws the resource manager's
    // not-loaded error without skills.ini.
    Skills();
    ~Skills() override;

    // Outside 0 to 3: locked, and 0 for the fractions.
    int32_t getState(eSkill skill) const;
    // charge / chargeTime and effectLeft / effectTime, held within 0 to 1; a charge time of 0 or
    // below counts as full, an effect time of 0 or below as nothing left.
    float getChargeProgress(eSkill skill) const;
    float getEffectLeft(eSkill skill) const;

    // Advances the four skills in order by the level's game time step.
    void update(float step);
    // Fires a ready skill; false and no change otherwise.
    bool activate(eSkill skill);
    void disable(eSkill skill);
    // Every skill fired from now on stays active for the rest of the level.
    void makeInfinite();
    // Every charging skill becomes ready.
    void chargeAll();

private:
    // A delegate running chargeAll: for the cheat manager to own, or to name the one to remove.
    iDelegate0<void>* newChargeAllCheat();
    void load();
    sSkill* find(eSkill skill);
    const sSkill* find(eSkill skill) const;
    void onSkillCollected(eEvent event, const RBS::String& key, const ParamList& params);
    void onChargerCollected(eEvent event, const RBS::String& key, const ParamList& params);
    bool noSkillLocked() const;

    std::vector<sSkill> m_skills;
    std::vector<uint8_t> m_used;
    float m_backoffCoeff = 0.5f;
};

} // namespace Game
