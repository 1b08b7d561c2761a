// Reads arbitrary bytes as a whole level file and builds the world from it on the sample level's
// configuration (its buildings and the ghost, trader, wizard and cyclops camps too) and pictures:
// terrain, caustics, roads and objects. A file either builds a world whose objects stand in draw
// order under the terrain, or is refused with an error; either way, once the world is taken down
// no control is left.
#include "FuzzCheck.h"
#include "tests/common/TestPaths.h"

#include "engine/base/Exception.h"
#include "game/objects/Object.h"
#include "game/world/Terrain.h"
#include "tests/common/LevelHost.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Layers ascend, then y (a y that is no number sorts last); the indices count from 0.
void checkDrawOrder(const Game::Location& world)
{
    const std::vector<Game::Object*>& objects = world.getObjects();
    for (size_t index = 0; index < objects.size(); ++index)
    {
        const Game::Object& object = *objects[index];
        fuzz::check(object.getDepthIndex() == index);
        fuzz::check(object.getParent() == world.getTerrain());
        if (index == 0)
            continue;
        const Game::Object& before = *objects[index - 1];
        fuzz::check(before.getLayer() <= object.getLayer());
        if (before.getLayer() == object.getLayer() && !std::isnan(object.getPosition().y))
            fuzz::check(!(before.getPosition().y > object.getPosition().y));
    }
}

// The sample level's configuration with its buildings and the figures met by the road.
test::LevelHost& sampleHost()
{
    static test::LevelHost host(std::string(test::kSourceRoot) + "/assets");
    static const bool buildings = [] {
        host.addSampleBuildings();
        host.addSampleNpcs();
        return true;
    }();
    (void)buildings;
    return host;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    test::LevelHost& host = sampleHost();
    try
    {
        host.resources.addXml(test::kSampleLevel, std::string(reinterpret_cast<const char*>(data), size));
    }
    catch (const Debug::Exception&)
    {
        return 0;
    }
    try
    {
        checkDrawOrder(host.openWorld());
    }
    catch (const Debug::Exception&)
    {
        fuzz::check(!Game::Location::getInstance() || Game::Location::getInstance()->getObjects().empty());
    }
    host.closeWorld();
    fuzz::check(host.liveControls() == 0);
    return 0;
}
