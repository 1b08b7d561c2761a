/*
 * Moves the program from one stage to the next: the old stage is destroyed, the resource files are
 * exchanged and the new stage is created. requestLoop only records the target, and update then
 * follows the loader's states, advancing at most one of its own per call. While a stage runs,
 * checkLoop turns its result into the next request, by way of a cut-scene where one is set. The
 * keys "#cutscene" and "#loop_after_cutscene" carry the scene and its follower across the
 * cut-scene stage.
 */
#include "app/StageSwitch.h"

#include "app/CommandLineModes.h"
#include "app/ResourceLoader.h"
#include "app/StageProgress.h"
#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/Time.h"
#include "engine/base/iCampaigns.h"
#include "engine/base/iInput.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iPlatform.h"
#include "engine/base/iPrefs.h"
#include "engine/base/iUserData.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/Loop.h"

#include <algorithm>

namespace {

// Per frame, in the loader's time mode (microseconds of the millisecond clock): files load for some
// 60 ms a frame, so that a group comes in within seconds, not at a file a frame, while the loading
// screen still moves some ten times a second.
constexpr int64_t kLoadBudget = 60000;

constexpr int kPlayer = iPrefs::kCurrentUser;

// Scene results.
constexpr int kSceneAgain = 1;
// Menu results.
constexpr int kMenuPlay = 0;
constexpr int kMenuReload = 2;
// Map results.
constexpr int kMapMenu = 1;
constexpr int kMapReload = 2;
// Level results.
constexpr int kLevelPassed = 1;
constexpr int kCampaignPassed = 2;
constexpr int kLevelToMenu = 3;
constexpr int kLevelToMap = 4;

iPrefs& prefs() { return *iPrefs::getInstance(); }

void setPrefNumber(const char* key, int value) { prefs().set(key, RBS::format("%d", value), kPlayer); }

} // namespace

cStageSwitch::cStageSwitch(UI::cControl& host, cResourceLoader& loader, iStageProgress& progress,
                           const StageTable& stages)
    : m_host(host), m_loader(loader), m_progress(progress), m_stages(stages)
{}

void cStageSwitch::requestLoop(eLoop id)
{
    // The range tests come first because they guard the access to the table.
    if (id <= LOOP_NONE || id >= LOOP_COUNT || !m_stages[id].create)
        throw Debug::Exception(RBS::format("No stage is registered under the id %d.", int(id)));
    // The old stage goes right away, before startLoading releases the files it uses.
    destroyLoops();
    m_nextLoop = id;
    m_switchRequested = true;
    // The level has to change before startLoading collects the game group, which depends on it.
    // The key works once: it is removed even when its value is not a number.
    if (id == LOOP_GAME && prefs().hasKey("#cheat_level", kPlayer))
    {
        if (const std::optional<unsigned> level = readUnsigned(getPrefString("#cheat_level", kPlayer)))
            m_progress.setCurrentLevel(*level);
        prefs().removeKey("#cheat_level", kPlayer);
    }
}

void cStageSwitch::playCutsceneThen(int scene, eLoop next)
{
    if (scene == -1)
    {
        requestLoop(next);
        return;
    }
    // Written before the switch gets to collecting the scene's files, since storedCutscene reads
    // this key to choose the folder.
    setPrefNumber("#cutscene", scene);
    setPrefNumber("#loop_after_cutscene", next);
    requestLoop(LOOP_SCENE);
}

void cStageSwitch::advanceLevel()
{
    const unsigned count = iCampaigns::getInstance()->getLevelCount(currentCampaign());
    // With 30 levels, level 12 moves to 13 and level 30 stays at 30. A campaign without levels
    // gives 1, not 0.
    m_progress.setCurrentLevel(std::max(1u, std::min(count, currentLevel() + 1)));
    m_progress.saveProgress();
}

void cStageSwitch::destroyLoops()
{
    UI::deleteControl(m_stage.control);
    // Clears control and loop together; updateListener and checkLoop take a null as no stage and
    // do nothing.
    m_stage = {};
}

bool cStageSwitch::updateListener() const
{
    // The control is tested first: during a switch it is null while m_currentLoop still names the
    // old stage or already the new one.
    if (!m_stage.control || !m_stages[m_currentLoop].updateListener)
        return false;
    m_stages[m_currentLoop].updateListener(m_stage.control);
    return true;
}

void cStageSwitch::update()
{
    switch (m_state)
    {
    case STATE_WAITING:
        if (m_switchRequested)
        {
            m_switchRequested = false;
            m_state = STATE_START;
        }
        break;
    case STATE_START:
        // The loader ignores a budget or a batch unless it is idle, so the switch waits for that.
        if (m_loader.getState() == cResourceLoader::STATE_IDLE)
        {
            startLoading();
            m_state = STATE_SHOWING;
        }
        break;
    case STATE_SHOWING:
        if (m_loader.getState() == cResourceLoader::STATE_SHOWN)
        {
            m_loader.startLoading();
            m_state = STATE_LOADING;
        }
        break;
    case STATE_LOADING:
        // Without a screen the loader stays in this state for a single update, so this method has
        // to run between any two loader updates to see it.
        if (m_loader.getState() == cResourceLoader::STATE_HIDING)
        {
            m_currentLoop = m_nextLoop;
            m_state = STATE_HIDING;
        }
        break;
    case STATE_HIDING:
        if (m_loader.getState() == cResourceLoader::STATE_IDLE)
        {
            // The loader is taken out of the way before the new stage is created under the host.
            m_loader.deactivate();
            m_loader.hide();
            createLoop();
            if (iInput* input = iInput::getInstance())
                input->flush();
            m_state = STATE_RUNNING;
        }
        break;
    case STATE_RUNNING:
        // Comes before the test of the flag, so that a stage that has just finished starts its
        // switch in the same call.
        checkLoop();
        if (m_switchRequested)
        {
            m_switchRequested = false;
            m_state = STATE_START;
        }
        break;
    }
}

