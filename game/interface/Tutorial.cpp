/*
 * Runs a level's tutorial as a state machine: a step waits in the pending list, may sit out a
 * delay, runs with its window and markers, then gives way to waiting or to the end. Start events
 * just set a flag on pending steps; update() later picks the first one that is ready. In play a
 * running step ends through its window, whose closed handler calls finishStep(). Indices link
 * steps, targets and markers, so m_steps is filled once and marker slots are nulled, not erased.
 */
#include "game/interface/Tutorial.h"

#include "engine/base/Format.h"
#include "engine/base/iFileManager.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iPlatform.h"
#include "engine/base/iPrefs.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iUserData.h"
#include "engine/platform/CheatManager.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "game/interface/TutorialArrow.h"
#include "game/interface/TutorialCircle.h"
#include "game/interface/TutorialFile.h"
#include "game/interface/TutorialPanel.h"
#include "game/objects/Object.h"
#include "game/world/EventManager.h"
#include "game/world/Input.h"
#include "game/world/Location.h"
#include "game/world/Skills.h"
#include "game/world/iLevel.h"
#include "game/world/iTrophyManager.h"
#include "game/world/iTutorialHints.h"
#include "game/world/iWorkplace.h"

#include <algorithm>

namespace Game {

namespace {

using TutorialHandler = MethodDelegate0<Tutorial, void>;
using PanelHandler = MethodDelegate1<Tutorial, void, cGamePanel*>;

bool tutorialWanted()
{
    const iPlatform* platform = iPlatform::getInstance();
    return !(platform && platform->hasCommandLineOption("-no-tutorial")) && currentCampaign() == 0;
}

RBS::String playerName()
{
    const iPrefs* prefs = iPrefs::getInstance();
    return prefs ? prefs->getUserName(iPrefs::kCurrentUser) : RBS::String();
}

} // namespace

Tutorial::Tutorial()
{
    m_window = UI::createControl<TutorialPanel>(levelControl());
    m_window->deinitialised.add(new PanelHandler(this, &Tutorial::onWindowDeinitialised));
    // C++ does not run the destructor of an object whose constructor throws, so the catch block
    // has to call tearDown() itself before passing the exception on.
    try
    {
        loadSteps();
        // With no steps, m_state keeps its initial STATE_FINISHED, so finished does not fire and
        // update() has nothing to do.
        if (!m_steps.empty())
        {
            addPendingStep(0);
            setState(STATE_WAITING);
            tryStartStep();
        }
        if (cCheatManager* cheats = cCheatManager::getInstance())
            cheats->registerCheat(kSkipCheat, new TutorialHandler(this, &Tutorial::skip));
    }
    catch (...)
    {
        // Nothing of a tutorial that failed to start stays subscribed or on screen.
        tearDown();
        throw;
    }
}

Tutorial::~Tutorial() { tearDown(); }

// finishStep() runs while the remaining steps are still pending, so a tutorial cut off midway goes
// back to STATE_WAITING and does not fire finished. The pending list is emptied after that, which
// removes the start listeners.
void Tutorial::tearDown()
{
    // The window no longer calls back: a running step finishes here.
    if (m_window)
    {
        m_window->deinitialised.remove(new PanelHandler(this, &Tutorial::onWindowDeinitialised));
        m_window->dismiss();
    }
    finishStep();
    while (!m_pending.empty())
        removePendingStep(m_pending.front());
    if (cCheatManager* cheats = cCheatManager::getInstance())
        cheats->unregisterCheat(kSkipCheat, new TutorialHandler(this, &Tutorial::skip));
    UI::deleteControl(m_window);
}

void Tutorial::loadSteps()
{
    // Level 3 gives "levels/03/tutorial.ini".
    const RBS::String name = RBS::format(TutorialFile::kPattern, currentLevel());
    iFileManager* files = iFileManager::getInstance();
    if (!tutorialWanted() || !files || !files->exists(name))
        return;
    TutorialFile file = readTutorialFile(*iResourceManager::getInstance()->getIni(name));
    for (const RBS::String& error : file.errors)
        writeLogLine("game", eLogLevel::Warning, error);
    m_steps = std::move(file.steps);
}

bool Tutorial::isMouseOver() const { return isWindowShown() && m_window->containsPoint(m_window->getMousePosition()); }

bool Tutorial::isWindowShown() const { return m_window && m_window->isActive() && m_window->isVisible(); }

void Tutorial::update(float timeStep)
{
    // Disabling freezes the delay and the start of new steps, but events are still noted:
    // onStartEvent() and onTargetEvent() do not look at m_enabled.
    if (!m_enabled)
        return;
    if (m_state == STATE_DELAY)
        tickStartDelay(timeStep);
    else if (m_state == STATE_WAITING)
    {
        const iTutorialHints* hints = iTutorialHints::getInstance();
        if (!hints || !hints->locksTutorial())
            tryStartStep();
    }
}

void Tutorial::setState(eState state)
{
    // Setting the same state again does nothing, which keeps finished from firing twice, for
    // instance when skip() is called after the end.
    if (state == m_state)
        return;
    m_state = state;
    if (state == STATE_FINISHED)
        finished.fire();
}

// Even with a delay, the chosen step leaves the pending list, its next steps start listening and
// its start commands run at once. Next steps can thus hear their start event while this one is
// delayed or shown, and eventCame remembers it.
void Tutorial::tryStartStep()
{
    const int index = findStartableStep();
    if (index < 0)
        return;
    m_currentStep = index;
    const TutorialStep& step = m_steps[size_t(index)];
    if (step.startDelay > 0.0f)
    {
        setState(STATE_DELAY);
        m_delay = step.startDelay;
        if (Input* input = Input::getInstance())
            input->setObjectFilter(true, RBS::String());
    }
    else
        beginStep();
    removePendingStep(index);
    for (const int canceled : step.canceledSteps)
        removePendingStep(canceled);
    for (auto next = step.nextSteps.rbegin(); next != step.nextSteps.rend(); ++next)
        addPendingStep(*next);
    for (const eScriptAction action : step.startCommands)
        runCommand(action);
}

int Tutorial::findStartableStep() const
{
    for (const int index : m_pending)
    {
        const TutorialStep& step = m_steps[size_t(index)];
        // EVENT_COUNT stands for "no start event" and an empty name for "no workplace needed"; a
        // step with neither condition can start at the first try.
        if ((step.startEvent == EVENT_COUNT || step.eventCame) &&
            (step.startObject.isEmpty() || isWorkplaceReady(step.startObject)))
            return index;
    }
    return -1;
}

bool Tutorial::isWorkplaceReady(const RBS::String& name) const
{
    const Location* world = Location::getInstance();
    const auto* workplace = world ? dynamic_cast<const iWorkplace*>(world->findObject(name)) : nullptr;
    return workplace && world->canOrderNow(*workplace);
}

// One listener per pending step, however often it stands in the list.
void Tutorial::addPendingStep(int index)
{
    // Looked up before the push; afterwards the index would be found every time and no listener
    // would be added.
    const bool listed = std::find(m_pending.begin(), m_pending.end(), index) != m_pending.end();
    m_pending.push_back(index);
    const TutorialStep& step = m_steps[size_t(index)];
    if (!listed && step.startEvent != EVENT_COUNT)
        listenToEvent(true, step.startEvent, step.startEventName, makeEventListener(this, &Tutorial::onStartEvent));
}

void Tutorial::removePendingStep(int index)
{
    // A canceled step may not be pending, and then has no listener to remove. All copies of an
    // index go together, to match its single listener: 2, 4, 2 becomes 4 after removing 2.
    if (std::erase(m_pending, index) == 0)
        return;
    const TutorialStep& step = m_steps[size_t(index)];
    if (step.startEvent != EVENT_COUNT)
        listenToEvent(false, step.startEvent, step.startEventName, makeEventListener(this, &Tutorial::onStartEvent));
}

void Tutorial::onStartEvent(eEvent event, const RBS::String& key, const ParamList&)
{
    // Sets the flag and leaves the start to update(), so m_pending does not change while this loop
    // walks it.
    for (const int index : m_pending)
    {
        TutorialStep& step = m_steps[size_t(index)];
        if (event == step.startEvent && (step.startEventName == EventManager::kAnyKey || step.startEventName == key))
            step.eventCame = true;
    }
}

void Tutorial::tickStartDelay(float timeStep)
{
    // A delay of 1.0 with frames of 0.4 leaves 0.6, then 0.2, then -0.2, so the step begins on the
    // third frame.
    m_delay -= timeStep;
    if (m_delay <= 0.0f)
        beginStep();
}

void Tutorial::beginStep()
{
    // Has to come before setClickFilter(): a TutorialHintStatic clears the object filter when it
    // closes and would wipe the filter of this step.
    if (iTutorialHints* hints = iTutorialHints::getInstance())
        hints->closeCurrentHint();
    const TutorialStep& step = m_steps[size_t(m_currentStep)];
    setState(STATE_RUNNING);
    if (!step.windowButton)
    {
        subscribeTargets(step, true);
        m_remainingTargets = int(step.targets.size());
    }
    setClickFilter(step);
    showStepWindow(step);
}

void Tutorial::setClickFilter(const TutorialStep& step) const
{
    Input* input = Input::getInstance();
    if (!input)
        return;
    if (step.lockedObjects == "*")
        input->setObjectFilter(true, step.unlockedObjects);
    else
        input->setObjectFilter(false, step.lockedObjects);
}

void Tutorial::showStepWindow(const TutorialStep& step)
{
    m_window->setup(step.windowPosition, formatTutorialText(step.windowText, playerName()), step.windowButton,
                    new TutorialHandler(this, &Tutorial::onWindowClosed));
    m_window->appear(true);
    if (!m_started)
    {
        m_started = true;
        started.fire();
    }
    showMarkers(step);
}

void Tutorial::showMarkers(const TutorialStep& step)
{
    UI::cControl* parent = levelControl();
    for (const TutorialArrowSpec& spec : step.arrows)
    {
        auto* arrow = UI::createControl<TutorialArrow>(parent);
        // Pushed in file order, because a target names its arrow by this index. Recording and
        // watching come before setup(), so removeMarkers() can still reach the arrow if setup()
        // throws.
        m_arrows.push_back(arrow);
        watchMarker(*arrow, true);
        arrow->setup(spec.position, spec.direction, spec.references);
        arrow->appear(false);
    }
    for (const TutorialCircleSpec& spec : step.circles)
    {
        auto* circle = UI::createControl<TutorialCircle>(parent);
        m_circles.push_back(circle);
        watchMarker(*circle, true);
        circle->setup(spec.position, spec.scale, spec.references);
        circle->appear(false);
    }
}

void Tutorial::watchMarker(TutorialMarker& marker, bool watch)
{
    auto* handler = new PanelHandler(this, &Tutorial::onMarkerDeinitialised);
    if (watch)
        marker.deinitialised.add(handler);
    else
        marker.deinitialised.remove(handler);
}

// Taken down with the level: the marker is no longer ours to touch.
void Tutorial::onMarkerDeinitialised(cGamePanel* marker)
{
    // Nulling keeps the other indices right: if arrow 0 of two goes, a target that refers to arrow
    // 1 still reaches it.
    const auto isGone = [marker](const cGamePanel* shown) { return shown == marker; };
    std::replace_if(m_arrows.begin(), m_arrows.end(), isGone, nullptr);
    std::replace_if(m_circles.begin(), m_circles.end(), isGone, nullptr);
}

// The targets are heard by event, whatever the key: one listener per event, so that one event
// never meets two targets.
void Tutorial::subscribeTargets(const TutorialStep& step, bool subscribe)
{
    for (size_t i = 0; i < step.targets.size(); ++i)
    {
        const eEvent event = step.targets[i].event;
        const auto first = std::find_if(step.targets.begin(), step.targets.end(),
                                        [event](const TutorialTarget& target) { return target.event == event; });
        // For events A, B, A the third target finds index 0 instead of 2 and is passed over.
        // Unsubscribing applies the same test and so matches what was added.
        if (size_t(first - step.targets.begin()) == i)
            listenToEvent(subscribe, event, EventManager::kAnyKey, makeEventListener(this, &Tutorial::onTargetEvent));
    }
}

void Tutorial::onTargetEvent(eEvent event, const RBS::String& key, const ParamList& params)
{
    if (m_state != STATE_RUNNING || m_currentStep < 0)
        return;
    // The first unmet target that fits takes the event and the loop ends, so two equal targets
    // need two events. An empty param accepts whatever the event carries.
    for (TutorialTarget& target : m_steps[size_t(m_currentStep)].targets)
    {
        if (target.done || event != target.event || !(target.name == EventManager::kAnyKey || target.name == key) ||
            !(target.param.isEmpty() || params.get(target.param) == target.value))
            continue;
        meetTarget(target);
        if (--m_remainingTargets < 1 && m_window)
        {
            // Without curves the step finishes inside the disappear: nothing of it is touched after.
            m_window->finishAnimation();
            m_window->disappear(true);
        }
        return;
    }
}

void Tutorial::meetTarget(TutorialTarget& target)
{
    // -1 means no marker, and a null slot is one taken down with the level. Each target releases
    // its marker once, against the reference count built up by readTargets().
    if (target.arrow >= 0 && size_t(target.arrow) < m_arrows.size() && m_arrows[size_t(target.arrow)])
        m_arrows[size_t(target.arrow)]->release();
    if (target.circle >= 0 && size_t(target.circle) < m_circles.size() && m_circles[size_t(target.circle)])
        m_circles[size_t(target.circle)]->release();
    target.done = true;
}

void Tutorial::onWindowClosed() { finishStep(); }

// The level is being taken down: the window goes with it.
void Tutorial::onWindowDeinitialised(cGamePanel*)
{
    // Clearing the handlers keeps the departing window from calling finishStep(); the step itself
    // is left current for tearDown() to finish.
    m_window->closed.clear();
    m_window = nullptr;
}

void Tutorial::finishStep()
{
    if (m_currentStep < 0)
        return;
    const TutorialStep& step = m_steps[size_t(m_currentStep)];
    // A step still in its delay has not subscribed its targets yet.
    if (m_state == STATE_RUNNING && !step.windowButton)
        subscribeTargets(step, false);
    if (Input* input = Input::getInstance())
        input->clearObjectFilter();
    removeMarkers();
    m_currentStep = -1;
    // Commands run before the state changes, so listeners of finished see the timer, enemies and
    // production as the last step left them.
    for (const eScriptAction action : step.finishCommands)
        runCommand(action);
    setState(m_pending.empty() ? STATE_FINISHED : STATE_WAITING);
}

void Tutorial::removeMarkers()
{
    std::vector<TutorialMarker*> markers(m_arrows.begin(), m_arrows.end());
    markers.insert(markers.end(), m_circles.begin(), m_circles.end());
    // Lists are emptied and handlers taken off before remove(), so a marker going away does not
    // call back into onMarkerDeinitialised().
    m_arrows.clear();
    m_circles.clear();
    for (TutorialMarker* marker : markers)
        if (marker)
        {
            watchMarker(*marker, false);
            marker->remove();
        }
}

void Tutorial::runCommand(eScriptAction action)
{
    switch (action)
    {
    case SCRIPT_ACTION_START_TIMER:
    case SCRIPT_ACTION_STOP_TIMER:
        m_timerEnabled = action == SCRIPT_ACTION_START_TIMER;
        break;
    case SCRIPT_ACTION_ACTIVATE_INFINITE_SKILLS:
        if (Skills* skills = Skills::getInstance())
            skills->makeInfinite();
        break;
    case SCRIPT_ACTION_ENABLE_ENEMIES:
    case SCRIPT_ACTION_DISABLE_ENEMIES:
        m_enemiesEnabled = action == SCRIPT_ACTION_ENABLE_ENEMIES;
        break;
    case SCRIPT_ACTION_GIVE_TROPHY:
        if (iTrophyManager* trophies = iTrophyManager::getInstance())
            trophies->award(TROPHY_DILIGENT_APPRENTICE);
        break;
    case SCRIPT_ACTION_BOOST_PRODUCTION:
    case SCRIPT_ACTION_UNBOOST_PRODUCTION:
        m_productionBoosted = action == SCRIPT_ACTION_BOOST_PRODUCTION;
        break;
    default:
        break;
    }
}

void Tutorial::skip()
{
    // Emptied first, so that finishStep() ends in STATE_FINISHED instead of waiting for another
    // step.
    while (!m_pending.empty())
        removePendingStep(m_pending.front());
    // A shown window ends its step through the closed handler, a delayed step has no window up yet
    // and is finished directly, and with neither just the state changes.
    if (isWindowShown())
    {
        m_window->finishAnimation();
        m_window->disappear(true);
    }
    else if (m_state == STATE_DELAY)
        finishStep();
    else
        setState(STATE_FINISHED);
    m_timerEnabled = true;
    m_enemiesEnabled = true;
    m_productionBoosted = false;
}

} // namespace Game
