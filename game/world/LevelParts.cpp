/*
 * Builds the objects one level is played with, passes the loop's commands on to them and takes the
 * owned ones down again. build() runs first: the bus, the level, the managers, the world with its
 * input, the optional tutorial parts, then the panels. After that showPlayPanels, step, setPaused
 * and the queries work on the pointers that build() stored. Parts that depend on a maker or on a
 * file may stay null, and their users here test for that. deleteManagers ends the use of the
 * managers, while the bus lives until the destructor.
 */
#include "game/world/LevelParts.h"

#include "engine/base/iFileManager.h"
#include "engine/platform/ContentPath.h"
#include "engine/ui/ControlFactory.h"
#include "game/interface/ClickTextPanel.h"
#include "game/interface/ContinuePanel.h"
#include "game/interface/EscPanel.h"
#include "game/interface/FailPanel.h"
#include "game/interface/Frame.h"
#include "game/interface/GoalPanel.h"
#include "game/interface/GuidePanel.h"
#include "game/interface/SkillPanel.h"
#include "game/interface/StartPanel.h"
#include "game/interface/StoragePanel.h"
#include "game/objects/ObjectLoader.h"
#include "game/world/Artifacts.h"
#include "game/world/BoostCalculator.h"
#include "game/world/CustomScenes.h"
#include "game/world/EventManager.h"
#include "game/world/Input.h"
#include "game/world/Level.h"
#include "game/world/Location.h"
#include "game/world/Makers.h"
#include "game/world/Skills.h"
#include "game/world/SoundQueue.h"
#include "game/world/Storage.h"
#include "game/world/iTutorial.h"
#include "game/world/iTutorialHints.h"

#include <initializer_list>

