// Reads arbitrary bytes as a character's ini and makes a resident of a hut from it, in a world of
// the sample level's configuration and pictures: init either gives a character, which then lives
// a few frames standing, is sent to walk and is interrupted, or throws a Debug::Exception (no kind
// in "logic", an animation without sheets, a picture that is not loaded). Either way nothing is
// left behind once it is deleted.
#include "FuzzCheck.h"
#include "tests/common/TestPaths.h"

#include "engine/base/Exception.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "game/objects/Character.h"
#include "game/objects/Hut.h"
#include "game/world/TaskReturnHome.h"
#include "tests/common/LevelHost.h"

#include <cstdint>

namespace {

// A world of the sample level's terrain and three road nodes, with a hut whose door is node 3.
struct sFuzzWorld
{
    test::LevelHost level{std::string(test::kSourceRoot) + "/assets"};
    Game::Hut* home = nullptr;

    sFuzzWorld()
    {
        level.addWorkplaceLook();
        level.resources.addXml(test::kSampleLevel,
                               "<level><terrain texture=\"levels/01/ground.png\"/><roads><node id=\"1\" "
                               "position=\"0,0\"/><node id=\"2\" position=\"50,0\"/><node id=\"3\" "
                               "position=\"100,0\"/><edge node1=\"0\" node2=\"1\"/><edge node1=\"1\" "
                               "node2=\"2\"/></roads></level>");
        level.openWorld();
        home = new Game::Hut();
        home->init();
    }
};

sFuzzWorld& fuzzWorld()
{
    static sFuzzWorld world;
    return world;
}

// A few frames of the character's own update.
void live(Game::Character& character, int frames)
{
    for (int frame = 0; frame < frames; ++frame)
        character.update();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    sFuzzWorld& world = fuzzWorld();
    if (!world.level.addFuzzIni(data, size))
        return 0;
    const size_t before = world.level.liveControls();
    auto* character = new Game::Character(*world.home, "fuzz.ini");
    try
    {
        character->init();
        fuzz::check(character->getKind() < CHARACTER_COUNT);
        live(*character, 3);
        character->placeAtNode(0);
        character->setTask(new Game::TaskReturnHome(character, 0.0f, 2));
        live(*character, 3);
        character->interrupt();
        live(*character, 2);
    }
    catch (const Debug::Exception&)
    {}
    UI::deleteControl(character);
    UI::flushDeletedControls();
    fuzz::check(world.level.liveControls() == before);
    return 0;
}
