// Reads arbitrary bytes as an object's ini and makes the object of one level-file element through
// the loader, in a world of the sample level's configuration and pictures. The ini either gives an
// object of a kind the loader makes, or none, or a load error; a refused or failed object leaves
// no control behind. The same bytes are the rules file of the workplace kinds (its sections are
// indexed by a new loader), their [ELEMENT] keys the element's further attributes, and their
// [ACTION_ICON] the look an action icon is made from (a Debug::Exception passes).
#include "FuzzCheck.h"
#include "tests/common/TestPaths.h"

#include "engine/base/Exception.h"
#include "engine/base/iIni.h"
#include "engine/files/Xml.h"
#include "engine/ui/ControlFactory.h"
#include "game/interface/ActionIcon.h"
#include "game/objects/Object.h"
#include "game/world/Terrain.h"
#include "tests/common/LevelHost.h"

#include <cstdint>
#include <list>
#include <string>

namespace {

const char* const kElementStart = "<object ini=\"fuzz.ini\" name=\"Fuzzed\" position=\"100,200\" scale=\"1,1\" "
                                  "randomize=\"1\" size=\"64,64\" scroll_speed=\"8,4\" anim_length=\"2\" "
                                  "build_nodes=\"1,2\" door_node=\"3\"";
const char* const kRules = "config/game/objects/objects_fuzz.ini";
const char* const kCommonIni = "config/game/objects/common.ini";

// A world of the sample level's terrain, three road nodes and no objects, with what workplaces need.
test::LevelHost& host()
{
    static test::LevelHost level(std::string(test::kSourceRoot) + "/assets");
    static const bool opened = [] {
        level.addWorkplaceLook();
        level.resources.addXml(test::kSampleLevel,
                               "<level><terrain texture=\"levels/01/ground.png\"/><roads><node id=\"1\" "
                               "position=\"0,0\"/><node id=\"2\" position=\"50,0\"/><node id=\"3\" "
                               "position=\"100,0\"/></roads></level>");
        level.openWorld();
        return true;
    }();
    (void)opened;
    return level;
}

// The value with the five characters XML reserves written as references.
std::string escaped(const std::string& value)
{
    std::string out;
    for (const char c : value)
        switch (c)
        {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            out += c;
        }
    return out;
}

// The fixed element with the [ELEMENT] keys that are plain names as further attributes.
std::string elementText(const iIni& ini)
{
    std::string text = kElementStart;
    std::list<RBS::String> keys;
    ini.getKeys("ELEMENT", keys);
    for (const RBS::String& key : keys)
    {
        const std::string name = key.toUtf8();
        const bool plain = !name.empty() && name.find_first_not_of("abcdefghijklmnopqrstuvwxyz_") == std::string::npos;
        if (plain && text.find(" " + name + "=") == std::string::npos)
            text += " " + name + "=\"" + escaped(ini.getValue("ELEMENT", key).toUtf8()) + "\"";
    }
    return text + "/>";
}

// An action icon made from the bytes as the shared look; its failure leaves nothing behind.
void makeActionIcon(test::LevelHost& level, const uint8_t* data, size_t size)
{
    const std::string committed = test::readFile(std::string(test::kSourceRoot) + "/assets/" + kCommonIni);
    level.resources.addIni(kCommonIni, std::string(reinterpret_cast<const char*>(data), size));
    auto* icon = new Game::ActionIcon(Game::Terrain::getInstance());
    try
    {
        icon->init();
        for (int action = 0; action <= Game::ActionIcon::kNoAction; ++action)
        {
            icon->setAction(action);
            icon->setDisabled(action % 2 == 0);
            (void)icon->hitTest(Vector2(float(action), 1.0f));
        }
    }
    catch (const Debug::Exception&)
    {}
    UI::deleteControl(icon);
    level.resources.addIni(kCommonIni, committed);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    test::LevelHost& level = host();
    const iIni* ini = level.addFuzzIni(data, size);
    if (!ini)
        return 0;
    const size_t before = level.liveControls();
    if (ini->hasSection("ACTION_ICON"))
        makeActionIcon(level, data, size);
    // The bytes as a rules file too: a new loader indexes them.
    const std::string text(reinterpret_cast<const char*>(data), size);
    level.files.setFile(kRules, text);
    level.resources.addIni(kRules, text);
    level.loader.reset();
    try
    {
        level.loader = std::make_unique<Game::ObjectLoader>();
        const std::string elementXml = elementText(*ini);
        cXml element("level.xml", false);
        element.parse(elementXml.data(), uint32_t(elementXml.size()));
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