void cStageSwitch::startLoading()
{
    m_loader.setBudget(cResourceLoader::BUDGET_TIME, kLoadBudget);
    std::vector<RBS::String> newFiles = collectGroupFiles(getLoopResources(m_nextLoop));
    // Compared before m_currentFiles is replaced. Files in both groups are neither released nor
    // loaded again.
    const sGroupChange change = diffGroups(m_currentFiles, newFiles);
    m_currentFiles = std::move(newFiles);
    // Releasing before loading keeps the files that only one of the two groups needs from being
    // held at the same time.
    cResourceLoader::unload(change.toRelease);
    // The logo and the cut-scenes load without a loading screen.
    const bool showScreen = m_nextLoop == LOOP_MENU || m_nextLoop == LOOP_MAP || m_nextLoop == LOOP_GAME;
    m_loader.queue(change.toLoad, showScreen, nullptr);
    m_loader.activate();
    m_loader.show();
}

LoadList cStageSwitch::getLoopResources(eLoop id) const
{
    // A stage without a resource function has an empty group, so the files of the stage before it
    // are all released.
    if (id <= LOOP_NONE || id >= LOOP_COUNT || !m_stages[id].getResources)
        return {};
    return m_stages[id].getResources();
}

void cStageSwitch::createLoop()
{
    if (iTime* clock = iTime::getInstance())
        clock->skipFrames(1);
    m_stage = m_stages[m_currentLoop].create(&m_host);
}

void cStageSwitch::checkLoop()
{
    const iLoop* loop = m_stage.loop;
    // A loop that is finished but not yet ready is asked again at the next update.
    if (!loop || !loop->isFinished() || !loop->isReady())
        return;
    // Taken before the switch below, because requestLoop destroys the stage.
    const int result = loop->getResult();
    switch (m_currentLoop)
    {
    case LOOP_LOGO:
        requestLoop(LOOP_MENU);
        break;
    case LOOP_SCENE:
        if (result == kSceneAgain)
            requestLoop(LOOP_SCENE);
        else
            afterCutscene();
        break;
    case LOOP_MENU:
        afterMenu(result);
        break;
    case LOOP_MAP:
        afterMap(result);
        break;
    case LOOP_GAME:
        afterGame(result);
        break;
    case LOOP_NONE:
    case LOOP_COUNT:
        break;
    }
}

void cStageSwitch::afterCutscene() { requestLoop(storedLoopAfterCutscene()); }

eLoop cStageSwitch::storedLoopAfterCutscene() const
{
    if (!prefs().hasKey("#loop_after_cutscene", kPlayer))
        return LOOP_MENU;
    const RBS::String stored = getPrefString("#loop_after_cutscene", kPlayer);
    if (stored.isEmpty())
        return LOOP_MENU;
    const std::optional<unsigned> id = readUnsigned(stored);
    // Both bounds are excluded; an id outside them would make requestLoop throw, so the menu takes
    // its place.
    if (id && *id > LOOP_NONE && *id < LOOP_COUNT)
        return eLoop(*id);
    writeLogLine("game", eLogLevel::Warning,
                 RBS::format("The stage after the cut-scene \"%1%\" is not a stage id: the menu follows.", stored));
    return LOOP_MENU;
}

void cStageSwitch::afterMenu(int result)
{
    // Any other result requests nothing, and the menu is checked again at the next update.
    if (result == kMenuReload)
        requestLoop(LOOP_MENU);
    else if (result == kMenuPlay)
    {
        if (m_progress.isCampaignStarted())
            requestLoop(LOOP_MAP);
        else
        {
            // Set on the first play, so that later plays skip the new-game scene and go straight
            // to the map.
            m_progress.setCampaignStarted();
            playCutsceneThen(m_progress.getNewGameScene(), LOOP_MAP);
        }
    }
}

void cStageSwitch::afterMap(int result)
{
    // Any result besides these two starts the current level, after its scene if it has one.
    if (result == kMapMenu)
        requestLoop(LOOP_MENU);
    else if (result == kMapReload)
        requestLoop(LOOP_MAP);
    else
        playCutsceneThen(m_progress.getSceneBeforeLevel(currentLevel()), LOOP_GAME);
}

void cStageSwitch::afterGame(int result)
{
    // With this option the level stage starts again whatever the result, and no progress is
    // changed.
    if (iPlatform::getInstance()->hasCommandLineOption("-test"))
    {
        requestLoop(LOOP_GAME);
        return;
    }
    switch (result)
    {
    case kLevelPassed:
        // The scene is looked up before advanceLevel changes the level: passing level 4 plays the
        // scene after 4, and only then does 5 become current. The map's files are collected in a
        // later update, so they are already those for level 5.
        playCutsceneThen(m_progress.getSceneAfterLevel(currentLevel()), LOOP_MAP);
        advanceLevel();
        break;
    case kCampaignPassed:
        m_progress.setCampaignCompleted();
        // The current level is not advanced here, as the campaign has no next one to go to.
        playCutsceneThen(m_progress.getSceneAfterLevel(currentLevel()), LOOP_MENU);
        break;
    case kLevelToMenu:
        requestLoop(LOOP_MENU);
        break;
    case kLevelToMap:
        requestLoop(LOOP_MAP);
        break;
    // Any other result plays the same level again.
    default:
        requestLoop(LOOP_GAME);
        break;
    }
}
