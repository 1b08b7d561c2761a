/*
 * Builds the test screen under this stage with the dialog buttons as the screen's child, opens it
 * in the general loop, then starts the fade and the menu music.
 */
#include "tests/app/showcase/screen/StandInStage.h"

#include "app/GeneralLoop.h"
#include "engine/base/iStringManager.h"
#include "engine/sound/MusicPlayer.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/Fade.h"
#include "tests/app/showcase/screen/TestDialogButtons.h"
#include "tests/app/showcase/screen/TestScreen.h"

void cStandInStage::init()
{
    // The cast is unchecked, so the loop instance must be a cGeneralLoop.
    auto& loop = static_cast<cGeneralLoop&>(*iGeneralLoop::getInstance());
    // Added before the screen is created, because its texts come from this table.
    iStringManager::getInstance()->addFile(kStringsFile, false);
    auto* screen = UI::createControl<cTestScreen>(this);
    UI::createControl<cTestDialogButtons>(screen, loop);
    show();
    enable();
    activate();
    loop.openWindow(screen);
    Fade::fadeIn(0.0f);
    cMusicPlayer::getInstance()->setMode(cMusicPlayer::MODE_MENU, true);
}

LoadList cStandInStage::getResources()
{
    LoadList group;
    group.addFolder("pictures", true);
    return group;
}
