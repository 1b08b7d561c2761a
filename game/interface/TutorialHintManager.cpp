/*
 * Decides when a tutorial hint appears in a level and keeps at most one as the current hint.
 * Loading reads the common and the level's hints files into lists, delays and armed flags, and
 * subscribe then listens only for what was found. Hints start in two ways: update runs countdown
 * checks for buildings, trader, skills, enemies and the level timer, while event handlers react to
 * shortages, ruins and custom events. Both end in showHint, which makes the new hint current and
 * watches its finished signal. Objects that leave the world are removed from the lists, because
 * the manager keeps plain pointers to them.
 */
#include "game/interface/TutorialHintManager.h"

#include "engine/base/EnumRegistry.h"
#include "engine/base/Format.h"
#include "engine/base/Time.h"
#include "engine/base/iFileManager.h"
#include "engine/base/iIni.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iPlatform.h"
#include "engine/base/iPrefs.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iUserData.h"
#include "engine/platform/CheatManager.h"
#include "engine/ui/ControlFactory.h"
#include "game/interface/Tutorial.h"
#include "game/interface/TutorialHint.h"
#include "game/interface/TutorialHintKinds.h"
#include "game/objects/Hut.h"
#include "game/objects/NpcTrader.h"
#include "game/world/Location.h"
#include "game/world/Skills.h"
#include "game/world/Storage.h"
#include "game/world/iEnemy.h"
#include "game/world/iLevel.h"
#include "game/world/iWorkplace.h"

#include <algorithm>
#include <limits>

