// Any text as config/game/custom_scenes.ini through the scenes on the sample level's world; the
// first byte picks the level (quake, ship flight, ships arrival, ships departure or none). The
// scene's trigger event comes with "level" 2 and the world runs 150 frames of 0.1 s of game time. The scenes
// either run or stop with a Debug::Exception; once they and the world are gone, nothing listens
// and no control is left.
#include "FuzzCheck.h"
#include "tests/common/TestPaths.h"

#include "engine/base/Exception.h"
#include "engine/base/ManualTime.h"
#include "engine/ui/ControlTree.h"
#include "game/world/CustomScenes.h"
#include "game/world/EventManager.h"
#include "tests/common/LevelHost.h"
#include "tests/common/TempFolder.h"
#include "tools/picture_maker/EffectPictures.h"

#include <cstdint>
#include <string>

namespace {

constexpr int kFrames = 150;

struct sLevel
{
    unsigned campaign;
    unsigned number;
    eEvent event;
    const char* section;
    const char* path;
};
const sLevel kLevels[] = {
    {0, 13, EVENT_OBJECT_CLEARED, "13_QUAKE", "levels/13/level.xml"},
    {0, 38, EVENT_OBJECT_UPGRADED, "38_SHIP_FLIGHT", "levels/38/level.xml"},
    {0, 39, EVENT_OBJECT_CLEARED, "39_SHIPS_ARRIVAL", "levels/39/level.xml"},
    {1, 6, EVENT_OBJECT_CLEARED, "E06_SHIPS_DEPARTURE", "ce/levels/06/level.xml"},
    {0, 2, EVENT_OBJECT_CLEARED, "13_QUAKE", "levels/02/level.xml"},
};

// The sample level with its buildings and obstacles, the flying ship's look and the shipped quake's
// curves.
test::LevelHost& sampleHost()
{
    static test::LevelHost host(std::string(test::kSourceRoot) + "/assets");
    static const bool ready = [] {
        using namespace pictures;
        host.addSampleBuildings();
        // The sample level's file as each picked level's.
        const std::string sample = test::readFile(std::string(test::kSourceRoot) + "/assets/levels/01/level.xml");
        for (const sLevel& level : kLevels)
            host.resources.addXml(level.path, sample);
        for (const char* name : {"config/game/effects/flying_ship.ini"})
            host.resources.addIni(name,
                                  test::readFile(std::string(test::kSourceRoot) + "/assets/" + std::string(name)));
        for (const char* curves : {"config/game/effects/effects.curve", "config/game/effects/quake.curve"})
            host.resources.addCurveSet(
                curves, test::readFile(std::string(test::kSourceRoot) + "/assets/" + std::string(curves)));
        host.resources.addTexture("effects/ship.png", kShipWidth, kShipHeight);
        host.resources.addTexture("effects/ship_flag.png", kShipFlagFrameWidth * kShipFlagFrameCount,
                                  kShipFlagFrameHeight);
        return true;
    }();
    (void)ready;
    return host;
}

// The scene's trigger event, then the frames; a scene that cannot start leaves what it made to the
// world's tear-down.
void runScene(const sLevel& level, const iIni& ini, cManualTime& clock)
{
    auto& bus = *Game::EventManager::getInstance();
    const RBS::String& trigger = ini.getValue(level.section, "trigger");
    try
    {
        bus.fire(level.event, trigger, Game::ParamList().set("level", "2"));
    }
    catch (const Debug::Exception&)
    {
        return;
    }
    for (int frame = 0; frame < kFrames; ++frame)
    {
        clock.step(100);
        UI::updateAll([](UI::cControl* control) { control->update(); });
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    test::LevelHost& host = sampleHost();
    const sLevel& level = kLevels[data[0] % (sizeof kLevels / sizeof kLevels[0])];
    const iIni* ini = host.addFuzzIni(data + 1, size - 1);
    if (!ini)
        return 0;
    host.resources.addIni(Game::CustomScenes::kIni, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    host.user.campaign = level.campaign;
    host.user.level = level.number;
    {
        cManualTime clock;
        Game::EventManager bus;
        host.openWorld();
        try
        {
            Game::CustomScenes scenes;
            runScene(level, *ini, clock);
        }
        catch (const Debug::Exception&)
        {}
        const RBS::String& trigger = ini->getValue(level.section, "trigger");
        fuzz::check(bus.getListenerCount(level.event, trigger) == 0);
        host.closeWorld();
    }
    fuzz::check(host.liveControls() == 0);
    return 0;
}
