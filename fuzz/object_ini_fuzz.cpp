// Reads arbitrary bytes as an object's ini and makes the object of one level-file element through
// the loader, in a world of the sample level's configuration and pictures. The ini either gives an
// object of a kind the loader makes, or none, or a load error; a refused or failed object leaves
// no control behind.
#include "FuzzCheck.h"

#include "engine/base/Exception.h"
#include "engine/files/Xml.h"
#include "game/objects/Object.h"
#include "game/world/Terrain.h"
#include "tests/common/LevelHost.h"

#include <cstdint>
#include <string>

namespace {

const char* const kElement = "<object ini=\"fuzz.ini\" name=\"Fuzzed\" position=\"100,200\" scale=\"1,1\" "
                             "randomize=\"1\" size=\"64,64\" scroll_speed=\"8,4\" anim_length=\"2\"/>";

// A world of the sample level's terrain and no objects.
test::LevelHost& host()
{
    static test::LevelHost level(SOURCE_ROOT "/assets");
    static const bool opened = [] {
        level.resources.addXml(test::kSampleLevel,
                               "<level><terrain texture=\"levels/01/ground.png\"/><roads/></level>");
        level.openWorld();
        return true;
    }();
    (void)opened;
    return level;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    test::LevelHost& level = host();
    if (!level.addFuzzIni(data, size))
        return 0;
    static cXml element("level.xml", false);
    static const bool parsed = (element.parse(kElement, uint32_t(std::string(kElement).size())), true);
    (void)parsed;
    const size_t before = level.liveControls();
    try
    {
        if (Game::Object* object = level.loader->createObject(element))
        {
            fuzz::check(Game::ObjectLoader::isCreatedType(object->getType()));
            fuzz::check(object->getParent() == Game::Terrain::getInstance());
            UI::deleteControl(object);
        }
    }
    catch (const Debug::Exception&)
    {}
    UI::flushDeletedControls();
    fuzz::check(level.liveControls() == before);
    return 0;
}
