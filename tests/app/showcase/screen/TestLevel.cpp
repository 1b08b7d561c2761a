/*
 * Plays the part of a running level so that the level panels can be opened from a row of test
 * buttons. init loads the level's files, then makes the event bus, the stock and the goals, and
 * only then the panels and the buttons. A button click goes through openPanel to the general
 * loop's window handling. Two flags carry the start sequence: update waits for the start panel to
 * finish and shows the click text, and the next mouse release hides it. Requests to leave the
 * level end in tellExit and change nothing else.
 */
#include "tests/app/showcase/screen/TestLevel.h"

#include "app/LoadList.h"
#include "engine/base/Delegate.h"
#include "engine/base/Format.h"
#include "engine/base/iFileManager.h"
#include "engine/base/iGeneralLoop.h"
#include "engine/base/iIni.h"
#include "engine/base/iLogManager.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iUserData.h"
#include "engine/base/iXml.h"
#include "engine/platform/ContentPath.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlLayout.h"
#include "engine/ui/Text.h"
#include "game/interface/ClickTextPanel.h"
#include "game/interface/ContinuePanel.h"
#include "game/interface/EscPanel.h"
#include "game/interface/FailPanel.h"
#include "game/interface/Frame.h"
#include "game/interface/GuidePanel.h"
#include "game/interface/StartPanel.h"
#include "game/world/EventManager.h"
#include "game/world/Storage.h"

namespace {

constexpr const char* kLayout = "config/test_level.ini";
constexpr const char* kGuideIni = "ce/config/game/panel_guide.ini";
// The test screen is a window (window depths start at 8500): the stand-in's panels, at depths of 3900
// to 5000 in their files, go over it from here, so that a closing panel and the click-to-start text
// show above the screen.
constexpr float kOverTheScreen = 4400.0f;

using ButtonDelegate = MethodDelegate1<cTestLevel, void, UI::iButton*>;
using ClickDelegate = MethodDelegate0<cTestLevel, void>;

const iIni& layoutIni() { return *iResourceManager::getInstance()->getIni(kLayout); }

} // namespace

// The depth is set before init, so it is already in place when the panels are made as children.
cTestLevel* cTestLevel::create(UI::cControl* screen)
{
    auto* level = new cTestLevel(screen->getParent(), screen);
    level->setDepth(kOverTheScreen);
    level->init();
    return level;
}

cTestLevel::cTestLevel(UI::cControl* parent, UI::cControl* screen) : UI::cControl(parent), m_screen(screen) {}

cTestLevel::~cTestLevel()
{
    // m_goals belongs to a base class and would be destroyed after m_bus, a member of this class.
    // Clearing it here lets the goals go while the bus still exists.
    m_goals.clear();
    iResourceManager* resources = iResourceManager::getInstance();
    for (const RBS::String& file : m_files)
        resources->unload(file);
}

void cTestLevel::init()
{
    // Comes first because the goals below are read from the level's xml and the panels are built
    // after it.
    loadGroup();
    m_bus = std::make_unique<Game::EventManager>();
    // A stock that already exists is used as it is, and m_store stays null.
    if (!Game::Storage::getInstance())
        m_store = std::make_unique<Game::Storage>();
    m_goals.load(
        iResourceManager::getInstance()->getXml(campaignContentPath("levels/%02d/level.xml"))->getChild("goals"));
    m_goals.update();
    show();
    enable();
    activate();
    makePanels();
    bindRow();
    addKeyListener(eControl::MouseLeftUp, new ClickDelegate(this, &cTestLevel::onClick));
}

void cTestLevel::deinit()
{
    // The delegate given to addKeyListener was not kept, so an equal one with the same object and
    // method names the listener to remove.
    removeKeyListener(eControl::MouseLeftUp, new ClickDelegate(this, &cTestLevel::onClick));
    UI::cControl::deinit();
}

// The level loop's group, but only the interface's pictures of the game folders.
void cTestLevel::loadGroup()
{
    LoadList group;
    group.addFolder("game/interface", true);
    group.addFolder("ce/game/interface", true);
    group.addFolder(campaignContentPath("levels/%02d"), true);
    for (const char* picture : {"levels/pictures/start_%02d.png", "levels/%02d/start_%02d.png"})
    {
        // The level number is passed twice for the pattern that has two places. Level 3 gives
        // "levels/pictures/start_03.png" and "levels/03/start_03.png" after the campaign's prefix.
        const RBS::String path =
            contentPrefix(currentCampaign()) + RBS::format(picture, currentLevel(), currentLevel());
        // Either place may lack the picture, so only a path that exists joins the group.
        if (iFileManager::getInstance()->exists(path))
            group.addFile(path);
    }
    iResourceManager& resources = *iResourceManager::getInstance();
    for (const RBS::String& file : collectGroupFiles(group))
    {
        resources.load(file);
        // Noted only after the load has returned, so m_files lists just what the destructor has to
        // unload.
        m_files.push_back(file);
    }
}

