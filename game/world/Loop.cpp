/*
 * Runs one level from the first fade-in to the last fade-out as a state machine. update calls
 * stepState, which watches the current state and calls setState to move on, and enterState does
 * the one-time work of the state being entered. The level itself, its panels and its managers are
 * reached through m_parts, so initWith has to come before anything that uses them. The general
 * loop's window events drive pause and resume, and earned trophies wait in a queue and pop up one
 * after another while the level runs. What startUp subscribes and registers is taken back by
 * deinit, or by initWith when starting fails.
 */
#include "game/world/Loop.h"

#include "engine/base/Delegate.h"
#include "engine/base/Format.h"
#include "engine/base/Time.h"
#include "engine/base/iAmbientPlayer.h"
#include "engine/base/iCampaigns.h"
#include "engine/base/iCursor.h"
#include "engine/base/iFileManager.h"
#include "engine/base/iGeneralLoop.h"
#include "engine/base/iGraphics.h"
#include "engine/base/iInput.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iPlatform.h"
#include "engine/base/iPrefs.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iUserData.h"
#include "engine/platform/CheatManager.h"
#include "engine/platform/ContentPath.h"
#include "engine/platform/ReloadConfigResources.h"
#include "engine/sound/MusicPlayer.h"
#include "engine/sound/SoundPlayer.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/Fade.h"
#include "engine/ui/GamePanel.h"
#include "game/world/LevelParts.h"
#include "game/world/Makers.h"
#include "game/world/Storage.h"
#include "game/world/Terrain.h"
#include "game/world/iLevel.h"
#include "game/world/iStatistics.h"
#include "game/world/iTrophyManager.h"

#include <algorithm>
#include <list>

