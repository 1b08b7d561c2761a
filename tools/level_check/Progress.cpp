/*
 * Sets up the managers over a data folder, moves a new player to the wanted campaign and level,
 * and prints what the managers answer for it.
 */
#include "tools/level_check/Progress.h"

#include "app/LevelManager.h"
#include "app/SceneManager.h"
#include "app/TipManager.h"
#include "app/UserData.h"
#include "engine/base/Format.h"
#include "engine/files/FileManager.h"
#include "engine/files/ResourceManager.h"
#include "engine/files/StringManager.h"

#include <cstdio>
#include <string>

namespace {

// Negative numbers stand for no scene; 0 is a scene like the others.
std::string sceneText(int scene) { return scene < 0 ? "none" : std::to_string(scene); }

} // namespace

int printProgress(const std::filesystem::path& dataFolder, unsigned campaign, unsigned level)
{
    // Splits the folder into its last part and its parent: "build/data" gives "data" and "build".
    // Declared first, it is destroyed last, after the managers.
    cFileManager files(RBS::String::fromUtf8(dataFolder.filename().string()), "arf",
                       RBS::String::fromUtf8(dataFolder.parent_path().string()));
    cStringManager strings;
    cResourceManager resources;
    UserData user;
    // Made at start-up, in the normal campaign.
    LevelManager levels;
    SceneManager scenes;
    TipManager tips;
    user.setCampaign(eCampaign(campaign));
    user.setCurrentLevel(int(level));
    const int number = int(level);
    std::printf("campaign %s, level %u, a fresh player\n", toString(user.getCampaign()).toUtf8().c_str(), level);
    std::printf("level counts: normal %u, extra %u\n", levels.getLevelCount(CAMPAIGN_NORMAL),
                levels.getLevelCount(CAMPAIGN_EXTRA));
    std::printf("cut-scenes: before %s, after %s\n", sceneText(scenes.getSceneBeforeLevel(number)).c_str(),
                sceneText(scenes.getSceneAfterLevel(number)).c_str());
    std::printf("first three tips:\n");
    for (int shown = 0; shown < 3; ++shown)
    {
        // The number is peeked before getTip hands out the text, so that both belong to the same
        // tip.
        const unsigned tip = tips.peekTip(number);
        const std::string text = tips.getTip(number).toUtf8();
        // Zero means no tip, and the text fetched is then ignored.
        if (tip == 0)
            std::printf("  none\n");
        else
            std::printf("  tip %u: %s\n", tip, text.c_str());
    }
    return 0;
}