void cTestLevel::makePanels()
{
    UI::createControl<Game::Frame>(this);
    m_start = UI::createControl<Game::StartPanel>(this);
    m_esc = UI::createControl<Game::EscPanel>(this);
    m_fail = UI::createControl<Game::FailPanel>(this);
    m_continue = UI::createControl<Game::ContinuePanel>(this);
    // Without the file m_guide stays null, which openPanel and hasGuide both accept.
    if (iFileManager::getInstance()->exists(kGuideIni))
        m_guide = UI::createControl<Game::GuidePanel>(this);
    m_clickText = UI::createControl<Game::ClickTextPanel>(this);
}

// The buttons and the exit text are children of the screen, while their handlers are here. The row
// is therefore covered together with the screen when a panel opens over it.
void cTestLevel::bindRow()
{
    addRowButton("START_BUTTON")->clicked.add(new ButtonDelegate(this, &cTestLevel::onStart));
    addRowButton("PAUSE_BUTTON")->clicked.add(new ButtonDelegate(this, &cTestLevel::onPause));
    addRowButton("FAIL_BUTTON")->clicked.add(new ButtonDelegate(this, &cTestLevel::onFail));
    addRowButton("GUIDE_BUTTON")->clicked.add(new ButtonDelegate(this, &cTestLevel::onGuide));
    addRowButton("COMPLETE_BUTTON")->clicked.add(new ButtonDelegate(this, &cTestLevel::onComplete));
    m_exitText = UI::createControl<UI::cText>(m_screen);
    m_exitText->load(layoutIni(), "EXIT_TEXT");
}

UI::iButton* cTestLevel::addRowButton(const char* section)
{
    return UI::iButton::create(m_screen, layoutIni(), section);
}

void cTestLevel::openPanel(cGamePanel* panel)
{
    // A null, visible or unready panel is skipped, so a second click cannot open the same window
    // twice.
    if (panel && !panel->isVisible() && panel->isReady())
        iGeneralLoop::getInstance()->openWindow(panel);
}

void cTestLevel::update()
{
    if (m_startOpen && m_start->isFinished())
    {
        // Cleared at once so that the click text appears once for each opening, not on every frame
        // after the panel has finished.
        m_startOpen = false;
        m_waitingForClick = true;
        m_clickText->appear(false);
    }
    UI::cControl::update();
}

void cTestLevel::onClick()
{
    // The listener hears each release of the left button, so releases outside the waiting phase
    // are dropped here.
    if (!m_waitingForClick)
        return;
    m_waitingForClick = false;
    m_clickText->disappear(false);
}

// MEDAL_NONE is the last value of the cycle, so the remainder turns the step after it into 0.
// m_medal starts at MEDAL_NONE, and the first completion therefore gives gold.
void cTestLevel::takeNextMedal() { m_medal = eMedal((int(m_medal) + 1) % (MEDAL_NONE + 1)); }

void cTestLevel::onStart(UI::iButton*)
{
    if (m_start->isVisible())
        return;
    openPanel(m_start);
    m_startOpen = true;
}

void cTestLevel::onPause(UI::iButton*) { openEscPanel(); }

void cTestLevel::onFail(UI::iButton*) { openPanel(m_fail); }

void cTestLevel::onGuide(UI::iButton*) { openGuidePanel(); }

void cTestLevel::onComplete(UI::iButton*)
{
    // The same conditions as in openPanel, tested beforehand so that a click that opens nothing
    // does not use up a medal.
    if (m_continue->isVisible() || !m_continue->isReady())
        return;
    // Moved on before the panel opens, so that getMedal already answers with the new one.
    takeNextMedal();
    openPanel(m_continue);
}

void cTestLevel::openEscPanel() { openPanel(m_esc); }

void cTestLevel::openGuidePanel() { openPanel(m_guide); }

bool cTestLevel::hasGuide() const { return m_guide && m_guide->hasPages(); }

void cTestLevel::restartLevel() { tellExit("test_level_restart"); }

void cTestLevel::exitToMap() { tellExit("test_level_map"); }

void cTestLevel::exitToMenu() { tellExit("test_level_menu"); }

void cTestLevel::tellExit(const char* key)
{
    // The text looks the key up, while the log line gets the key itself.
    m_exitText->setTextByKey(key);
    writeLogLine("game", eLogLevel::Notice, RBS::format("The test level's loop was asked: %1%", key));
}
