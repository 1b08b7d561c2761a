/*
 * Builds the table from which the switch takes each stage's creator, resource list and listener
 * step. The rows must keep the order of eLoop, since the id is the index; the empty first row is
 * LOOP_NONE.
 */
#include "app/StageResources.h"
#include "app/StageTable.h"

#include "app/logo/LogoLoop.h"
#include "app/map/MapLoop.h"
#include "app/menu/MenuLoop.h"
#include "app/scene/SceneLoop.h"
#include "game/world/Loop.h"

namespace {

// The cast is unchecked, so this function belongs only in the Game::Loop row.
void updateLevelListener(UI::cControl* stage) { static_cast<Game::Loop*>(stage)->updateListener(); }

} // namespace

const StageTable& getStageTable()
{
    // Each stage's row comes with the stage.
    static const StageTable stages = {{
        {},
        {&createStage<Logo::Loop>, &Logo::Loop::getResources, nullptr},
        {&createStage<Scene::Loop>, &Scene::Loop::getResources, nullptr},
        {&createStage<Menu::Loop>, &Menu::Loop::getResources, nullptr},
        {&createStage<Map::Loop>, &Map::Loop::getResources, nullptr},
        {&createStage<Game::Loop>, &getGameResources, &updateLevelListener},
    }};
    return stages;
}
