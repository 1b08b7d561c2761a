/*
 * Stages the campaign map: init builds the panel and the screen frame as children and opens the
 * cheats, deinit closes the cheats and saves the progress. In between, the panel ends the stage by
 * setting a result and then the finished flag on this loop, and the reload cheat ends it the same
 * way.
 */
#include "app/map/MapLoop.h"

#include "app/StageResources.h"
#include "app/map/MapPanel.h"
#include "engine/base/Time.h"
#include "engine/base/iCursor.h"
#include "engine/base/iGeneralLoop.h"
#include "engine/base/iInput.h"
#include "engine/platform/CheatManager.h"
#include "engine/platform/ReloadConfigResources.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/Fade.h"
#include "engine/ui/ScreenFrame.h"

namespace Map {

namespace {

constexpr const char* kReloadCheat = "R";
constexpr const char* kOpenLevelsCheat = "O";
constexpr float kFadeClear = 255.0f;

using Cheat = MethodDelegate0<Loop, void>;

} // namespace

LoadList Loop::getResources() { return getMapResources(); }

void Loop::init()
{
    if (iInput* input = iInput::getInstance())
        input->flush();
    setTimer(iTime::getInstance()->getTimer("map_timer"));
    iCursor::getInstance()->setMode(0);
    iCursor::getInstance()->show();
    m_panel = UI::createControl<MapPanel>(this);
    m_screenFrame = UI::createControl<cScreenFrame>(this);
    // MapPanel::init leaves the panel hidden, disabled and inactive, so the map stays unseen until
    // this call.
    m_panel->appear(true);
    Fade::setValue(kFadeClear);
    registerCheats();
    show();
    enable();
    activate();
}

void Loop::deinit()
{
    unregisterCheats();
    iCursor::getInstance()->hide();
    iGeneralLoop::getInstance()->saveProgress();
    UI::cControl::deinit();
}

void Loop::registerCheats()
{
    cCheatManager& cheats = *cCheatManager::getInstance();
    cheats.registerCheat(kReloadCheat, new Cheat(this, &Loop::onReloadCheat));
    cheats.registerCheat(kOpenLevelsCheat, new Cheat(this, &Loop::onOpenLevelsCheat));
}

void Loop::unregisterCheats()
{
    if (cCheatManager* cheats = cCheatManager::getInstance())
    {
        // The registered delegates are not kept, so equal ones are built here; object and method
        // must match those in registerCheats.
        cheats->unregisterCheat(kReloadCheat, new Cheat(this, &Loop::onReloadCheat));
        cheats->unregisterCheat(kOpenLevelsCheat, new Cheat(this, &Loop::onOpenLevelsCheat));
    }
}

void Loop::onReloadCheat()
{
    // The configs are read again before the stage ends, so that the map shown next can start from
    // them.
    reloadConfigResources();
    setResult(2);
    setFinished(true);
}

void Loop::onOpenLevelsCheat() { m_panel->unlockAllLevels(); }

} // namespace Map
