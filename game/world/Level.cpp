/*
 * Keeps a level's time, goals, score and medal from loading to the win. init reads the scoring,
 * the sounds, the medal time limits and the goals; update then adds time and asks the goals until
 * all are completed, and win turns the elapsed time into a medal, adds the points and records the
 * result. The finished flag divides the two phases: once it is set, time stands still and addScore
 * ignores what it is given. m_winPending stays set after that until the goals have been shown and
 * m_flyingShips is 0.
 */
#include "game/world/Level.h"

#include "engine/base/EnumRegistry.h"
#include "engine/base/Format.h"
#include "engine/base/iCampaigns.h"
#include "engine/base/iIni.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iUserData.h"
#include "engine/base/iXml.h"
#include "engine/platform/CheatManager.h"
#include "engine/platform/ContentPath.h"
#include "engine/sound/SoundPlayer.h"
#include "engine/ui/ControlFactory.h"
#include "game/effects/FxFlyingScore.h"
#include "game/interface/Goal.h"
#include "game/world/EventManager.h"
#include "game/world/Loop.h"
#include "game/world/ScriptManager.h"
#include "game/world/Terrain.h"
#include "game/world/iLevelClock.h"
#include "game/world/iTrophyManager.h"
#include "game/world/iTutorial.h"
#include "game/world/iTutorialHints.h"

#include <charconv>
#include <string>