namespace Game {

namespace {

// Off: disabled and deactivated; on: enabled and activated.
void switchControl(UI::cControl* control, bool on)
{
    // Null is accepted because setPaused passes optional panels through here without testing them
    // itself.
    if (!control)
        return;
    control->setEnabled(on);
    control->setActive(on);
}

} // namespace

LevelParts::LevelParts() = default;

LevelParts::~LevelParts()
{
    // The managers go first so that the bus still exists while they are destroyed. If the loop has
    // called deleteManagers before, this second call finds empty pointers and does nothing. The
    // controls are not touched, as they are the loop's children.
    deleteManagers();
    m_bus.reset();
}

void LevelParts::build(UI::cControl& loop)
{
    m_bus = std::make_unique<EventManager>();
    m_level = UI::createControl<Level>(&loop);
    // The managers must exist before the location: its init creates the objects through the
    // ObjectLoader singleton, without a null test, and may switch off a skill in Skills.
    buildManagers();
    m_location = UI::createControl<Location>(&loop);
    m_input = UI::createControl<Input>(&loop);
    const Makers& makers = Makers::get();
    // A maker may be empty. The member then stays null, and step, setPaused and isMouseOverPanels
    // leave that part out.
    if (makers.tutorial)
        m_tutorial = makers.tutorial(&loop);
    if (makers.tutorialHints)
        m_hints = makers.tutorialHints(&loop);
    m_customScenes = std::make_unique<CustomScenes>();
    buildPanels(loop);
}

void LevelParts::buildManagers()
{
    m_storage = std::make_unique<Storage>();
    m_skills = std::make_unique<Skills>();
    m_artifacts = std::make_unique<Artifacts>();
    m_objectLoader = std::make_unique<ObjectLoader>();
    m_boosts = std::make_unique<BoostCalculator>();
    m_soundQueue = std::make_unique<SoundQueue>();
}

// The fail panel is made with the others but never opened: a level never ends lost.
void LevelParts::buildPanels(UI::cControl& loop)
{
    const Makers& makers = Makers::get();
    // Slots of m_panels that are not filled here stay null, so getPanel can return null, for
    // example for PANEL_GUIDE when the guide file does not exist.
    m_panels[PANEL_ESC] = UI::createControl<EscPanel>(&loop);
    m_panels[PANEL_START] = UI::createControl<StartPanel>(&loop);
    m_panels[PANEL_CONTINUE] = UI::createControl<ContinuePanel>(&loop);
    // No pointer is kept, since nothing here uses this panel after it is made.
    UI::createControl<FailPanel>(&loop);
    if (iFileManager::getInstance()->exists(kGuideIni))
    {
        // Kept twice: the typed pointer serves hasGuidePages, the slot serves getPanel.
        m_guidePanel = UI::createControl<GuidePanel>(&loop);
        m_panels[PANEL_GUIDE] = m_guidePanel;
    }
    m_storagePanel = UI::createControl<StoragePanel>(&loop);
    m_goalPanel = UI::createControl<GoalPanel>(&loop);
    m_skillPanel = UI::createControl<SkillPanel>(&loop);
    if (makers.skipTutorialPanel)
        m_skipTutorialPanel = makers.skipTutorialPanel(&loop);
    if (makers.restartTutorialPanel)
        m_restartTutorialPanel = makers.restartTutorialPanel(&loop);
    m_clickTextPanel = UI::createControl<ClickTextPanel>(&loop);
    UI::createControl<Frame>(&loop);
    // Their files show them; they appear when the level waits for its first click.
    for (cGamePanel* panel :
         std::initializer_list<cGamePanel*>{m_storagePanel, m_goalPanel, m_skillPanel, m_clickTextPanel})
        panel->hide();
}

void LevelParts::buildStartTutorialPanel(UI::cControl& loop)
{
    const RBS::String file = campaignContentPath(kStartMessage);
    // Both the maker and the message file are needed. If either is absent, the slot stays null and
    // the level has no start tutorial panel.
    const auto& maker = Makers::get().startTutorialPanel;
    if (maker && iFileManager::getInstance()->exists(file))
        m_panels[PANEL_START_TUTORIAL] = maker(&loop, file);
}

void LevelParts::deleteManagers()
{
    // Each pointer is null afterwards, so a repeated call is harmless. step() must not follow,
    // because it uses the skills and the sound queue without a test.
    m_soundQueue.reset();
    m_storage.reset();
    m_skills.reset();
    m_customScenes.reset();
    m_tutorial.reset();
    m_hints.reset();
    m_artifacts.reset();
    m_objectLoader.reset();
    m_boosts.reset();
}

// Needs build() to have run, as does isLevelReady; getTerrain alone also answers before the
// location exists, with null.
iLevel& LevelParts::getLevel() const { return *m_level; }

bool LevelParts::isLevelReady() const { return m_level->isReady(); }

Terrain* LevelParts::getTerrain() const { return m_location ? m_location->getTerrain() : nullptr; }

void LevelParts::showPlayPanels()
{
    // Brings back the four panels that buildPanels hid; the huts blink until hideClickText.
    m_storagePanel->appear(false);
    m_goalPanel->appear(false);
    m_skillPanel->appear(false);
    m_clickTextPanel->appear(false);
    m_location->startHutsBlinking();
}

void LevelParts::hideClickText()
{
    // The click may come while the text is still appearing, so that animation is ended before the
    // disappearing starts.
    m_clickTextPanel->finishAnimation();
    m_clickTextPanel->disappear(false);
    m_location->stopHutsBlinking();
}

void LevelParts::celebrate()
{
    m_location->celebrate();
    m_goalPanel->flyMedalScore();
}

void LevelParts::step(float frameTime)
{
    // Steps the owned parts that need time. The level, the location and the panels are controls
    // and get their updates as children of the loop.
    m_skills->update(frameTime);
    if (m_tutorial)
        m_tutorial->update(frameTime);
    if (m_hints)
        m_hints->update(frameTime);
    m_soundQueue->update(frameTime);
}

void LevelParts::setPaused(bool paused)
{
    // The storage and goal panels lose only their enabled state and stay active, whereas the
    // controls given to switchControl change both.
    const bool on = !paused;
    for (UI::cControl* control : std::initializer_list<UI::cControl*>{m_level, m_input, m_location})
        switchControl(control, on);
    if (m_tutorial)
        m_tutorial->setEnabled(on);
    if (m_hints)
        m_hints->setEnabled(on);
    m_storagePanel->setEnabled(on);
    m_goalPanel->setEnabled(on);
    for (UI::cControl* control : std::initializer_list<UI::cControl*>{m_skillPanel, m_skipTutorialPanel,
                                                                      m_restartTutorialPanel, m_clickTextPanel})
        switchControl(control, on);
}

bool LevelParts::isMouseOverPanels() const
{
    // The click text panel and the skip and restart tutorial panels do not count as panels here.
    return m_storagePanel->isMouseOver() || m_goalPanel->isMouseOver() || m_skillPanel->isMouseOver() ||
           (m_tutorial && m_tutorial->isMouseOver()) || (m_hints && m_hints->isMouseOver());
}

void LevelParts::click() { m_input->onClick(); }

void LevelParts::undoLastOrder() { m_input->undoLastOrder(); }

void LevelParts::blinkStorageSlots(const ResourceList& resources) { m_storagePanel->blinkSlots(resources); }

bool LevelParts::hasGuidePages() const { return m_guidePanel && m_guidePanel->hasPages(); }

bool LevelParts::isTutorialPanelShown() const
{
    // Either panel may be null, which counts as not shown.
    return (m_skipTutorialPanel && m_skipTutorialPanel->isVisible()) ||
           (m_restartTutorialPanel && m_restartTutorialPanel->isVisible());
}

void LevelParts::showRestartTutorialPanel()
{
    if (m_restartTutorialPanel)
        m_restartTutorialPanel->appear(false);
}

} // namespace Game
