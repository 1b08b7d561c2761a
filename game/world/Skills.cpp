/*
 * Keeps a small state machine for each skill and drives it from frame updates, activations and
 * collected items. A skill is unlocked into ready, started into active, and goes back to charging
 * when its effect runs out, until a full charge makes it ready again. Activating one skill sets
 * back the charge of the others, then reports the use to events, trophies and statistics. Settings
 * are loaded on construction, before the event subscriptions are made.
 */
#include "game/world/Skills.h"

#include "engine/base/EnumRegistry.h"
#include "engine/base/Format.h"
#include "engine/base/iIni.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iUserData.h"
#include "engine/platform/CheatManager.h"
#include "engine/sound/SoundPlayer.h"
#include "game/world/EventManager.h"
#include "game/world/iStatistics.h"
#include "game/world/iTrophyManager.h"

#include <algorithm>

namespace Game {

namespace {

const char* const kSkillsIni = "config/game/skills.ini";
const char* const kChargeAllCheat = "S";

void playSound(const RBS::String& name)
{
    if (cSoundPlayer* player = cSoundPlayer::getInstance())
        player->play(name);
}

// value / whole within 0 to 1; a whole of 0 or below gives the fallback.
float fraction(float value, float whole, float fallback)
{
    return whole > 0.0f ? std::clamp(value / whole, 0.0f, 1.0f) : fallback;
}

} // namespace

bool Skills::sSkill::unlock()
{
    if (state != STATE_LOCKED)
        return false;
    // A collected skill starts with a full charge, so it can be used at once and its charge
    // progress reads as complete.
    charge = chargeTime;
    state = STATE_READY;
    return true;
}

bool Skills::sSkill::disable()
{
    // A locked skill stays locked, so collecting it later still unlocks it. Once disabled, a skill
    // is refused by unlock, start and finishCharging alike.
    if (state == STATE_LOCKED)
        return false;
    charge = 0.0f;
    state = STATE_DISABLED;
    return true;
}

bool Skills::sSkill::start()
{
    if (state != STATE_READY)
        return false;
    // The charge is left full during the effect; update empties it when the effect ends.
    effectLeft = effectTime;
    state = STATE_ACTIVE;
    playSound(sound);
    return true;
}

bool Skills::sSkill::finishCharging()
{
    if (state != STATE_CHARGING)
        return false;
    charge = chargeTime;
    // A charger's boost lasts for one charge only, whether that charge ends by time or through
    // chargeAll.
    chargerBoosted = false;
    state = STATE_READY;
    playSound(chargedSound);
    return true;
}

void Skills::sSkill::backOff(float factor)
{
    // The order matters: a ready skill becomes charging first, so the next test scales its full
    // charge too. With a factor of 0.5 and a charge time of 20, a ready skill falls to 10 and one
    // charged to 8 falls to 4. Locked, active and disabled skills are untouched.
    if (state == STATE_READY)
        state = STATE_CHARGING;
    if (state == STATE_CHARGING)
        charge *= factor;
}

void Skills::sSkill::startChargerBoost()
{
    if (state == STATE_CHARGING)
        chargerBoosted = true;
}

void Skills::sSkill::update(float step)
{
    if (state == STATE_CHARGING)
    {
        charge += chargerBoosted ? step * chargerBoost : step;
        // Reaching the charge time exactly is enough, and finishCharging cuts off whatever the
        // step added beyond it. A charge time of 0 therefore completes on the first update.
        if (chargeTime <= charge)
            finishCharging();
    }
    else if (state == STATE_ACTIVE && !infinite)
    {
        // An infinite skill never gets here, so its remaining effect stands still and it stays
        // active.
        effectLeft -= step;
        if (effectLeft <= 0.0f)
        {
            // The part of the step beyond the end of the effect is not credited to charging: with
            // 0.3 left and a step of 0.5, the charge starts at 0 and grows from the next update.
            effectLeft = 0.0f;
            charge = 0.0f;
            state = STATE_CHARGING;
        }
    }
}

Skills::Skills() : m_skills(SKILL_COUNT), m_used(SKILL_COUNT, 0)
{
    load();
    EventManager* bus = EventManager::getInstance();
    bus->subscribe(EVENT_SKILL_COLLECTED, EventManager::kAnyKey, makeEventListener(this, &Skills::onSkillCollected));
    bus->subscribe(EVENT_SKILL_CHARGER_COLLECTED, EventManager::kAnyKey,
                   makeEventListener(this, &Skills::onChargerCollected));
    if (cCheatManager* cheats = cCheatManager::getInstance())
        cheats->registerCheat(kChargeAllCheat, newChargeAllCheat());
}

Skills::~Skills()
{
    if (EventManager* bus = EventManager::getInstance())
    {
        bus->unsubscribe(EVENT_SKILL_COLLECTED, EventManager::kAnyKey,
                         makeEventListener(this, &Skills::onSkillCollected));
        bus->unsubscribe(EVENT_SKILL_CHARGER_COLLECTED, EventManager::kAnyKey,
                         makeEventListener(this, &Skills::onChargerCollected));
    }
    if (cCheatManager* cheats = cCheatManager::getInstance())
        cheats->unregisterCheat(kChargeAllCheat, newChargeAllCheat());
}

// Each call allocates a new delegate, so registering and unregistering pass different objects
// bound to the same method.
iDelegate0<void>* Skills::newChargeAllCheat() { return new MethodDelegate0<Skills, void>(this, &Skills::chargeAll); }

void Skills::load()
{
    const iIni& ini = *iResourceManager::getInstance()->getIni(kSkillsIni);
    fromString(m_backoffCoeff, ini.getValue("COMMON", "backoff_coeff"));
    const bool extraCampaign = currentCampaign() == CAMPAIGN_EXTRA;
    const unsigned level = currentLevel();
    for (size_t index = 0; index < m_skills.size(); ++index)
    {
        sSkill& skill = m_skills[index];
        const RBS::String section = EnumRegistry<eSkill>::get().toName(eSkill(index)).toUpper();
        fromString(skill.chargeTime, ini.getValue(section, "charge_time"));
        fromString(skill.effectTime, ini.getValue(section, "effect_time"));
        fromString(skill.chargerBoost, ini.getValue("COMMON", "charger_boost"));
        fromString(skill.chargedSound, ini.getValue("COMMON", "charged_sound"));
        fromString(skill.sound, ini.getValue(section, "sound"));
        const unsigned startLevel = toUnsigned(ini.getValue(section, "start_level"), 1);
        // With a start level of 5, the skill is left as constructed on level 4 and begins charging
        // from empty on level 5. The extra campaign starts every skill this way, whatever the
        // level.
        if (startLevel <= level || extraCampaign)
        {
            skill.state = STATE_CHARGING;
            skill.charge = 0.0f;
        }
    }
}

Skills::sSkill* Skills::find(eSkill skill)
{
    // The cast turns a negative value into a large one, so a single comparison rejects both ends
    // of the range.
    return unsigned(skill) < m_skills.size() ? &m_skills[size_t(skill)] : nullptr;
}

const Skills::sSkill* Skills::find(eSkill skill) const
{
    return unsigned(skill) < m_skills.size() ? &m_skills[size_t(skill)] : nullptr;
}

int32_t Skills::getState(eSkill skill) const
{
    const sSkill* found = find(skill);
    return found ? found->state : STATE_LOCKED;
}

float Skills::getChargeProgress(eSkill skill) const
{
    const sSkill* found = find(skill);
    // A charge time of 0 counts as fully charged, while getEffectLeft reports 0 for an effect time
    // of 0. A charge of 15 out of 20 gives 0.75.
    return found ? fraction(found->charge, found->chargeTime, 1.0f) : 0.0f;
}

float Skills::getEffectLeft(eSkill skill) const
{
    const sSkill* found = find(skill);
    return found ? fraction(found->effectLeft, found->effectTime, 0.0f) : 0.0f;
}

void Skills::update(float step)
{
    for (sSkill& skill : m_skills)
        skill.update(step);
}

bool Skills::activate(eSkill skill)
{
    sSkill* fired = find(skill);
    // A skill that is not ready stops here, before any other skill, event, trophy or statistic is
    // affected.
    if (!fired || !fired->start())
        return false;
    for (sSkill& other : m_skills)
        if (&other != fired)
            other.backOff(m_backoffCoeff);
    const RBS::String name = EnumRegistry<eSkill>::get().toName(skill);
    // Fired after the charges are set back, so listeners find the skill active and the others
    // already reduced.
    if (EventManager* bus = EventManager::getInstance())
        bus->fire(EVENT_SKILL_ACTIVATED, RBS::String(), ParamList().set("skill", name));
    // The index is in range because find accepted the skill above. The marks belong to this
    // object, so all skills must be used within its lifetime to satisfy the next test.
    m_used[size_t(skill)] = 1;
    if (std::all_of(m_used.begin(), m_used.end(), [](uint8_t used) { return used != 0; }))
        awardTrophy(TROPHY_SKILL_ARTIST);
    awardTrophy(TROPHY_SKILL_TESTER);
    if (iTrophyManager* trophies = iTrophyManager::getInstance())
        trophies->addProgress(TROPHY_SKILL_SOVEREIGN, 1);
    if (iStatistics* statistics = iStatistics::getInstance())
        statistics->addUsedSkill(skill);
    return true;
}

void Skills::disable(eSkill skill)
{
    if (sSkill* found = find(skill))
        found->disable();
}

void Skills::makeInfinite()
{
    for (sSkill& skill : m_skills)
        skill.infinite = true;
}

void Skills::chargeAll()
{
    // finishCharging refuses every state but charging, so locked and disabled skills stay as they
    // are and active ones run on.
    for (sSkill& skill : m_skills)
        skill.finishCharging();
}

bool Skills::noSkillLocked() const
{
    // Disabled skills count as not locked.
    return std::none_of(m_skills.begin(), m_skills.end(),
                        [](const sSkill& skill) { return skill.state == STATE_LOCKED; });
}

void Skills::onSkillCollected(eEvent, const RBS::String& key, const ParamList& params)
{
    eSkill skill = SKILL_NONE;
    fromString(skill, params.get("skill"));
    sSkill* collected = find(skill);
    if (!collected)
    {
        writeLogLine("game", eLogLevel::Warning,
                     RBS::format("A collected skill \"%1%\" (from \"%2%\") is not one of the four skills; ignored",
                                 params.get("skill"), key));
        return;
    }
    // Collecting a skill that is already unlocked changes nothing in it, yet the trophy checks
    // below still run.
    collected->unlock();
    if (noSkillLocked())
        awardTrophy(TROPHY_SKILL_MASTER);
    awardTrophy(TROPHY_MAGIC_DISCOVERY);
}

void Skills::onChargerCollected(eEvent, const RBS::String&, const ParamList&)
{
    // Only skills charging at this moment gain the boost; one that is ready or active now charges
    // at normal speed later.
    for (sSkill& skill : m_skills)
        skill.startChargerBoost();
}

} // namespace Game
