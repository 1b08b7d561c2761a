// Runs arbitrary bytes as a level script on the first sample level: the level rules with its goals,
// the stock, the event bus and the world of its buildings and obstacles. Whatever the lines say
// (unknown words, missing targets, scripts that cause each other), the run returns, and once the
// world and the level are taken down no control is left.
#include "FuzzCheck.h"
#include "tests/common/TestPaths.h"

#include "engine/base/Exception.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "game/interface/GoalFactory.h"
#include "game/world/EventManager.h"
#include "game/world/Level.h"
#include "game/world/ScriptManager.h"
#include "game/world/Storage.h"
#include "tests/common/LevelHost.h"

#include <cstdint>
#include <memory>
#include <string>

namespace {

const std::string kAssets = std::string(test::kSourceRoot) + "/assets";

// The sample level's configuration, its buildings and its level file, read once.
test::LevelHost& sampleHost()
{
    static test::LevelHost host(kAssets);
    static const bool ready = [] {
        host.addSampleBuildings();
        host.resources.addIni("config/game/common.ini", test::readFile(kAssets + "/config/game/common.ini"));
        host.resources.addXml(test::kSampleLevel, test::readFile(kAssets + "/" + test::kSampleLevel));
        // What a cleared obstacle shows as it falls apart.
        host.resources.addCurveSet("config/game/effects/effects.curve",
                                   test::readFile(kAssets + "/config/game/effects/effects.curve"));
        for (const char* picture : {"effects/debris.png", "effects/leaf.png"})
            host.resources.addTexture(picture, 16, 16);
        Game::registerGoalTypes();
        return true;
    }();
    (void)ready;
    return host;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    test::LevelHost& host = sampleHost();
    Game::EventManager bus;
    auto storage = std::make_unique<Game::Storage>();
    auto* level = UI::createControl<Game::Level>(nullptr);
    host.openWorld();
    try
    {
        Game::ScriptManager::run(RBS::String::fromUtf8(std::string(reinterpret_cast<const char*>(data), size)));
    }
    catch (const Debug::Exception& e)
    {
        fprintf(stderr, "SCRIPTERR %s\n", e.getMessage().toUtf8().c_str());
    }
    host.closeWorld();
    UI::deleteControl(level);
    UI::flushDeletedControls();
    storage.reset();
    fuzz::check(host.liveControls() == 0);
    return 0;
}