namespace Game {

namespace {

// The fade value runs from 0, where startUp leaves it, up to 255 in the fade-in and back down to 0
// in the fade-out.
constexpr float kFadeCovered = 0.0f;
constexpr float kFadeClear = 255.0f;
constexpr const char* kCheatLevelKey = "#cheat_level";
// The codes "1" to "4", whose number becomes the game speed.
constexpr int kSpeedCheats = 4;
// "F01" to "F35" award trophies 0 to 34.
constexpr int kTrophyCheats = 35;
// Level numbers of the normal campaign at which checkLevelNumber gives a trophy.
constexpr unsigned kCrownLevel = 34;
constexpr unsigned kHeartLevel = 38;

using LoopHandler = MethodDelegate0<Loop, void>;
using TrophyHandler = MethodDelegate1<Loop, void, eTrophy>;

// A cheat bound to one number, equal to another of the same loop, handler and number.
class NumberCheat : public iDelegate0<void>
{
public:
    using Method = void (Loop::*)(int);
    NumberCheat(Loop* loop, Method method, int number) : m_loop(loop), m_method(method), m_number(number) {}
    void invoke() override
    {
        Loop* const loop = m_loop;
        const Method method = m_method;
        (loop->*method)(m_number);
    }
    bool isEqual(const iDelegate0<void>& other) const override
    {
        // Unregistering passes a newly made cheat, so a match must go by value and not by address.
        // The cast yields null for another kind of delegate, which then counts as different.
        const auto* cheat = dynamic_cast<const NumberCheat*>(&other);
        return cheat && cheat->m_loop == m_loop && cheat->m_method == m_method && cheat->m_number == m_number;
    }

private:
    Loop* m_loop;
    Method m_method;
    int m_number;
};

// Every file of the level's folder, then the configuration and the string tables.
void reloadLevelFiles()
{
    std::list<RBS::String> files;
    iFileManager::getInstance()->listFiles(files, campaignContentPath("levels/%02d"), true);
    iResourceManager& resources = *iResourceManager::getInstance();
    for (const RBS::String& file : files)
        resources.reload(file);
    reloadConfigResources();
}

// A plain function, so that the survey message can hold it in a static delegate that does not
// depend on the loop.
void quitProgram()
{
    if (iPlatform* platform = iPlatform::getInstance())
        platform->quit();
}

RBS::String trophyCheatCode(int trophy) { return RBS::format("F%02d", trophy + 1); }

// False without a platform, so what an option would turn off stays on.
bool hasOption(const char* option)
{
    const iPlatform* platform = iPlatform::getInstance();
    return platform && platform->hasCommandLineOption(option);
}

void setCursorMode(int mode)
{
    if (iCursor* cursor = iCursor::getInstance())
        cursor->setMode(mode);
}

// 0 without campaigns, which leaves the next-level cheat without effect, since no unsigned level
// is below 0.
unsigned levelCount()
{
    const iCampaigns* campaigns = iCampaigns::getInstance();
    return campaigns ? campaigns->getLevelCount(currentCampaign()) : 0;
}

} // namespace

Loop::Loop(UI::cControl* parent) : UI::cControl(parent), m_trophyEffectsOn(!hasOption("-no-trophy-fx")) {}

Loop::~Loop()
{
    m_parts.reset();
    m_trophyQueue.clear();
}

void Loop::init() { initWith(std::make_unique<LevelParts>()); }

// On failure the loop undoes its own start, hands itself to deleteControl and passes the error on,
// so the caller must not touch the loop once this has thrown.
void Loop::initWith(std::unique_ptr<LoopParts> parts)
{
    m_parts = std::move(parts);
    try
    {
        startUp();
    }
    catch (...)
    {
        // Nothing of the level stays: what was made goes in tear-down order, then the loop itself.
        unregisterCheats();
        // Subscriptions go before the parts, because pause, resume and onTrophyEarned use m_parts
        // and must not be called once it is reset.
        unsubscribeEvents();
        tearDownParts();
        m_parts.reset();
        UI::cControl::deinit();
        UI::deleteControl(this);
        throw;
    }
}

// The order matters: the screen is covered before the loop is shown, so the building is not seen,
// and the window events are subscribed before build, so a window opened from then on can pause the
// level. Trophies are listened to only after build, so one earned during it does not enter the
// queue.
void Loop::startUp()
{
    if (iInput* input = iInput::getInstance())
        input->flush();
    setCursorMode(0);
    if (iCursor* cursor = iCursor::getInstance())
        cursor->show();
    Fade::setValue(kFadeCovered);
    show();
    iGeneralLoop& general = *iGeneralLoop::getInstance();
    general.getFirstWindowOpenedEvent().add(new LoopHandler(this, &Loop::pause));
    general.getAllWindowsClosedEvent().add(new LoopHandler(this, &Loop::resume));
    m_parts->build(*this);
    setState(STATE_FADE_IN);
    if (cMusicPlayer* music = cMusicPlayer::getInstance())
        music->setMode(cMusicPlayer::MODE_GAME, true);
    if (iTrophyManager* trophies = iTrophyManager::getInstance())
        trophies->onEarned.add(new TrophyHandler(this, &Loop::onTrophyEarned));
    subscribeWindowEvents();
    m_parts->buildStartTutorialPanel(*this);
    registerCheats();
    activate();
}

void Loop::deinit()
{
    unregisterCheats();
    unsubscribeEvents();
    if (iAmbientPlayer* ambient = iAmbientPlayer::getInstance())
        ambient->stop();
    if (iCursor* cursor = iCursor::getInstance())
        cursor->hide();
    // writeLevelResult reads the level through m_parts, so it and the saving come before the parts
    // are torn down.
    writeLevelResult(true);
    if (iTrophyManager* trophies = iTrophyManager::getInstance())
        trophies->clearRecentTrophies();
    iGeneralLoop::getInstance()->saveProgress();
    tearDownParts();
    UI::cControl::deinit();
}

// The children go first, while every manager still lives; the bus goes last, with the parts.
void Loop::tearDownParts()
{
    // A copy of the list, so that a child leaving its parent during deinit does not upset the
    // iteration.
    const std::vector<UI::cControl*> children = getChildren();
    for (UI::cControl* child : children)
        UI::deinitTree(child);
    if (m_parts)
        m_parts->deleteManagers();
}

void Loop::update()
{
    // Losing the window only sets a flag. It is acted on here, once the state is one in which the
    // Esc panel may open; during the fade-in or the start panels it stays pending until such a
    // state comes or the window is active again. While the level is paused nothing more is opened.
    if (m_autoPausePending && !m_paused &&
        (m_state == STATE_WAITING_FOR_CLICK || m_state == STATE_PLAY || m_state == STATE_WON))
        iGeneralLoop::getInstance()->openWindow(m_parts->getPanel(LoopParts::PANEL_ESC));
    // Taken before stepState, so the whole step uses one value. It is 0 outside play and while
    // paused: the parts are still stepped during a pause, but with no time passing.
    m_frameTime = m_state == STATE_PLAY && !m_paused ? getGameDelta() : 0.0f;
    stepState();
    UI::cControl::update();
}

// These three listeners must match the ones onDisable removes, handler for handler, as the removal
// passes newly made delegates.
void Loop::onEnable()
{
    addKeyListener(eControl::Esc, new LoopHandler(this, &Loop::toggleEscPanel));
    addKeyListener(eControl::MouseLeftDown, new LoopHandler(this, &Loop::onLeftButton));
    addKeyListener(eControl::MouseRightDown, new LoopHandler(this, &Loop::onRightButton));
}

void Loop::onDisable()
{
    removeKeyListener(eControl::Esc, new LoopHandler(this, &Loop::toggleEscPanel));
    removeKeyListener(eControl::MouseLeftDown, new LoopHandler(this, &Loop::onLeftButton));
    removeKeyListener(eControl::MouseRightDown, new LoopHandler(this, &Loop::onRightButton));
}

// m_state changes only after enterState returns, so code run from there still sees the old state.
// A setState called inside enterState would be overwritten by the outer one.
void Loop::setState(int state)
{
    writeLogLine("game", eLogLevel::Notice, RBS::format("Level loop state %1%", state));
    enterState(state);
    m_state = state;
}

void Loop::enterState(int state)
{
    iGeneralLoop& general = *iGeneralLoop::getInstance();
    switch (state)
    {
    case STATE_FADE_IN:
        if (iAmbientPlayer* ambient = iAmbientPlayer::getInstance())
            ambient->playForLevel(currentCampaign(), currentLevel());
        break;
    case STATE_START_PANEL:
        enable();
        general.openWindow(m_parts->getPanel(LoopParts::PANEL_START));
        break;
    case STATE_START_TUTORIAL:
        general.openWindow(m_parts->getPanel(LoopParts::PANEL_START_TUTORIAL));
        break;
    case STATE_WAITING_FOR_CLICK:
        // The statistics start here, after the start panels, so the time spent reading them comes
        // before the level's start.
        if (iStatistics* statistics = iStatistics::getInstance())
            statistics->startLevel();
        m_parts->showPlayPanels();
        break;
    case STATE_PLAY:
        m_parts->hideClickText();
        break;
    case STATE_WON:
        // Trophies still waiting are dropped, while a popup already on screen plays out, since the
        // won state waits for it in stepState.
        m_trophyQueue.clear();
        m_parts->celebrate();
        break;
    case STATE_RESULT:
        checkAllGold();
        m_trophyQueue.clear();
        writeLevelResult(false);
        setCursorMode(0);
        general.openWindow(m_parts->getPanel(LoopParts::PANEL_CONTINUE));
        checkLevelNumber();
        break;
    // stepState has no case for this state, so it leads nowhere by itself: the message's button
    // quits the program.
    case STATE_SURVEY:
        general.showMessage(getLocalizedText("survey_complete_message"), getLocalizedText("b_quit"),
                            new StaticDelegate0<void>(&quitProgram));
        disable();
        break;
    case STATE_FADE_OUT:
        disable();
        break;
    default:
        break;
    }
}

void Loop::stepState()
{
    switch (m_state)
    {
    case STATE_FADE_IN:
        // Clamping to 255 makes the test below come true exactly at the end: at 250 with a step of
        // 10 the value becomes 255, not 260. The fades use application time and not m_frameTime,
        // which is 0 outside play.
        Fade::setValue(std::min(Fade::getValue() + getAppDelta() * kFadeInSpeed, kFadeClear));
        if (Fade::getValue() >= kFadeClear)
            setState(STATE_START_PANEL);
        break;
    case STATE_START_PANEL:
        // The start tutorial is optional: with no such panel the level goes straight to waiting
        // for the click.
        if (m_parts->getPanel(LoopParts::PANEL_START)->isFinished())
            setState(m_parts->getPanel(LoopParts::PANEL_START_TUTORIAL) ? STATE_START_TUTORIAL
                                                                        : STATE_WAITING_FOR_CLICK);
        break;
    case STATE_START_TUTORIAL:
        if (m_parts->getPanel(LoopParts::PANEL_START_TUTORIAL)->isFinished())
            setState(STATE_WAITING_FOR_CLICK);
        break;
    case STATE_WAITING_FOR_CLICK:
        // A level won before its first click takes no click: it goes through play to its end.
        if (m_parts->getLevel().isFinished())
        {
            // Play is entered and left at once so that its entry work, hiding the click text,
            // still happens before the celebration.
            setState(STATE_PLAY);
            setState(STATE_WON);
            break;
        }
        showNextTrophy();
        break;
    case STATE_PLAY:
        // The level is checked after the step, so it is won in the same update that finished it.
        m_parts->step(m_frameTime);
        showNextTrophy();
        if (m_parts->getLevel().isFinished())
            setState(STATE_WON);
        break;
    case STATE_WON:
        // The result has to wait until the parts report the level ready and the last trophy popup
        // has ended. checkCampaign comes first, so the loop's result is already set when the
        // result state is entered.
        if (m_parts->isLevelReady() && !m_trophyEffect)
        {
            checkCampaign();
            setState(STATE_RESULT);
        }
        break;
    case STATE_RESULT:
        // In a beta, levels from kSurveyFromLevel on end with the survey; otherwise the loop fades
        // out.
        if (m_parts->getPanel(LoopParts::PANEL_CONTINUE)->isFinished())
            setState(iGeneralLoop::getInstance()->isBeta() && currentLevel() >= kSurveyFromLevel ? STATE_SURVEY
                                                                                                 : STATE_FADE_OUT);
        break;
    case STATE_FADE_OUT:
        Fade::setValue(std::max(Fade::getValue() - getAppDelta() * kFadeOutSpeed, kFadeCovered));
        // The finished flag keeps this to one run, as the state goes on being stepped while the
        // value stays at 0.
        if (Fade::getValue() <= kFadeCovered && !isFinished())
        {
            setFinished(true);
            iGeneralLoop::getInstance()->closeAllWindows();
        }
        break;
    default:
        break;
    }
}

void Loop::startPlay()
{
    // Later clicks also come through here, and the check keeps them from entering play again.
    if (m_state == STATE_WAITING_FOR_CLICK)
        setState(STATE_PLAY);
}

void Loop::checkCampaign()
{
    const unsigned campaign = currentCampaign();
    const unsigned level = currentLevel();
    const iCampaigns* campaigns = iCampaigns::getInstance();
    // Levels count from 1, so the last one has the number levelCount: of 40 levels, only level 40
    // can complete the campaign. Its state must already read as passed, as nothing here sets it.
    // Without campaigns the result is a plain pass.
    const bool lastPassed =
        campaigns && level == levelCount() && campaigns->getLevelState(int(level)) == LEVEL_STATE_PASSED;
    if (!lastPassed)
    {
        setResult(RESULT_PASSED);
        return;
    }
    if (campaign == CAMPAIGN_NORMAL)
    {
        awardTrophy(TROPHY_COURAGEOUS_LIBERATOR);
        // Completing the normal campaign opens the extra one.
        if (iUserData* user = iUserData::getInstance())
            user->setCampaignLocked(CAMPAIGN_EXTRA, false);
    }
    else if (campaign == CAMPAIGN_EXTRA)
        awardTrophy(TROPHY_THE_INVADER);
    setResult(RESULT_CAMPAIGN_COMPLETED);
}

// The first level whose best medal is not gold ends the check, so 39 golds out of 40 award
// nothing. Only the normal campaign counts.
void Loop::checkAllGold() const
{
    const iCampaigns* campaigns = iCampaigns::getInstance();
    if (currentCampaign() != CAMPAIGN_NORMAL || !campaigns)
        return;
    const unsigned count = levelCount();
    for (unsigned level = 1; level <= count; ++level)
        if (campaigns->getBestMedal(int(level)) != MEDAL_GOLD)
            return;
    awardTrophy(TROPHY_UNHARRIED_WINNER);
}

void Loop::checkLevelNumber() const
{
    if (currentCampaign() != CAMPAIGN_NORMAL)
        return;
    const unsigned level = currentLevel();
    if (level == kCrownLevel)
        awardTrophy(TROPHY_KNIGHT_OF_CROWN);
    else if (level == kHeartLevel)
        awardTrophy(TROPHY_KNIGHT_OF_HEART);
    // Saves at every result of the normal campaign, whether or not the level's number brought a
    // trophy.
    iGeneralLoop::getInstance()->saveProgress();
}

void Loop::writeLevelResult(bool exited)
{
    iStatistics* statistics = iStatistics::getInstance();
    if (!statistics)
        return;
    const iLevel& level = m_parts->getLevel();
    // An exit is reported as not completed and with no medal, whatever the level holds; a finished
    // level reports its own medal. Time and score are passed in both cases.
    statistics->writeLevelResult(level.getMedalTime(MEDAL_BRONZE), level.getElapsed(), exited, !exited,
                                 exited ? MEDAL_NONE : level.getMedal(), int(level.getScore()));
}

void Loop::onTrophyEarned(eTrophy trophy)
{
    // Trophies earned once the level is finished get no popup, which keeps the queue from filling
    // again after the won state has cleared it.
    if (m_trophyEffectsOn && !m_parts->getLevel().isFinished() && trophy != TROPHY_SWEET_SUCCESS)
        m_trophyQueue.push_back(trophy);
}

// One popup at a time: m_trophyEffect blocks the next until the popup calls back. A trophy leaves
// the queue even when no popup maker is set, so it is then dropped without a display. The callback
// has to come after the maker has returned, or the assignment would put back a popup that is
// already over.
void Loop::showNextTrophy()
{
    if (m_trophyQueue.empty() || m_trophyEffect)
        return;
    const eTrophy trophy = m_trophyQueue.front();
    m_trophyQueue.pop_front();
    if (const auto& popup = Makers::get().trophyPopup)
        m_trophyEffect = popup(this, trophy, [this] { onTrophyEffectFinished(); });
}

void Loop::onTrophyEffectFinished() { m_trophyEffect = nullptr; }

// Called when the first window opens and paired with resume when the last one closes. A second
// pause without a resume between them would save mode 0 and lose the cursor mode of the play.
void Loop::pause()
{
    m_paused = true;
    if (iCursor* cursor = iCursor::getInstance())
    {
        m_savedCursorMode = cursor->getMode();
        cursor->setMode(0);
    }
    m_parts->setPaused(true);
}

void Loop::resume()
{
    setCursorMode(m_savedCursorMode);
    m_paused = false;
    m_parts->setPaused(false);
}

void Loop::onWindowActivated() { m_autoPausePending = false; }

// Only notes the loss; update opens the panel when the state allows it.
void Loop::onWindowDeactivated()
{
    if (!hasOption("-no-auto-pause"))
        m_autoPausePending = true;
}

void Loop::subscribeWindowEvents()
{
    iPlatform* platform = iPlatform::getInstance();
    // The window may already be inactive when the level starts, and then no deactivation event
    // would follow, so the flag starts from the present state.
    m_autoPausePending = platform && !platform->isActive();
    if (!platform)
        return;
    platform->onActivated.add(new LoopHandler(this, &Loop::onWindowActivated));
    platform->onDeactivated.add(new LoopHandler(this, &Loop::onWindowDeactivated));
}

// The handlers are found by equality with the ones added, so this list has to follow the
// subscriptions in startUp and subscribeWindowEvents. A new subscription there needs its removal
// here, or an event could reach a loop that is gone.
void Loop::unsubscribeEvents()
{
    if (iPlatform* platform = iPlatform::getInstance())
    {
        platform->onActivated.remove(new LoopHandler(this, &Loop::onWindowActivated));
        platform->onDeactivated.remove(new LoopHandler(this, &Loop::onWindowDeactivated));
    }
    iGeneralLoop& general = *iGeneralLoop::getInstance();
    general.getFirstWindowOpenedEvent().remove(new LoopHandler(this, &Loop::pause));
    general.getAllWindowsClosedEvent().remove(new LoopHandler(this, &Loop::resume));
    if (iTrophyManager* trophies = iTrophyManager::getInstance())
        trophies->onEarned.remove(new TrophyHandler(this, &Loop::onTrophyEarned));
}

void Loop::openPanelWhenIdle(cGamePanel* panel)
{
    // m_paused stands for an open window here, so a panel is not opened on top of another. A null
    // panel is ignored.
    if (panel && !panel->isVisible() && panel->isReady() && !m_paused)
        iGeneralLoop::getInstance()->openWindow(panel);
}

void Loop::toggleEscPanel()
{
    cGamePanel* panel = m_parts->getPanel(LoopParts::PANEL_ESC);
    if (!panel)
        return;
    if (!panel->isVisible())
        openPanelWhenIdle(panel);
    else if (panel->isReady() && panel->isEnabled())
        panel->disappear(true);
}

bool Loop::isInGameArea(const Vector2& point)
{
    const iGraphics* graphics = iGraphics::getInstance();
    if (!graphics)
        return false;
    const Point size = graphics->getSize();
    // The edges count as inside: in a 1024 by 768 area the point (1024, 768) is in and (-1, 5) is
    // out. Without graphics no point is inside.
    return point.x >= 0 && point.y >= 0 && point.x <= float(size.x) && point.y <= float(size.y);
}

bool Loop::canTakeClicks() const
{
    return !m_paused && isInGameArea(getMousePosition()) && !m_parts->isMouseOverPanels();
}

// The first click does two things: startPlay leaves the waiting state, and the same click then
// goes on to the parts. The order makes the parts receive it with play already begun.
void Loop::onLeftButton()
{
    if (!canTakeClicks() || m_parts->getLevel().isFinished())
        return;
    startPlay();
    m_parts->click();
}

// Undoing depends on no mouse position, so it also works with the cursor over a panel, and before
// the first click too.
void Loop::onRightButton()
{
    if (!m_paused && !m_parts->getLevel().isFinished())
        m_parts->undoLastOrder();
}

void Loop::blinkStorageSlots(const ResourceList& resources) { m_parts->blinkStorageSlots(resources); }

void Loop::openEscPanel() { openPanelWhenIdle(m_parts->getPanel(LoopParts::PANEL_ESC)); }

void Loop::openGuidePanel() { openPanelWhenIdle(m_parts->getPanel(LoopParts::PANEL_GUIDE)); }

bool Loop::hasGuide() const { return m_parts->hasGuidePages(); }

// Files are reloaded only when the reload cheat asked for it, and the flag is cleared so that a
// later restart does not repeat it. As in the two exits below, the result is set first and the
// fade-out then ends the loop, so the result is in place when the loop counts as finished.
void Loop::restartLevel()
{
    if (m_reloadOnRestart)
    {
        reloadLevelFiles();
        m_reloadOnRestart = false;
    }
    setResult(RESULT_RESTART);
    setState(STATE_FADE_OUT);
}

void Loop::exitToMap()
{
    setResult(RESULT_MAP);
    setState(STATE_FADE_OUT);
}

void Loop::exitToMenu()
{
    setResult(RESULT_MENU);
    setState(STATE_FADE_OUT);
}

bool Loop::isTutorialPanelShown() const { return m_parts->isTutorialPanelShown(); }

void Loop::showRestartTutorialPanel() { m_parts->showRestartTutorialPanel(); }

// Null before init has set the parts, as with the skill panel.
GoalPanel* Loop::getGoalPanel() const { return m_parts ? m_parts->getGoalPanel() : nullptr; }

SkillPanel* Loop::getSkillPanel() const { return m_parts ? m_parts->getSkillPanel() : nullptr; }

// The ambient player is updated even when there is no sound player. Without a terrain the sounds
// get the point (-1, -1) in place of the screen's centre in the world.
void Loop::updateListener()
{
    if (iAmbientPlayer* ambient = iAmbientPlayer::getInstance())
        ambient->update();
    cSoundPlayer* sounds = cSoundPlayer::getInstance();
    if (!sounds)
        return;
    const Terrain* terrain = m_parts ? m_parts->getTerrain() : nullptr;
    sounds->update(terrain ? terrain->screenCentreToWorld() : Vector2(-1.0f, -1.0f));
}

// A code added here must be removed in unregisterCheats with an equal delegate, or the cheat
// manager would keep a handler to a loop that is gone. The speed and trophy codes share one method
// each and differ only in the number they carry.
void Loop::registerCheats()
{
    cCheatManager* cheats = cCheatManager::getInstance();
    if (!cheats)
        return;
    cheats->registerCheat("R", new LoopHandler(this, &Loop::onReloadCheat));
    cheats->registerCheat("X", new LoopHandler(this, &Loop::onNextLevelCheat));
    cheats->registerCheat("Z", new LoopHandler(this, &Loop::onPreviousLevelCheat));
    cheats->registerCheat("A", new LoopHandler(this, &Loop::onResourcesCheat));
    for (int speed = 1; speed <= kSpeedCheats; ++speed)
        cheats->registerCheat(toString(speed), new NumberCheat(this, &Loop::onSpeedCheat, speed));
    for (int trophy = 0; trophy < kTrophyCheats; ++trophy)
        cheats->registerCheat(trophyCheatCode(trophy), new NumberCheat(this, &Loop::onTrophyCheat, trophy));
}

void Loop::unregisterCheats()
{
    cCheatManager* cheats = cCheatManager::getInstance();
    if (!cheats)
        return;
    cheats->unregisterCheat("R", new LoopHandler(this, &Loop::onReloadCheat));
    cheats->unregisterCheat("Z", new LoopHandler(this, &Loop::onPreviousLevelCheat));
    cheats->unregisterCheat("X", new LoopHandler(this, &Loop::onNextLevelCheat));
    cheats->unregisterCheat("A", new LoopHandler(this, &Loop::onResourcesCheat));
    for (int speed = 1; speed <= kSpeedCheats; ++speed)
        cheats->unregisterCheat(toString(speed), new NumberCheat(this, &Loop::onSpeedCheat, speed));
    for (int trophy = 0; trophy < kTrophyCheats; ++trophy)
        cheats->unregisterCheat(trophyCheatCode(trophy), new NumberCheat(this, &Loop::onTrophyCheat, trophy));
}

void Loop::onReloadCheat()
{
    // Set before the restart, which reads the flag and reloads the files at once, ahead of the
    // fade-out.
    m_reloadOnRestart = true;
    restartLevel();
}

void Loop::setCheatLevel(unsigned level)
{
    // The level number is only left in the preferences as text; the loop does not switch levels
    // itself but ends with a restart.
    if (iPrefs* prefs = iPrefs::getInstance())
        prefs->set(kCheatLevelKey, toString(level), iPrefs::kCurrentUser);
    restartLevel();
}

void Loop::onNextLevelCheat()
{
    // Nothing happens on the last level: with 40 levels, 39 leads to 40 and 40 stays.
    if (currentLevel() < levelCount())
        setCheatLevel(currentLevel() + 1);
}

void Loop::onPreviousLevelCheat()
{
    // Level 1 is the lowest, so going back works from level 2 on.
    if (currentLevel() >= 2)
        setCheatLevel(currentLevel() - 1);
}

void Loop::onResourcesCheat()
{
    // One unit of every resource for each use of the code.
    if (Storage* storage = Storage::getInstance())
        for (int resource = 0; resource < RESOURCE_COUNT; ++resource)
            storage->giveResource(eResource(resource), 1);
}

void Loop::onSpeedCheat(int speed) { iTime::getInstance()->setGameSpeed(float(speed)); }

void Loop::onTrophyCheat(int trophy) { awardTrophy(eTrophy(trophy)); }

} // namespace Game
