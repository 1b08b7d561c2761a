/*
 * Builds the list of folders and files that each stage needs, leaving the loading to the caller.
 * Some groups depend on the campaign, the level or the stored "#cutscene" at the moment of the
 * call, so these must be set before a group is requested.
 */
#include "app/StageResources.h"

#include "app/CommandLineModes.h"
#include "engine/base/Format.h"
#include "engine/base/iFileManager.h"
#include "engine/base/iPrefs.h"
#include "engine/base/iUserData.h"
#include "engine/platform/ContentPath.h"
#include "game/interface/GuidePanel.h"

unsigned storedCutscene()
{
    if (!iPrefs::getInstance()->hasKey("#cutscene", iPrefs::kCurrentUser))
        return 1;
    return readUnsigned(getPrefString("#cutscene", iPrefs::kCurrentUser)).value_or(1);
}

LoadList getCommonResources()
{
    LoadList group;
    for (const char* folder : {"config", "common", "fonts", "ce/config", "ce/common", "cursor"})
        group.addFolder(folder, true);
    return group;
}

LoadList getLogoResources()
{
    LoadList group;
    group.addFolder("branding", true);
    return group;
}

LoadList getSceneResources()
{
    LoadList group;
    // Not recursive, because that would bring in the folders of all the scenes instead of the one
    // added below.
    group.addFolder("cutscenes", false);
    group.addFolder("cutscenes/common", true);
    // Scene 3 gives "cutscenes/cutscene03".
    group.addFolder(RBS::format("cutscenes/cutscene%02d", storedCutscene()), true);
    return group;
}

LoadList getMenuResources()
{
    LoadList group;
    for (const char* folder : {"menu", "ce/menu", "ce/map", "upsell"})
        group.addFolder(folder, true);
    return group;
}

LoadList getMapResources()
{
    // Includes the current level's folder and start picture, so they are already loaded when that
    // level follows the map.
    LoadList group = getGameResources();
    group.addFolder(campaignContentPath("map"), true);
    return group;
}

LoadList getGameResources()
{
    LoadList group;
    group.addFolder("game", true);
    group.addFolder("ce/game", true);
    // The figures' and the effects' pictures, kept beside "game" in this data folder.
    group.addFolder("characters", true);
    group.addFolder("effects", true);
    group.addFolder(campaignContentPath("levels/%02d"), true);
    // Every level's guide page lies under "ce/game"; the level's guide panel loads its own.
    for (const RBS::String& picture : Game::GuidePanel::getAllPagePictures())
        group.leaveOut(picture);
    const unsigned level = currentLevel();
    const RBS::String shared = campaignContentPath("levels/pictures/start_%02d.png");
    // For level 7 this is "levels/07/start_07.png" behind the campaign's prefix.
    const RBS::String own = contentPrefix(currentCampaign()) + RBS::format("levels/%02d/start_%02d.png", level, level);
    iFileManager& files = *iFileManager::getInstance();
    // Only a picture that exists is added, since a file that cannot be loaded throws out of the
    // loader's update; a level with neither picture gets none.
    if (files.exists(shared))
        group.addFile(shared);
    else if (files.exists(own))
        group.addFile(own);
    return group;
}