namespace Game {

namespace {

const char* const kLevelFile = "levels/%02d/level.xml";
const char* const kCommonSection = "COMMON";
constexpr float kFlyingScoreDepth = 4900.0f;
// Best medal first. medalForTime returns the first limit that is met, so reordering this list
// would change which medal is won.
constexpr eMedal kMedals[] = {MEDAL_GOLD, MEDAL_SILVER, MEDAL_BRONZE};

RBS::String medalName(eMedal medal) { return EnumRegistry<eMedal>::get().toName(medal); }

// Decimal digits only, within 32 bits.
bool readDigits(const std::string& text, uint32_t& value)
{
    if (text.empty() || text[0] < '0' || text[0] > '9')
        return false;
    const char* end = text.data() + text.size();
    // Both results are needed. "12x" parses without an error but stops before the end, and
    // "4294967296" is reported as out of range. In the first case value already holds 12, so a
    // caller must not use it after a false.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

} // namespace

Level::Level(UI::cControl* parent) : UI::cControl(parent), m_levelNumber(int(currentLevel())) {}

Level::~Level() = default;

void Level::init()
{
    UI::cControl::init();
    readScoring();
    readSounds();
    loadLevel(*iResourceManager::getInstance()->getXml(campaignContentPath(kLevelFile)));
    // init and deinit walk the same list in forEachCheat, so a code added there is both registered
    // and unregistered. The delegate is built anew each time from the same object and method.
    forEachCheat([this](const char* code, void (Level::*method)()) {
        if (cCheatManager* cheats = cCheatManager::getInstance())
            cheats->registerCheat(code, new MethodDelegate0<Level, void>(this, method));
    });
    show();
    enable();
    activate();
}

void Level::deinit()
{
    forEachCheat([this](const char* code, void (Level::*method)()) {
        if (cCheatManager* cheats = cCheatManager::getInstance())
            cheats->unregisterCheat(code, new MethodDelegate0<Level, void>(this, method));
    });
    m_goals.clear();
    UI::cControl::deinit();
}

void Level::readScoring()
{
    // Must be set before the calls below: getScoring reads through it and returns the default
    // while it is null.
    m_scoringIni = iResourceManager::getInstance()->getIni(kScoringIni);
    for (eMedal medal : kMedals)
        m_medalBonus[size_t(medal)] = getScoring(kCommonSection, "win_" + medalName(medal), 0);
    // The points grow with the level number: a setting of 100 gives 300 on level 3.
    m_levelPoints = getScoring(kCommonSection, "level", 0) * uint32_t(m_levelNumber);
}

void Level::readSounds()
{
    const iIni* common = iResourceManager::getInstance()->getIni(kCommonIni);
    m_soundWin = common->getValue("SOUND", "level_win");
    m_soundWinMedal = common->getValue("SOUND", "level_win_medal");
}

void Level::loadLevel(const iXml& root)
{
    if (const iXml* params = root.getChild("params"))
        for (eMedal medal : kMedals)
            fromString(m_timeLimits[size_t(medal)], params->getAttributeValue("time_" + medalName(medal)));
    m_goals.load(root.getChild("goals"));
}

// ---- frame ----------------------------------------------------------------------------------------

void Level::update()
{
    UI::cControl::update();
    if (!isFinished())
    {
        // Time is added before the goals are asked, so the step in which the last goal completes
        // still counts towards the medal.
        advanceTime();
        m_goals.update();
        // win sets the finished flag, which keeps it from running twice. m_winPending can thus be
        // lowered in the next update at the earliest.
        if (m_goals.isAllCompleted())
            win();
    }
    else if (m_winPending && m_goals.getShownCount() >= m_goals.size() && m_flyingShips == 0)
        m_winPending = false;
}

void Level::advanceTime()
{
    if (!isTimerRunning())
        return;
    if (const iLevelClock* clock = iLevelClock::getInstance())
        m_elapsed += clock->getLevelTimeStep();
}

bool Level::isTimerRunning() const
{
    // The tutorial stops the clock either by switching the timer off or by having a current step
    // other than -1, even if the hints would allow it. With neither tutorial nor hints the clock
    // runs.
    if (const iTutorial* tutorial = iTutorial::getInstance())
        if (!tutorial->isTimerEnabled() || tutorial->getCurrentStep() != -1)
            return false;
    const iTutorialHints* hints = iTutorialHints::getInstance();
    return !hints || hints->isTimerAllowed();
}

// ---- win ------------------------------------------------------------------------------------------

void Level::win()
{
    // The order matters. The medal decides the bonus, both amounts must be added before
    // setFinished makes addScore ignore them, and recordResult has to see the final score.
    m_medal = medalForTime();
    addScore(m_levelPoints);
    addScore(getMedalBonus());
    recordResult();
    if (iTrophyManager* trophies = iTrophyManager::getInstance())
        trophies->award(TROPHY_SWEET_SUCCESS);
    playWinSound();
    setResult(1);
    setFinished(true);
    m_winPending = true;
}

eMedal Level::medalForTime() const
{
    for (eMedal medal : kMedals)
    {
        const float limit = m_timeLimits[size_t(medal)];
        // A time exactly on the limit still earns the medal, and a limit of 0 or less is passed
        // over. With limits of 60, 90 and 120, a time of 75 misses gold and returns silver.
        if (limit > 0.0f && m_elapsed <= limit)
            return medal;
    }
    return MEDAL_NONE;
}

void Level::recordResult() const
{
    iCampaigns* campaigns = iCampaigns::getInstance();
    if (!campaigns)
        return;
    sLevelResultUpdate update;
    update.level = m_levelNumber;
    // The fraction is cut off: 59.9 is recorded as 59, while the medal was decided on the full
    // value.
    update.time = int(m_elapsed);
    update.medal = int(m_medal);
    update.score = int(m_score);
    campaigns->setLevelResult(update);
}

void Level::playWinSound() const
{
    const RBS::String& sound = m_medal == MEDAL_NONE ? m_soundWin : m_soundWinMedal;
    if (cSoundPlayer* player = cSoundPlayer::getInstance(); player && !sound.isEmpty())
        player->play(sound);
}

// ---- score and rules ------------------------------------------------------------------------------

void Level::addScore(uint32_t amount)
{
    // The win records the score; work that ends after it earns nothing, so the score shown is the
    // one recorded.
    if (isFinished())
        return;
    // Changed before the event goes out, so listeners find the new total. An amount of 0 sends the
    // event too.
    m_score += amount;
    if (EventManager* bus = EventManager::getInstance())
        bus->fire(EVENT_SCORE_CHANGED, RBS::String(), ParamList::getEmpty());
}

void Level::addScoreAt(uint32_t amount, const Vector2& position)
{
    // The score counts even when there is no terrain to show the flying number on.
    addScore(amount);
    Terrain* terrain = Terrain::getInstance();
    if (amount == 0 || !terrain || isFinished())
        return;
    auto* score = UI::createControl<FxFlyingScore>(terrain, position, amount);
    score->setDepth(kFlyingScoreDepth);
}

uint32_t Level::getScoring(const RBS::String& section, const RBS::String& key, uint32_t defaultValue) const
{
    if (!m_scoringIni)
        return defaultValue;
    const RBS::String& text = m_scoringIni->getValue(section, key);
    if (text.isEmpty())
        return defaultValue;
    uint32_t value = 0;
    if (readDigits(text.toUtf8(), value))
        return value;
    // A missing entry takes the default silently; one such as "-5" or "10.5" is reported first.
    writeLogLine("game", eLogLevel::Warning,
                 RBS::String::printf("%s [%s] %s: \"%s\" is not an unsigned number; %u taken", kScoringIni,
                                     section.toUtf8().c_str(), key.toUtf8().c_str(), text.toUtf8().c_str(),
                                     defaultValue));
    return defaultValue;
}

void Level::runScript(const RBS::String& script) { ScriptManager::run(script); }

Goal* Level::findGoal(const RBS::String& name) const { return name.isEmpty() ? nullptr : m_goals.findGoal(name); }

bool Level::setGoalActive(const RBS::String& name, bool active)
{
    Goal* goal = findGoal(name);
    if (goal)
        goal->setActive(active);
    // Tells whether the goal was found, not whether its state changed.
    return goal != nullptr;
}

float Level::getMedalTime(eMedal medal) const
{
    // Guards the array index: MEDAL_NONE and values outside the range give 0, which medalForTime
    // would pass over as a limit.
    return medal >= MEDAL_GOLD && medal < MEDAL_NONE ? m_timeLimits[size_t(medal)] : 0.0f;
}

uint32_t Level::getMedalBonus() const
{
    return m_medal >= MEDAL_GOLD && m_medal < MEDAL_NONE ? m_medalBonus[size_t(m_medal)] : 0;
}

// ---- cheats ---------------------------------------------------------------------------------------

template <class Function>
void Level::forEachCheat(Function&& function)
{
    function("T", &Level::cheatResetTime);
    function("E", &Level::cheatBronzeTime);
    function("C1", &Level::cheatWinGold);
    function("C2", &Level::cheatWinSilver);
    function("C3", &Level::cheatWinBronze);
    function("C4", &Level::cheatWinNone);
}

void Level::cheatResetTime() { m_elapsed = 0.0f; }
void Level::cheatBronzeTime() { m_elapsed = m_timeLimits[MEDAL_BRONZE]; }
// The win comes from a later update, which may first add its own time step. The margin of 1 leaves
// room for that: a limit of 60 starts from 59.
void Level::cheatWinGold() { completeAllAt(m_timeLimits[MEDAL_GOLD] - 1.0f); }
void Level::cheatWinSilver() { completeAllAt(m_timeLimits[MEDAL_SILVER] - 1.0f); }
void Level::cheatWinBronze() { completeAllAt(m_timeLimits[MEDAL_BRONZE] - 1.0f); }
// Lands past the bronze limit, so no medal is given as long as bronze is the longest of the three.
void Level::cheatWinNone() { completeAllAt(m_timeLimits[MEDAL_BRONZE] + 1.0f); }

void Level::completeAllAt(float elapsed)
{
    m_elapsed = elapsed;
    if (Loop* loop = Loop::getInstance())
        loop->startPlay();
    for (Goal* goal : m_goals.getGoals())
    {
        goal->setActive(true);
        // Goals that are already completed are left alone, so completing does not run on them a
        // second time.
        if (!goal->isCompleted())
            goal->complete(RBS::String());
    }
}

} // namespace Game