namespace Game {

namespace {

using SkipHandler = MethodDelegate0<TutorialHintManager, void>;
using FinishedHandler = MethodDelegate1<TutorialHintManager, void, TutorialHint*>;
using HintsRemovedHandler = MethodDelegate1<TutorialHintManager, void, Object*>;

// Stored per user in the preferences. Only the presence of the key is tested, not its value, so a
// user who has it does not get that hint armed again.
const char* const kTimerKey = "hint_timer_shown";
const char* const kRuinKey = "hint_ruin_shown";
// Seconds until the next try after a check that found nothing.
const float kRetryDelay = 3.0f;
// Enemies are looked at once per this many seconds, so a hint may come up to about 2 seconds after
// an enemy's delay has run out.
const float kEnemyCheckPeriod = 2.0f;

// Hints are read only in campaign 0 and without the command line option. When this is false, load
// leaves early and no section is read.
bool hintsWanted()
{
    const iPlatform* platform = iPlatform::getInstance();
    return !(platform && platform->hasCommandLineOption("-no-tutorial")) && currentCampaign() == 0;
}

bool playerHasKey(const char* key)
{
    const iPrefs* prefs = iPrefs::getInstance();
    return prefs && prefs->hasKey(key, iPrefs::kCurrentUser);
}

// The first kind, in value order, with a non-zero amount and an existing section.
template <size_t N>
int firstKind(const std::array<uint32_t, N>& amounts, const std::array<TutorialHintManager::sKindEntry, N>& entries)
{
    // With amounts {0, 3, 2} and no section for kind 1, the answer is 2. The callers must test for
    // -1 before using the result as an index.
    for (size_t kind = 0; kind < N; ++kind)
        if (amounts[kind] != 0 && entries[kind].exists)
            return int(kind);
    return -1;
}

} // namespace

// The order matters: the level file's name is set before load reads it, and subscribe registers
// only for what load has found.
TutorialHintManager::TutorialHintManager() : m_levelFile(levelHintsFile())
{
    load();
    subscribe(true);
    watchWorld(true);
    if (cCheatManager* cheats = cCheatManager::getInstance())
        cheats->registerCheat(Tutorial::kSkipCheat, new SkipHandler(this, &TutorialHintManager::skipHints));
}

TutorialHintManager::~TutorialHintManager()
{
    // Hints still showing or going away no longer call back.
    for (TutorialHint* hint : m_watched)
        hint->finished.remove(new FinishedHandler(this, &TutorialHintManager::onHintFinished));
    subscribe(false);
    watchWorld(false);
    if (cCheatManager* cheats = cCheatManager::getInstance())
        cheats->unregisterCheat(Tutorial::kSkipCheat, new SkipHandler(this, &TutorialHintManager::skipHints));
}

// ---- loading --------------------------------------------------------------------------------------

void TutorialHintManager::load()
{
    iFileManager* files = iFileManager::getInstance();
    if (!hintsWanted() || !files)
        return;
    iResourceManager* resources = iResourceManager::getInstance();
    if (files->exists(kCommonFile))
        loadCommonHints(*resources->getIni(kCommonFile));
    if (files->exists(m_levelFile))
        loadLevelHints(*resources->getIni(m_levelFile));
    for (const RBS::String& problem : m_errors)
        writeLogLine("game", eLogLevel::Warning, problem);
}

// Both hints are for the first time a user meets the situation, so a stored key keeps them unarmed
// from the start.
void TutorialHintManager::loadCommonHints(const iIni& ini)
{
    m_timerArmed = ini.hasSection("HINT_TIMER") && !playerHasKey(kTimerKey);
    m_ruinArmed = ini.hasSection("HINT_RUIN") && !playerHasKey(kRuinKey);
}

void TutorialHintManager::loadLevelHints(const iIni& ini)
{
    loadBuildHints(ini);
    loadTrader(ini);
    loadSkills(ini);
    if (ini.hasSection("HINT_ENEMY"))
    {
        m_enemyArmed = true;
        fromString(m_enemyShowOnce, ini.getValue("HINT_ENEMY", "show_once"));
        fromString(m_enemyDelay, ini.getValue("HINT_ENEMY", "delay"));
    }
    // The index into the entries is the enum value itself, so firstKind can match event amounts
    // with entries directly. The returned flag tells subscribe whether the shortage event is worth
    // hearing at all.
    const auto readKinds = [&ini](auto& entries, auto kindOf) {
        bool any = false;
        for (size_t kind = 0; kind < entries.size(); ++kind)
        {
            const RBS::String section = "HINT_" + toString(kindOf(kind)).toUpper();
            entries[kind].exists = ini.hasSection(section);
            fromString(entries[kind].period, ini.getValue(section, "period"));
            any = any || entries[kind].exists;
        }
        return any;
    };
    m_anyCharacterHint = readKinds(m_characters, [](size_t kind) { return eCharacter(kind); });
    m_anyResourceHint = readKinds(m_resources, [](size_t kind) { return eResource(kind); });
    loadCustomHints(ini);
}

// Sections are numbered from 1 and reading stops at the first gap: with 1, 2 and 4 present,
// section 4 is not read. A section whose object is missing is skipped without ending the loop, and
// of two sections for one workplace the first is kept.
void TutorialHintManager::loadBuildHints(const iIni& ini)
{
    fromString(m_buildPeriod, ini.getValue("HINT_BUILD", "period"));
    for (unsigned n = 1;; ++n)
    {
        const RBS::String section = "HINT_BUILD_" + toString(n);
        if (!ini.hasSection(section))
            break;
        iWorkplace* workplace = findWorkplace(ini, section, "object");
        if (!workplace || m_buildSections.count(workplace))
            continue;
        m_buildList.push_back(workplace);
        // Names are kept apart from the list because the list shrinks during play, while
        // unsubscribing needs the full set that was subscribed.
        m_buildNames.insert(workplace->getObject().getName());
        m_buildSections[workplace] = section;
    }
}

// An empty trader name is no error and leaves the trader hint off, as checkTraderHint does nothing
// without a trader. A name that is found but belongs to something else is reported.
void TutorialHintManager::loadTrader(const iIni& ini)
{
    const RBS::String name = ini.getValue("HINT_TRADER", "trader").trim();
    const Location* world = Location::getInstance();
    if (!name.isEmpty() && world)
    {
        m_trader = dynamic_cast<NpcTrader*>(world->findObject(name));
        if (!m_trader)
            error(ini, "HINT_TRADER", "trader", "\"" + name + "\" is no trader");
    }
    parseResourceList(m_traderResources, ini.getValue("HINT_TRADER", "resources"));
    fromString(m_traderPeriod, ini.getValue("HINT_TRADER", "period"));
    // The first hint waits a whole period too, instead of coming at the first check.
    m_traderCountdown = m_traderPeriod;
}

// Unknown names are reported and left out; the others keep the order of the file, which
// checkSkillHint uses as their priority.
void TutorialHintManager::loadSkills(const iIni& ini)
{
    fromString(m_delayCharged, ini.getValue("HINT_SKILLS", "delay_charged"));
    fromString(m_delayNext, ini.getValue("HINT_SKILLS", "delay_next"));
    std::vector<RBS::String> names;
    split(ini.getValue("HINT_SKILLS", "skills"), ",", names, true, true);
    for (const RBS::String& name : names)
    {
        const eSkill skill = EnumRegistry<eSkill>::get().find(name, SKILL_NONE);
        if (skill == SKILL_NONE)
            error(ini, "HINT_SKILLS", "skills", "unknown skill \"" + name + "\"");
        else
            m_skills.push_back(skill);
    }
    m_skillCountdown = m_delayCharged;
}

void TutorialHintManager::loadCustomHints(const iIni& ini)
{
    for (unsigned n = 1;; ++n)
    {
        const RBS::String section = "HINT_CUSTOM_" + toString(n);
        if (!ini.hasSection(section))
            break;
        const RBS::String eventName = ini.getValue(section, "event").trim();
        const eEvent event = EnumRegistry<eEvent>::get().find(eventName, EVENT_COUNT);
        // Looked up before the event is judged, so a section with both a wrong event and a wrong
        // object gets both problems reported.
        iWorkplace* workplace = findWorkplace(ini, section, "object");
        if (event == EVENT_COUNT)
            error(ini, section, "event", "unknown event \"" + eventName + "\"");
        if (event == EVENT_COUNT || !workplace)
            continue;
        sCustomEntry entry;
        entry.section = section;
        entry.object = workplace;
        fromString(entry.period, ini.getValue(section, "period"));
        fromString(entry.showOnce, ini.getValue(section, "show_once"));
        // Entries are keyed by event and sender. When two sections share both, the later one
        // replaces the earlier.
        m_custom[{event, ini.getValue(section, "event_sender").trim()}] = entry;
    }
}

// Returns null after recording the problem, so callers only need to skip the section. An object
// that exists but is no workplace counts as not found, through the dynamic_cast.
iWorkplace* TutorialHintManager::findWorkplace(const iIni& ini, const RBS::String& section, const RBS::String& key)
{
    const RBS::String name = ini.getValue(section, key).trim();
    const Location* world = Location::getInstance();
    auto* workplace = world ? dynamic_cast<iWorkplace*>(world->findObject(name)) : nullptr;
    if (!workplace)
        error(ini, section, key, "\"" + name + "\" is no workplace of the level");
    return workplace;
}

// Problems are collected here and written to the log by load once both files have been read.
void TutorialHintManager::error(const iIni& ini, const RBS::String& section, const RBS::String& key,
                                const RBS::String& problem)
{
    m_errors.push_back(RBS::format("%1%: [%2%] %3%: %4%", ini.getName(), section, key, problem));
}

const RBS::String& TutorialHintManager::getBuildSection(iWorkplace* workplace) const
{
    // Static, because the method returns a reference that must outlive the call when the workplace
    // is unknown.
    static const RBS::String none;
    const auto found = m_buildSections.find(workplace);
    return found == m_buildSections.end() ? none : found->second;
}

// Runs once with true and once with false, and both runs must reach the same listeners. The names,
// flags and custom keys it reads therefore stay as loaded during play. The ruin flag is the
// exception: showing the hint clears m_ruinArmed, so m_ruinShown is tested as well, or that
// listener would be left behind after the manager is gone.
void TutorialHintManager::subscribe(bool on)
{
    for (const RBS::String& name : m_buildNames)
        listenToEvent(on, EVENT_OBJECT_UPGRADED, name,
                      makeEventListener(this, &TutorialHintManager::onBuildingUpgraded));
    if (m_anyCharacterHint)
        listenToEvent(on, EVENT_NOT_ENOUGH_CHARACTERS, RBS::String(),
                      makeEventListener(this, &TutorialHintManager::onNotEnoughCharacters));
    if (m_anyResourceHint)
        listenToEvent(on, EVENT_NOT_ENOUGH_RESOURCE, RBS::String(),
                      makeEventListener(this, &TutorialHintManager::onNotEnoughResource));
    if (m_ruinArmed || m_ruinShown)
        listenToEvent(on, EVENT_OBJECT_RUINED, EventManager::kAnyKey,
                      makeEventListener(this, &TutorialHintManager::onRuined));
    // One listener per event and sender; an event with a hint for any sender ("*", which hears
    // every sender) has that one listener only, so that no event is heard twice.
    for (const auto& [key, entry] : m_custom)
        if (key.second == EventManager::kAnyKey || !m_custom.count({key.first, EventManager::kAnyKey}))
            listenToEvent(on, key.first, key.second, makeEventListener(this, &TutorialHintManager::onCustomEvent));
}

void TutorialHintManager::watchWorld(bool on)
{
    Location* world = Location::getInstance();
    if (!world)
        return;
    // Created only after the check for a world, since without one there is no list to hand it to.
    auto* handler = new HintsRemovedHandler(this, &TutorialHintManager::onObjectRemoved);
    if (on)
        world->objectRemoved.add(handler);
    else
        world->objectRemoved.remove(handler);
}

// What leaves the world is forgotten: from the build list, the trader, the custom hints' objects
// (their entries stay, showing nothing), the enemies seen.
void TutorialHintManager::onObjectRemoved(Object* object)
{
    // Compares Object addresses, as an interface pointer to the same thing may hold a different
    // address. The stored workplaces must still be alive when the signal comes, because getObject
    // is called on each of them.
    const auto isObject = [object](iWorkplace* workplace) { return &workplace->getObject() == object; };
    std::erase_if(m_buildList, isObject);
    std::erase_if(m_buildSections, [&isObject](const auto& entry) { return isObject(entry.first); });
    if (m_trader && static_cast<Object*>(m_trader) == object)
        m_trader = nullptr;
    for (auto& [key, entry] : m_custom)
        if (entry.object && isObject(entry.object))
            entry.object = nullptr;
    std::erase_if(m_enemiesSeen, [object](const auto& seen) { return &seen.first->getObject() == object; });
}

// ---- the current hint -----------------------------------------------------------------------------

bool TutorialHintManager::isTimerAllowed() const { return !m_current || !m_current->pausesTimer(); }

bool TutorialHintManager::isMouseOver() const { return m_current && m_current->isMouseOver(); }

bool TutorialHintManager::locksTutorial() const { return m_current && !m_current->allowsTutorial(); }

void TutorialHintManager::closeCurrentHint()
{
    if (!m_current)
        return;
    // Its finished still comes (for a skill hint's delay), now or once it has gone.
    TutorialHint* hint = m_current;
    // Cleared before close, so that a finished signal fired from inside it finds no current hint.
    // The local pointer is needed for the call itself.
    m_current = nullptr;
    hint->close();
}

// Ends the build and trader hints for the level, and the enemy hint if it is a show-once one.
// Skill, timer, ruin and event hints are left as they are. The build names stay for unsubscribing.
void TutorialHintManager::skipHints()
{
    closeCurrentHint();
    m_buildList.clear();
    m_buildSections.clear();
    m_trader = nullptr;
    if (m_enemyShowOnce)
        m_enemyArmed = false;
}

void TutorialHintManager::showHint(TutorialHint* hint)
{
    closeCurrentHint();
    m_current = hint;
    // A closed hint lives on until it is hidden, so several can be waiting at once; the list lets
    // the destructor detach from all of them, not just from the current one.
    m_watched.push_back(hint);
    hint->finished.add(new FinishedHandler(this, &TutorialHintManager::onHintFinished));
}

// Each creator closes the current hint before the new one shows: the old one's close clears the
// click filter that the new one's init sets.
void TutorialHintManager::showSimpleHint(const RBS::String& file, const RBS::String& section)
{
    closeCurrentHint();
    showHint(UI::createControl<TutorialHintSimple>(levelControl(), file, section));
}

void TutorialHintManager::showWorkplaceHint(iWorkplace& workplace, const RBS::String& file, const RBS::String& section)
{
    closeCurrentHint();
    showHint(UI::createControl<TutorialHintWorkplace>(levelControl(), workplace, file, section));
}

void TutorialHintManager::showSkillHint(eSkill skill)
{
    closeCurrentHint();
    showHint(UI::createControl<TutorialHintSkill>(levelControl(), skill));
}

void TutorialHintManager::showEnemyHint(iEnemy& enemy)
{
    closeCurrentHint();
    showHint(UI::createControl<TutorialHintEnemy>(levelControl(), enemy));
}

void TutorialHintManager::showCharactersHint(eCharacter kind)
{
    closeCurrentHint();
    showHint(UI::createControl<TutorialHintCharacters>(levelControl(), kind));
}

void TutorialHintManager::showResourceHint(eResource resource)
{
    closeCurrentHint();
    showHint(UI::createControl<TutorialHintResource>(levelControl(), resource));
}

// A hint that was replaced may finish while its successor is showing, so m_current is cleared only
// if it is this very hint. For a skill hint the next wait depends on how it ended: the charged
// delay after an activation, otherwise the delay for the next reminder.
void TutorialHintManager::onHintFinished(TutorialHint* hint)
{
    std::erase(m_watched, hint);
    if (hint == m_current)
        m_current = nullptr;
    if (const auto* skill = dynamic_cast<const TutorialHintSkill*>(hint))
        m_skillCountdown = skill->wasActivated() ? m_delayCharged : m_delayNext;
}

// ---- periodic checks ------------------------------------------------------------------------------

bool TutorialHintManager::tutorialBusy() const
{
    const Tutorial* tutorial = Tutorial::getInstance();
    return tutorial &&
           (tutorial->getState() == Tutorial::STATE_DELAY || tutorial->getState() == Tutorial::STATE_RUNNING);
}

// Not the opposite of tutorialBusy: a tutorial that is neither waiting, running nor finished is
// not busy, yet still holds back the trader, enemy and timer hints. Without a tutorial, hints are
// free to come.
bool TutorialHintManager::tutorialFinished() const
{
    const Tutorial* tutorial = Tutorial::getInstance();
    return !tutorial || tutorial->getState() == Tutorial::STATE_FINISHED;
}

void TutorialHintManager::update(float timeStep)
{
    m_clock += timeStep;
    // Every enemy is timed from the frame it is first seen, whatever holds the checks back.
    if (const Location* world = Location::getInstance())
        for (iEnemy* enemy : world->getEnemies())
            timeOnMap(enemy);
    // While held back, the countdowns of the checks stand still and go on later from the same
    // value; only m_clock keeps running. A current hint that is interruptible does not stop the
    // checks and may be replaced.
    if (!m_enabled || tutorialBusy() || (m_current && !m_current->isInterruptible()))
        return;
    checkBuildHints(timeStep);
    checkTraderHint(timeStep);
    checkSkillHint(timeStep);
    checkEnemyHint(timeStep);
    checkTimerHint();
}

// Shows the first building in the list that can be ordered now, then moves it to the end so the
// others get their turn. With A, B, C and only B ready, B is shown and the list becomes A, C, B.
// If none is ready, the next look comes after the short retry delay instead of a full period.
void TutorialHintManager::checkBuildHints(float timeStep)
{
    if (m_buildList.empty())
        return;
    m_buildCountdown -= timeStep;
    if (m_buildCountdown > 0.0f)
        return;
    const Location* world = Location::getInstance();
    const auto ready = std::find_if(m_buildList.begin(), m_buildList.end(), [world](const iWorkplace* workplace) {
        return world && world->canOrderNow(*workplace);
    });
    if (ready == m_buildList.end())
    {
        m_buildCountdown = kRetryDelay;
        return;
    }
    // Copied out first, because erasing makes the iterator invalid.
    iWorkplace* workplace = *ready;
    m_buildList.erase(ready);
    m_buildList.push_back(workplace);
    m_buildCountdown = m_buildPeriod;
    showWorkplaceHint(*workplace, m_levelFile, getBuildSection(workplace));
}

// The hint is due when the player has the configured resources, the trade can be ordered now and
// the trader gives something the player is short of. The countdown runs only once the tutorial has
// finished.
void TutorialHintManager::checkTraderHint(float timeStep)
{
    if (!m_trader || !tutorialFinished())
        return;
    m_traderCountdown -= timeStep;
    if (m_traderCountdown > 0.0f)
        return;
    const Location* world = Location::getInstance();
    const Storage* storage = Storage::getInstance();
    // A hidden trader (its building ruined, its ship not come) cannot be clicked: no hint on it.
    const bool due = m_trader->isVisible() && storage && world && storage->hasResources(m_traderResources) &&
                     world->canOrderNow(*m_trader) && isResourceShort(m_trader->getTradeOrder().gives);
    if (!due)
    {
        m_traderCountdown = kRetryDelay;
        return;
    }
    m_traderCountdown = m_traderPeriod;
    showWorkplaceHint(*m_trader, m_levelFile, "HINT_TRADER");
}

// Adds up the cost of the prepared workplaces and compares the totals with the storage, looking
// only at resources the trader gives. With 5 in storage and two workplaces needing 3 and 4, the
// total of 7 makes that resource short, although either could be paid alone.
bool TutorialHintManager::isResourceShort(const ResourceList& given) const
{
    const Location* world = Location::getInstance();
    const Storage* storage = Storage::getInstance();
    if (!world || !storage)
        return false;
    ResourceList needed{};
    for (iWorkplace* workplace : world->getWorkplaces())
    {
        if (workplace->getWorkState() != WORK_STATE_PREPARED)
            continue;
        const auto* hut = dynamic_cast<const Hut*>(&workplace->getObject());
        // Intact huts of level 2 and higher do not count as needs; a ruined hut counts at any
        // level.
        if (hut && !hut->isRuined() && hut->getLevel() >= 2)
            continue;
        const ResourceList cost = workplace->getNeededResources();
        for (size_t resource = 0; resource < needed.size(); ++resource)
            needed[resource] += cost[resource];
    }
    for (size_t resource = 0; resource < needed.size(); ++resource)
        if (given[resource] != 0 && storage->getAmount(eResource(resource)) < needed[resource])
            return true;
    return false;
}

void TutorialHintManager::checkSkillHint(float timeStep)
{
    const Skills* skills = Skills::getInstance();
    if (m_skills.empty() || !skills)
        return;
    eSkill choice = SKILL_NONE;
    // SKILL_ALL is recognised only as the first entry. Otherwise the first skill that is not
    // locked is chosen, and later ones are not tried even if it is not ready.
    if (m_skills.front() == SKILL_ALL)
        choice = SKILL_ALL;
    else
    {
        const auto unlocked = std::find_if(m_skills.begin(), m_skills.end(), [skills](eSkill skill) {
            return skills->getState(skill) != Skills::STATE_LOCKED;
        });
        if (unlocked == m_skills.end())
            return;
        choice = *unlocked;
    }
    // The countdown advances only while the skill is ready. As soon as it is not, the line at the
    // end sets the full charged delay again, so the wait always starts from the moment of being
    // ready.
    if (isSkillReady(choice))
    {
        m_skillCountdown -= timeStep;
        if (m_skillCountdown > 0.0f)
            return;
        if (!isSkillUseful(choice))
        {
            m_skillCountdown = kRetryDelay;
            return;
        }
        showSkillHint(choice);
    }
    m_skillCountdown = m_delayCharged;
}

// Needs an existing Skills instance, which checkSkillHint has tested. For SKILL_ALL one charging
// or active skill is enough to say no, while locked skills do not stand in the way.
bool TutorialHintManager::isSkillReady(eSkill skill) const
{
    const Skills& skills = *Skills::getInstance();
    if (skill != SKILL_ALL)
        return skills.getState(skill) == Skills::STATE_READY;
    for (int each = 0; each < SKILL_COUNT; ++each)
    {
        const int32_t state = skills.getState(eSkill(each));
        if (state == Skills::STATE_CHARGING || state == Skills::STATE_ACTIVE)
            return false;
    }
    return true;
}

// The work skill is useful when no enemy is on the map and a prepared workplace needs workers. The
// fight skill is useful with an enemy on the map or a prepared workplace that needs warriors.
// Other skills always pass.
bool TutorialHintManager::isSkillUseful(eSkill skill) const
{
    if (skill != SKILL_WORK && skill != SKILL_FIGHT)
        return true;
    const Location* world = Location::getInstance();
    if (!world)
        return false;
    const bool enemyOnMap = !world->getEnemies().empty();
    const eCharacter kind = skill == SKILL_WORK ? CHARACTER_WORKER : CHARACTER_WARRIOR;
    const bool needed =
        std::any_of(world->getWorkplaces().begin(), world->getWorkplaces().end(), [kind](const iWorkplace* workplace) {
            return workplace->getWorkState() == WORK_STATE_PREPARED &&
                   workplace->getNeededCharacters()[size_t(kind)] > 0;
        });
    return skill == SKILL_WORK ? !enemyOnMap && needed : enemyOnMap || needed;
}

// Records the clock at the first call for an enemy and returns 0; later calls return the
// difference. An enemy first seen at 12 has been on the map for 8 seconds at clock 20.
float TutorialHintManager::timeOnMap(iEnemy* enemy)
{
    const auto seen = std::find_if(m_enemiesSeen.begin(), m_enemiesSeen.end(),
                                   [enemy](const auto& entry) { return entry.first == enemy; });
    if (seen != m_enemiesSeen.end())
        return m_clock - seen->second;
    m_enemiesSeen.emplace_back(enemy, m_clock);
    return 0.0f;
}

void TutorialHintManager::checkEnemyHint(float timeStep)
{
    const Location* world = Location::getInstance();
    if (!world || !m_enemyArmed || !tutorialFinished())
        return;
    m_enemyCountdown -= timeStep;
    if (m_enemyCountdown > 0.0f)
        return;
    // Set before the search, so a search without result also waits for the full period.
    m_enemyCountdown = kEnemyCheckPeriod;
    for (iEnemy* enemy : world->getEnemies())
        if (enemy->isAttackable() && !enemy->isAttackOrdered() && timeOnMap(enemy) >= m_enemyDelay)
        {
            showEnemyHint(*enemy);
            // Without show_once the hint stays armed, and the same enemy can get it again at a
            // later check.
            if (m_enemyShowOnce)
                m_enemyArmed = false;
            return;
        }
}

// Appears once the elapsed time is past the bronze medal time, not when it is just equal. The
// stored key then keeps the hint from being armed again for this user in later levels.
void TutorialHintManager::checkTimerHint()
{
    const iLevel* level = iLevel::getInstance();
    if (!m_timerArmed || !tutorialFinished() || !level || level->getElapsed() <= level->getMedalTime(MEDAL_BRONZE))
        return;
    showSimpleHint(kCommonFile, "HINT_TIMER");
    m_timerArmed = false;
    if (iPrefs* prefs = iPrefs::getInstance())
    {
        prefs->set(kTimerKey, RBS::String("1"), iPrefs::kCurrentUser);
        prefs->save();
    }
}

// ---- events ---------------------------------------------------------------------------------------

void TutorialHintManager::onRuined(eEvent, const RBS::String& key, const ParamList&)
{
    const Location* world = Location::getInstance();
    auto* workplace = world ? dynamic_cast<iWorkplace*>(world->findObject(key)) : nullptr;
    // The listener stays registered after the hint was shown, so the flags do the blocking. A
    // ruined object that is no workplace does not use the hint up.
    if (!m_ruinArmed || m_ruinShown || !workplace)
        return;
    m_ruinShown = true;
    m_ruinArmed = false;
    if (iPrefs* prefs = iPrefs::getInstance())
        prefs->set(kRuinKey, RBS::String("1"), iPrefs::kCurrentUser);
    showWorkplaceHint(*workplace, kCommonFile, "HINT_RUIN");
}

// Decides and changes the entry's state, so call it only when the hint will be shown on true.
// Within the period a call disarms the entry; the first call after it only arms, and the second
// shows. With a period of 30 and a last showing at 100, a call at 120 is refused, one at 135 arms
// and one at 140 shows, which starts the next period at 140.
bool TutorialHintManager::isKindHintDue(sKindEntry& entry)
{
    const iTime* time = iTime::getInstance();
    // Frame time is scaled by 0.001, so 12500 becomes 12.5. This is not m_clock, which advances by
    // the steps given to update.
    const float now = time ? float(time->getFrameTime()) * 0.001f : 0.0f;
    if (now < entry.lastShown + entry.period)
    {
        entry.armed = false;
        return false;
    }
    if (!entry.armed)
    {
        entry.armed = true;
        return false;
    }
    entry.lastShown = now;
    entry.armed = false;
    return true;
}

void TutorialHintManager::onNotEnoughCharacters(eEvent, const RBS::String&, const ParamList& params)
{
    // Leaving here keeps the entry untouched, so a shortage during the tutorial does not arm it.
    // Unlike the periodic checks, the hint shown below also replaces a current one that is not
    // interruptible.
    if (tutorialBusy())
        return;
    const int kind = firstKind(params.getCharacters("characters"), m_characters);
    if (kind >= 0 && isKindHintDue(m_characters[size_t(kind)]))
        showCharactersHint(eCharacter(kind));
}

void TutorialHintManager::onNotEnoughResource(eEvent, const RBS::String&, const ParamList& params)
{
    if (tutorialBusy())
        return;
    const int kind = firstKind(params.getResources("resources"), m_resources);
    if (kind >= 0 && isKindHintDue(m_resources[size_t(kind)]))
        showResourceHint(eResource(kind));
}

// The sender received first, then the hint for any sender.
void TutorialHintManager::onCustomEvent(eEvent event, const RBS::String& key, const ParamList&)
{
    // An event with its own entry for the sender counts only there; the entry for any sender does
    // not advance then.
    auto found = m_custom.find({event, key});
    if (found == m_custom.end())
        found = m_custom.find({event, EventManager::kAnyKey});
    if (found == m_custom.end())
        return;
    sCustomEntry& entry = found->second;
    // Shows at each period-th event: with a period of 3 the first two only count and the third
    // shows. A period of 0 or 1 shows at each event.
    if (++entry.counter < entry.period)
        return;
    entry.counter = 0;
    // Raises the threshold to the largest unsigned value, which the counter will not reach again
    // in practice. This also happens when the object has left the world and nothing is shown.
    if (entry.showOnce)
        entry.period = std::numeric_limits<unsigned>::max();
    if (entry.object)
        showWorkplaceHint(*entry.object, m_levelFile, entry.section);
}

void TutorialHintManager::onBuildingUpgraded(eEvent, const RBS::String& key, const ParamList&)
{
    // An upgraded building needs no more build hints. Its section entry stays, which does no harm
    // because sections are looked up only for workplaces taken from the list.
    std::erase_if(m_buildList, [&key](iWorkplace* workplace) { return workplace->getObject().getName() == key; });
}

} // namespace Game
